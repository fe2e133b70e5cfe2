#pragma once

#include "finance/ledgertypes.h"

namespace tessaly {
class GridModel;
}

namespace tessaly::finance {

// The flow list's columns are numbered with the row number as column 0; the grid
// shows the row number in its header, so its model starts at 记录顺序.
int flowModelColumn(const GridModel& model, int flowColumn);
QVariant flowValue(const GridModel& model, int row, int flowColumn);
bool setFlowValue(GridModel& model, int row, int flowColumn, const QVariant& value);

// The entry of a flow list row: its link, or its 记录顺序.
EntryKey flowEntryKey(const GridModel& model, int row);

} // namespace tessaly::finance
