/*
 * Implements the export command and the gedcom command. runExport checks its options in a fixed
 * order. The --format qif branch goes first. After that, exactly one of --table or --query is
 * required, and the --out suffix picks a sheet format or .vcf; a .vcf goes to exportContactCards.
 * The database is always opened read-only. A typed query runs under TypedSqlLimits, so a timeout
 * is reported as a timeout and not as the writer's generic error.
 */
#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include "export/gedcomwriter.h"
#include "export/qifwriter.h"
#include "export/querysheetsource.h"
#include "export/sheetexport.h"
#include "export/tableexport.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/sqldialect.h"
#include "store/sqllimits.h"

#include <optional>

namespace tessaly::cli {

namespace {

// Shared --out option so each command only has to supply its own description.
QCommandLineOption outOption(const QString& description)
{
    return QCommandLineOption(QStringLiteral("out"), description, QStringLiteral("FILE"));
}

int exportLedgerQif(const QString& dbPath, const QString& target)
{
    SystemClock clock;
    Database db(clock);
    const DatabaseFileResult opened = openDatabaseFileReadOnly(db, dbPath);
    if (!opened.ok())
        return fail(opened.message);
    const exporting::QifExportResult written = exporting::exportQif(db, target);
    if (!written.ok)
        return fail(written.error);
    QString line = QStringLiteral("导出 %1 笔收支（%2 个账户）到 %3")
                       .arg(written.rows)
                       .arg(written.accounts)
                       .arg(target);
    // Balance changes that QIF cannot represent are counted in left and noted after the summary;
    // they do not make the export fail.
    if (written.left > 0)
        line += QStringLiteral("；%1 笔余额变更 QIF 无法表示，没有导出").arg(written.left);
    printLine(line);
    return Success;
}

} // namespace

int runExport(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("把一张表或一条查询的结果写成 .xlsx 或 CSV（UTF-8，带 BOM）文件；只读，"
                       "数据库不会改变。"));
    const QCommandLineOption dbOption = databaseOption();
    const QCommandLineOption tableOption(QStringLiteral("table"), QStringLiteral("导出这张表。"),
                                         QStringLiteral("NAME"));
    const QCommandLineOption queryOption(QStringLiteral("query"),
                                         QStringLiteral("导出这条查询语句的结果（只读）。"),
                                         QStringLiteral("SQL"));
    const QCommandLineOption out =
        outOption(QStringLiteral("写入的文件，后缀 .xlsx 或 .csv 决定格式。"));
    const QCommandLineOption timeout = timeoutOption();
    const QCommandLineOption formatOption(
        QStringLiteral("format"),
        QStringLiteral("qif：把全部收支记录写成 QIF 文件（不用 --table 或 --query）。"),
        QStringLiteral("FORMAT"));
    parser.addOptions({dbOption, tableOption, queryOption, out, timeout, formatOption});
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(' ')),
                    Usage);
    if (parser.isSet(formatOption)) {
        // The comparison ignores case, so "QIF" and "qif" are both accepted.
        if (parser.value(formatOption).compare(QLatin1String("qif"), Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("--format 只能是 qif。"), Usage);
        if (parser.isSet(tableOption) || parser.isSet(queryOption))
            return fail(QStringLiteral("--format qif 导出全部收支，不用 --table 或 --query。"),
                        Usage);
        if (parser.value(out).isEmpty())
            return fail(QStringLiteral("缺少 --out FILE。"), Usage);
        const QString path = databasePath(parser, dbOption);
        if (path.isEmpty())
            return Usage;
        return exportLedgerQif(path, parser.value(out));
    }
    // The two flags are equal when both are set or both are missing, and either case is a Usage
    // error.
    if (parser.isSet(tableOption) == parser.isSet(queryOption))
        return fail(QStringLiteral("请给出 --table NAME 或 --query SQL 之一。"), Usage);
    const QString target = parser.value(out);
    if (target.isEmpty())
        return fail(QStringLiteral("缺少 --out FILE。"), Usage);
    const auto format = exporting::sheetFormatOf(target);
    // sheetFormatOf gives nullopt for anything that is not a sheet suffix, so .vcf is recognised
    // separately here.
    const bool cards = target.endsWith(QLatin1String(".vcf"), Qt::CaseInsensitive);
    if (!format && !cards)
        return fail(
            QStringLiteral("--out 的文件名应以 .xlsx 或 .csv 结尾（通讯录也可以导出为 .vcf）。"),
            Usage);
    const QString path = databasePath(parser, dbOption);
    if (path.isEmpty())
        return Usage;
    // Contact cards return before --timeout is parsed. With --query and a .vcf target, the table
    // value is empty and exportContactCards rejects it as Usage.
    if (cards)
        return exportContactCards(path, parser.value(tableOption), target);
    // An unusable --timeout gives nullopt and the command exits with Usage.
    const auto timeLimit = timeoutOf(parser, timeout);
    if (!timeLimit)
        return Usage;

    SystemClock clock;
    Database db(clock);
    const DatabaseFileResult opened = openDatabaseFileReadOnly(db, path);
    if (!opened.ok())
        return fail(opened.message);
    // A typed query gets the limits of `sql`: its time, and no value past the cap.
    std::optional<TypedSqlLimits> limits;
    // Limits are set up only for a query, and only after the database is open, because they are
    // built on db; table exports run without them.
    if (parser.isSet(queryOption))
        limits.emplace(db, *timeLimit);
    Statement statement;
    if (parser.isSet(tableOption)) {
        QString error;
        // tableStatement reports failure through error, not through the statement, so error is
        // checked.
        statement = exporting::tableStatement(db, parser.value(tableOption), error);
        if (!error.isEmpty())
            return fail(QStringLiteral("导出失败：%1").arg(error));
    } else {
        QString sql;
        QString error;
        // Date literals in the typed SQL are rewritten before prepare; a literal that cannot be
        // translated counts as a usage error.
        if (!translateDateLiterals(parser.value(queryOption), sql, error))
            return fail(error, Usage);
        statement = db.prepareReadOnly(sql);
        if (!statement.ok())
            return fail(QStringLiteral("查询失败：%1").arg(statement.error()));
    }
    // The statement is moved into the source. format is set here because every .vcf target
    // returned earlier.
    exporting::QuerySheetSource source(std::move(statement));
    const exporting::SheetExportResult written = exporting::exportSheet(source, target, *format);
    if (!written.ok)
        return fail(limits && limits->timedOut()
                        ? QStringLiteral("导出失败：%1").arg(limits->timeoutMessage())
                        : written.error);
    printLine(QStringLiteral("导出 %1 行到 %2").arg(written.rows).arg(target));
    return Success;
}

int runGedcom(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("把家族（家庭、成员、成家、辈份）写成 GEDCOM 5.5.1 文件（UTF-8）；只读。"));
    const QCommandLineOption dbOption = databaseOption();
    const QCommandLineOption out = outOption(QStringLiteral("写入的 .ged 文件。"));
    const QCommandLineOption media(
        QStringLiteral("media"), QStringLiteral("把相片和头像复制到这个文件夹，文件里写相对路径。"),
        QStringLiteral("DIR"));
    parser.addOptions({dbOption, out, media});
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(' ')),
                    Usage);
    const QString target = parser.value(out);
    if (target.isEmpty())
        return fail(QStringLiteral("缺少 --out FILE。"), Usage);
    const QString path = databasePath(parser, dbOption);
    if (path.isEmpty())
        return Usage;

    SystemClock clock;
    Database db(clock);
    const DatabaseFileResult opened = openDatabaseFileReadOnly(db, path);
    if (!opened.ok())
        return fail(opened.message);
    exporting::GedcomExportOptions options;
    // An empty folder means no media are copied, and the copy count line below is skipped.
    options.mediaFolder = parser.value(media);
    const exporting::GedcomExportResult written =
        exporting::exportGedcom(db, target, clock.now(), options);
    if (!written.ok)
        return fail(written.error);
    // Missing pictures do not fail the export; each one is listed and its original path is kept in
    // the file.
    for (const QString& missing : written.missingMedia)
        printLine(QStringLiteral("找不到相片“%1”，文件里保留原路径").arg(missing));
    if (!options.mediaFolder.isEmpty())
        printLine(
            QStringLiteral("复制 %1 张图片到 %2").arg(written.mediaFiles).arg(options.mediaFolder));
    printLine(QStringLiteral("导出 %1 人、%2 个家庭到 %3")
                  .arg(written.people)
                  .arg(written.families)
                  .arg(target));
    return Success;
}

} // namespace tessaly::cli
