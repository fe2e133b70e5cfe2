#pragma once

#include <QByteArray>
#include <QString>

// The line format vCard and iCalendar share.
namespace tessaly::exchange {

// A text value: backslash, semicolon, comma and line breaks escaped.
QString escapedText(const QString& value);

// A content line of at most 75 octets, folded between whole UTF-8 characters,
// each line ended by CRLF.
void appendFolded(QByteArray& out, const QString& line);

// Writes an exported file whole (a temporary file renamed, mode 0600), never
// over a database; the message of the failure, empty when written.
QString writeExportFile(const QString& path, const QByteArray& bytes);

} // namespace tessaly::exchange
