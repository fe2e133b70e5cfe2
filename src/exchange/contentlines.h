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

} // namespace tessaly::exchange
