/*
 * Reads one account's investment income for a month, and turns a positive sum into a question that
 * offers it as the amount. monthInvestmentIncome builds a condition of 功能 0, the account and the
 * month's day range, then sums 金额. investmentIncomeQuestion gives a notice only when that sum is
 * above zero.
 */
#include "finance/investmentincome.h"

#include "finance/balances.h"
#include "finance/moneytext.h"
#include "store/database.h"
#include "store/sqlbuilders.h"

#include <QDate>

namespace tessaly::finance {

double monthInvestmentIncome(Database& db, const QString& account, int year, int month)
{
    // An impossible month such as 13 gives an invalid date and an income of 0 without a query. For
    // February 2024 the range runs from 2024-02-01 to 2024-02-29, the day before the next month's
    // first.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return 0;
    // A date range rather than Year()/Month() of every row: the (账户, 日期) index answers it.
    const Condition c =
        Condition::equals(QStringLiteral("功能"), 0)
            .andWith(accountNamed(account))
            .andWith(betweenDays(QStringLiteral("日期"), first, first.addMonths(1).addDays(-1)));
    const QueryResult r = db.query(
        QStringLiteral("select sum(金额) from 财务_投资 where %1").arg(c.sql()), c.values());
    // A failed query or a missing row gives 0. A sum over no rows is null, which reads as 0.
    return r.ok && !r.rows.isEmpty() ? roundMoney(r.value(0, 0).toDouble()) : 0.0;
}

std::optional<Notice> investmentIncomeQuestion(const QString& account, int year, int month,
                                               double sum, const QString& separator)
{
    // Written as !(sum > 0) so that a NaN sum, for which every comparison is false, also gives no
    // question.
    if (!(sum > 0))
        return std::nullopt;
    return Notice::question(QStringLiteral("系统查到投资账户【%1】%2年%3月收益是：%4\r\n")
                                .arg(account)
                                .arg(year)
                                .arg(month)
                                .arg(amountText(sum)) +
                            separator + QStringLiteral("\r\n您确定要修改吗？"));
}

} // namespace tessaly::finance
