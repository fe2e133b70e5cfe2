#pragma once

#include "store/condition.h"

#include <QDate>
#include <QString>

namespace tessaly::calls {

// The calls page's list: newest first, the columns the grid shows
// (记录顺序, 姓名, 通话地, 类型, 对方号码, 开始时间, 分钟, 单价, 金额, 备注说明).
Condition callListStatement(const Condition& condition);

} // namespace tessaly::calls
