#pragma once

#include "import/sheetrows.h"

#include <QByteArray>
#include <QIODevice>

namespace tessaly::importing {

// The text encodings files from phones and spreadsheet programs come in.
enum class TextEncoding { Utf8, Gb18030 };

// UTF-8 when the bytes start with its byte-order mark or are valid UTF-8 (a
// sequence cut off at the end of the sample counts as valid); GB18030 (which
// contains GBK) otherwise.
TextEncoding detectEncoding(const QByteArray& sample);

// The separator of the first line outside quotes: the most frequent of ",", ";"
// and tab; "," when none occurs.
char detectSeparator(const QByteArray& sample);

// Reads an RFC 4180 file: fields in double quotes may hold separators, doubled
// quotes and line breaks; lines end in CRLF, LF or CR. Text with NUL bytes is
// refused as not being a text file; a quote left open at the end is refused.
SheetReadResult readCsv(QIODevice& device, const SheetCallbacks& callbacks);

} // namespace tessaly::importing
