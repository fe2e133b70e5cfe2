#pragma once

class QWidget;

namespace tessaly {
class GridView;
}

namespace tessaly::finance {

// The layout both statistics pages (finance and investments) give their two grids.

// The grouping box lies over the grouped grid's group column header; before the
// first query, when there is no column yet, it keeps the place the column will take.
void placeOverGroupColumn(QWidget& box, const GridView& grouped, int columnWidth);

// Every value column of both grids gets statisticsColumnWidth; `spread` widens
// the grouped grid's columns and narrows the year-month grid's by that much.
void applyStatisticsWidths(GridView& grouped, GridView& yearMonth, int spread = 0);

} // namespace tessaly::finance
