#pragma once

#include "finance/balances.h"

#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

struct BalanceChange
{
    bool ok = false;
    // False when the balance did not change: no row was written.
    bool written = false;
    // The account's 初始金额 afterwards (sum of its balance-change rows).
    double initialAmount = 0;
    bool balancesCurrent = true;
    QString error;
};

// A balance typed in the account window is recorded as a 余额变更 ledger row of
// the difference, dated the account's opening date (类别 系统记账, 子类别 初期);
// then the account is recomputed.
BalanceChange recordBalanceChange(Database& db, const QString& account, double balanceBefore,
                                  double balanceAfter);

// Sum of the account's rows whose type ends in 变更.
double initialAmount(Database& db, const QString& account);

} // namespace tessaly::finance
