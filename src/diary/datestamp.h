#pragma once

#include <QDateTime>
#include <QString>

namespace tessaly::diary {

// What a click on the label "日期" appends to the content: the moment as stored
// and its lunar date, "2024-02-10 08:30:00(农历甲辰年正月初一)". Outside the lunar
// table the moment stands alone.
QString dateStamp(const QDateTime& when);

} // namespace tessaly::diary
