/*
 * Reads the first worksheet of a BIFF workbook into rows of text for the callbacks. FreeXL opens
 * the file and gives the sheet's size and its cell values. readBiffCells parses the same bytes a
 * second time, and wherever it has text for a cell, that text replaces FreeXL's. Every row from
 * the first to the last is delivered with a 1-based number and its trailing empty cells removed.
 */
#include "import/xlsreader.h"

#include "import/biffcells.h"
#include "import/spreadsheetdates.h"

#include <freexl.h>

#include <QDateTime>
#include <QFile>

namespace tessaly::importing {

namespace {

QString cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberCellText(cell.value.double_value);
    case FREEXL_CELL_DATE:
        // Only without the workbook's own records: the library drops the time.
        return QString::fromUtf8(cell.value.text_value) + QStringLiteral(" 00:00:00");
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    default:
        return {};
    }
}

struct Closer
{
    const void* handle = nullptr;
    ~Closer()
    {
        if (handle)
            freexl_close(handle);
    }
};

} // namespace

SheetReadResult readXls(const QString& path, const SheetCallbacks& callbacks)
{
    SheetReadResult result;
    Closer book;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_open(path.toLocal8Bit().constData(), &book.handle) != FREEXL_OK ||
        freexl_select_active_worksheet(book.handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.handle, &rows, &columns) != FREEXL_OK) {
        result.error = QStringLiteral("这个Excel文件已损坏或不是.xls格式，无法读取。");
        return result;
    }
    // Number and formula cells as stored: the library gives a date cell shaped
    // by its display format (a date-only format loses the time) and no formula
    // results at all.
    QFile file(path);
    // When the file cannot be reopened or readBiffCells gives nothing, every cell falls back to
    // FreeXL's value.
    const std::optional<BiffCells> numbers =
        file.open(QIODevice::ReadOnly) ? readBiffCells(file.readAll()) : std::nullopt;
    file.close();
    // usedRows hears FreeXL's row count before any row is read.
    if (callbacks.usedRows)
        callbacks.usedRows(rows);
    QStringList cells;
    for (unsigned int r = 0; r < rows; ++r) {
        cells.clear();
        for (unsigned short c = 0; c < columns; ++c) {
            if (const auto stored = numbers ? numbers->text(r, c) : std::nullopt) {
                cells << *stored;
                continue;
            }
            FreeXL_CellValue cell;
            cells << (freexl_get_cell_value(book.handle, r, c, &cell) == FREEXL_OK ? cellText(cell)
                                                                                   : QString());
        }
        // A row with no text at all arrives as an empty list and is still delivered.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        // rows counts every row visited, including one where the callback stops the read.
        result.rows = r + 1;
        if (callbacks.row && !callbacks.row(r + 1, cells)) {
            result.stopped = true;
            break;
        }
    }
    result.ok = true;
    return result;
}

} // namespace tessaly::importing
