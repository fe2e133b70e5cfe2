/*
 * Turns a balance typed in the account window into a 余额变更 ledger row of the difference, then
 * recomputes that account so its stored totals follow. initialAmount reports the sum of the
 * account's change rows, both when nothing was written and after a write.
 */
#include "finance/balancechange.h"

#include "finance/ledgerentry.h"
#include "finance/ledgertypes.h"
#include "finance/moneytext.h"
#include "store/database.h"

#include <cmath>

namespace tessaly::finance {

namespace {

// Differences are rounded first; anything within this tolerance of zero counts as no change and
// writes no row.
constexpr double kNoChange = 0.0000001;

namespace ledger = table::ledger;

} // namespace

double initialAmount(Database& db, const QString& account)
{
    const QueryResult r =
        db.query(QStringLiteral("select sum(%1) from %2 where %3 like ? and %4=?")
                     .arg(ledger::amount, ledger::name, ledger::type, ledger::account),
                 {QStringLiteral("%变更"), account});
    return r.ok && !r.rows.isEmpty() ? roundMoney(r.value(0, 0).toDouble()) : 0.0;
}

BalanceChange recordBalanceChange(Database& db, const QString& account, double balanceBefore,
                                  double balanceAfter)
{
    BalanceChange change;
    const double difference = roundMoney(balanceAfter - balanceBefore);
    if (std::fabs(difference) <= kNoChange) {
        change.ok = true;
        change.initialAmount = initialAmount(db, account);
        return change;
    }
    // The row is dated the account's opening date, so it sits before the account's other entries.
    const FirstValue opened =
        db.firstValue(table::accounts::opened, table::accounts::name, accountNamed(account));
    Row<ledger::Table> row;
    row.set(ledger::type, ledgertype::balanceChange)
        .set(ledger::date, opened.value)
        .set(ledger::recorded, db.nowText())
        .set(ledger::account, account)
        .set(ledger::currency, accountCurrency(db, account))
        .set(ledger::amount, difference)
        .set(ledger::remark, ledgertype::balanceChange)
        .set(ledger::category, QStringLiteral("系统记账"))
        .set(ledger::subcategory, QStringLiteral("初期"));
    if (!db.insertRow(row)) {
        change.error = db.lastError();
        return change;
    }
    change.ok = true;
    change.written = true;
    // A failed recomputation sets the stale flag, so a later flag-condition recalcBalances redoes
    // every account.
    if (!recalcBalances(db, accountNamed(account)).ok) {
        change.balancesCurrent = false;
        markBalancesStale(db, 1);
    }
    change.initialAmount = initialAmount(db, account);
    return change;
}

} // namespace tessaly::finance
