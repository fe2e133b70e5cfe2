/*
 * Builds the SQL statements for the household list, the member list and the person grid. Each
 * statement gets a computed 年龄 column, and the module also supplies sort orders, search conditions
 * and captions. selectWithAge joins the select head, the age expression, the column tail, the
 * condition's SQL and the order into one Condition that carries only the condition's bound values.
 * The select column order in each statement matches the position enums in the header.
 */
#include "genealogy/memberlists.h"

#include "store/database.h"

namespace tessaly::genealogy {

namespace {

// The age counts to today, and for the dead to the day of death when it is known.
const QString memberAgeEnd =
    QStringLiteral("case when 去世<>0 and ifnull(去世日期,'')<>'' then 去世日期 else Now() end");
// A household's age is its head's: the head's death ends it.
const QString householdAgeEnd =
    QStringLiteral("ifnull((select h.去世日期 from 家庭成员 h where h.父编号=家庭主人.编号 and "
                   "h.编号='01' and h.去世<>0 and ifnull(h.去世日期,'')<>''),Now())");

// Completed years: one less while the birthday of the end year is still to come,
// so the lists agree with the member window.
QString ageOf(const QString& ageEnd)
{
    // %1 appears twice, so the whole end expression is inlined into the statement two times.
    return QStringLiteral("(DATEDIFF('yyyy',生日,%1)-(Format(%1,'mmdd')<Format(生日,'mmdd')))")
        .arg(ageEnd);
}

Condition selectWithAge(const QString& head, const QString& ageEnd, const QString& tail,
                        const Condition& condition, const QString& order)
{
    const QString age = ageOf(ageEnd);
    // The age, tail and order are inlined text; only the condition's values are bound.
    return Condition(head + age + tail + condition.sql() + QStringLiteral(" order by ") + order,
                     condition.values());
}

Condition anyContains(const QStringList& columns, const QString& text)
{
    // Starts from an empty Condition and ORs one contains clause per column.
    Condition any;
    for (const QString& column : columns)
        any = any.orWith(Condition::contains(column, text));
    return any;
}

} // namespace

QString memberAgeColumn()
{
    return ageOf(memberAgeEnd);
}

QString householdSortOrder(MemberSort sort)
{
    static const QString orders[] = {QStringLiteral("辈份排名,编号"), QStringLiteral("编号"),
                                     QStringLiteral("记录顺序")};
    // Indexed by the enum's value: SameGeneration 0, SameRoot 1, EntryOrder 2. For example,
    // SameRoot gives "编号".
    return orders[int(sort)];
}

QString memberSortOrder(MemberSort sort)
{
    static const QString orders[] = {QStringLiteral("辈份排名,父编号,编号"),
                                     QStringLiteral("父编号,编号"), QStringLiteral("记录顺序")};
    return orders[int(sort)];
}

Condition householdListQuery(const Condition& condition, const QString& order)
{
    // Household rows use householdAgeEnd, so a household's age stops at its head's death. 编号 comes
    // last to match HouseholdCode.
    return selectWithAge(QStringLiteral("select 姓名,性别,生日,"), householdAgeEnd,
                         QStringLiteral(" as 年龄,辈份,辈份排名 as 排名,称呼,家地址,电话1,电话2,"
                                        "电话3,电话4,相片,备注,编号 from 家庭主人 where "),
                         condition, order);
}

QString householdListCaption(int rows)
{
    return QStringLiteral("家庭信息共【%1】家").arg(rows);
}

Condition householdSearchCondition(const QString& text)
{
    return anyContains({QStringLiteral("姓名"), QStringLiteral("家地址"), QStringLiteral("电话1")},
                       text);
}

Condition memberListQuery(const Condition& condition, const QString& order)
{
    // The columns after 年龄 must stay in MemberListColumn order, e.g. 父编号 at MemberCode and 编号 at
    // MemberNumber.
    return selectWithAge(
        QStringLiteral("select 姓名,性别,生日,"), memberAgeEnd,
        QStringLiteral(" as 年龄,辈份,辈份排名 as 排名,关系,称呼,电话1 as 电话,电话2 as 手机,"
                       "电话3 as QQ,电话4 as [E-mail],备注,父编号,编号,相片,成家,成家日期,成家地址,"
                       "去世,去世日期,天堂地址 from 家庭成员 where "),
        condition, order);
}

Condition memberSearchCondition(const QString& text)
{
    return anyContains({QStringLiteral("姓名"), QStringLiteral("电话1"), QStringLiteral("电话2"),
                        QStringLiteral("电话3")},
                       text);
}

Condition personGridQuery(const Condition& condition, const QString& order)
{
    // Leads with 记录顺序, the column by which the member grid style looks up stored portraits.
    return selectWithAge(
        QStringLiteral("select 记录顺序,相片 as [相 片],姓名,性别,生日,"), memberAgeEnd,
        QStringLiteral(" as 年龄,辈份,辈份排名 as 排名,关系,称呼,电话1 as 电话,电话2 as 手机,"
                       "电话3 as QQ,电话4 as [E-mail],备注,成家,成家日期,成家地址,去世,去世日期,"
                       "天堂地址 from 家庭成员 where "),
        condition, order);
}

PersonPlace personPlace(Database& db, qint64 id)
{
    const QueryResult r = db.query(
        QStringLiteral("select m.父编号,m.编号,h.辈份排名 from 家庭成员 m left join 家庭主人 "
                       "h on h.编号=m.父编号 where m.记录顺序=?"),
        {id});
    // Not found gives the default PersonPlace: found false, startOrdinal 1.
    if (!r.ok || r.rowCount() == 0)
        return {};
    const QVariant ordinal = r.value(0, 2);
    // The left join keeps members whose household row is missing; their null ordinal becomes 1.
    return {r.value(0, 0).toString(), r.value(0, 1).toString(),
            ordinal.isNull() ? 1 : ordinal.toInt(), true};
}

qint64 unmarriedMembers(Database& db, const Condition& condition)
{
    // The condition is narrowed by 成家=0, so rows whose 成家 is null are not counted.
    return db.countRows(QStringLiteral("姓名"), QStringLiteral("家庭成员"),
                        condition.andWith(Condition(QStringLiteral("成家=0"))));
}

QString memberGroupCaption(Database& db, const QString& householdName, const Condition& condition,
                           int rows)
{
    // For example, household 张大 with 4 rows and 2 unmarried gives "【张大】家庭成员共 4 人，其中 2 人未成家".
    return QStringLiteral("【%1】家庭成员共 %2 人，其中 %3 人未成家")
        .arg(householdName, QString::number(rows),
             QString::number(unmarriedMembers(db, condition)));
}

} // namespace tessaly::genealogy
