#include "shell/options/photofolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace tessaly {

bool usablePhotoFolder(const QString& path)
{
    if (path.trimmed().isEmpty() || !QDir().mkpath(path) || !QFileInfo(path).isDir())
        return false;
    // Permission bits do not tell everything (read-only mounts, ACLs): try a file.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".tessaly-XXXXXX")));
    return probe.open();
}

} // namespace tessaly
