/*
 * The init, upgrade, backup and sql subcommands. Each parses its options through the shared
 * helpers, opens or creates the database file with a system clock, and reports through printLine
 * and fail. init and upgrade take only --db and go through databaseCommand. backup writes either a
 * rolling backup or an encrypted copy. sql translates date literals, opens the file read-only
 * under a time limit, and streams tab-separated rows to stdout.
 */
#include "app/cli/clioutput.h"
#include "app/cli/commands.h"
#include "app/cli/encryptedbackup.h"

#include "store/backup.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/leftovers.h"
#include "store/sqldialect.h"
#include "store/sqllimits.h"

namespace tessaly::cli {

namespace {

QString cellText(const QVariant& value)
{
    // Blobs are shown only by their size, so binary data never reaches the terminal. Every other
    // value goes through oneLine, so it stays within its line and column.
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 字节>").arg(value.toByteArray().size());
    default:
        return oneLine(value.toString());
    }
}

} // namespace

int runInit(const QStringList& arguments)
{
    return databaseCommand(arguments, QStringLiteral("建立新的数据库文件（含管理员用户）。"),
                           [](const QString& path) {
                               SystemClock clock;
                               Database db(clock);
                               const DatabaseFileResult r = createDatabaseFile(db, path);
                               if (!r.ok())
                                   return fail(r.message);
                               printLine(QStringLiteral("已建立数据库 %1").arg(path));
                               // The cast is needed because every return in the lambda must deduce
                               // one type: fail returns int, while Success is an Exit.
                               return int(Success);
                           });
}

int runUpgrade(const QStringList& arguments)
{
    return databaseCommand(
        arguments, QStringLiteral("把数据库文件升级到当前的结构。"), [](const QString& path) {
            SystemClock clock;
            Database db(clock);
            // Run by hand, rarely: it checks every page first.
            const DatabaseFileResult r =
                openDatabaseFile(db, path, MissingFile::Refuse, PageCheck::AtOpen);
            // Nothing follows the open except the message, so any upgrade of the structure happens
            // inside openDatabaseFile.
            if (!r.ok())
                return fail(r.message);
            printLine(QStringLiteral("已升级数据库 %1").arg(path));
            return int(Success);
        });
}

int runBackup(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("在数据库旁的 backups 文件夹里写一份备份，保留最新的 7 份；"
                       "或用 --encrypt --out FILE 写一份用口令加密的副本（带出这台电脑用）。"));
    const QCommandLineOption dbOption = databaseOption();
    const QCommandLineOption encrypt(QStringLiteral("encrypt"),
                                     QStringLiteral("用口令加密（AES-256-GCM），写到 --out。"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("加密副本的文件（新文件）。"),
                                 QStringLiteral("FILE"));
    parser.addOptions({dbOption, encrypt, out});
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(' ')),
                    Usage);
    const QString path = databasePath(parser, dbOption);
    if (path.isEmpty())
        return Usage;
    // Both must be given or neither. With --encrypt and no --out, true != false refuses the call;
    // with --out alone, false != true refuses it too.
    if (parser.isSet(encrypt) != !parser.value(out).isEmpty())
        return fail(QStringLiteral("--encrypt 和 --out FILE 要一起给出。"), Usage);

    SystemClock clock;
    Database db(clock);
    // MissingFile::Refuse makes a missing path an error, not a new empty database to back up.
    const DatabaseFileResult r = openDatabaseFile(db, path, MissingFile::Refuse);
    if (!r.ok())
        return fail(r.message);
    // Stale leftovers are removed before either kind of backup, using the same clock reading as
    // the backup.
    removeStaleLeftovers(path, clock.now());
    if (parser.isSet(encrypt))
        return writeEncryptedBackup(path, parser.value(out));
    const BackupResult backup = writeRollingBackup(db, clock.now());
    if (!backup.ok)
        return fail(QStringLiteral("备份失败：%1").arg(backup.error));
    printLine(backup.path);
    return Success;
}

int runSql(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("只读查询：第一行是列名，其余每行一条记录，用制表符分隔，边查边输出。"));
    const QCommandLineOption dbOption = databaseOption();
    const QCommandLineOption timeout = timeoutOption();
    parser.addOptions({dbOption, timeout});
    parser.addPositionalArgument(QStringLiteral("SQL"), QStringLiteral("一条查询语句。"));
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    // Exactly one statement is accepted; none, or several words that were not quoted together, are
    // usage errors.
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("请给出一条查询语句。"), Usage);
    const QString path = databasePath(parser, dbOption);
    if (path.isEmpty())
        return Usage;
    // The timeout is checked before the file is opened, so every usage error is reported without
    // touching the database.
    const auto timeLimit = timeoutOf(parser, timeout);
    if (!timeLimit)
        return Usage;

    QString sql;
    QString error;
    // A malformed date literal counts as a usage error with status 2, not as a query failure.
    if (!translateDateLiterals(parser.positionalArguments().first(), sql, error))
        return fail(error, Usage);

    SystemClock clock;
    Database db(clock);
    const DatabaseFileResult opened = openDatabaseFileReadOnly(db, path);
    if (!opened.ok())
        return fail(opened.message);
    // The limits stay in force until the function returns, so they cover stepping through the rows
    // as well as preparing the statement.
    const TypedSqlLimits limits(db, *timeLimit);
    Statement st = db.prepareReadOnly(sql);
    // When the time limit stopped the query, its timeout message is reported instead of the
    // statement's own error.
    auto failure = [&limits, &st] {
        return fail(QStringLiteral("查询失败：%1")
                        .arg(limits.timedOut() ? limits.timeoutMessage() : st.error()));
    };
    if (!st.ok())
        return failure();
    // Rows go out as they come: a long result never waits in memory.
    QStringList cells;
    // The header line is printed even when the query returns no rows.
    for (int i = 0; i < st.columnCount(); ++i)
        cells << oneLine(st.columnName(i));
    printLine(cells.join(QLatin1Char('\t')));
    while (st.next()) {
        cells.clear();
        for (int i = 0; i < st.columnCount(); ++i)
            cells << cellText(st.value(i));
        printLine(cells.join(QLatin1Char('\t')));
    }
    // next() returning false can mean either the end or an error, so ok() decides. Rows already
    // printed stay on stdout even when the status is a failure.
    return st.ok() ? int(Success) : failure();
}

} // namespace tessaly::cli
