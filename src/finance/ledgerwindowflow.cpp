/*
 * Maps flow-list column numbers, which count the row number as column 0, onto the grid model's
 * columns, and reads and writes cells and entry keys through that mapping.
 */
#include "finance/ledgerwindowflow.h"

#include "finance/flowrowupdate.h"
#include "shell/grid/gridmodel.h"

namespace tessaly::finance {

int flowModelColumn(const GridModel& model, int flowColumn)
{
    // When model column 0 is captioned 记录顺序, flow column 3 maps to model column 2; otherwise the
    // two numbers are the same.
    const bool rowNumberInHeader = model.caption(0) == QStringLiteral("记录顺序");
    return rowNumberInHeader ? flowColumn - 1 : flowColumn;
}

QVariant flowValue(const GridModel& model, int row, int flowColumn)
{
    return model.rawValue(row, flowModelColumn(model, flowColumn));
}

bool setFlowValue(GridModel& model, int row, int flowColumn, const QVariant& value)
{
    return model.setRawValue(row, flowModelColumn(model, flowColumn), value);
}

EntryKey flowEntryKey(const GridModel& model, int row)
{
    EntryKey key;
    key.link = flowValue(model, row, flowcolumn::Link).toString();
    // toLongLong gives 0 for an empty or non-numeric cell.
    key.recordId = flowValue(model, row, flowcolumn::RecordId).toLongLong();
    return key;
}

} // namespace tessaly::finance
