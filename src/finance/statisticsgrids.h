#pragma once

#include "store/condition.h"

#include <QString>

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

// The flow rows behind the selected group (and, grouped by year, the selected
// month), within the kept search; empty when nothing is selected.
Condition flowDrillOf(const GridView& grouped, const GridView& yearMonth, const QString& grouping,
                      const Condition& kept);

} // namespace tessaly::finance
