/*
 * Wraps a filter into the calls page's list query, newest first, keeping the condition's bound
 * values.
 */
#include "calls/callqueries.h"

#include "store/sqlbuilders.h"
#include "store/tables.h"

#include <QStringList>

namespace tessaly::calls {

namespace call = table::calls;

Condition callListStatement(const Condition& condition)
{
    // The parentheses keep an "or" inside the condition from escaping the where clause.
    return Condition(QStringLiteral("select 记录顺序,姓名,通话地,类型,对方号码,开始时间,分钟,单价,"
                                    "金额,备注 as 备注说明 from 家庭_通话明细 where (") +
                         condition.sql() + QStringLiteral(") order by 开始时间 desc"),
                     condition.values());
}

} // namespace tessaly::calls
