/*
 * Computes and formats what a principal earned in an investment account. accountYieldStart reads
 * an account's opening date and balance to seed the calculator. computeYield sums the account's
 * income records since a start date in a single query. The text functions then build the result
 * label and message from the Yield, spelling the income out through upperCaseMoney.
 */
#include "finance/investmentyield.h"

#include "finance/uppercasemoney.h"
#include "store/database.h"

#include <cmath>

namespace tessaly::finance {

std::optional<YieldStart> accountYieldStart(Database& db, const QString& account)
{
    const QueryResult r =
        db.query(QStringLiteral("select 开户日期,金额 from 财务_账户 where 账户=?"), {account});
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    // Only the first ten characters are parsed as yyyy-MM-dd, so a stored date-time keeps just its
    // date part; a text that does not parse gives an invalid QDate, not an empty result.
    const QDate opened =
        QDate::fromString(r.value(0, 0).toString().left(10), QStringLiteral("yyyy-MM-dd"));
    // The sign is dropped, so a balance of -5000 gives a principal of 5000.
    return YieldStart{opened, std::abs(r.value(0, 1).toDouble()), account};
}

std::optional<Yield> computeYield(Database& db, const QString& project, const QDate& start,
                                  double principal)
{
    // The principal is a bound number, not the typed text pasted into the statement.
    const QueryResult r = db.query(
        QStringLiteral("Select sum(单价*?/10000),count(日期) from 财务_投资 where 功能=0 and "
                       "账户=? and 日期>=?"),
        {principal, project, start.toString(QStringLiteral("yyyy-MM-dd"))});
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    // Each income row (功能=0) adds 单价 × principal / 10000: with a principal of 20000 and two rows
    // at 1.2 and 1.5 the sum is 2.4 + 3.0 = 5.4 and the count 2.
    return Yield{r.value(0, 0).toDouble(), r.value(0, 1).toLongLong()};
}

QString yieldAmountText(double income)
{
    return QString::number(income, 'f', 2) + QStringLiteral("元");
}

QString yieldLabelText(double income)
{
    return QStringLiteral("收益：") + yieldAmountText(income) + QStringLiteral("\r\n\r\n大写：") +
           upperCaseMoney(income);
}

QString yieldMessage(const QString& principal, const QDate& start, const QDate& today,
                     const QString& project, const Yield& yield, const QString& separator)
{
    // daysTo counts from start to today, so it is negative when the start lies after today.
    return QStringLiteral("本金：") + principal + QStringLiteral(" 从") +
           start.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("起【共") +
           QString::number(start.daysTo(today)) + QStringLiteral("天】\r\n") + separator +
           QStringLiteral("\r\n【") + project + QStringLiteral("】收益：") +
           yieldAmountText(yield.income) + QStringLiteral("【共") + QString::number(yield.records) +
           QStringLiteral("笔】\r\n") + separator + QStringLiteral("\r\n 大写：") +
           upperCaseMoney(yield.income);
}

} // namespace tessaly::finance
