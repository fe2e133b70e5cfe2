#pragma once

#include "finance/ledgerentry.h"
#include "finance/ledgertypes.h"

#include <QList>
#include <QMap>

namespace tessaly::finance {

// Columns of the finance flow list (column 0 is the row number).
namespace flowcolumn {
enum : int {
    RecordId = 1,
    Link,
    Date,
    Type,
    Category,
    Subcategory,
    Account,
    Amount,
    Item,
    Merchant,
    Member,
    Remark
};
} // namespace flowcolumn

// Texts for cells of one flow list row, by column.
using FlowCells = QMap<int, QString>;

struct FlowRowUpdate
{
    FlowCells cells;
    // A transfer: columns 5 and 6 are merged and column 5 is shown in blue.
    bool transfer = false;
};

// The flow list row of a saved entry: a new row (inserted above the total row)
// gets every column; an edited row keeps its number, link and type. A transfer
// shows "paying→" in column 5 and the receiving account in column 7; an expense
// shows its amount negative.
FlowRowUpdate flowRowUpdate(const EntryForm& form, const SavedEntry& saved, bool newEntry);

// A transfer edited while the flow list shows both rows of every transfer: each
// grid row whose type (column 4) and link (column 2) match takes the cells.
struct FlowTransferRow
{
    QString type;
    QString link;
    FlowCells cells;
};

QList<FlowTransferRow> flowTransferRows(const EntryForm& form, const SavedEntry& saved);

} // namespace tessaly::finance
