#pragma once

#include "import/sheetrows.h"

namespace tessaly::importing {

// Reads the first sheet of an .xlsx workbook (found through the workbook's
// relations): shared and inline strings, numbers, booleans, and numbers whose
// cell style has a date format as date text, in the workbook's date system.
SheetReadResult readXlsx(const QString& path, const SheetCallbacks& callbacks);

} // namespace tessaly::importing
