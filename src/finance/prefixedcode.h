#pragma once

#include <QString>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// How nextPrefixedCode finds the next number.
enum class CodeMethod {
    Count = 0,    // codes of exactly prefix + width characters, counted, plus 1
    Maximum = 1,  // the largest number after the prefix, plus 1
    FirstGap = 2, // in code order, the first position whose number is not its position
};

// The next code of a text column: the prefix and the number, zero-filled on the
// left to `width` digits (a longer number is written whole). Codes are those that
// begin with exactly the prefix. Nothing when the table could not be read: a
// guessed code could repeat one in use.
std::optional<QString> nextPrefixedCode(Database& db, const QString& column, const QString& table,
                                        const QString& prefix, int width, CodeMethod method);

// The link of the next transfer: 转-00001, 转-00002, …
std::optional<QString> nextTransferLink(Database& db);

} // namespace tessaly::finance
