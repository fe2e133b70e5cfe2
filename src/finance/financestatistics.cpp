#include "finance/financestatistics.h"

#include "finance/ledgeryears.h"
#include "store/database.h"
#include "store/dateranges.h"
#include "store/transaction.h"

namespace tessaly::finance {

namespace {

// CASE rather than the IIf function: the engine sums it without a call per row.
const QString kIncome = QStringLiteral("Sum(case when 交易类型='收入' then 金额 end)");
const QString kExpense = QStringLiteral("Sum(case when 交易类型='支出' then 金额 end)");
const QString kSums = kIncome + QStringLiteral(" AS 收入, ") + kExpense +
                      QStringLiteral(" AS 支出,") + kIncome + QStringLiteral("-") + kExpense +
                      QStringLiteral(" as 余额 FROM 财务_明细 where ");

// The year of a stored date (canonical text or null) written as the ledger's year
// index is, so that grouping by year reads that index in order instead of sorting
// every row.
const QString kYearOfDate = QStringLiteral("CAST(substr(日期,1,4) AS INTEGER)");
const QString kMonthOfDate = QStringLiteral("CAST(substr(日期,6,2) AS INTEGER)");
const QString kDate = QStringLiteral("日期");

bool isYear(const QString& grouping)
{
    return grouping == u"年份";
}

// Few types, but an index led by 交易类型 would draw the engine away from the
// link and date indexes of other queries. The account index is ordered by
// account and type: sums per account and type come from it without sorting,
// and the few partial sums are added up per type.
Condition groupedByTypeStatement(const Condition& condition)
{
    return Condition(QStringLiteral("SELECT 交易类型, Sum(收入) AS 收入, Sum(支出) AS 支出,"
                                    "Sum(收入)-Sum(支出) as 余额 FROM (SELECT 交易类型, ") +
                         kIncome + QStringLiteral(" AS 收入, ") + kExpense +
                         QStringLiteral(" AS 支出 FROM 财务_明细 where ") + condition.sql() +
                         QStringLiteral(" GROUP BY 账户, 交易类型) GROUP BY 交易类型 ORDER BY "
                                        "交易类型"),
                     condition.values());
}

} // namespace

const QStringList& statisticsGroupings()
{
    static const QStringList groupings = {QStringLiteral("交易类型"), QStringLiteral("项目"),
                                          QStringLiteral("商家"),     QStringLiteral("成员"),
                                          QStringLiteral("类别"),     QStringLiteral("子类别"),
                                          QStringLiteral("账户"),     QStringLiteral("年份")};
    return groupings;
}

bool isGrouping(const QString& grouping)
{
    return statisticsGroupings().contains(grouping);
}

Condition groupedStatement(const QString& grouping, const Condition& condition)
{
    // The grouping is a column name, so only the program's own list may reach the text.
    const QString g = isGrouping(grouping) ? grouping : QStringLiteral("年份");
    if (g == u"交易类型")
        return groupedByTypeStatement(condition);
    // Each other column has an index of its own, ordered by the column (账户: the
    // account index), that holds the type and amount: no table reads, no sorting.
    const QString expression = isYear(g) ? kYearOfDate : g;
    const QString select = isYear(g) ? expression + QStringLiteral(" AS 年份") : g;
    return Condition(QStringLiteral("SELECT ") + select + QStringLiteral(", ") + kSums +
                         condition.sql() + QStringLiteral(" GROUP BY ") + expression +
                         QStringLiteral(" ORDER BY ") + expression,
                     condition.values());
}

Condition yearMonthStatement(const Condition& condition)
{
    // Built-in text functions on the canonical date: no call into the program per row.
    return Condition(QStringLiteral("SELECT ") + kYearOfDate + QStringLiteral(" AS 年份, ") +
                         kMonthOfDate + QStringLiteral(" AS 月份, ") + kSums + condition.sql() +
                         QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2"),
                     condition.values());
}

QVariant balanceOf(const QVariant& income, const QVariant& expense)
{
    return income.toDouble() - expense.toDouble();
}

Condition currentYearCondition(const Condition& condition, int year)
{
    return condition.andWith(dateranges::inYear(kDate, year));
}

Drill yearMonthDrill(const QString& grouping, const QString& value, const QString& year)
{
    if (isYear(grouping)) {
        if (value.isEmpty())
            return {Condition::all(), value + QStringLiteral("年月分析")};
        return {dateranges::inYear(kDate, value.toInt()), value + QStringLiteral("年月分析")};
    }
    Condition condition = Condition::equals(grouping, value);
    if (year != u"全部年份")
        condition = condition.andWith(dateranges::inYear(kDate, year.toInt()));
    return {condition, year + QStringLiteral("年→") + value + QStringLiteral("月分析")};
}

Condition flowDrill(const QString& grouping, const QString& value, int year, int month,
                    const Condition& kept)
{
    const Condition own = isYear(grouping) ? dateranges::inMonth(kDate, year, month)
                                           : Condition::equals(grouping, value);
    bool held = kept.sql().contains(own.sql());
    for (const QVariant& v : own.values())
        held = held && kept.values().contains(v);
    if (kept == own || held || kept.isEmpty())
        return own;
    return own.andWith(kept);
}

bool isRenamable(const QString& grouping)
{
    static const QStringList names = {QStringLiteral("项目"),   QStringLiteral("商家"),
                                      QStringLiteral("成员"),   QStringLiteral("类别"),
                                      QStringLiteral("子类别"), QStringLiteral("账户")};
    return names.contains(grouping);
}

namespace {

// The lookup list holding the names of a ledger column.
LookupKind lookupKindOf(const QString& grouping)
{
    namespace ledger = table::ledger;
    if (grouping == ledger::item)
        return LookupKind::Item;
    if (grouping == ledger::merchant)
        return LookupKind::Merchant;
    if (grouping == ledger::member)
        return LookupKind::Member;
    return LookupKind::Category;
}

void renameListEntry(Database& db, const QString& grouping, const QString& from, const QString& to)
{
    namespace accounts = table::accounts;
    namespace lookup = table::lookup;
    if (grouping == table::ledger::account) {
        db.updateRows(Row<accounts::Table>().set(accounts::account, to),
                      Condition::equals(accounts::account, from));
        return;
    }
    const lookup::Column& column =
        grouping == table::ledger::subcategory ? lookup::subcategory : lookup::label;
    db.updateRows(Row<lookup::Table>().set(column, to),
                  Condition::equals(lookup::kind, int(lookupKindOf(grouping)))
                      .andWith(Condition::equals(column, from)));
}

} // namespace

bool renameGroupValue(Database& db, const QString& grouping, const QString& from, const QString& to)
{
    if (!isRenamable(grouping) || from.isEmpty() || to.isEmpty())
        return false;
    Transaction tx(db);
    renameListEntry(db, grouping, from, to);
    // The grouping is a ledger column chosen from statisticsGroupings(), never typed.
    if (!db.updateRows(table::ledger::name, {{grouping, to}}, Condition::equals(grouping, from)))
        return false;
    return tx.commit();
}

QStringList statisticsYears(Database& db)
{
    QStringList years;
    for (int year : ledgerYearList(db))
        years.prepend(QString::number(year));
    return years;
}

} // namespace tessaly::finance
