// A payment app's bill of 10,000 rows read and saved into a file that already
// holds a million ledger rows: the duplicate test looks every row up among them.
// Then the same bill again, where every row is a duplicate.
#include "benchsupport.h"
#include "ledgerfile.h"

#include "import/importrows.h"
#include "import/importsave.h"

#include <benchmark/benchmark.h>

#include <QFile>

using namespace tessaly;
using namespace tessaly::importing;

namespace {

// The ledger is filled with kStored rows once, and both benchmarks then import into that same
// database, so the duplicate test searches at least this many stored rows.
const int kStored = bench::rowCount(1'000'000);
// kBillRows does not go through bench::rowCount, so the saved and duplicate checks below expect
// exactly 10,000 rows whatever size the ledger is given.
const int kBillRows = 10'000;

// A 支付宝 bill (UTF-8 here; the reader's encoding guess is not what is measured).
QString writeBill(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("bill.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("no bill");
    // Two preamble lines come before the column header, and the header ends with a comma just as
    // every data line does.
    f.write("------------------------------------------------------------------------------------\n"
            "导出信息：\n"
            "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,"
            "交易订单号,商家订单号,备注,\n");
    for (int i = 0; i < kBillRows; ++i) {
        const QString when = bench::spreadDateTime(i, kBillRows);
        // The counterparty cycles through 300 names and the item through 50, and every tenth row
        // is income. The amount runs from 1.00 up to 100.72. The order number is 2024 followed by
        // i padded to 20 digits, so i = 7 gives 2024 and then 00000000000000000007, and no two
        // rows share one.
        const QString line =
            QStringLiteral("%1,餐饮美食,商家%2,/,商品%3,%4,%5,余额宝,交易成功,2024%6\t,,,\n")
                .arg(when)
                .arg(i % 300)
                .arg(i % 50)
                .arg(i % 10 == 0 ? QStringLiteral("收入") : QStringLiteral("支出"))
                .arg(1 + (i % 9973) / 100.0, 0, 'f', 2)
                .arg(i, 20, 10, QLatin1Char('0'));
        f.write(line.toUtf8());
    }
    return path;
}

// The ledger and the bill are built together on first use and shared by both benchmarks, so the
// second benchmark sees the rows the first one saved.
struct Stored
{
    Stored()
    {
        if (!bench::fillLedger(base.db, kStored))
            qFatal("no ledger");
        bill = writeBill(base.dir);
    }
    bench::BenchDatabase base;
    QString bill;
};

Stored& stored()
{
    // This function-local static is built on the first call, which comes before the first timing
    // loop, so filling the ledger is never timed.
    static Stored s;
    return s;
}

// Each call runs one ImportSave from begin to finish. readImportRows hands the row count to
// expectRows through usedRows, and it hands each row's cells and refusal to saveRow. A failure to
// begin, read or finish ends the run.
SaveCounts importBill(Database& db, const QString& path)
{
    ImportSave save(db, ImportKind::Finance);
    if (!save.begin())
        qFatal("no transaction");
    ImportRowCallbacks callbacks;
    callbacks.usedRows = [&](qint64 rows) { save.expectRows(rows); };
    callbacks.row = [&](qint64, ImportRow row) {
        save.saveRow(row.cells, row.refusal);
        return true;
    };
    if (!readImportRows({path, {}, {}}, callbacks).ok || !save.finish())
        qFatal("import failed");
    return save.counts();
}

void BM_BillIntoAMillionRows(benchmark::State& state)
{
    Stored& s = stored();
    for (auto _ : state) {
        // One iteration only, because a second pass would find all its rows already stored and
        // save none.
        const SaveCounts first = importBill(s.base.db, s.bill);
        if (first.saved != kBillRows)
            state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * kBillRows);
}

void BM_SameBillAgain(benchmark::State& state)
{
    Stored& s = stored();
    for (auto _ : state) {
        // The rows saved by the benchmark registered before this one are still in the database, so
        // all 10,000 rows should come back as duplicates on every pass.
        const SaveCounts again = importBill(s.base.db, s.bill);
        if (again.duplicates != kBillRows)
            state.SkipWithError("duplicates missing");
    }
    state.SetItemsProcessed(state.iterations() * kBillRows);
}

} // namespace

BENCHMARK(BM_BillIntoAMillionRows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameBillAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
