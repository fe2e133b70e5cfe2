/*
 * Removes the engine's hidden work files beside a database when their last change is at least a
 * day before now.
 */
#include "store/leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaly {

int removeStaleLeftovers(const QString& databasePath, const QDateTime& now)
{
    const QDir folder = QFileInfo(databasePath).absoluteDir();
    const QStringList patterns{QStringLiteral(".tessaly-*.new"),
                               QStringLiteral(".tessaly-*.restore"),
                               QStringLiteral(".tessaly-*.part")};
    int removed = 0;
    // Links are left alone: what they point at is not ours to remove.
    const QFileInfoList found =
        folder.entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : found) {
        // Exactly one day counts: a file last modified at 09:00 yesterday goes at 09:00 today. A
        // removal that fails is not counted.
        if (file.lastModified().addDays(1) <= now && QFile::remove(file.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace tessaly
