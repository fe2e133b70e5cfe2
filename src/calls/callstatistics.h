#pragma once

#include "store/condition.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tessaly::calls {

// The groupings of the call statistics, in the selector's order: 通话地, 类型,
// 姓名, 对方号码, 分钟, 年份, 年月.
const QStringList& callGroupings();

// Key columns a grouping shows: 2 for 年月 (年份, 月份), else 1.
int keyColumnCount(const QString& grouping);

// Per group: outgoing and incoming calls, minutes and charges, then all
// calls and all charges. A call counts as outgoing or incoming only with a
// name (a null name drops out, an empty one counts); 总次数 counts every call
// with a type. Single-field groupings list the busiest first; years and months
// run in time order.
Condition callStatisticsStatement(const QString& grouping, const Condition& condition);

// The calls behind one result row: `key` from key column 1, `month` from key
// column 2 (年月 only). An empty key lists the calls whose column is the empty
// text, as the group of null keys shows an empty key too.
Condition callDrillCondition(const QString& grouping, const QVariant& key,
                             const QVariant& month = {});

} // namespace tessaly::calls
