#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tessaly::importing {

// What every reader hands on: the cell texts of the first sheet, row by row,
// dates as "YYYY-MM-DD HH:MM:SS" text. Rows are numbered from 1 as the sheet
// addresses them; rows without any text are not handed on (they are no
// records, so they are no failed records either).
struct SheetCallbacks
{
    // The used-range row count, told once before the first row.
    std::function<void(qint64 rows)> usedRows;
    // One row; returning false stops the reading after it.
    std::function<bool(qint64 number, const QStringList& cells)> row;
};

struct SheetReadResult
{
    bool ok = false;
    // Why the file could not be read, in words for the user.
    QString error;
    qint64 rows = 0;
    bool stopped = false;
};

// Files above this size are refused before anything is read: a whole sheet of
// that size would not fit the grid, and the user is told instead of waiting.
constexpr qint64 kLargestSheetFile = qint64(160) * 1024 * 1024;

} // namespace tessaly::importing
