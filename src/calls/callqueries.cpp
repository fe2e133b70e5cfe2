#include "calls/callqueries.h"

#include "store/sqlbuilders.h"
#include "store/tables.h"

#include <QStringList>

namespace tessaly::calls {

namespace call = table::calls;

Condition callListStatement(const Condition& condition)
{
    return Condition(QStringLiteral("select 记录顺序,姓名,通话地,类型,对方号码,开始时间,分钟,单价,"
                                    "金额,备注 as 备注说明 from 家庭_通话明细 where (") +
                         condition.sql() + QStringLiteral(") order by 开始时间 desc"),
                     condition.values());
}

Condition callTextCondition(const QString& text)
{
    Condition any;
    for (const QString* column :
         {&call::place.name, &call::type.name, &call::person.name, &call::number.name})
        any = any.orWith(Condition::contains(*column, text));
    return any;
}

Condition callSearchCondition(const QString& text, bool manual, int days)
{
    if (manual)
        return Condition(text);
    if (text == u"0")
        return Condition::all();
    if (text.isEmpty())
        return dateDiff(DateUnit::Days, call::start, QStringLiteral("Now()"))
            .appended(QStringLiteral("<=?"), {days});
    return callTextCondition(text);
}

Condition callDateRangeCondition(const QString& dateField, const QDate& from, const QDate& to,
                                 const QString& text)
{
    // The entry becomes a column name in the text, so only the calls' dates pass.
    static const QStringList columns = {call::start, call::recorded, call::modified,
                                        call::imported};
    const QString column = dateField == u"通话时间" ? call::start.name : dateField;
    if (!columns.contains(column))
        return {};
    const Condition range = betweenDays(column, from, to);
    if (text.isEmpty() || text == u"0")
        return range;
    return callTextCondition(text).andWith(range);
}

} // namespace tessaly::calls
