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
};

// 通讯格式2 needs the year from the file's name: a name without one is refused
// before the file is read.
SheetReadResult readImportRows(ImportRequest request, const ImportRowCallbacks& callbacks);

} // namespace tessaly::importing
