/*
 * Builds the SQL conditions behind the account pages: the account list of either view, the query
 * box's searches, the year box and the detail grid of ledger rows. Each function returns a
 * Condition whose text and bound values travel together, so a caller combines or runs them without
 * splicing values into the SQL. The year term of the detail query depends on how many ledger rows
 * the account has, which the caller passes in.
 */
#include "finance/accountquery.h"

#include "finance/accountstore.h"
#include "finance/ledgeryears.h"
#include "store/database.h"
#include "store/dateranges.h"

namespace tessaly::finance {

namespace {

// With 100 rows an account shows every year; with 101 the chosen year narrows it.
constexpr qint64 kYearFilterRows = 100;
const QString kAllRecords = QStringLiteral("所有记录");
const QString kAllTypes = QStringLiteral("全部类型");

} // namespace

Condition accountListQuery(AccountView view, const Condition& condition, int hiddenItem)
{
    // The management view adds card, currency, the income and expense totals and their difference
    // 总收入-总支出; the detail query view lists fewer columns.
    const QString columns =
        view == AccountView::Management
            ? QStringLiteral(
                  "select 记录顺序,账户,开户日期,卡号,类型,账户币种 as 币种,金额 as "
                  "余额,笔数,初始金额,总收入 as 总收入数,总支出 as 总支出数,总收入-总支出 "
                  "as 差额,隐藏,备注 from 财务_账户 where ")
            : QStringLiteral("select 记录顺序,账户,开户日期,类型,金额 as 余额,笔数,初始金额,隐藏,"
                             "备注 from 财务_账户 where ");
    // An empty condition becomes all rows first, so the hidden filter always has a left side to
    // join to.
    const Condition where =
        (condition.isEmpty() ? Condition::all() : condition).andWith(hiddenFilter(hiddenItem));
    return Condition(columns + where.sql() + QStringLiteral(" order by 类型,账户"), where.values());
}

Condition accountSearch(const QString& text, const QString& type)
{
    Condition c = Condition::contains(QStringLiteral("账户"), text)
                      .orWith(Condition::contains(QStringLiteral("卡号"), text))
                      .orWith(Condition::contains(QStringLiteral("备注"), text));
    if (!type.isEmpty() && type != kAllTypes)
        c = c.andWith(Condition::equals(QStringLiteral("类型"), type));
    return c;
}

QStringList ledgerYears(Database& db)
{
    // "所有记录" leads the list; each year is padded to four digits, so 987 would read "0987".
    QStringList years{kAllRecords};
    for (int year : ledgerYearList(db))
        years << QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return years;
}

bool yearFilterApplies(const QString& year, qint64 accountRows)
{
    return !year.isEmpty() && year != kAllRecords && accountRows > kYearFilterRows;
}

Condition detailQuery(const Condition& condition, const QString& year, qint64 accountRows,
                      DetailAccounts accounts)
{
    Condition where = condition.isEmpty() ? Condition::all() : condition;
    // substr(日期,1,4) compares the first four characters of the date text with the chosen year.
    if (yearFilterApplies(year, accountRows))
        where = where.andWith(Condition(QStringLiteral("substr(日期,1,4)=?"), {year}));
    // Outflows (支出, 转出) show as negative amounts; the 类别 column reads "账户→" for 转出, "类别→账户" for 转入
    // and "类别→子类别" otherwise.
    return Condition(
        QStringLiteral("Select 日期,交易类型,(case when 交易类型='转出' then 账户||'→' else "
                       "ifnull(类别,'')||'→'||(case when 交易类型='转入' then 账户 else "
                       "ifnull(子类别,'') end) end) as 类别,(case when 交易类型 in ('支出','转出') "
                       "then -金额 else 金额 end) as 金额,备注 as 摘要,成员 as 经手人") +
            (accounts == DetailAccounts::Several ? QStringLiteral(",账户") : QString()) +
            QStringLiteral(" from 财务_明细 where ") + where.sql() +
            QStringLiteral(" order by 日期 Desc"),
        where.values());
}

Condition recentDetailCondition(const QDate& today)
{
    return dateranges::lastDays(QStringLiteral("日期"), 15, today);
}

Condition detailSearch(const QString& text)
{
    Condition c;
    // The first column seeds the condition and each later one is or-ed in, so the text may match
    // any of the seven columns.
    for (const QString& column :
         {QStringLiteral("类别"), QStringLiteral("子类别"), QStringLiteral("项目"),
          QStringLiteral("商家"), QStringLiteral("成员"), QStringLiteral("备注"),
          QStringLiteral("账户")})
        c = c.isEmpty() ? Condition::contains(column, text)
                        : c.orWith(Condition::contains(column, text));
    return c;
}

} // namespace tessaly::finance
