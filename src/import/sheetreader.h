#pragma once

#include "import/sheetrows.h"

namespace tessaly::importing {

enum class SheetFormat { Csv, Xlsx, Xls };

// Told by the file's first bytes, not its name: a zip archive is read as .xlsx,
// an OLE compound file as .xls, anything else as CSV text.
SheetFormat detectSheetFormat(const QByteArray& head);

// Whether a dropped file is taken: its name contains .csv, .xls or .xlsx in any
// letter case.
bool isSheetFileName(const QString& fileName);

// Reads the first sheet of any of the three formats. Refuses a missing, empty
// or too large file before reading.
SheetReadResult readSheet(const QString& path, const SheetCallbacks& callbacks);

} // namespace tessaly::importing
