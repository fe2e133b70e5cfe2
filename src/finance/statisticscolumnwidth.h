#pragma once

namespace tessaly::finance {

// The width of every value column of the statistics grids: the year-month grid's
// width less the group column and 64 pixels, shared out over the value columns
// (the grouped grid's columns after its group column) in whole pixels; never
// below 80 for up to 4 value columns, 70 for up to 6, 60 for more.
int statisticsColumnWidth(int yearMonthGridWidth, int groupColumnWidth, int valueColumns);

} // namespace tessaly::finance
