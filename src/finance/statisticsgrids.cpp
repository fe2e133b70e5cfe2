#include "finance/statisticsgrids.h"

#include "finance/statisticscolumnwidth.h"
#include "shell/grid/gridview.h"

#include <QHeaderView>

namespace tessaly::finance {

void placeOverGroupColumn(QWidget& box, const GridView& grouped, int columnWidth)
{
    const QHeaderView* header = grouped.horizontalHeader();
    const bool hasColumn = header->count() > 0;
    const int x = hasColumn ? header->sectionViewportPosition(0) : 0;
    const int width = hasColumn ? header->sectionSize(0) : columnWidth;
    box.setGeometry(x, 0, width, qMax(header->height(), GridView::kHeaderHeight));
    box.raise();
}

void applyStatisticsWidths(GridView& grouped, GridView& yearMonth, int spread)
{
    const int groupedColumns = grouped.model()->columnCount();
    if (groupedColumns < 2)
        return; // nothing grouped yet
    const int w =
        statisticsColumnWidth(yearMonth.width(), grouped.columnWidth(0), groupedColumns - 1);
    for (int c = 1; c < groupedColumns; ++c)
        grouped.setColumnWidth(c, w + spread);
    for (int c = 2; c < yearMonth.model()->columnCount(); ++c)
        yearMonth.setColumnWidth(c, w - spread);
}

} // namespace tessaly::finance
