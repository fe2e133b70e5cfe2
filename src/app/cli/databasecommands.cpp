#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include "store/backup.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/sqldialect.h"

namespace tessaly::cli {

namespace {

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
            const DatabaseFileResult r = openDatabaseFile(db, path, MissingFile::Refuse);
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
            const DatabaseFileResult r = openDatabaseFile(db, path, MissingFile::Refuse);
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
        QStringLiteral("只读查询：第一行是列名，其余每行一条记录，用制表符分隔。"));
    const QCommandLineOption dbOption = databaseOption();
    parser.addOption(dbOption);
    parser.addPositionalArgument(QStringLiteral("SQL"), QStringLiteral("一条查询语句。"));
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("请给出一条查询语句。"), Usage);
    const QString path = databasePath(parser, dbOption);
    if (path.isEmpty())
        return Usage;

    QString sql;
    QString error;
    if (!translateDateLiterals(parser.positionalArguments().first(), sql, error))
        return fail(error, Usage);

    SystemClock clock;
    Database db(clock);
    const DatabaseFileResult opened = openDatabaseFileReadOnly(db, path);
    if (!opened.ok())
        return fail(opened.message);
    const QueryResult r = db.queryReadOnly(sql);
    if (!r.ok)
        return fail(QStringLiteral("查询失败：%1").arg(r.error));
    QString out = r.columns.join(QLatin1Char('\t'));
    for (const QVariantList& row : r.rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant& v : row)
            cells << cellText(v);
        out += QLatin1Char('\n') + cells.join(QLatin1Char('\t'));
    }
    printLine(out);
    return Success;
}

} // namespace tessaly::cli
