#pragma once

#include "finance/investmentrecords.h"
#include "store/condition.h"

#include <QDate>
#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// At most this many accounts get a column of their own; the total sums all.
constexpr int kMaxInvestmentAccounts = 22;

// The columns the investment charts and statistics sum ("金额", "单价", "数量").
const QStringList& investmentFields();
// The field, or 金额 for anything not in the list: only these reach the SQL text.
QString checkedInvestmentField(const QString& field);

// Both books' rows of the condition in the flow grid's columns, newest day first.
Condition investmentFlowStatement(const Condition& condition, InvestmentBook book);
// The sum of the amounts.
Condition investmentTotalStatement(const Condition& condition, InvestmentBook book);

// The sum of the field (the curve's total label).
Condition investmentFieldTotalStatement(const QString& field, const Condition& condition,
                                        InvestmentBook book);

// The accounts the charts and statistics split by: the investment accounts for
// book 0, the book names holding records of the condition for book 1.
QStringList investmentChartAccounts(Database& db, InvestmentBook book, const Condition& condition);

// The daily sums: 日期, one column per account (the first 22), the total.
// Accounts are bound values; the columns are named by position, and
// accountCaptions() gives the captions.
Condition dailyCurveStatement(const QStringList& accounts, const QString& field,
                              const Condition& condition, InvestmentBook book);
// "<account>数" for each of the first 22 accounts; an empty name reads "未知".
QStringList accountCaptions(const QStringList& accounts);

// The groupings of the investment statistics.
const QStringList& investmentGroupings();
// Kind 3: the field's sums per grouping value and account, and their total.
Condition investmentGroupedStatement(const QString& grouping, const QStringList& accounts,
                                     const QString& field, const Condition& condition,
                                     InvestmentBook book);
// Kind 4: the same per year and month.
Condition investmentYearMonthStatement(const QStringList& accounts, const QString& field,
                                       const Condition& condition, InvestmentBook book);
// The last column's caption: 合计数 for 数量, else 合计额.
QString investmentTotalCaption(const QString& field);
// The years holding records of the book, newest first.
QStringList investmentYears(Database& db, InvestmentBook book);

} // namespace tessaly::finance
