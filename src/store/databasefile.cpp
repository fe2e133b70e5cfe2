/*
 * Opens and creates the program's database file and refuses any file that is foreign, newer,
 * damaged or incomplete before anything is written to it. An existing file is probed on disk and
 * opened, and identify confirms application_id and user_version. Then a size check or a quick page
 * check runs, and only after that does makeCurrent upgrade the file, check its layout, stamp the
 * version and start the change counting. A new file is built under a random hidden name in the
 * same folder, checkpointed and synced, renamed into place without replacing anything, and
 * reopened like an existing file. Every refusal goes through fail, which closes the connection.
 */
#include "store/databasefile.h"

#include "store/database.h"
#include "store/databasecheck.h"
#include "store/databaserestore.h"
#include "store/dataversion.h"
#include "store/fileprobe.h"
#include "store/passworddigest.h"
#include "store/privatefiles.h"
#include "store/schema.h"
#include "store/starterdata.h"
#include "store/transaction.h"
#include "store/upgradelist.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace tessaly {

namespace {

using Result = DatabaseFileResult;
using engineerrors::Cause;

// Closing here means no caller is left holding a file that was refused or half made current.
Result fail(Database& db, Result::Outcome outcome, const QString& message)
{
    db.close();
    return {outcome, message};
}

int pragmaValue(Database& db, const char* name)
{
    const QueryResult r = db.query(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    // Yields -1 when the query fails or returns no row.
    return r.ok && !r.rows.isEmpty() ? r.value(0, 0).toInt() : -1;
}

QString notOursText(const QString& path)
{
    return QStringLiteral("%1 不是本系统的数据库文件，没有打开它。").arg(path);
}

// Checks what kind of file is open; writes nothing.
Result identify(Database& db, const QString& path)
{
    // The id is checked before the version, so a foreign file is reported as NotOurs whatever its
    // user_version holds.
    if (pragmaValue(db, "application_id") != schema::kApplicationId)
        return fail(db, Result::NotOurs, notOursText(path));
    if (pragmaValue(db, "user_version") > schema::kLayoutVersion)
        return fail(db, Result::NewerLayout,
                    QStringLiteral("%1 由更新版本的程序建立，请先升级程序。").arg(path));
    return {Result::Opened, {}};
}

Result::Outcome outcomeOfProbe(const FileProbe& probe)
{
    switch (probe.kind) {
    case FileProbe::Missing:
        return Result::Missing;
    case FileProbe::NotRegular:
    case FileProbe::Empty:
    case FileProbe::NotSqlite:
        return Result::NotADatabase;
    case FileProbe::DamagedOurs:
        return Result::Damaged;
    default:
        return Result::Failed;
    }
}

// Why the engine could not read the file: a file whose header says it is ours
// is damaged; other unreadable ones are not databases; the rest are locks,
// permissions and the disk.
Result openFailure(Database& db, const FileProbe& probe)
{
    const Cause cause = db.openFailureCause();
    Result::Outcome outcome = Result::Failed;
    // Example: the engine rejects a file as not a database. If the probe read our application id
    // from its header, the outcome is Damaged; if it read another id, the outcome is NotADatabase.
    // Lock, permission and disk causes stay Failed.
    if (cause == Cause::Damaged || cause == Cause::NotADatabase)
        outcome = probe.applicationId == quint32(schema::kApplicationId) ? Result::Damaged
                                                                         : Result::NotADatabase;
    return fail(db, outcome, db.lastError());
}

bool writeStarterRows(Database& db)
{
    // The Transaction spans the starter rows, and commit is reached only when writeStarterData
    // succeeds.
    Transaction tx(db);
    return writeStarterData(db) && tx.commit();
}

// Brings an open file of ours (or a fresh one) to the current layout and checks
// the result before the layout version is stamped.
Result makeCurrent(Database& db, bool fresh)
{
    if (!db.prepareForWriting())
        return fail(db, Result::Failed, db.lastError());
    if (fresh) {
        QString error;
        if (!schema::createTemplate(db, passwordDigest(defaultAdministratorPassword()), error))
            return fail(db, Result::Failed, error);
    }
    // Its outcome is judged by the layout check that follows, not by a return value.
    runUpgradeList(db);
    if (const QStringList missing = databasecheck::missingLayout(db); !missing.isEmpty())
        return fail(db, Result::Incomplete,
                    QStringLiteral("%1 的结构不完整，升级没有完成。缺少：\n%2")
                        .arg(db.path(), missing.join(QLatin1Char('\n'))));
    // Starter rows go only into a fresh file, and only after its layout is confirmed complete.
    if (fresh && !writeStarterRows(db))
        return fail(db, Result::Failed, db.lastError());
    // Stamped only when it changes: a current file is not written by opening it.
    if (pragmaValue(db, "user_version") != schema::kLayoutVersion &&
        !db.exec(QStringLiteral("PRAGMA user_version=%1").arg(schema::kLayoutVersion)))
        return fail(db, Result::Failed, db.lastError());
    // Counting starts last, so its triggers cover every table the template and the upgrade left.
    if (!dataversion::startCounting(db))
        return fail(db, Result::Failed, db.lastError());
    return {fresh ? Result::Created : Result::Opened, {}};
}

Result refuseDamaged(Database& db, const QString& path, const databasecheck::Integrity& integrity)
{
    // The Opened here only serves ok(); callers return an intact result's Result only when it is
    // not ok.
    if (integrity.intact)
        return {Result::Opened, {}};
    return fail(db, Result::Damaged,
                databasecheck::damageText(path, integrity) +
                    QStringLiteral("\n为了不让损坏扩大，没有打开它写入。请用完好的备份恢复。"));
}

// A log or journal left with content while no process has the file open: the
// last writer did not close it, so its pages may be half written.
bool leftByCrash(const QString& path)
{
    const bool leftOver = QFileInfo(path + QStringLiteral("-wal")).size() > 0 ||
                          QFileInfo::exists(path + QStringLiteral("-journal"));
    // A log held by a running process is normal and does not count as a crash.
    return leftOver && !databaseInUse(path);
}

Result openForWriting(Database& db, const QString& path, PageCheck check)
{
    const FileProbe probe = probeFile(path);
    if (const QString problem = probeProblem(probe, path); !problem.isEmpty())
        return fail(db, outcomeOfProbe(probe), problem);
    // Asked before the open: once this process holds the file it is in use.
    if (check == PageCheck::AfterCrash && leftByCrash(path))
        check = PageCheck::AtOpen;
    if (!db.open(path, Database::OpenMode::ReadWrite))
        return openFailure(db, probe);
    if (const Result found = identify(db, path); !found.ok())
        return found;
    // The page check is skipped only when the caller allows it and the file needs no upgrade. With
    // PageCheck::Deferred, a current file gets the size check alone, while a file one layout
    // version behind gets the quick check before makeCurrent writes to it.
    const bool deferred =
        check != PageCheck::AtOpen && pragmaValue(db, "user_version") == schema::kLayoutVersion;
    if (const Result damaged = refuseDamaged(
            db, path,
            deferred ? databasecheck::checkSize(db)
                     : databasecheck::checkIntegrity(db, databasecheck::Depth::Quick));
        !damaged.ok())
        return damaged;
    const Result made = makeCurrent(db, false);
    // The file is reopened read-only only after a failure that followed a skipped page check,
    // because fail inside makeCurrent closed it. If the reopen fails, the upgrade's own error is
    // returned.
    if (made.ok() || !deferred || !db.open(path, Database::OpenMode::ReadOnly))
        return made;
    // A step that failed on a page the open read: the check that was left out
    // names the damage, so the restore can be offered.
    const Result checked =
        refuseDamaged(db, path, databasecheck::checkIntegrity(db, databasecheck::Depth::Quick));
    db.close();
    // When the quick check finds nothing, the original failure from makeCurrent stands; otherwise
    // the damage report replaces it.
    return checked.ok() ? made : checked;
}

void removeWithSidecars(const QString& path)
{
    // The empty tail removes the main file itself, alongside its -wal, -shm and -journal files.
    for (const char* tail : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(tail));
}

QString temporaryNameBeside(const QString& path)
{
    // The temporary name sits in the target's folder. The 64-bit random value is written as 16 hex
    // digits padded with zeros.
    return QFileInfo(path).absolutePath() +
           QStringLiteral("/.tessaly-%1.new")
               .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// Writes the layout into `temp`; on success everything is in the main file.
Result buildNewFile(const Clock& clock, const QString& temp)
{
    Database fresh(clock);
    if (!fresh.open(temp, Database::OpenMode::Create))
        return {Result::Failed, fresh.lastError()};
    const Result built = makeCurrent(fresh, true);
    if (!built.ok())
        return built;
    // A TRUNCATE checkpoint copies the log into the main file and empties it. Its first column is
    // non-zero when the checkpoint was blocked, so anything but 0 is a failure.
    const QueryResult checkpoint = fresh.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (!checkpoint.ok || checkpoint.rows.isEmpty() || checkpoint.value(0, 0).toInt() != 0)
        return {Result::Failed,
                checkpoint.ok ? QStringLiteral("无法写回预写日志") : checkpoint.error};
    fresh.close();
    // Only the main file is renamed into place, so pages still in a -wal after close would be lost
    // with it.
    if (QFileInfo(temp + QStringLiteral("-wal")).size() > 0)
        return {Result::Failed, QStringLiteral("无法写回预写日志")};
    if (!privatefiles::syncFile(temp))
        return {Result::Failed, QStringLiteral("无法把新文件写到磁盘上")};
    return built;
}

} // namespace

DatabaseFileResult openDatabaseFile(Database& db, const QString& path, MissingFile missing,
                                    PageCheck check)
{
    // Only a missing file is created. Any other probe result, including no permission, goes to
    // openForWriting, which reports it.
    if (missing == MissingFile::Create && probeFile(path).kind == FileProbe::Missing)
        return createDatabaseFile(db, path);
    return openForWriting(db, path, check);
}

DatabaseFileResult createDatabaseFile(Database& db, const QString& path)
{
    // Whatever db held before is released, even when creation is then refused.
    db.close();
    const FileProbe probe = probeFile(path);
    if (probe.kind != FileProbe::Missing)
        return {Result::Failed, probe.kind == FileProbe::NoPermission
                                    ? probeProblem(probe, path)
                                    : QStringLiteral("%1 已经存在，没有改动它。").arg(path)};
    const QString folder = QFileInfo(path).absolutePath();
    if (!privatefiles::makeFolders(folder))
        return {Result::Failed, QStringLiteral("无法创建文件夹 %1").arg(folder)};

    const QString temp = temporaryNameBeside(path);
    const Result built = buildNewFile(db.clock(), temp);
    if (!built.ok()) {
        removeWithSidecars(temp);
        // The reason is kept as the outcome of the build, such as Incomplete, with the path added
        // to the message.
        return {built.outcome, QStringLiteral("无法建立数据库 %1：%2").arg(path, built.message)};
    }
    // A file that appeared at path after the probe is left untouched, and the temporary copy is
    // removed instead.
    if (!privatefiles::renameWithoutReplacing(temp, path)) {
        removeWithSidecars(temp);
        return {Result::Failed,
                QStringLiteral("%1 已经存在，或者无法写入，没有改动它。").arg(path)};
    }
    privatefiles::syncFolder(folder);
    // The new file goes through the same checks as any opened file, with the full quick check, and
    // only a success is relabelled Created.
    Result opened = openForWriting(db, path, PageCheck::AtOpen);
    if (opened.ok())
        opened.outcome = Result::Created;
    return opened;
}

DatabaseFileResult openDatabaseFileReadOnly(Database& db, const QString& path)
{
    const FileProbe probe = probeFile(path);
    if (const QString problem = probeProblem(probe, path); !problem.isEmpty())
        return fail(db, outcomeOfProbe(probe), problem);
    // Read-only opens stop at identify: no size check, no page check, no upgrade.
    if (!db.open(path, Database::OpenMode::ReadOnly))
        return openFailure(db, probe);
    return identify(db, path);
}

} // namespace tessaly
