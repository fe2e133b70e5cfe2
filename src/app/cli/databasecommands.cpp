#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include "store/backup.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/sqldialect.h"
#include "store/sqllimits.h"

namespace tessaly::cli {

namespace {

constexpr int kLongestTimeoutSeconds = 86400;

QString cellText(const QVariant& value)
{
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
            if (!r.ok())
                return fail(r.message);
            printLine(QStringLiteral("已升级数据库 %1").arg(path));
            return int(Success);
        });
}

int runBackup(const QStringList& arguments)
{
    return databaseCommand(
        arguments, QStringLiteral("在数据库旁的 backups 文件夹里写一份备份，保留最新的 7 份。"),
        [](const QString& path) {
            SystemClock clock;
            Database db(clock);
            // A damaged file must never enter the rotation of good copies.
            const DatabaseFileResult r =
                openDatabaseFile(db, path, MissingFile::Refuse, PageCheck::AtOpen);
            if (!r.ok())
                return fail(r.message);
            const BackupResult backup = writeRollingBackup(db, clock.now());
            if (!backup.ok)
                return fail(QStringLiteral("备份失败：%1").arg(backup.error));
            printLine(backup.path);
            return int(Success);
        });
}

int runSql(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("只读查询：第一行是列名，其余每行一条记录，用制表符分隔，边查边输出。"));
    const QCommandLineOption dbOption = databaseOption();
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("查询最多运行的秒数（默认 30）。"),
                                     QStringLiteral("SECONDS"), QStringLiteral("30"));
    parser.addOptions({dbOption, timeout});
    parser.addPositionalArgument(QStringLiteral("SQL"), QStringLiteral("一条查询语句。"));
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("请给出一条查询语句。"), Usage);
    const QString path = databasePath(parser, dbOption);
    if (path.isEmpty())
        return Usage;
    bool ok = false;
    const double seconds = parser.value(timeout).toDouble(&ok);
    if (!ok || !(seconds > 0) || seconds > kLongestTimeoutSeconds)
        return fail(
            QStringLiteral("--timeout 应是 0 到 %1 之间的秒数。").arg(kLongestTimeoutSeconds),
            Usage);

    QString sql;
    QString error;
    if (!translateDateLiterals(parser.positionalArguments().first(), sql, error))
        return fail(error, Usage);

    SystemClock clock;
    Database db(clock);
    const DatabaseFileResult opened = openDatabaseFileReadOnly(db, path);
    if (!opened.ok())
        return fail(opened.message);
    const TypedSqlLimits limits(db, std::chrono::milliseconds(qint64(seconds * 1000)));
    Statement st = db.prepareReadOnly(sql);
    auto failure = [&limits, &st] {
        return fail(QStringLiteral("查询失败：%1")
                        .arg(limits.timedOut() ? limits.timeoutMessage() : st.error()));
    };
    if (!st.ok())
        return failure();
    // Rows go out as they come: a long result never waits in memory.
    QStringList cells;
    for (int i = 0; i < st.columnCount(); ++i)
        cells << oneLine(st.columnName(i));
    printLine(cells.join(QLatin1Char('\t')));
    while (st.next()) {
        cells.clear();
        for (int i = 0; i < st.columnCount(); ++i)
            cells << cellText(st.value(i));
        printLine(cells.join(QLatin1Char('\t')));
    }
    return st.ok() ? int(Success) : failure();
}

} // namespace tessaly::cli
