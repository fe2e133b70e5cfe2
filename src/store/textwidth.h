#pragma once

#include "store/tables.h"

#include <QString>

#include <optional>

namespace tessaly::textwidth {

// Characters as the TEXT(n) checks of the layout count them (SQLite's length()):
// code points, so an emoji is one character, a flag two and a joined family
// sequence as many as it has parts.
qsizetype characters(const QString& text);

// The n of a TEXT(n) column of the layout; 0 for any other column.
int of(const QString& table, const QString& column);

// The message when a text is longer than its column takes, in the words of
// the list-entry prompt: "您输入的<label>太长了，只能输入<n>个字。"; nothing when
// the text fits.
std::optional<QString> tooLong(const QString& table, const QString& column, const QString& label,
                               const QString& text);

// Bytes of a text in the old double-byte system code page, as its list names
// were measured: an ASCII character 1, any other 2 (4 beyond the basic plane).
int codePageBytes(const QString& text);

// How many Chinese characters a lookup list's name may have: generation names
// 5, members 20, items and merchants 10.
int lookupNameLimit(LookupKind kind);

} // namespace tessaly::textwidth
