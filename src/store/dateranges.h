#pragma once

#include "store/condition.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tessaly::dateranges {

// Conditions on a date column written as a range of its bare stored text, so
// that the column's index answers them and no function runs per row. Stored
// dates are canonical text or null; on such values each range gives exactly the
// rows (and, for null, the null) of the function form it stands for.

// The calendar unit a comparison counts in.
enum class Unit { Day, Month, Year };
enum class Comparison { Less, LessOrEqual, Equal, NotEqual, GreaterOrEqual, Greater };

// The bounds of a range, as canonical text: column >= from, column < before.
// An empty text is a bound below every date; a missing one is no bound.
struct Bounds
{
    std::optional<QString> from;
    std::optional<QString> before;
    bool negated = false; // for NotEqual: not (from <= column < before)
};

// The unit's number of a day: the day number, year*12+month-1 or the year.
qint64 indexOf(const QDate& day, Unit unit);
// The bounds of "the unit's number of the column <comparison> value".
Bounds indexBounds(Unit unit, Comparison comparison, qint64 value);
// The bounds of DateDiff(unit, column, today) <comparison> n — or of
// DateDiff(unit, today, column) when `todayFirst` is set.
Bounds diffBounds(Unit unit, Comparison comparison, qint64 n, const QDate& today,
                  bool todayFirst = false);

// The bounds as a condition with bound values, and as SQL text with the bounds
// written in (for conditions typed by hand, whose own text may hold "?").
Condition condition(const QString& column, const Bounds& bounds);
QString inlineSql(const QString& column, const Bounds& bounds);

// The everyday ranges.
Condition inYear(const QString& column, int year);             // Year(column) = year
Condition inMonth(const QString& column, int year, int month); // … and Month(column) = month
// DateDiff('d', column, today) <= days: the last `days` days, and any later date.
Condition lastDays(const QString& column, int days, const QDate& today);

} // namespace tessaly::dateranges
