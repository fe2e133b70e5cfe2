/*
 * Builds the SQL statements behind the investment flow list, the totals, the daily curve and the
 * grouped statistics on 财务_投资. Each statement wraps the caller's condition with ofBook so that
 * only one book's rows (功能) match, and returns the text and its bound values together as a
 * Condition. Fields and groupings are checked against fixed lists before they enter the SQL text,
 * while account names are bound as values. accountColumns adds one summed column per account, up
 * to kMaxInvestmentAccounts. Day, year and month are cut from the stored date text.
 */
#include "finance/investmentqueries.h"

#include "store/database.h"
#include "store/dateranges.h"
#include "store/tables.h"

#include <algorithm>

namespace tessaly::finance {

namespace {

namespace inv = table::investments;

// Text functions on the canonical date: no call into the program per row.
const QString kDay = QStringLiteral("substr(日期,1,10)");
// Year and month come from fixed positions of the yyyy-MM-dd date text; "2024-03-15 08:00:00"
// gives 2024 and 3.
const QString kYear = QStringLiteral("CAST(substr(日期,1,4) AS INTEGER)");
const QString kMonth = QStringLiteral("CAST(substr(日期,6,2) AS INTEGER)");

Condition ofBook(const Condition& condition, InvestmentBook book)
{
    // The caller's SQL is put in parentheses so that an "or" inside it cannot bypass the book
    // test. The book is bound last, matching its ? at the end of the text.
    return Condition(QStringLiteral("(") + condition.sql() + QStringLiteral(") and 功能=?"),
                     condition.values() + QVariantList{int(book)});
}

// ", Sum(case when 账户=? then F end) AS aN" per account, the accounts bound.
Condition accountColumns(const QStringList& accounts, const QString& field)
{
    QString sql;
    QVariantList values;
    // Accounts past the 22nd get no column of their own but still count in the total column, which
    // sums the field without testing the account.
    const int n = std::min(int(accounts.size()), kMaxInvestmentAccounts);
    for (int i = 0; i < n; ++i) {
        // For accounts A and B with field 金额 this adds ", Sum(case when 账户=? then 金额 end) AS a0"
        // and the same AS a1, binding A then B.
        sql += QStringLiteral(", Sum(case when 账户=? then %1 end) AS a%2").arg(field).arg(i);
        values << accounts.at(i);
    }
    return Condition(sql, values);
}

} // namespace

const QStringList& investmentFields()
{
    static const QStringList fields = {QStringLiteral("金额"), QStringLiteral("单价"),
                                       QStringLiteral("数量")};
    return fields;
}

QString checkedInvestmentField(const QString& field)
{
    // Anything outside the list, the empty string included, becomes 金额.
    return investmentFields().contains(field) ? field : investmentFields().first();
}

Condition investmentFlowStatement(const Condition& condition, InvestmentBook book)
{
    const Condition where = ofBook(condition, book);
    // Rows are ordered newest day first and then by account; rows of the same day and account come
    // in no set order.
    return Condition(QStringLiteral("Select 记录顺序,日期,摘要,数量,单位,单价,金额,账户,经手人 "
                                    "from 财务_投资 where ") +
                         where.sql() + QStringLiteral(" order by ") + kDay +
                         QStringLiteral(" desc, 账户"),
                     where.values());
}

Condition investmentTotalStatement(const Condition& condition, InvestmentBook book)
{
    const Condition where = ofBook(condition, book);
    return Condition(QStringLiteral("select sum(金额) from 财务_投资 where ") + where.sql(),
                     where.values());
}

Condition investmentFieldTotalStatement(const QString& field, const Condition& condition,
                                        InvestmentBook book)
{
    const Condition where = ofBook(condition, book);
    return Condition(QStringLiteral("select Sum(") + checkedInvestmentField(field) +
                         QStringLiteral(") FROM 财务_投资 WHERE ") + where.sql(),
                     where.values());
}

QStringList investmentChartAccounts(Database& db, InvestmentBook book, const Condition& condition)
{
    // Book 0 lists every account of type 投资, even those with no rows under the condition. The
    // other book lists only the distinct 账户 values found in its matching rows.
    const QueryResult r =
        book == InvestmentBook::Income
            ? db.query(QStringLiteral("select 账户 from 财务_账户 where 类型='投资' order by 账户"))
            : db.query(QStringLiteral("select distinct 账户 from 财务_投资 where ") +
                           ofBook(condition, book).sql() + QStringLiteral(" order by 账户"),
                       ofBook(condition, book).values());
    QStringList accounts;
    for (const QVariantList& row : r.rows)
        accounts << row.at(0).toString();
    return accounts;
}

Condition dailyCurveStatement(const QStringList& accounts, const QString& field,
                              const Condition& condition, InvestmentBook book)
{
    const QString f = checkedInvestmentField(field);
    const Condition columns = accountColumns(accounts, f);
    const Condition where = ofBook(condition, book);
    // The column values are bound before the WHERE values because their ? marks come first in the
    // text. Rows whose field is 0 are skipped, so a day where the field is 0 in every row yields
    // no point.
    return Condition(QStringLiteral("SELECT ") + kDay + QStringLiteral(" AS 日期") + columns.sql() +
                         QStringLiteral(", Sum(") + f + QStringLiteral(") AS 总") + f +
                         QStringLiteral(" FROM 财务_投资 WHERE (") + where.sql() +
                         QStringLiteral(") and (") + f + QStringLiteral("<>0) GROUP BY ") + kDay +
                         QStringLiteral(" ORDER BY ") + kDay,
                     columns.values() + where.values());
}

QStringList accountCaptions(const QStringList& accounts)
{
    QStringList captions;
    // Trimmed to the same 22 accounts as accountColumns, so caption i matches column ai.
    for (const QString& account : accounts.mid(0, kMaxInvestmentAccounts))
        captions << (account.isEmpty() ? QStringLiteral("未知") : account) + QStringLiteral("数");
    return captions;
}

const QStringList& investmentGroupings()
{
    static const QStringList groupings = {QStringLiteral("账户"), QStringLiteral("经手人"),
                                          QStringLiteral("摘要"), QStringLiteral("年份")};
    return groupings;
}

Condition investmentGroupedStatement(const QString& grouping, const QStringList& accounts,
                                     const QString& field, const Condition& condition,
                                     InvestmentBook book)
{
    // Only the program's own groupings reach the SQL text.
    const QString g = investmentGroupings().contains(grouping) ? grouping : QStringLiteral("账户");
    // 年份 groups by the year cut from the date; the other groupings are column names used as they
    // are.
    const QString expression = g == u"年份" ? kYear : g;
    const QString f = checkedInvestmentField(field);
    const Condition columns = accountColumns(accounts, f);
    const Condition where = ofBook(condition, book);
    // The grouping value is always output under the name 年月, whatever the grouping.
    return Condition(
        QStringLiteral("SELECT ") + expression + QStringLiteral(" as 年月") + columns.sql() +
            QStringLiteral(", Sum(") + f + QStringLiteral(") as 合计") + f +
            QStringLiteral(" FROM 财务_投资 where ") + where.sql() + QStringLiteral(" GROUP BY ") +
            expression + QStringLiteral(" ORDER BY ") + expression,
        columns.values() + where.values());
}

Condition investmentYearMonthStatement(const QStringList& accounts, const QString& field,
                                       const Condition& condition, InvestmentBook book)
{
    const QString f = checkedInvestmentField(field);
    const Condition columns = accountColumns(accounts, f);
    const Condition where = ofBook(condition, book);
    // GROUP BY 1, 2 refers to the first two output columns, year and month.
    return Condition(QStringLiteral("SELECT ") + kYear + QStringLiteral(" AS 年份, ") + kMonth +
                         QStringLiteral(" AS 月份") + columns.sql() + QStringLiteral(", Sum(") + f +
                         QStringLiteral(") as 合计") + f +
                         QStringLiteral(" FROM 财务_投资 where ") + where.sql() +
                         QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2"),
                     columns.values() + where.values());
}

QString investmentTotalCaption(const QString& field)
{
    return field == u"数量" ? QStringLiteral("合计数") : QStringLiteral("合计额");
}

QStringList investmentYears(Database& db, InvestmentBook book)
{
    // Rows with a null 日期 are left out so that no null year is listed; the years come back as
    // text, newest first.
    const QueryResult r = db.query(QStringLiteral("select distinct ") + kYear +
                                       QStringLiteral(" from 财务_投资 where 功能=? and 日期 is "
                                                      "not null order by 1 desc"),
                                   {int(book)});
    QStringList years;
    for (const QVariantList& row : r.rows)
        years << row.at(0).toString();
    return years;
}

} // namespace tessaly::finance
