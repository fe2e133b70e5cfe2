#pragma once

#include "shell/grid/gridcolumns.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tessaly {

class GridTable;

// What the 合计 row needs to know of a column: its header caption (which may
// differ from the field name), its kind and its decimals.
struct TotalsColumn
{
    QString caption;
    ColumnKind kind = ColumnKind::Text;
    int decimals = 0;
};

struct TotalsRow
{
    QStringList texts;
    QList<bool> share;      // caption with 份: blue from the first row down
    QList<bool> rightAlign; // 总金额: right-aligned from the first row down
};

// The 合计 row of a grid's rows: the row count (or "合计" without row numbers)
// in the first column, then sums, or averages for 平均 and 单价, with nothing
// for a sum that shows as zero. None when no column is totalled.
std::optional<TotalsRow> computeTotalsRow(const GridTable& table,
                                          const QList<TotalsColumn>& columns, bool rowNumbersShown);

} // namespace tessaly
