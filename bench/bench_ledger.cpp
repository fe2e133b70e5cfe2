// Ledger-sized workloads: bulk inserts through insertRow and the per-account sums
// that the balance recomputation runs.
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/transaction.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace tessaly;

namespace {

const int kRows = bench::rowCount(1'000'000);
const std::array<const char*, 5> kTypes = {"收入", "支出", "支出", "转出", "转入"};
const std::array<const char*, 8> kAccounts = {"现金",     "工商银行卡", "招商银行卡", "支付宝",
                                              "微信钱包", "信用卡",     "股票账户",   "公积金"};
const std::array<const char*, 6> kCategories = {"餐饮", "交通", "居家", "工资", "医疗", "教育"};

struct LedgerFile : bench::BenchDatabase
{
    // Inserts `count` rows in one transaction; returns false on the first failure.
    bool fill(int count, const QString& table = QStringLiteral("财务_明细"))
    {
        const QStringList columns = {QStringLiteral("交易类型"), QStringLiteral("日期"),
                                     QStringLiteral("类别"),     QStringLiteral("账户"),
                                     QStringLiteral("金额"),     QStringLiteral("备注")};
        Transaction tx(db);
        for (int i = 0; i < count; ++i) {
            const QString date = bench::spreadDateTime(i, count);
            if (!db.insertRow(table, columns,
                              {QString::fromUtf8(kTypes[i % kTypes.size()]), date,
                               QString::fromUtf8(kCategories[i % kCategories.size()]),
                               QString::fromUtf8(kAccounts[(i / 5) % kAccounts.size()]),
                               double((i * 7919) % 100000) / 100.0, QString()}))
                return false;
        }
        return tx.commit();
    }
};

void BM_InsertRowsInOneTransaction(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        LedgerFile file;
        state.ResumeTiming();
        if (!file.fill(kRows))
            state.SkipWithError("insert failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_InsertRowsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same path into a table with the same declared types but without CHECK
// constraints and indexes: what the engine's checks and index upkeep cost.
void BM_InsertRowsWithoutChecksOrIndexes(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        LedgerFile file;
        file.db.exec(QStringLiteral(
            "create table plain (记录顺序 INTEGER PRIMARY KEY AUTOINCREMENT, 交易类型 TEXT(80), "
            "日期 DATETIME, 类别 TEXT(80), 账户 TEXT(100), 金额 CURRENCY, 备注 TEXT(250))"));
        state.ResumeTiming();
        if (!file.fill(kRows, QStringLiteral("plain")))
            state.SkipWithError("insert failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_InsertRowsWithoutChecksOrIndexes)->Unit(benchmark::kMillisecond)->Iterations(1);

LedgerFile& filledFile()
{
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
        if (!r.ok || r.rowCount() != int(kAccounts.size() * 4))
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SumsByAccount)->Unit(benchmark::kMillisecond);

void BM_SumsOfOneAccount(benchmark::State& state)
{
    LedgerFile& file = filledFile();
    const QString sql = QStringLiteral(
        "select 交易类型, count(*), sum(金额) from 财务_明细 where 账户=? group by 交易类型");
    for (auto _ : state) {
        const QueryResult r = file.db.query(sql, {QStringLiteral("支付宝")});
        if (!r.ok)
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SumsOfOneAccount)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
