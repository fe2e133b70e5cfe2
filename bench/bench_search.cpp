// The search box on a million ledger rows and a million calls: the search's
// condition run to a filled grid next to the bare query of the same statement.
#include "calls/callqueries.h"
#include "finance/flowquery.h"
#include "search/searchconditions.h"
#include "shell/grid/gridview.h"

#include <QApplication>

#include "benchsupport.h"
#include "callfile.h"
#include "ledgerfile.h"

#include "widgetbench.h"

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

const int kRows = bench::rowCount(1'000'000);

struct SearchFile : bench::BenchDatabase
{
    SearchFile()
    {
        if (!bench::fillLedger(db, kRows) || !bench::fillCalls(db, kRows))
            qFatal("cannot fill the benchmark database");
        // TESSALY_BENCH_MMAP_MIB tries memory mapping for the scans.
        if (const int mib = qEnvironmentVariableIntValue("TESSALY_BENCH_MMAP_MIB"); mib > 0)
            db.exec(QStringLiteral("PRAGMA mmap_size=%1").arg(qint64(mib) << 20));
    }
};

SearchFile& file()
{
    static SearchFile instance;
    return instance;
}

// Argument 0: a merchant's name (one row in 120); 1: an empty text (the last
// 31 days); 2: a text no row holds.
const char* const kLedgerTexts[] = {"商家42", "", "无此文字"};
// Argument 0: a party's name (about 190 calls); 1: empty; 2: a place (a sixth).
const char* const kCallTexts[] = {"联系人4217", "", "西安"};

Condition searchStatement(search::SearchPage page, const char* text, benchmark::State& state)
{
    search::SearchInput input;
    input.text = QString::fromUtf8(text);
    state.SetLabel(input.text.isEmpty() ? "(empty)" : text);
    const Condition where =
        search::searchCondition(file().db, page, input, file().clock.today()).condition;
    return page == search::SearchPage::Flow ? finance::flowStatement(where)
                                            : calls::callListStatement(where);
}

void bare(benchmark::State& state, const Condition& statement)
{
    for (auto _ : state) {
        const QueryResult r = file().db.query(statement);
        if (!r.ok)
            state.SkipWithError("query failed");
        state.counters["rows"] = double(r.rowCount());
    }
}

void toGrid(benchmark::State& state, search::SearchPage page, const char* text)
{
    GridView grid;
    grid.resize(980, 600);
    for (auto _ : state) {
        // The condition is built anew each time, as each click of 查询 does.
        if (!grid.fillGrid(file().db, searchStatement(page, text, state)))
            state.SkipWithError("fill failed");
    }
    state.counters["rows"] = double(grid.gridModel()->dataRowCount());
}

void BM_LedgerBare(benchmark::State& state)
{
    bare(state, searchStatement(search::SearchPage::Flow, kLedgerTexts[state.range(0)], state));
}

void BM_LedgerSearchToGrid(benchmark::State& state)
{
    toGrid(state, search::SearchPage::Flow, kLedgerTexts[state.range(0)]);
}

void BM_CallsBare(benchmark::State& state)
{
    bare(state, searchStatement(search::SearchPage::Calls, kCallTexts[state.range(0)], state));
}

void BM_CallsSearchToGrid(benchmark::State& state)
{
    toGrid(state, search::SearchPage::Calls, kCallTexts[state.range(0)]);
}

BENCHMARK(BM_LedgerBare)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerSearchToGrid)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallsBare)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallsSearchToGrid)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The data is built before any timing.
    return bench::runWidgetBenchmarks(argc, argv, [] { file(); });
}
