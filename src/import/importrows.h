#pragma once

#include "import/rowtreatment.h"
#include "import/sheetrows.h"
#include "import/sourcelayouts.h"

namespace tessaly::importing {

// One file read the way the window and the command line read it: the first
// sheet's rows through the layout and the row treatment.
struct ImportRequest
{
    QString path;
    LayoutOptions layout;
    // Rows dated like this are marked as likely repeats; empty for none.
    QString lastRecordTime;
};

struct ImportRowCallbacks
{
    std::function<void(qint64 rows)> usedRows;
    // Returning false stops the reading after this row.
    std::function<bool(qint64 number, ImportRow row)> row;
    // A row of a bill that is no income or expense (不计收支, a closed trade):
    // not imported, told with its reason.
    std::function<void(qint64 number, const QString& reason)> skipped;
    // The bill layout found by its header row, when the standard finance layout
    // was asked for and the file is a bill.
    std::function<void(SourceLayout layout)> recognised;
};

// The standard finance layout looks for a bill's header among the first rows
// and reads the bill when it finds one.
constexpr int kBillHeaderLookAhead = 40;

// 通讯格式2 needs the year from the file's name: a name without one is refused
// before the file is read; a bill layout without its header row is refused.
SheetReadResult readImportRows(ImportRequest request, const ImportRowCallbacks& callbacks);

} // namespace tessaly::importing
