#pragma once

#include <QString>

struct sqlite3;

namespace tessaly {

class Clock;

// Registers the functions the queries of the program are written with:
// Now(), Date(), Year(), Month(), Day(), Hour(), Minute(), Second(), Weekday(),
// DateDiff(unit, a, b), IIf(cond, a[, b]), Format(date, pattern), Len().
// Null in gives null out.
void registerSqlDialect(sqlite3* db, const Clock& clock);

// Typed conditions may carry date literals between # signs (#2024-05-01#,
// #2024-05-01 08:30 #); they become quoted canonical date text. Text inside
// quotes is left alone. Returns false when a literal is not a date.
bool translateDateLiterals(const QString& typed, QString& translated, QString& error);

} // namespace tessaly
