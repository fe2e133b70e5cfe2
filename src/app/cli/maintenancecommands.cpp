/*
 * Implements two maintenance commands on a database file: a full integrity check that never
 * writes, and a restore from a backup. runCheck hands its work to databaseCommand as a callback
 * that receives the path, and it exits with 0 only when the file opens read-only and the full
 * check finds it intact. runRestore parses its own options. When the backup is encrypted, it
 * decrypts the backup next to the database first. It then passes the plain backup to
 * restoreDatabase and reports where the replaced file was kept.
 */
#include "app/cli/clioutput.h"
#include "app/cli/commands.h"
#include "app/cli/encryptedbackup.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/databasecheck.h"
#include "store/databasefile.h"
#include "store/databaserestore.h"
#include "store/encryptedcopy.h"

#include <QFile>
#include <QScopeGuard>

namespace tessaly::cli {

int runCheck(const QStringList& arguments)
{
    return databaseCommand(
        arguments,
        QStringLiteral("完整检查数据库文件；只有本系统完好的数据库文件才以 0 退出。不改动文件。"),
        [](const QString& path) {
            // Each run builds its own clock and database. The file is opened read-only, so the
            // check cannot change it.
            SystemClock clock;
            Database db(clock);
            const DatabaseFileResult opened = openDatabaseFileReadOnly(db, path);
            if (!opened.ok())
                return fail(opened.message);
            const databasecheck::Integrity integrity =
                databasecheck::checkIntegrity(db, databasecheck::Depth::Full);
            // damageText builds the report from the path and the integrity result, and fail turns
            // that into a non-zero exit.
            if (!integrity.intact)
                return fail(databasecheck::damageText(path, integrity));
            printLine(QStringLiteral("完好：%1").arg(path));
            return int(Success);
        });
}

int runRestore(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("用备份恢复数据库文件：先完整检查备份；原来的文件（连同 -wal、-shm）改名为 "
                       "FILE.damaged-<时间> 保留下来，再把备份的副本放到 FILE。加密的备份先要"
                       "口令（在终端输入，或标准输入的第一行）。"));
    const QCommandLineOption db = databaseOption();
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("备份文件。"),
                                  QStringLiteral("BACKUP"));
    parser.addOptions({db, from});
    // A negative value means parsing succeeded and the command goes on. Zero or more is the status
    // to exit with, for example after help or a parse error.
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(' ')),
                    Usage);
    const QString path = databasePath(parser, db);
    // databasePath gives an empty string when no database can be named, and the command then ends
    // with Usage.
    if (path.isEmpty())
        return Usage;
    if (parser.value(from).isEmpty())
        return fail(QStringLiteral("缺少 --from BACKUP。"), Usage);

    // An encrypted copy is opened beside the database first, and that plain
    // copy is gone again when the restore is done.
    QString backup = parser.value(from);
    std::optional<QString> decrypted;
    if (encryptedcopy::isEncrypted(backup)) {
        // A failed decryption gives nullopt, and the command ends with Failure; no message is
        // printed here.
        decrypted = decryptBeside(path, backup);
        if (!decrypted)
            return Failure;
        backup = *decrypted;
    }
    // The guard is created after decryption, so it covers every return below, including a failed
    // restore. The plain copy is removed in every one of those cases.
    const auto removeDecrypted = qScopeGuard([&decrypted] {
        if (decrypted)
            QFile::remove(*decrypted);
    });
    SystemClock clock;
    const RestoreResult restored = restoreDatabase(path, backup, clock);
    if (!restored.ok)
        return fail(restored.error);
    // The backup is reported as the user named it, not as the path of the decrypted copy.
    printLine(QStringLiteral("已用 %1 恢复 %2").arg(parser.value(from), path));
    // keptAs may be empty, and then this second line is left out.
    if (!restored.keptAs.isEmpty())
        printLine(QStringLiteral("原来的文件保存为 %1").arg(restored.keptAs));
    return Success;
}

} // namespace tessaly::cli
