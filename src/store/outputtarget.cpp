/*
 * Refuses paths that would let an export overwrite, or an import open, one of the program's
 * databases or a companion file of one.
 */
#include "store/outputtarget.h"

#include "store/fileprobe.h"
#include "store/heldfiles.h"
#include "store/schema.h"

#include <QFileInfo>

namespace tessaly {

namespace {

const QLatin1String kCompanions[] = {QLatin1String("-wal"), QLatin1String("-shm"),
                                     QLatin1String("-journal")};

bool isOurDatabase(const QString& path)
{
    const FileProbe probe = probeFile(path);
    // A file held here counts as ours without its header being read. Any other file must be SQLite
    // carrying the schema's application id.
    return probe.heldHere ||
           (probe.isSqlite() && probe.applicationId == quint32(schema::kApplicationId));
}

bool isCompanionOfOurs(const QString& path)
{
    for (const QLatin1String tail : kCompanions) {
        if (path.endsWith(tail) && isOurDatabase(path.chopped(tail.size())))
            return true;
    }
    return false;
}

QString refusal(const QString& path)
{
    return QStringLiteral("%1 是本系统的数据库文件（或它的日志、备份），不能用它。")
        .arg(QFileInfo(path).fileName());
}

} // namespace

QString outputTargetProblem(const QString& path)
{
    if (path.isEmpty())
        return {};
    // The absolute path lets held names match however the caller wrote them. The three checks
    // cover held files and their companions, any unheld database of ours, and the -wal, -shm or
    // -journal beside such a database.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (heldfiles::isHeldOrCompanion(absolute) || isOurDatabase(absolute) ||
        isCompanionOfOurs(absolute))
        return refusal(path);
    return {};
}

QString inputSourceProblem(const QString& path)
{
    if (!path.isEmpty() && heldfiles::isHeldOrCompanion(QFileInfo(path).absoluteFilePath()))
        return refusal(path);
    return {};
}

} // namespace tessaly
