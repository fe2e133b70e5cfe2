#pragma once

#include "store/condition.h"

#include <QStringList>

struct sqlite3;

namespace tessaly {

// Registers ContainsText(text, column…): 1 when any of the columns holds the
// text, 0 otherwise. It matches as `column like '%text%'` with % and _ taken
// literally does — ASCII letters in either case, a null column never — but in
// one call per row and without a pattern matcher: a search over a million
// rows reads each column once.
void registerTextSearch(sqlite3* db);

// The text contained in any of the columns, the text bound.
Condition containsText(const QStringList& columns, const QString& text);

} // namespace tessaly
