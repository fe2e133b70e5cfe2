// The balance recomputation and the save of one ledger entry on a ledger of
// 1,000,000 rows and 50 accounts.
#include "finance/balances.h"
#include "finance/ledgerentry.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/transaction.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

const int kRows = bench::rowCount(1'000'000);
constexpr int kAccounts = 50;
// Each block of 25 rows ends with one transfer pair.
constexpr int kCycle = 25;

QString accountName(int i)
{
    // The number is padded to two digits, so 7 gives 账户07.
    return QStringLiteral("账户%1").arg(i, 2, 10, QLatin1Char('0'));
}

struct FinanceFile : bench::BenchDatabase
{
    FinanceFile()
    {
        if (!fill())
            qFatal("cannot fill the benchmark database");
    }

    // The 50 accounts are inserted first and then the ledger rows, all in one transaction. Any
    // failed insert returns false before commit is reached.
    bool fill()
    {
        Transaction tx(db);
        for (int a = 0; a < kAccounts; ++a) {
            if (!db.insertRow(table::accounts::name,
                              {table::accounts::account, table::accounts::type},
                              {accountName(a), QStringLiteral("金融")}))
                return false;
        }
        namespace ledger = table::ledger;
        const QStringList columns = {ledger::type, ledger::date, ledger::account, ledger::amount,
                                     ledger::link};
        for (int i = 0; i < kRows; ++i) {
            const QString date = bench::spreadDateTime(i, kRows);
            // One transfer (two rows sharing a link) in every 25 rows.
            const int position = i % kCycle;
            // Position 23 is 转出 and position 24 is 转入. Any other position is 收入 when it divides by
            // 3 and 支出 otherwise.
            const char* type = position == kCycle - 2   ? "转出"
                               : position == kCycle - 1 ? "转入"
                               : position % 3 == 0      ? "收入"
                                                        : "支出";
            // Only the two transfer rows get a link, numbered from the block. For example, i = 48
            // and i = 49 both get 转-00002, since 48 / 25 + 1 = 2.
            const QString link =
                position >= kCycle - 2
                    ? QStringLiteral("转-%1").arg(i / kCycle + 1, 5, 10, QLatin1Char('0'))
                    : QString();
            if (!db.insertRow(ledger::name, columns,
                              {QString::fromUtf8(type), date, accountName((i / 3) % kAccounts),
                               double((i * 7919) % 100000) / 100.0, link}))
                return false;
        }
        return tx.commit();
    }
};

FinanceFile& file()
{
    static FinanceFile instance;
    return instance;
}

// The floor recalcBalances is measured against: the bare grouped sums.
void BM_BareGroupedSums(benchmark::State& state)
{
    Database& db = file().db;
    const QString sql = QStringLiteral(
        "select 账户, 交易类型, count(*), sum(金额) from 财务_明细 group by 账户, 交易类型");
    for (auto _ : state) {
        const QueryResult r = db.query(sql);
        // Fewer result rows than accounts means some account is missing from the sums.
        if (!r.ok || r.rowCount() < kAccounts)
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareGroupedSums)->Unit(benchmark::kMillisecond);

// "01.计算账户金额": every account, regardless of the stale flag.
void BM_RecalcAllAccounts(benchmark::State& state)
{
    Database& db = file().db;
    for (auto _ : state) {
        // Every one of the 50 accounts must be recomputed, so any other count is marked as an
        // error.
        const finance::RecalcResult r = finance::recalcBalances(db, finance::everyAccount());
        if (!r.ok || r.accounts != kAccounts)
            state.SkipWithError("recalc failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RecalcAllAccounts)->Unit(benchmark::kMillisecond);

void BM_RecalcOneAccount(benchmark::State& state)
{
    Database& db = file().db;
    for (auto _ : state) {
        // Only account 07 is recomputed, for comparison with the all-account pass.
        if (!finance::recalcBalances(db, finance::accountNamed(accountName(7))).ok)
            state.SkipWithError("recalc failed");
    }
}
BENCHMARK(BM_RecalcOneAccount)->Unit(benchmark::kMillisecond);

finance::EntryForm entry(finance::EntryMode mode)
{
    finance::EntryForm f;
    f.mode = mode;
    // In transfer mode the category holds a second account, 账户03, beside the entry's own account
    // 账户07. Other modes use a spending category.
    f.category = mode == finance::EntryMode::Transfer ? accountName(3) : QStringLiteral("餐饮");
    f.subcategory = QStringLiteral("午餐");
    f.account = accountName(7);
    f.amount = QStringLiteral("12.5");
    f.date = QDate(2026, 12, 13);
    f.hour = QStringLiteral("12");
    return f;
}

// Insert and the balance of its account, as the entry window's Save does.
void BM_SaveOneExpense(benchmark::State& state)
{
    Database& db = file().db;
    const finance::EntryForm f = entry(finance::EntryMode::Expense);
    for (auto _ : state) {
        if (!finance::saveEntry(db, f, {}).ok)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveOneExpense)->Unit(benchmark::kMillisecond);

// Two rows, a new link and the balances of both accounts.
void BM_SaveOneTransfer(benchmark::State& state)
{
    Database& db = file().db;
    const finance::EntryForm f = entry(finance::EntryMode::Transfer);
    for (auto _ : state) {
        if (!finance::saveEntry(db, f, {}).ok)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveOneTransfer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
