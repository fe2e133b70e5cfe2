// The calls pages on 1,000,000 calls: the statistics by each grouping to a
// filled grid next to the bare grouped query, and the save of an edited call
// that carries its name to the other calls of its number.
#include "calls/callrecords.h"
#include "calls/callstatistics.h"
#include "shell/grid/gridview.h"
#include "store/transaction.h"

#include <QApplication>

#include "benchsupport.h"
#include "callfile.h"

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

const int kRows = bench::rowCount(1'000'000);
struct CallFile : bench::BenchDatabase
{
    CallFile()
    {
        if (!bench::fillCalls(db, kRows))
            qFatal("cannot fill the benchmark database");
    }
};

CallFile& file()
{
    static CallFile instance;
    return instance;
}

// The argument is the grouping's position in 组合框201.
QString groupingOf(benchmark::State& state)
{
    const QString grouping = calls::callGroupings().at(int(state.range(0)));
    state.SetLabel(grouping.toStdString());
    return grouping;
}

void BM_StatisticsBare(benchmark::State& state)
{
    const Condition statement = calls::callStatisticsStatement(groupingOf(state), Condition::all());
    for (auto _ : state) {
        const QueryResult r = file().db.query(statement);
        if (!r.ok || r.rows.isEmpty())
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(r);
    }
}

void BM_StatisticsGrid(benchmark::State& state)
{
    const Condition statement = calls::callStatisticsStatement(groupingOf(state), Condition::all());
    GridView grid;
    grid.resize(980, 600);
    for (auto _ : state) {
        if (!grid.fillGrid(file().db, statement) || grid.gridModel()->dataRowCount() == 0)
            state.SkipWithError("fill failed");
    }
}

// The edit of one call of a number with about 200 calls: the update, the name
// carried to every call ending in the number, the commit.
void BM_EditCarryingName(benchmark::State& state)
{
    Database& db = file().db;
    const QString number = bench::partyNumber(42);
    const qint64 id =
        db.firstValue("记录顺序", "家庭_通话明细", Condition::equals("对方号码", number))
            .value.toLongLong();
    calls::CallForm form = *calls::loadCall(db, id);
    int round = 0;
    for (auto _ : state) {
        form.name = QStringLiteral("改名%1").arg(++round % 2);
        if (!calls::updateCallCarryingName(db, id, form))
            state.SkipWithError("save failed");
    }
    state.counters["renamed"] =
        double(db.countRows("记录顺序", "家庭_通话明细", Condition::equals("姓名", form.name)));
}

// A contact's save names the calls ending in its number (the tail index),
// next to the member's rule, a contained number, which no index serves.
// Argument 0: a contact (suffix rule); 1: a family member (contained rule).
void BM_PhonesNameCalls(benchmark::State& state)
{
    const calls::PhoneRule rule =
        state.range(0) == 0 ? calls::PhoneRule::Suffix : calls::PhoneRule::Contained;
    state.SetLabel(state.range(0) == 0 ? "contact (suffix)" : "member (contained)");
    Database& db = file().db;
    const QString number = bench::partyNumber(43);
    int round = 0;
    for (auto _ : state) {
        Transaction tx(db);
        if (!calls::nameCallsOfNumbers(db, QStringLiteral("联系%1").arg(++round % 2), {number},
                                       rule) ||
            !tx.commit())
            state.SkipWithError("save failed");
    }
}

BENCHMARK(BM_StatisticsBare)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsGrid)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditCarryingName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhonesNameCalls)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    file(); // built before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
