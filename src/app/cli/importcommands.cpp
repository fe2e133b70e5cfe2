/*
 * Implements the import command for calls, finance and investments, and the template command.
 * runImport sends the family and contacts kinds to the exchange code. For the other kinds it
 * validates kind, format, mapping, the file list and the report file in turn, opens the database,
 * and calls importFile for each file. importFile marks balances stale, opens an ImportSave, and
 * streams rows into it through callbacks while collecting refusals in an ImportReport. It then
 * appends the report, finishes the save, runs afterImportSave and prints one tab-separated summary
 * line.
 */
#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include "finance/balances.h"
#include "import/columnmapping.h"
#include "import/importaftermath.h"
#include "import/importreport.h"
#include "import/importrows.h"
#include "import/importsave.h"
#include "import/templates.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace tessaly::cli {

namespace {

using namespace importing;

// Unknown names give nullopt; runTemplate uses this too and then also accepts "prices".
std::optional<ImportKind> kindNamed(const QString& name)
{
    if (name == QLatin1String("calls"))
        return ImportKind::Calls;
    if (name == QLatin1String("finance"))
        return ImportKind::Finance;
    if (name == QLatin1String("investments"))
        return ImportKind::Investments;
    return std::nullopt;
}

// The layout a --format names for the kind; investments take an account name.
std::optional<LayoutOptions> layoutFor(ImportKind kind, const QString& format, bool serial)
{
    // For investments, format is the account name and is passed on as it is, even when empty.
    LayoutOptions options;
    options.serialColumn = serial;
    if (kind == ImportKind::Investments) {
        options.layout = SourceLayout::Investments;
        options.account = format;
        return options;
    }
    const SourceLayout fallback =
        kind == ImportKind::Calls ? SourceLayout::Calls1 : SourceLayout::Finance;
    // An empty format falls back by kind, e.g. calls gets Calls1. A named layout of another kind,
    // such as a finance layout with --kind calls, gives nullopt.
    const auto named = format.isEmpty() ? fallback : layoutNamed(format);
    if (!named || kindOfLayout(*named) != kind)
        return std::nullopt;
    options.layout = *named;
    // The finance layouts have no serial column.
    options.serialColumn = kind == ImportKind::Calls && serial;
    return options;
}

// Any outcome other than Duplicate counts as Failed in the report.
RefusedRow::Outcome refusal(SaveOutcome outcome)
{
    return outcome == SaveOutcome::Duplicate ? RefusedRow::Outcome::Duplicate
                                             : RefusedRow::Outcome::Failed;
}

int importFile(Database& db, ImportKind kind, const LayoutOptions& layout, const QString& path,
               const QString& reportPath)
{
    // As the window's reading does: the balances are due for recomputation,
    // so a crash between the save and the sums leaves them marked.
    const bool staleBefore = finance::balancesMarkedStale(db);
    // staleBefore is read before this mark, so it records whether balances were already stale; in
    // that case afterImportSave gets nullptr and not just the touched accounts.
    finance::markBalancesStale(db, 1);
    ImportSave save(db, kind);
    if (!save.begin())
        return fail(QStringLiteral("%1：数据库不能写入：%2").arg(path, save.error()));
    // The kind's last record time from the database goes into the request together with the path
    // and layout.
    ImportRequest request{path, layout, lastRecordTime(db, kind)};
    ImportReport report;
    ImportRowCallbacks callbacks;
    // Tells the save how many rows the reader will deliver.
    callbacks.usedRows = [&](qint64 rows) { save.expectRows(rows); };
    callbacks.row = [&](qint64 number, ImportRow row) {
        const SaveOutcome outcome = save.saveRow(row.cells, row.refusal);
        if (outcome != SaveOutcome::Saved)
            report.add(number, refusal(outcome), save.reason());
        // Returning false stops the reader once the save has stopped.
        return !save.stopped();
    };
    callbacks.skipped = [&](qint64 number, const QString& reason) {
        report.add(number, RefusedRow::Outcome::Skipped, reason);
    };
    const SheetReadResult read = readImportRows(request, callbacks);
    // The report is appended before the read error is checked, so rows refused before a read
    // failure are still recorded.
    if (!reportPath.isEmpty()) {
        QString error;
        if (!report.appendCsv(reportPath, QFileInfo(path).fileName(), error))
            return fail(QStringLiteral("%1：报告写入失败：%2").arg(reportPath, error));
    }
    if (!read.ok)
        return fail(QStringLiteral("%1：%2").arg(path, read.error)); // save rolls back
    // Fails when no row fitted the layout, e.g. "12 行都失败", and the save is not finished.
    if (save.nothingFitted())
        return fail(QStringLiteral("%1：没有一行符合这种记录的格式（%2 行都失败），"
                                   "文件无法读取，数据库没有改动。")
                        .arg(path)
                        .arg(save.counts().failed));
    if (!save.finish())
        return fail(QStringLiteral("%1：保存失败，数据库没有改动：%2").arg(path, save.error()));
    const QStringList touched = save.touchedAccounts();
    const Aftermath after = afterImportSave(
        db, kind, [](const finance::Notice&) { return true; }, staleBefore ? nullptr : &touched);
    const SaveCounts& c = save.counts();
    QString line = QStringLiteral("%1\t读取:%2\t成功:%3\t失败:%4\t重复:%5")
                       .arg(oneLine(path))
                       .arg(read.rows)
                       .arg(c.saved)
                       .arg(c.failed)
                       .arg(c.duplicates);
    // The skipped and new-account columns are added only when their counts are above zero.
    if (report.skipped() > 0)
        line += QStringLiteral("\t跳过:%1").arg(report.skipped());
    if (after.accountsAdded > 0)
        line += QStringLiteral("\t新账户:%1").arg(after.accountsAdded);
    printLine(line);
    return Success;
}

} // namespace

int runImport(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("从 CSV、.xlsx 或 .xls 文件导入通话、财务或投资记录，并列出各文件的笔数。"));
    const QCommandLineOption db = databaseOption();
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("calls、finance 或 investments"),
                                  QStringLiteral("KIND"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral(
            "通讯格式1（默认）或 通讯格式2；随手记（默认，也认出支付宝、微信账单）、超级理财、"
            "支付宝 或 微信；投资记录时为账户名"),
        QStringLiteral("NAME"));
    const QCommandLineOption serial(QStringLiteral("serial"),
                                    QStringLiteral("第一列是序号（跳过它）"));
    const QCommandLineOption mappingOption(
        QStringLiteral("mapping"),
        QStringLiteral("用在导入窗口里保存的这个列对应方案读取文件（财务记录）"),
        QStringLiteral("NAME"));
    const QCommandLineOption reportOption(
        QStringLiteral("report"),
        QStringLiteral("把没有保存的行（行号、结果和原因）写进这个 CSV 文件"),
        QStringLiteral("OUT.csv"));
    parser.addOptions({db, kind, format, serial, mappingOption, reportOption});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("要导入的文件"),
                                 QStringLiteral("FILE…"));
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    const QString path = databasePath(parser, db);
    if (path.isEmpty())
        return Usage;
    if (isExchangeKind(parser.value(kind)))
        return importExchangeFiles(parser.value(kind), path, parser.positionalArguments());
    const auto importKind = kindNamed(parser.value(kind));
    if (!importKind)
        return fail(QStringLiteral("--kind 必须是 calls、finance 或 investments。"), Usage);
    auto layout = layoutFor(*importKind, parser.value(format), parser.isSet(serial));
    // --mapping works only with finance and without --format, e.g. --kind calls --mapping X is a
    // Usage error. This is checked before the layout check, so that message wins.
    if (parser.isSet(mappingOption) && (*importKind != ImportKind::Finance || parser.isSet(format)))
        return fail(QStringLiteral("--mapping 只用于财务记录，不能和 --format 一起用。"), Usage);
    if (!layout)
        return fail(
            QStringLiteral("--format \"%1\" 不是这种记录的格式。").arg(parser.value(format)),
            Usage);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return fail(QStringLiteral("缺少要导入的文件。"), Usage);

    const QString reportPath = parser.value(reportOption);
    // importFile appends to the report for each file, so an old report is removed first; if it
    // cannot be removed, the command fails.
    if (!reportPath.isEmpty() && QFile::exists(reportPath) && !QFile::remove(reportPath))
        return fail(QStringLiteral("无法覆盖报告文件 %1。").arg(reportPath));

    SystemClock clock;
    Database database(clock);
    const DatabaseFileResult opened = openDatabaseFile(database, path, MissingFile::Refuse);
    if (!opened.ok())
        return fail(opened.message);
    if (parser.isSet(mappingOption)) {
        const auto mapping = loadMapping(database, parser.value(mappingOption));
        if (!mapping)
            return fail(
                QStringLiteral("没有名为“%1”的列对应方案。").arg(parser.value(mappingOption)),
                Usage);
        // The mapping lives in the database, so it replaces the layout only after the file is
        // open.
        layout->layout = SourceLayout::Mapped;
        layout->mapping = *mapping;
    }
    int status = Success;
    // Every file is tried even after a failure; one failure makes the status Failure.
    for (const QString& file : files) {
        if (importFile(database, *importKind, *layout, file, reportPath) != Success)
            status = Failure;
    }
    return status;
}

int runTemplate(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("写出导入用的 Excel 模板（.xlsx）。"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("calls、finance、investments 或 prices"),
                                  QStringLiteral("KIND"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("模板文件"),
                                 QStringLiteral("FILE"));
    parser.addOptions({kind, out});
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    const QString name = parser.value(kind);
    // Stays UnitPrices only when the name is "prices"; any other unknown name is rejected below.
    ImportTemplate which = ImportTemplate::UnitPrices;
    // Maps the import kind to its template; any kind other than Calls or Finance is Investments.
    if (const auto k = kindNamed(name))
        which = *k == ImportKind::Calls     ? ImportTemplate::Calls
                : *k == ImportKind::Finance ? ImportTemplate::Finance
                                            : ImportTemplate::Investments;
    else if (name != QLatin1String("prices"))
        return fail(QStringLiteral("--kind 必须是 calls、finance、investments 或 prices。"), Usage);
    if (parser.value(out).isEmpty())
        return fail(QStringLiteral("缺少 --out FILE。"), Usage);
    QString error;
    if (!writeTemplate(which, parser.value(out), error))
        return fail(QStringLiteral("模板写入失败：%1").arg(error));
    printLine(QStringLiteral("已写出%1 %2").arg(templateName(which), parser.value(out)));
    return Success;
}

} // namespace tessaly::cli
