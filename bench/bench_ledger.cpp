// Ledger-sized workloads: bulk inserts through insertRow and the per-account sums
// that the balance recomputation runs.
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/transaction.h"

#include "benchsupport.h"
#include "ledgergroups.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <array>

using namespace tessaly;

namespace {

// Defaults to a million rows; TESSALY_BENCH_ROWS replaces it for every benchmark in this file.
const int kRows = bench::rowCount(1'000'000);
// The expense type appears twice, so i % 5 gives it two rows in five; the array has five entries
// but only four distinct values.
const std::array<const char*, 5> kTypes = {"收入", "支出", "支出", "转出", "转入"};
// Indexed by (i / 5) % 8, so each account takes a run of five consecutive rows, one for each
// kTypes position: rows 0–4 go to the first account, rows 5–9 to the second.
const std::array<const char*, 8> kAccounts = {"现金",     "工商银行卡", "招商银行卡", "支付宝",
                                              "微信钱包", "信用卡",     "股票账户",   "公积金"};
const std::array<const char*, 6> kCategories = {"餐饮", "交通", "居家", "工资", "医疗", "教育"};

struct LedgerFile : bench::BenchDatabase
{
    // Inserts `count` rows in one transaction; returns false on the first failure.
    bool fill(int count, const QString& table = table::ledger::name)
    {
        // The value list built in the loop follows this order: the six ledger columns, then the
        // grouping columns paired with bench::groupValues(i).
        const QStringList columns =
            QStringList{table::ledger::type,    table::ledger::date,   table::ledger::category,
                        table::ledger::account, table::ledger::amount, table::ledger::remark} +
            bench::groupColumns();
        // Every insert runs inside this one transaction, which is committed only after the last
        // row.
        Transaction tx(db);
        for (int i = 0; i < count; ++i) {
            const QString date = bench::spreadDateTime(i, count);
            if (!db.insertRow(table, columns,
                              QVariantList{QString::fromUtf8(kTypes[i % kTypes.size()]), date,
                                           QString::fromUtf8(kCategories[i % kCategories.size()]),
                                           QString::fromUtf8(kAccounts[(i / 5) % kAccounts.size()]),
                                           double((i * 7919) % 100000) / 100.0, QString()} +
                                  bench::groupValues(i)))
                return false;
        }
        return tx.commit();
    }
};

// Fills `file` (prepared untimed by `prepare`) and reports the size of the
// database file once its log is written back.
template <typename Prepare>
void timeFill(benchmark::State& state, Prepare prepare, const QString& table = table::ledger::name)
{
    // The fresh database and its preparation are made while timing is paused, so only fill is
    // timed.
    for (auto _ : state) {
        state.PauseTiming();
        LedgerFile file;
        if (!prepare(file))
            state.SkipWithError("preparation failed");
        state.ResumeTiming();
        if (!file.fill(kRows, table))
            state.SkipWithError("insert failed");
        state.PauseTiming();
        // With timing paused, the write-ahead log is written back into the database file and
        // truncated, so the size read next covers every inserted row.
        file.db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        state.counters["MB"] = double(QFileInfo(file.db.path()).size()) / (1024 * 1024);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertRowsInOneTransaction(benchmark::State& state)
{
    timeFill(state, [](LedgerFile&) { return true; });
}
// One iteration, since each one builds a full kRows-row file from scratch.
BENCHMARK(BM_InsertRowsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same without the indexes behind the grouped statistics: what their upkeep
// costs.
void BM_InsertRowsWithoutStatisticsIndexes(benchmark::State& state)
{
    timeFill(state, [](LedgerFile& file) {
        // If any of these six indexes fails to drop, preparation fails and the benchmark is
        // skipped with an error.
        for (const char* grouping : {"类别", "子类别", "项目", "商家", "成员", "年份"}) {
            if (!file.db.exec(
                    QStringLiteral("drop index idx_财务_明细_%1").arg(QString::fromUtf8(grouping))))
                return false;
        }
        return true;
    });
}
BENCHMARK(BM_InsertRowsWithoutStatisticsIndexes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same path into a table with the same declared types but without CHECK
// constraints and indexes: what the engine's checks and index upkeep cost.
void BM_InsertRowsWithoutChecksOrIndexes(benchmark::State& state)
{
    timeFill(
        state,
        [](LedgerFile& file) {
            // The inserts then go through the same fill and column list, only into this table.
            return bool(file.db.exec(QStringLiteral(
                "create table plain (记录顺序 INTEGER PRIMARY KEY AUTOINCREMENT, 交易类型 "
                "TEXT(80), "
                "日期 DATETIME, 类别 TEXT(80), 账户 TEXT(100), 金额 CURRENCY, 备注 TEXT(250), "
                "子类别 TEXT(80), 项目 TEXT(80), 商家 TEXT(80), 成员 TEXT(80))")));
        },
        QStringLiteral("plain"));
}
BENCHMARK(BM_InsertRowsWithoutChecksOrIndexes)->Unit(benchmark::kMillisecond)->Iterations(1);

LedgerFile& filledFile()
{
    // Function-local statics: the first query benchmark fills the file once and the second reuses
    // it, and a failed fill stops the program.
    static LedgerFile file;
    static const bool filled = file.fill(kRows);
    if (!filled)
        qFatal("cannot fill the benchmark database");
    return file;
}

// The balance recomputation's shape: one grouped pass, combined by the caller.
void BM_SumsByAccount(benchmark::State& state)
{
    LedgerFile& file = filledFile();
    const QString sql = QStringLiteral("select 账户, 交易类型, count(*), sum(金额) from 财务_明细 "
                                       "group by 账户, 交易类型");
    for (auto _ : state) {
        const QueryResult r = file.db.query(sql);
        // Expects 8 accounts × 4 distinct types = 32 groups. This holds once there are at least 40
        // rows, since every block of five rows gives one account all four types.
        if (!r.ok || r.rowCount() != int(kAccounts.size() * 4))
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(r);
    }
    // Each grouped pass reads every row, so throughput is counted in rows.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SumsByAccount)->Unit(benchmark::kMillisecond);

void BM_SumsOfOneAccount(benchmark::State& state)
{
    LedgerFile& file = filledFile();
    const QString sql = QStringLiteral(
        "select 交易类型, count(*), sum(金额) from 财务_明细 where 账户=? group by 交易类型");
    for (auto _ : state) {
        // The fourth account, which takes the rows where (i / 5) % 8 == 3: one eighth of the
        // table.
        const QueryResult r = file.db.query(sql, {QStringLiteral("支付宝")});
        if (!r.ok)
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SumsOfOneAccount)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
