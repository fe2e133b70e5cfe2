// Exporting ledger rows to CSV and .xlsx through the same writer the program
// and tessaly-cli use, against the sqlite3 shell's `.mode csv` export of the
// same query, measured in the same run. The last benchmark runs `tessaly-cli
// export` to .xlsx as its own process and reports its peak memory.
#include "benchsupport.h"

#include "export/querysheetsource.h"
#include "export/sheetexport.h"

#include <benchmark/benchmark.h>

#include <QProcess>

#include <sys/resource.h>

using namespace tessaly;
using namespace tessaly::exporting;

namespace {

const int kRows = bench::rowCount(1'000'000);

// The four benchmarks export this same query and its date order, so their times compare equal
// work.
const QString kQuery = QStringLiteral(
    "select 日期,交易类型,账户,类别,子类别,金额,成员,商家,备注 from 财务_明细 order by 日期");

struct Ledger
{
    Ledger()
    {
        // The recursive CTE counts i from 0 to kRows - 1 and inserts all rows in one statement.
        // Dates spread over 1826 days from the start date by i * 1826 / kRows days, plus i % 24
        // hours and i % 60 minutes, so i = kRows / 2 lands 913 days in. Every fifth row is income,
        // and the accounts cycle through four names.
        const bool made =
            data.db.exec(QStringLiteral("begin")).ok &&
            data.db
                .exec(QStringLiteral(
                          "with recursive n(i) as (select 0 union all select i+1 from n where i < "
                          "?) insert into 财务_明细 (交易类型,日期,类别,子类别,账户,金额,成员,商家,"
                          "备注,账户币种) select case i % 5 when 0 then '收入' else '支出' end, "
                          "strftime('%Y-%m-%d %H:%M:00', '2021-12-13', '+' || (i * 1826 / ?) || "
                          "' days', '+' || (i % 24) || ' hours', '+' || (i % 60) || ' minutes'), "
                          "'餐饮', '早午晚餐', case i % 4 when 0 then '现金' when 1 then "
                          "'工商银行卡' "
                          "when 2 then '支付宝' else '微信钱包' end, round(1 + (i % 9973) / 100.0, "
                          "2), '本人', '超市', '备注' || (i % 97), '人民币' from n"),
                      {kRows - 1, kRows})
                .ok &&
            data.db.exec(QStringLiteral("commit")).ok &&
            data.db.exec(QStringLiteral("pragma wal_checkpoint(truncate)")).ok;
        if (!made)
            qFatal("cannot fill the ledger: %s", qPrintable(data.db.lastError()));
        // The sqlite3 shell and the cli open the database through this path instead of through
        // data.db.
        path = data.dir.filePath(QStringLiteral("bench.QXdata"));
    }
    bench::BenchDatabase data;
    QString path;
};

Ledger& ledger()
{
    static Ledger l;
    return l;
}

void exportRows(benchmark::State& state, SheetFormat format)
{
    Ledger& l = ledger();
    // The output name comes from suffixOf(format), and each iteration overwrites the same file.
    const QString out = l.data.dir.filePath(QStringLiteral("out.") + suffixOf(format));
    for (auto _ : state) {
        // A new read-only statement and source are made on each iteration, so every pass reads the
        // query from its start.
        QuerySheetSource source(l.data.db.prepareReadOnly(kQuery));
        const SheetExportResult r = exportSheet(source, out, format);
        // Writing fewer than kRows rows counts as a failure too, and r.error becomes the skip
        // message.
        if (!r.ok || r.rows != kRows)
            state.SkipWithError(qPrintable(r.error));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SqliteShellCsv(benchmark::State& state)
{
    Ledger& l = ledger();
    const QString out = l.data.dir.filePath(QStringLiteral("shell.csv"));
    for (auto _ : state) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), l.path});
        // The script turns on headers and CSV mode. .once sends only the next query's output to
        // the file, and .quit ends the shell.
        shell.write(QStringLiteral(".headers on\n.mode csv\n.once %1\n%2;\n.quit\n")
                        .arg(out, kQuery)
                        .toUtf8());
        // Closing stdin gives sqlite3 the end of its input, so waitForFinished does not wait on a
        // shell that is still reading.
        shell.closeWriteChannel();
        // The timeout is 600,000 ms, which is ten minutes. A timeout or a non-zero exit marks the
        // run as an error.
        if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ExportCsv(benchmark::State& state)
{
    exportRows(state, SheetFormat::Csv);
}

void BM_ExportXlsx(benchmark::State& state)
{
    exportRows(state, SheetFormat::Xlsx);
}

// The command-line export as a process of its own; the peak resident size of
// the children so far is reported (the shell's runs above are far smaller).
void BM_CliXlsxPeakMemory(benchmark::State& state)
{
    Ledger& l = ledger();
    const QString out = l.data.dir.filePath(QStringLiteral("cli.xlsx"));
    for (auto _ : state) {
        QProcess cli;
        cli.start(QStringLiteral(TESSALY_CLI),
                  {QStringLiteral("export"), QStringLiteral("--db"), l.path,
                   QStringLiteral("--query"), kQuery, QStringLiteral("--out"), out});
        if (!cli.waitForFinished(600000) || cli.exitCode() != 0)
            state.SkipWithError(cli.readAllStandardError().constData());
    }
    rusage usage{};
    // RUSAGE_CHILDREN covers only children that have been waited for. ru_maxrss is given in
    // kilobytes on Linux, so 524,288 becomes 512 MB.
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

} // namespace

// Real time is measured because the shell and cli do their work in child processes, whose CPU time
// the benchmark thread would not count. The iteration counts are fixed to keep the large runs few.
BENCHMARK(BM_SqliteShellCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CliXlsxPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
