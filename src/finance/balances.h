#pragma once

#include "store/condition.h"

#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// Money into and out of one account: 收入 + 转入 + 变更 rows, and 支出 + 转出 rows.
struct AccountFlows
{
    double inflow = 0;
    double outflow = 0;
};

struct RecalcResult
{
    bool ok = false;
    // False when the "1=1" run found the balances current and left them alone.
    bool recomputed = false;
    int accounts = 0;
    // The flows of the last account processed (in 记录顺序 order).
    AccountFlows last;
    QString error;
};

// "1=1" exactly: all accounts, but only while the balances are marked stale.
Condition accountsIfStale();
// All accounts, always ("01.计算账户金额").
Condition everyAccount();
Condition accountNamed(const QString& account);
// The accounts of these names (a batch that touched only them).
Condition accountsAmong(const QStringList& names);

// Recomputes 笔数, 总收入, 总支出, 初始金额 and 金额 of every 财务_账户 row that
// satisfies the condition, from one grouped pass over 财务_明细. The condition
// text "1=1", exactly so written, first consults the stale flag (更新余额): 0 means
// nothing to do; otherwise the flag is cleared together with the recomputation.
// Any other condition, "1 = 1" included, recomputes unconditionally.
// All or nothing: a failure leaves every account and the flag as they were.
RecalcResult recalcBalances(Database& db, const Condition& condition);

// Sets the stale flag (1: recompute at the next opening of the account window).
bool markBalancesStale(Database& db, int value);
bool balancesMarkedStale(Database& db);

} // namespace tessaly::finance
