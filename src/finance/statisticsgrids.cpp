/*
 * Layout steps shared by the two statistics grids. One floats the grouping box over the grouped
 * grid's first header cell, one sizes the value columns from statisticsColumnWidth, and one builds
 * the flow drill condition from the selected rows.
 */
#include "finance/statisticsgrids.h"

#include "finance/financestatistics.h"
#include "finance/statisticscolumnwidth.h"
#include "shell/grid/gridview.h"

#include <QHeaderView>

namespace tessaly::finance {

void placeOverGroupColumn(QWidget& box, const GridView& grouped, int columnWidth)
{
    const QHeaderView* header = grouped.horizontalHeader();
    const bool hasColumn = header->count() > 0;
    // Before the first query there is no section, so the box takes x 0 and the given width.
    const int x = hasColumn ? header->sectionViewportPosition(0) : 0;
    const int width = hasColumn ? header->sectionSize(0) : columnWidth;
    // The height is at least kHeaderHeight, so the box stays usable while the header has no height
    // yet.
    box.setGeometry(x, 0, width, qMax(header->height(), GridView::kHeaderHeight));
    // Raised so the header does not paint over it.
    box.raise();
}

void applyStatisticsWidths(GridView& grouped, GridView& yearMonth, int spread)
{
    const int groupedColumns = grouped.model()->columnCount();
    if (groupedColumns < 2)
        return; // nothing grouped yet
    // The group column is not counted as a value column.
    const int w =
        statisticsColumnWidth(yearMonth.width(), grouped.columnWidth(0), groupedColumns - 1);
    for (int c = 1; c < groupedColumns; ++c)
        grouped.setColumnWidth(c, w + spread);
    // The year-month grid's first two columns hold the year and the month, so its value columns
    // start at 2.
    for (int c = 2; c < yearMonth.model()->columnCount(); ++c)
        yearMonth.setColumnWidth(c, w - spread);
}

Condition flowDrillOf(const GridView& grouped, const GridView& yearMonth, const QString& grouping,
                      const Condition& kept)
{
    const int row = grouped.currentDataRow();
    if (row < 0)
        return {};
    const QString value = grouped.gridModel()->rawValue(row, 0).toString();
    int year = 0;
    int month = 0;
    // Only grouping by year needs the year and month of the year-month grid's selected row; other
    // groupings pass 0 for both.
    if (grouping == u"年份") {
        const int ym = yearMonth.currentDataRow();
        if (ym < 0)
            return {};
        year = yearMonth.gridModel()->rawValue(ym, 0).toInt();
        month = yearMonth.gridModel()->rawValue(ym, 1).toInt();
    }
    return flowDrill(grouping, value, year, month, kept);
}

} // namespace tessaly::finance
