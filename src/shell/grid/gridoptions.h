#pragma once

#include "shell/grid/gridcolumns.h"
#include "shell/grid/gridstyle.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <memory>

namespace tessaly {

class ProgressSink;

// What a caller tells the grid besides its query.
struct GridOptions
{
    // Lay the columns out anew (captions, kinds, widths); otherwise the grid
    // keeps the layout of the previous filling when the field count is the same.
    bool rebuildColumns = true;
    // Every data column (grid width + 40) / (field count + 1) wide.
    bool equalWidths = false;
    // Rows 50 high, header 30, wrapping text in the larger size.
    bool tallRows = false;
    // No 合计 row.
    bool noTotals = false;

    // Width of columns that no rule names.
    int defaultWidth = 80;
    // Width of the first field instead of the rules (the call statistics: 150).
    int firstFieldWidth = 0;
    // Row height in tall-row mode; the growth window passes 相片记事行高.
    int tallRowHeight = 50;
    // Height of rows with a 相 片 column; the growth window passes 相片记事行高.
    int pictureRowHeight = 80;
    // Fixed columns counting the row-number column; from two on the fixed data
    // cells get their own background.
    int fixedColumns = 1;
    // 单价 with 4 decimals: the investment flow grid while its book is income.
    bool fourDecimalUnitPrice = false;

    // Kinds of computed columns (their declared type is empty), by caption.
    // A computed column not named here takes the kind of its first value.
    QHash<QString, ColumnKind> kinds;
    // Alignments of columns by caption, instead of the grid's rules.
    QHash<QString, Qt::Alignment> alignments;
    // Folder of relative picture file names.
    QString photoFolder;
    // Background of "总合计" rows: the tool strip's colour; invalid means the
    // application palette's window colour.
    QColor grandTotalBackground;
    // Status bar progress; may be null.
    ProgressSink* progress = nullptr;
    // The page's colours and pictures of its rows; none leaves the grid's own.
    std::shared_ptr<const GridStyle> style;
};

} // namespace tessaly
