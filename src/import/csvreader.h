#pragma once

#include "import/sheetrows.h"

#include <QByteArray>
#include <QIODevice>

namespace tessaly::importing {

// The text encodings files from phones and spreadsheet programs come in.
enum class TextEncoding { Utf8, Gb18030 };

// UTF-8 when the bytes start with its byte-order mark, are valid UTF-8, or are
// UTF-8 with a few broken sequences among many whole ones (the characters
// those bytes stood for read as U+FFFD, and the rows holding them are refused
// when saved); GB18030 (which contains GBK) otherwise. readCsv decides on the
// whole file.
TextEncoding detectEncoding(const QByteArray& bytes);

// The separator of the first line outside quotes: the most frequent of ",", ";"
// and tab; "," when none occurs.
char detectSeparator(const QByteArray& sample);

// Reads an RFC 4180 file: fields in double quotes may hold separators, doubled
// quotes and line breaks; lines end in CRLF, LF or CR. Text with NUL bytes is
// refused as not being a text file; a quote left open at the end is refused.
SheetReadResult readCsv(QIODevice& device, const SheetCallbacks& callbacks);

} // namespace tessaly::importing
