/*
 * Sums the balances of all account rows in one query into total assets, debt (债务) accounts and net
 * assets, each rounded by roundMoney; netAssetsText joins the net figure with its upper-case
 * written form for the pane.
 */
#include "finance/accounttotals.h"

#include "finance/moneytext.h"
#include "finance/uppercasemoney.h"
#include "store/database.h"

namespace tessaly::finance {

AccountTotals accountTotals(Database& db)
{
    const QString debt = QStringLiteral("债务");
    // iif without an else yields null for rows that fail its test, and Sum skips nulls, so a debt
    // or null-typed row falls out of the first sum.
    const QueryResult r =
        db.query(QStringLiteral("select Sum(iif(类型<>?,金额)), Sum(iif(类型=?,金额)), Sum(金额) "
                                "from 财务_账户"),
                 {debt, debt});
    AccountTotals totals;
    if (!r.ok || r.rows.isEmpty())
        return totals;
    totals.ok = true;
    totals.totalAssets = roundMoney(r.value(0, 0).toDouble());
    totals.negativeAssets = roundMoney(r.value(0, 1).toDouble());
    totals.netAssets = roundMoney(r.value(0, 2).toDouble());
    return totals;
}

QString netAssetsText(double netAssets)
{
    return moneyText(netAssets) + QStringLiteral("【大写:") + upperCaseMoney(netAssets) +
           QStringLiteral("】");
}

} // namespace tessaly::finance
