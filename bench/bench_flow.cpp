// The finance pages on a ledger of 1,000,000 rows: the flow list of one month,
// the statistics grouped by each grouping over every row and the year-month
// analysis of one category, each to a filled grid and next to its bare query.
#include "finance/financegridstyle.h"
#include "finance/financestatistics.h"
#include "finance/flowpage.h"
#include "finance/flowquery.h"
#include "shell/grid/gridview.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/sqlbuilders.h"
#include "store/transaction.h"

#include <QApplication>

#include "benchsupport.h"
#include "ledgerfile.h"
#include "ledgergroups.h"

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

const int kRows = bench::rowCount(1'000'000);

struct LedgerFile : bench::BenchDatabase
{
    LedgerFile()
    {
        if (!bench::fillLedger(db, kRows))
            qFatal("cannot fill the benchmark database");
    }
};

LedgerFile& file()
{
    static LedgerFile instance;
    return instance;
}

Condition oneMonth()
{
    // The month is December 2025, from its first day to its thirty-first.
    return betweenDays("日期", QDate(2025, 12, 1), QDate(2025, 12, 31));
}

Condition oneCategory()
{
    // Only the condition of the drill is kept, and the year-month statement is then built on it.
    return finance::yearMonthDrill("类别", "餐饮", "全部年份").condition;
}

void bare(benchmark::State& state, const Condition& statement)
{
    for (auto _ : state) {
        const QueryResult r = file().db.query(statement);
        // An empty result is an error too, so a condition that matches nothing cannot pass as a
        // fast run.
        if (!r.ok || r.rows.isEmpty())
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(r);
    }
}

// An empty totals statement selects the statistics path, which recomputes the balance column. A
// non-empty one selects the flow path, which runs the totals query and marks the transfer rows
// after the fill.
void toGrid(benchmark::State& state, const Condition& statement, const Condition& totals)
{
    GridView grid;
    grid.resize(1200, 800);
    GridOptions options;
    options.style = finance::financeGridStyle();
    for (auto _ : state) {
        if (!totals.isEmpty())
            benchmark::DoNotOptimize(file().db.query(totals));
        if (!grid.fillGrid(file().db, statement, options) || grid.gridModel()->dataRowCount() == 0)
            state.SkipWithError("fill failed");
        if (!totals.isEmpty())
            finance::markTransferRows(grid);
        // The statistics grids recompute their balance column.
        GridModel* m = grid.gridModel();
        if (totals.isEmpty()) {
            const int last = m->columnCount() - 1;
            // The last column is computed from the two columns before it. With 9 columns, column 8
            // is computed from columns 6 and 7.
            for (int r = 0; r < m->dataRowCount(); ++r)
                m->setRawValue(
                    r, last,
                    finance::balanceOf(m->rawValue(r, last - 2), m->rawValue(r, last - 1)));
        }
    }
}

void BM_FlowMonthBare(benchmark::State& s)
{
    bare(s, finance::transferOnceStatement(oneMonth()));
}
void BM_FlowMonthGrid(benchmark::State& s)
{
    // The flow list shows each transfer once, and its totals come from the same month.
    toGrid(s, finance::transferOnceStatement(oneMonth()), finance::flowTotalsStatement(oneMonth()));
}
// "04.不查转账记录": a condition on 交易类型 that no index should take over.
void BM_FlowMonthNoTransfersGrid(benchmark::State& s)
{
    // The transfers are removed by a condition instead of by transferOnceStatement, and the totals
    // are still computed over the whole month.
    toGrid(s, finance::flowStatement(finance::withoutTransfers(oneMonth())),
           finance::flowTotalsStatement(oneMonth()));
}
// The argument is the grouping's position in 组合框202.
QString groupingOf(benchmark::State& state)
{
    // The label makes each argument's line in the report name its grouping.
    const QString grouping = finance::statisticsGroupings().at(int(state.range(0)));
    state.SetLabel(grouping.toStdString());
    return grouping;
}
void BM_GroupedAllBare(benchmark::State& s)
{
    bare(s, finance::groupedStatement(groupingOf(s), Condition::all()));
}
void BM_GroupedAllGrid(benchmark::State& s)
{
    toGrid(s, finance::groupedStatement(groupingOf(s), Condition::all()), {});
}
void BM_YearMonthOneGroupBare(benchmark::State& s)
{
    bare(s, finance::yearMonthStatement(oneCategory()));
}
void BM_YearMonthOneGroupGrid(benchmark::State& s)
{
    toGrid(s, finance::yearMonthStatement(oneCategory()), {});
}

BENCHMARK(BM_FlowMonthBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowMonthGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowMonthNoTransfersGrid)->Unit(benchmark::kMillisecond);
// The arguments 0 to 7 cover eight positions in statisticsGroupings.
BENCHMARK(BM_GroupedAllBare)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedAllGrid)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearMonthOneGroupBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearMonthOneGroupGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen is used only when no platform has been chosen, so the widgets can be built without
    // a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The ledger is filled before Initialize, so no benchmark's timing includes the fill.
    file(); // built before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
