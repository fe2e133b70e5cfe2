/*
 * Restores the database from a backup and tells whether another process holds it. restoreDatabase
 * checks the backup in full through a read-only open and refuses a target that is not a plain
 * missing, empty or SQLite file, or that is in use. It then writes a standalone copy of the backup
 * beside the target, moves the current file and its sidecars aside, and renames the copy into
 * place, putting things back when a rename fails. databaseInUse asks the kernel, through fcntl
 * record locks, whether another process holds the engine's lock bytes.
 */
#include "store/databaserestore.h"

#include "store/backup.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasecheck.h"
#include "store/databasefile.h"
#include "store/fileprobe.h"
#include "store/heldfiles.h"
#include "store/privatefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

namespace tessaly {

namespace {

const char* const kSidecars[] = {"-wal", "-shm", "-journal"};
// The engine's lock bytes: in the database file from the pending byte on, in the
// shared-memory index its eight locks and the one every open connection holds.
constexpr off_t kFileLockStart = 0x40000000;
constexpr off_t kFileLockLength = 512 + 2;
constexpr off_t kIndexLockStart = 120;
constexpr off_t kIndexLockLength = 9;

bool lockedByOthers(const QString& path, off_t start, off_t length)
{
    // A missing file cannot be opened and counts as not locked. O_NONBLOCK keeps a pipe at that
    // path from stalling the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    // F_GETLK reports a lock that would block a write lock on the range. Locks of this process
    // never block it, so only other processes show up.
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

QString checkBackup(const QString& backupPath, const Clock& clock, databasecheck::Depth depth)
{
    Database backup(clock);
    // The read-only open means checking a backup never upgrades or writes it, while identify still
    // refuses a file that is foreign or newer.
    const DatabaseFileResult opened = openDatabaseFileReadOnly(backup, backupPath);
    if (!opened.ok())
        return opened.message;
    const databasecheck::Integrity integrity = databasecheck::checkIntegrity(backup, depth);
    // Returns an empty string when the backup is usable, and otherwise the open error or the
    // damage text.
    return integrity.intact ? QString() : databasecheck::damageText(backupPath, integrity);
}

QString freeAsideName(const QString& databasePath, const QDateTime& now)
{
    const QString base = databasePath + QStringLiteral(".damaged-") +
                         now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    // Adds _2, _3 and so on until no file and no link has the name; the isSymLink test also
    // catches a link whose target is gone, which exists does not see.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QStringLiteral("_%1").arg(n);
    return name;
}

// Moves the file and its sidecars to `aside`; puts back what moved when a step fails.
bool moveAside(const QString& databasePath, const QString& aside)
{
    // The main file moves first; when that fails, nothing has been moved.
    if (!privatefiles::renameWithoutReplacing(databasePath, aside))
        return false;
    QStringList moved;
    for (const char* tail : kSidecars) {
        const QString from = databasePath + QLatin1String(tail);
        if (!QFileInfo::exists(from))
            continue;
        if (!privatefiles::renameWithoutReplacing(from, aside + QLatin1String(tail))) {
            // Sidecars already moved go back first, then the main file, so the database is whole
            // again under its old name.
            for (const QString& back : moved)
                privatefiles::renameWithoutReplacing(aside + back, databasePath + back);
            privatefiles::renameWithoutReplacing(aside, databasePath);
            return false;
        }
        moved << QLatin1String(tail);
    }
    return true;
}

// A standalone copy of the backup (whatever its own log holds) in the folder.
QString copyBeside(const QString& backupPath, const QString& databasePath, const Clock& clock,
                   QString& error)
{
    const QString copy =
        QFileInfo(databasePath).absolutePath() +
        QStringLiteral("/.tessaly-%1.restore")
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    Database backup(clock);
    // VACUUM INTO writes one self-contained file, including what the backup's log holds.
    // createFile makes the empty target first, and the steps stop at the first failure.
    const bool copied =
        backup.open(backupPath, Database::OpenMode::ReadOnly) && privatefiles::createFile(copy) &&
        backup.exec(QStringLiteral("VACUUM INTO ?"), {copy}).ok && privatefiles::syncFile(copy);
    if (copied)
        return copy;
    // The engine's error is preferred. A failure in createFile or syncFile leaves none, so the
    // generic message covers those.
    error = backup.lastError().isEmpty()
                ? QStringLiteral("无法在 %1 旁写入恢复的副本").arg(databasePath)
                : backup.lastError();
    QFile::remove(copy);
    return {};
}

} // namespace

bool databaseInUse(const QString& databasePath)
{
    // Held here: probing its locks would open the file and drop ours.
    if (heldfiles::isHeld(databasePath))
        return true;
    return lockedByOthers(databasePath, kFileLockStart, kFileLockLength) ||
           lockedByOthers(databasePath + QStringLiteral("-shm"), kIndexLockStart, kIndexLockLength);
}

RestoreResult restoreDatabase(const QString& databasePath, const QString& backupPath,
                              const Clock& clock)
{
    RestoreResult result;
    // Restore uses the full check, indexes included, while the choice of a backup only uses the
    // quick one.
    if (const QString problem = checkBackup(backupPath, clock, databasecheck::Depth::Full);
        !problem.isEmpty()) {
        result.error = QStringLiteral("备份不能用来恢复：%1").arg(problem);
        return result;
    }
    const FileProbe target = probeFile(databasePath);
    // Permission problems, folders and other non-files are refused with the probe's message;
    // damaged or foreign files of any kind may be replaced.
    if (target.kind != FileProbe::Missing && target.kind != FileProbe::Sqlite &&
        target.kind != FileProbe::Empty && target.kind != FileProbe::NotSqlite &&
        target.kind != FileProbe::DamagedOurs) {
        result.error = probeProblem(target, databasePath);
        return result;
    }
    // The in-use test comes after the backup check, just before anything in the folder is written.
    if (databaseInUse(databasePath)) {
        result.error =
            QStringLiteral("%1 正被另一个程序使用，请先关闭它再恢复。").arg(databasePath);
        return result;
    }
    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!privatefiles::makeFolders(folder)) {
        result.error = QStringLiteral("无法创建文件夹 %1").arg(folder);
        return result;
    }
    const QString copy = copyBeside(backupPath, databasePath, clock, result.error);
    if (copy.isEmpty())
        return result;
    // Only an existing target is moved aside, so keptAs stays empty when there was nothing to
    // keep.
    if (target.kind != FileProbe::Missing) {
        result.keptAs = freeAsideName(databasePath, clock.now());
        if (!moveAside(databasePath, result.keptAs)) {
            QFile::remove(copy);
            result.error = QStringLiteral("无法把 %1 改名保存为 %2，没有恢复。")
                               .arg(databasePath, result.keptAs);
            result.keptAs.clear();
            return result;
        }
    }
    if (!privatefiles::renameWithoutReplacing(copy, databasePath)) {
        QFile::remove(copy);
        if (!result.keptAs.isEmpty())
            moveAside(result.keptAs, databasePath);
        result.error = QStringLiteral("无法把恢复的文件放到 %1").arg(databasePath);
        result.keptAs.clear();
        return result;
    }
    privatefiles::syncFolder(folder);
    result.ok = true;
    return result;
}

QString newestIntactBackup(const QString& databasePath, const Clock& clock)
{
    for (const QString& backup : backupsOf(databasePath)) {
        // The first listed backup that passes the quick check is returned.
        if (checkBackup(backup, clock, databasecheck::Depth::Quick).isEmpty())
            return backup;
    }
    return {};
}

} // namespace tessaly
