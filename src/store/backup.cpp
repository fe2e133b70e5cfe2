#include "store/backup.h"

#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace tessaly {

namespace {

// VACUUM INTO needs a missing or empty target; creating it first fixes its mode.
bool createEmptyOwnerOnly(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A second copy within the same second gets "_02", "_03"…, which sort after the
// first one, so name order stays age order.
QString freeName(const QDir& folder, const QString& stem, const QString& suffix)
{
    QString name = stem + suffix;
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1_%2%3").arg(stem).arg(n, 2, 10, QLatin1Char('0')).arg(suffix);
    return folder.filePath(name);
}

void pruneOldCopies(const QDir& folder, const QString& baseName, const QString& suffix, int keep)
{
    // Names carry the date and time, so name order is age order.
    QStringList copies =
        folder.entryList({baseName + QStringLiteral("-*") + suffix}, QDir::Files, QDir::Name);
    while (copies.size() > keep)
        QFile::remove(folder.filePath(copies.takeFirst()));
}

} // namespace

BackupResult writeRollingBackup(Database& db, const QDateTime& now, int keep)
{
    BackupResult result;
    const QFileInfo file(db.path());
    QDir folder(file.absolutePath() + QStringLiteral("/backups"));
    if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) {
        result.error = QStringLiteral("无法建立备份文件夹 %1").arg(folder.absolutePath());
        return result;
    }
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString stem = file.completeBaseName() + QLatin1Char('-') +
                         now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    result.path = freeName(folder, stem, suffix);
    if (!createEmptyOwnerOnly(result.path)) {
        result.error = QStringLiteral("无法建立备份文件 %1").arg(result.path);
        return result;
    }
    const ExecResult copied = db.exec(QStringLiteral("VACUUM INTO ?"), {result.path});
    if (!copied.ok) {
        QFile::remove(result.path);
        result.error = copied.error;
        return result;
    }
    pruneOldCopies(folder, file.completeBaseName(), suffix, keep);
    result.ok = true;
    return result;
}

} // namespace tessaly
