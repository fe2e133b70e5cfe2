#pragma once

#include <QDate>
#include <QString>

namespace tessaly::search {

// What the tool strip and the page hold when a search or a date-range query runs.
struct SearchInput
{
    // The search box, as typed.
    QString text;
    // "01.手动输入查询条件" is ticked: the text is the whole condition.
    bool manual = false;
    // The ticked item of the page's field menu: 0 for "01.综合查询", 1 to 8 for
    // the items "02." to "09.".
    int field = 0;
    // The call statistics' grouping.
    QString grouping;
    // The date column box's entry and the two days of the date-range query.
    QString dateEntry;
    QDate first;
    QDate last;
};

} // namespace tessaly::search
