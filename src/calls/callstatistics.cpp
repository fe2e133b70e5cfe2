#include "calls/callstatistics.h"

#include "calls/callqueries.h"

namespace tessaly::calls {

namespace {

const QString kYearMonth = QStringLiteral("年月");
const QString kYear = QStringLiteral("年份");
const QString kMinutes = QStringLiteral("分钟");

// Years and months straight from the stored text (canonical or null), which
// the engine reads without calling into the program per row.
const QString kYearKey = QStringLiteral("CAST(substr(开始时间,1,4) AS INTEGER)");
const QString kMonthKey = QStringLiteral("CAST(substr(开始时间,6,2) AS INTEGER)");

QString keyText(const QString& grouping)
{
    if (grouping == kYearMonth)
        return kYearKey + QStringLiteral(" AS 年份,") + kMonthKey + QStringLiteral(" AS 月份");
    if (grouping == kYear)
        return kYearKey + QStringLiteral(" AS 年份");
    return grouping;
}

// The inner grouping; a year is summed month by month too, in the order of the
// year-and-month index.
QString groupText(const QString& grouping)
{
    if (grouping == kYearMonth || grouping == kYear)
        return kYearKey + QLatin1Char(',') + kMonthKey;
    return grouping;
}

bool isTimeGrouping(const QString& grouping)
{
    return grouping == kYearMonth || grouping == kYear;
}

// The outer columns of the key: the inner query names them after the captions.
QString outerKey(const QString& grouping)
{
    if (grouping == kYearMonth)
        return QStringLiteral("年份,月份");
    if (grouping == kYear)
        return kYear;
    return grouping;
}

} // namespace

const QStringList& callGroupings()
{
    static const QStringList groupings = {QStringLiteral("通话地"),
                                          QStringLiteral("类型"),
                                          QStringLiteral("姓名"),
                                          QStringLiteral("对方号码"),
                                          kMinutes,
                                          kYear,
                                          kYearMonth};
    return groupings;
}

int keyColumnCount(const QString& grouping)
{
    return grouping == kYearMonth ? 2 : 1;
}

Condition callStatisticsStatement(const QString& grouping, const Condition& condition)
{
    // Only the program's own grouping names become SQL text.
    const QString g = callGroupings().contains(grouping) ? grouping : kYearMonth;
    const QString key = outerKey(g);
    const QString order = isTimeGrouping(g) ? key : QStringLiteral("sum(次数) desc,") + key;
    // The inner query sums per group and type while it reads an index in that
    // order; the outer one lays the few partial sums of a group side by side.
    // Counting only named calls per type keeps a null name out of 拨次数 and 接次数.
    const QString inner = QStringLiteral("SELECT ") + keyText(g) +
                          QStringLiteral(",类型 AS 类,Count(姓名) AS 有名,Sum(分钟) AS 分,"
                                         "Sum(金额) AS 额,Count(类型) AS 次数 FROM 家庭_通话明细 "
                                         "where (") +
                          condition.sql() + QStringLiteral(") GROUP BY ") + groupText(g) +
                          QStringLiteral(",类型");
    const QString sql =
        QStringLiteral("SELECT ") + key +
        QStringLiteral(",ifnull(Sum(case when 类='主叫' then 有名 end),0) as 拨次数,"
                       "Sum(case when 类='主叫' then 分 end) AS 拨分钟,"
                       "Sum(case when 类='主叫' then 额 end) AS 拨金额,"
                       "ifnull(Sum(case when 类='被叫' then 有名 end),0) as 接次数,"
                       "Sum(case when 类='被叫' then 分 end) AS 接分钟,"
                       "Sum(case when 类='被叫' then 额 end) AS 接金额,"
                       "Sum(次数) as 总次数,Sum(额) as 总金额 FROM (") +
        inner + QStringLiteral(") GROUP BY ") + key + QStringLiteral(" ORDER BY ") + order;
    return Condition(sql, condition.values());
}

Condition callDrillCondition(const QString& grouping, const QVariant& key, const QVariant& month)
{
    if (grouping == kYear)
        return Condition(kYearKey + QStringLiteral("=?"), {key.toInt()});
    if (grouping == kYearMonth)
        return Condition(kYearKey + QStringLiteral("=? and ") + kMonthKey + QStringLiteral("=?"),
                         {key.toInt(), month.toInt()});
    if (!callGroupings().contains(grouping))
        return Condition::none();
    if (grouping == kMinutes)
        return key.isNull() ? Condition(grouping + QStringLiteral(" is null"))
                            : Condition::equals(grouping, key.toLongLong());
    return Condition::equals(grouping, key.toString());
}

} // namespace tessaly::calls
