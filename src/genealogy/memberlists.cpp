#include "genealogy/memberlists.h"

#include "store/database.h"
#include "store/sqlbuilders.h"

namespace tessaly::genealogy {

namespace {

Condition selectWithAge(const QString& head, const QString& tail, const Condition& condition,
                        const QString& order)
{
    const Condition age =
        dateDiff(DateUnit::Years, QStringLiteral("生日"), QStringLiteral("Now()"));
    QVariantList values = age.values();
    values += condition.values();
    return Condition(
        head + age.sql() + tail + condition.sql() + QStringLiteral(" order by ") + order, values);
}

Condition anyContains(const QStringList& columns, const QString& text)
{
    Condition any;
    for (const QString& column : columns)
        any = any.orWith(Condition::contains(column, text));
    return any;
}

} // namespace

Condition householdListQuery(const Condition& condition, const QString& order)
{
    return selectWithAge(QStringLiteral("select 姓名,性别,生日,"),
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
    return selectWithAge(
        QStringLiteral("select 姓名,性别,生日,"),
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

qint64 unmarriedMembers(Database& db, const Condition& condition)
{
    return db.countRows(QStringLiteral("姓名"), QStringLiteral("家庭成员"),
                        condition.andWith(Condition(QStringLiteral("成家=0"))));
}

QString memberGroupCaption(Database& db, const QString& householdName, const Condition& condition,
                           int rows)
{
    return QStringLiteral("【%1】家庭成员共 %2 人，其中 %3 人未成家")
        .arg(householdName, QString::number(rows),
             QString::number(unmarriedMembers(db, condition)));
}

} // namespace tessaly::genealogy
