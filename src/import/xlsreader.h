#pragma once

#include "import/sheetrows.h"

namespace tessaly::importing {

// Reads the first sheet of a BIFF (.xls) workbook; date cells come as date text.
SheetReadResult readXls(const QString& path, const SheetCallbacks& callbacks);

} // namespace tessaly::importing
