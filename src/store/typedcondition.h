#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace tessaly {

class Database;

// Rewrites the date functions of a condition typed by hand into ranges on the
// bare column, computed once from `today`, so the column's index can answer it:
//   DateDiff('d'|'y'|'m'|'yyyy', column, Now()|Date()) <op> n   (either order)
//   Year(column) <op> y
//   Year(column) = y and Month(column) = m                      (either order)
// where y and m may be numbers or Year(Now()) / Month(Now()). Only columns
// `isDateColumn` accepts are rewritten, only where the comparison stands as a
// whole operand of and/or/not, and never inside quotes; everything else is
// kept as typed. The rows are the same as those of the typed form.
QString rewriteDateFunctions(const QString& typed, const QDate& today,
                             const std::function<bool(const QString&)>& isDateColumn);

// A condition typed by hand for rows of `table`, ready to run: date literals
// between # signs become quoted dates, and the date functions of the table's
// date columns become ranges. A literal that is not a date is left for the
// engine to refuse.
QString typedConditionSql(Database& db, const QString& table, const QString& typed);

} // namespace tessaly
