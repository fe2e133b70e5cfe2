#include "finance/balancechange.h"

#include "finance/ledgerentry.h"
#include "finance/ledgertypes.h"
#include "finance/moneytext.h"
#include "store/database.h"

#include <cmath>

namespace tessaly::finance {

namespace {

constexpr double kNoChange = 0.0000001;

} // namespace

double initialAmount(Database& db, const QString& account)
{
    const QueryResult r =
        db.query(QStringLiteral("select sum(金额) from 财务_明细 where 交易类型 like ? and 账户=?"),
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
    const FirstValue opened = db.firstValue(QStringLiteral("开户日期"), QStringLiteral("财务_账户"),
                                            accountNamed(account));
    if (!db.insertRow(QStringLiteral("财务_明细"),
                      {QStringLiteral("交易类型"), QStringLiteral("日期"),
                       QStringLiteral("记录日期"), QStringLiteral("账户"),
                       QStringLiteral("账户币种"), QStringLiteral("金额"), QStringLiteral("备注"),
                       QStringLiteral("类别"), QStringLiteral("子类别")},
                      {ledgertype::balanceChange, opened.value, db.nowText(), account,
                       accountCurrency(db, account), difference, ledgertype::balanceChange,
                       QStringLiteral("系统记账"), QStringLiteral("初期")})) {
        change.error = db.lastError();
        return change;
    }
    change.ok = true;
    change.written = true;
    if (!recalcBalances(db, accountNamed(account)).ok) {
        change.balancesCurrent = false;
        markBalancesStale(db, 1);
    }
    change.initialAmount = initialAmount(db, account);
    return change;
}

} // namespace tessaly::finance
