#pragma once

#include "search/searchpage.h"

#include <QString>
#include <QStringList>

namespace tessaly::search {

// The columns the search text is looked for in on a page, for the ticked item
// of its field menu (0 is "01.综合查询"); empty for a page without a text search.
QStringList searchedColumns(SearchPage page, int field = 0);

// The table a page lists; a condition typed by hand is read against it.
QString pageTable(SearchPage page);

// The entries of the date column box, first one selected.
QStringList dateEntries(SearchPage page);
// The column an entry stands for ("收支日期" is 日期, "通话时间" is 开始时间);
// empty for a text that is none of the page's entries, so no typed text ever
// becomes a column name.
QString dateColumn(SearchPage page, const QString& entry);

} // namespace tessaly::search
