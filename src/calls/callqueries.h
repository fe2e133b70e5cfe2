#pragma once

#include "store/condition.h"

#include <QDate>
#include <QString>

namespace tessaly::calls {

// The calls page's list: newest first, the columns the grid shows
// (记录顺序, 姓名, 通话地, 类型, 对方号码, 开始时间, 分钟, 单价, 金额, 备注说明).
Condition callListStatement(const Condition& condition);

// The four columns the search box looks in (通话地, 类型, 姓名, 对方号码).
Condition callTextCondition(const QString& text);
// The calls page's search: "0" every call, empty the last `days` days, a typed
// condition itself, otherwise the four-column clause.
Condition callSearchCondition(const QString& text, bool manual, int days);
// The date box's entry ("通话时间" is 开始时间) between the two days, after the
// four-column clause when the text is neither empty nor "0". Empty for an
// entry that is no date column of the calls.
Condition callDateRangeCondition(const QString& dateField, const QDate& from, const QDate& to,
                                 const QString& text);

} // namespace tessaly::calls
