#pragma once

#include <QString>
#include <Qt>

#include <optional>

namespace tessaly {

// What a query column holds, which decides width, alignment, format and colour.
enum class ColumnKind { Integer, Double, Currency, DateTime, YesNo, Text, Memo, Picture };

namespace gridcolumns {

// INTEGER, DOUBLE, CURRENCY, DATETIME, YESNO, TEXT(n), MEMOTEXT, OLEBLOB. Empty for
// a computed column (and for anything else): the caller or the values decide.
std::optional<ColumnKind> kindFromDeclaredType(const QString& declaredType);

// A text column of this caption shows pictures from the file names it holds.
bool isPictureCaption(const QString& caption);

// Width in pixels by kind and caption; 0 hides the column. The date width flag
// is the tall-row mode of the grid.
int columnWidth(const QString& caption, ColumnKind kind, int defaultWidth, bool dateWidthFlag);

// Captions whose column gets a sum (or an average) in the 合计 row.
bool isTotalledCaption(const QString& caption);
// A totalled column that shows its average instead of its sum.
bool isAveragedCaption(const QString& caption);

// Decimals of a number column: 4 only for 单价 when the caller asks for it (the
// investment income book), 2 for every other double and currency column.
int decimals(const QString& caption, ColumnKind kind, bool fourDecimalUnitPrice);

// Date columns shown as a plain date rather than the two-line solar/lunar text.
bool isPlainDateCaption(const QString& caption);

// Horizontal alignment of a data cell of the grid (always vertically centred).
Qt::Alignment gridAlignment(const QString& caption, ColumnKind kind);
// Horizontal alignment of a column of the report list.
Qt::Alignment listAlignment(const QString& caption, ColumnKind kind);

} // namespace gridcolumns
} // namespace tessaly
