/*
 * Builds the SQL over 财务_明细 for the flow list, its totals and a read-only check. It also maps the
 * query menu's item names and grouping captions to SearchField. The condition's SQL is spliced
 * into each statement and its bound values are passed along unchanged, so the placeholders keep
 * their order.
 */
#include "finance/flowquery.h"

#include "store/database.h"
#include "store/dateranges.h"
#include "store/sqlbuilders.h"
#include "store/tables.h"
#include "store/typedcondition.h"

#include <QStringList>

namespace tessaly::finance {

namespace {

// A position in this list is a SearchField value: 综合查询 is All (0) and 查询9 is Remark (8). The list
// has nine items for nine enum values.
const QStringList kItems = {
    QStringLiteral("综合查询"), QStringLiteral("查询2"), QStringLiteral("查询3"),
    QStringLiteral("查询4"),    QStringLiteral("查询5"), QStringLiteral("查询6"),
    QStringLiteral("查询7"),    QStringLiteral("查询8"), QStringLiteral("查询9")};

QString columnOf(SearchField field)
{
    switch (field) {
    case SearchField::Category:
        return QStringLiteral("类别");
    case SearchField::Subcategory:
        return QStringLiteral("子类别");
    case SearchField::Item:
        return QStringLiteral("项目");
    case SearchField::Merchant:
        return QStringLiteral("商家");
    case SearchField::Member:
        return QStringLiteral("成员");
    case SearchField::Account:
        return QStringLiteral("账户");
    case SearchField::Type:
        return QStringLiteral("交易类型");
    case SearchField::Remark:
        return QStringLiteral("备注");
    case SearchField::All:
        break;
    }
    return {};
}

// Shared by both list statements, so 交易类型 always falls at model column 3 and 类别 at column 4.
const QString kColumns = QStringLiteral("记录顺序,关联ID,日期,");
// Expenses and outgoing transfers are listed negative. Example: an expense of 50 shows -50, and
// income of 50 shows 50.
const QString kSignedAmount =
    QStringLiteral("iif(交易类型='支出' or 交易类型='转出',-金额,金额) as 金额");
// Rows sharing a date and 关联ID sort next to each other, which keeps a transfer's rows together.
const QString kOrder = QStringLiteral(" order by 日期 desc ,关联ID,交易类型");

} // namespace

SearchField searchFieldOfItem(const QString& objectName)
{
    // An unknown object name falls back to All.
    const int index = int(kItems.indexOf(objectName));
    return index < 0 ? SearchField::All : SearchField(index);
}

QString itemOfSearchField(SearchField field)
{
    return kItems.at(int(field));
}

SearchField searchFieldOfGrouping(const QString& grouping)
{
    // Only Category (1) to Account (6) are tried. A grouping by 交易类型 or 备注 therefore returns All;
    // "商家" returns Merchant.
    for (int i = 1; i <= int(SearchField::Account); ++i) {
        if (columnOf(SearchField(i)) == grouping)
            return SearchField(i);
    }
    return SearchField::All;
}

Condition withoutTransfers(const Condition& condition)
{
    return condition.andWith(QStringLiteral("交易类型='收入' or 交易类型='支出'"));
}

Condition flowStatement(const Condition& condition)
{
    const QString sql = QStringLiteral("select ") + kColumns +
                        QStringLiteral("交易类型,类别,子类别,账户,") + kSignedAmount +
                        QStringLiteral(",项目,商家,成员,备注 from 财务_明细 where (") +
                        condition.sql() + QStringLiteral(")") + kOrder;
    return Condition(sql, condition.values());
}

// 转出 rows are dropped and each 转入 row is relabelled 转账. Its category becomes the 账户 of the 转出 row
// with the same 关联ID, followed by "→". If no such row exists, the subquery gives NULL, and
// NULL||'→' stays NULL.
Condition transferOnceStatement(const Condition& condition)
{
    // Reading the paying account in the same statement keeps a long list to one
    // pass; CASE, unlike the eager IIf function, looks it up for transfers only.
    const QString sql =
        QStringLiteral("select ") + kColumns +
        QStringLiteral(
            "iif(交易类型='转入','转账',交易类型) as 交易类型,"
            "case when 交易类型='转入' then (select p.账户 from 财务_明细 p where "
            "p.关联ID=财务_明细.关联ID and p.交易类型='转出' limit 1)||'→' else 类别 end "
            "as 类别,子类别,账户,") +
        kSignedAmount + QStringLiteral(",项目,商家,成员,备注 from 财务_明细 where (") +
        condition.sql() + QStringLiteral(") and ifnull(交易类型,'')<>'转出'") + kOrder;
    return Condition(sql, condition.values());
}

bool conditionReadsOnly(Database& db, const Condition& condition)
{
    // " limit 0" makes the database check the condition inside a real statement without returning
    // rows.
    return db
        .queryReadOnly(QStringLiteral("select 1 from 财务_明细 where (") + condition.sql() +
                           QStringLiteral(") limit 0"),
                       condition.values())
        .ok;
}

QString payingAccountText(const QString& account)
{
    // Must give the same text as the SQL's ||'→'; renameCells compares grid cells against it.
    return account + QStringLiteral("→");
}

Condition flowTotalsStatement(const Condition& condition)
{
    // Only 收入 and 支出 rows add to the two sums; transfers and other types count in neither.
    return Condition(
        QStringLiteral("select Sum(case when 交易类型='收入' then 金额 end),"
                       "Sum(case when 交易类型='支出' then 金额 end) from 财务_明细 where ") +
            condition.sql(),
        condition.values());
}

} // namespace tessaly::finance
