#include "import/xlsreader.h"

#include "import/spreadsheetdates.h"

#include <freexl.h>

#include <QDateTime>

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
        // The library gives a date cell without its time.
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
    if (callbacks.usedRows)
        callbacks.usedRows(rows);
    QStringList cells;
    for (unsigned int r = 0; r < rows; ++r) {
        cells.clear();
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            cells << (freexl_get_cell_value(book.handle, r, c, &cell) == FREEXL_OK ? cellText(cell)
                                                                                   : QString());
        }
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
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
