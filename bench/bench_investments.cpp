// The investment pages on five years of daily income of 22 accounts (about
// 40,000 records): the flow list with its daily curve, and the statistics
// kinds 3 (each grouping) and 4, each to a filled grid and chart next to the
// bare queries of the same work.
#include "finance/financechart.h"
#include "finance/investmentcurve.h"
#include "finance/investmentqueries.h"
#include "shell/grid/gridview.h"
#include "store/dateranges.h"
#include "store/transaction.h"

#include <QApplication>
#include <QChart>

#include "benchsupport.h"

#include <benchmark/benchmark.h>

using namespace tessaly;
using namespace tessaly::finance;

namespace {

constexpr int kAccounts = 22;
// Number of days of data. If bench::rowCount returns its argument unchanged, 40,172 / 22 gives
// 1826 days, about five years.
const int kDays = bench::rowCount(1826 * kAccounts) / kAccounts;

struct InvestmentFile : bench::BenchDatabase
{
    InvestmentFile()
    {
        if (!fill())
            qFatal("cannot fill the benchmark database");
    }

    bool fill()
    {
        // Accounts are inserted before any 财务_投资 row names them. Everything goes into one
        // transaction, committed at the end.
        Transaction tx(db);
        // The first day is chosen so that the last of kDays days is 2026-12-12. With 1826 days, d
        // runs from 0 to 1825, and first + 1825 is 2026-12-12.
        const QDate first = QDate(2026, 12, 12).addDays(-kDays + 1);
        for (int a = 0; a < kAccounts; ++a) {
            // Account names are zero-padded to two digits: a = 0 gives 基金01 and a = 21 gives 基金22,
            // which keeps them in order when sorted as text.
            const QString account = QStringLiteral("基金%1").arg(a + 1, 2, 10, QLatin1Char('0'));
            accounts << account;
            if (!db.insertRow("财务_账户", {"账户", "类型", "开户日期"},
                              {account, "投资", "2021-01-01"}))
                return false;
        }
        for (int d = 0; d < kDays; ++d) {
            const QString day = first.addDays(d).toString("yyyy-MM-dd") + " 00:00:00";
            for (int a = 0; a < kAccounts; ++a) {
                // Unit prices cycle from 0.60 to 1.09. For d = 1 and a = 2, (7 + 26) % 50 = 33, so
                // the price is 0.93 and the amount is 0.93 × 3 = 2.79.
                const double price = 0.6 + ((d * 7 + a * 13) % 50) / 100.0;
                if (!db.insertRow("财务_投资", {"账户", "日期", "单价", "金额", "单位", "功能"},
                                  {accounts.at(a), day, price, price * (a + 1), "万", 0}))
                    return false;
            }
        }
        return tx.commit();
    }

    QStringList accounts;
};

InvestmentFile& file()
{
    static InvestmentFile instance;
    return instance;
}

// Argument 0: the last 31 days (the page's first search); 1: every record ("0").
Condition flowCondition(benchmark::State& state)
{
    state.SetLabel(state.range(0) == 0 ? "last 31 days" : "all records");
    // Only the date part of the condition matters: no typed text reads the file.
    const Condition recent = dateranges::lastDays(QStringLiteral("日期"), 31, QDate(2026, 12, 13));
    return state.range(0) == 0 ? recent : Condition::all();
}

// The two totals are queried and discarded, only so they are timed. Only the daily curve's result
// is handed back through curve.
void runFlowQueries(Database& db, const Condition& c, QueryResult* curve)
{
    const InvestmentBook book = InvestmentBook::Income;
    const QStringList accounts = investmentChartAccounts(db, book, c);
    db.query(investmentTotalStatement(c, book));
    db.query(investmentFieldTotalStatement(QStringLiteral("金额"), c, book));
    *curve = db.query(dailyCurveStatement(accounts, QStringLiteral("金额"), c, book));
}

void BM_FlowBare(benchmark::State& state)
{
    const Condition c = flowCondition(state);
    for (auto _ : state) {
        QueryResult curve;
        runFlowQueries(file().db, c, &curve);
        const QueryResult r = file().db.query(investmentFlowStatement(c, InvestmentBook::Income));
        if (!r.ok || r.rows.isEmpty() || curve.rows.isEmpty())
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(r);
    }
}

void BM_FlowPage(benchmark::State& state)
{
    const Condition c = flowCondition(state);
    // The grid and chart are created once. Every iteration redoes the queries, turns the rows into
    // a curve with one series per account plus 总金额, redraws the chart, and refills the grid.
    GridView grid;
    grid.resize(980, 400);
    QChart chart;
    for (auto _ : state) {
        QueryResult r;
        runFlowQueries(file().db, c, &r);
        QStringList names = accountCaptions(file().accounts) << QStringLiteral("总金额");
        const DailyCurve curve =
            dailyCurve(r.rows, names, QStringLiteral("金额"), InvestmentBook::Income);
        drawChart(chart, curve.plan, false, curve.style);
        if (!grid.fillGrid(file().db, investmentFlowStatement(c, InvestmentBook::Income)) ||
            grid.gridModel()->dataRowCount() == 0)
            state.SkipWithError("fill failed");
    }
}

// Argument: the grouping's position (账户, 经手人, 摘要, 年份), 4 for kind 4.
Condition statisticsStatement(benchmark::State& state)
{
    // Arguments 0 to 3 index investmentGroupings(); argument 4 selects the year-month statement
    // instead.
    const int g = int(state.range(0));
    const QStringList& accounts = file().accounts;
    if (g == 4) {
        state.SetLabel("kind 4 (year-month)");
        return investmentYearMonthStatement(accounts, QStringLiteral("金额"), Condition::all(),
                                            InvestmentBook::Income);
    }
    state.SetLabel(investmentGroupings().at(g).toStdString());
    return investmentGroupedStatement(investmentGroupings().at(g), accounts, QStringLiteral("金额"),
                                      Condition::all(), InvestmentBook::Income);
}

void BM_StatisticsBare(benchmark::State& state)
{
    const Condition statement = statisticsStatement(state);
    for (auto _ : state) {
        const QueryResult r = file().db.query(statement);
        if (!r.ok || r.rows.isEmpty())
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(r);
    }
}

void BM_StatisticsGrid(benchmark::State& state)
{
    const Condition statement = statisticsStatement(state);
    GridView grid;
    grid.resize(600, 600);
    QChart chart;
    for (auto _ : state) {
        if (!grid.fillGrid(file().db, statement) || grid.gridModel()->dataRowCount() == 0)
            state.SkipWithError("fill failed");
        // Only kind 4 also draws a chart, built from the filled grid's model and its 收益 column.
        if (state.range(0) == 4)
            drawChart(chart, chartPlan(*grid.gridModel(), QStringLiteral("收益")), false);
    }
}

// DenseRange(0, 1) runs arguments 0 and 1; DenseRange(0, 4) runs 0 through 4.
BENCHMARK(BM_FlowBare)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowPage)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsBare)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsGrid)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set only when no platform has been chosen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The file is filled before Initialize, so the inserts are never timed.
    file();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
