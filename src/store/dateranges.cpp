/*
 * Turns conditions on day, month or year numbers into half-open ranges of canonical date text on a
 * column. indexOf numbers each unit: the Julian day, year*12+month-1, or the year. indexBounds
 * maps a comparison on that number to a lower bound from and an upper bound before, and diffBounds
 * first rewrites a difference from today into such a comparison. condition renders the bounds as
 * SQL with parameters and inlineSql as quoted literals, and numbers outside years 1 to 9999 become
 * the every-date or no-date bounds.
 */
#include "store/dateranges.h"

#include "store/datetimetext.h"

namespace tessaly::dateranges {

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// The first day of a unit's number; nullopt outside the years dates may have.
std::optional<QDate> startOf(qint64 index, Unit unit)
{
    qint64 year = 0;
    QDate day;
    switch (unit) {
    case Unit::Day:
        day = QDate::fromJulianDay(index);
        // An invalid day is given a year below kFirstYear so the check below rejects it.
        year = day.isValid() ? day.year() : kFirstYear - 1;
        break;
    case Unit::Month:
        // A negative index is sent to year -1 rather than divided, since C++ division truncates
        // toward zero and the remainder would turn negative. Example: index 25 gives year 2, month
        // 2.
        year = index >= 0 ? index / 12 : -1;
        if (year >= kFirstYear && year <= kLastYear)
            day = QDate(int(year), int(index % 12) + 1, 1);
        break;
    case Unit::Year:
        year = index;
        if (year >= kFirstYear && year <= kLastYear)
            day = QDate(int(year), 1, 1);
        break;
    }
    if (year < kFirstYear || year > kLastYear || !day.isValid())
        return std::nullopt;
    return day;
}

bool belowAllDates(qint64 index, Unit unit)
{
    // Tells a number before year 1 from one after year 9999, as both have no start day.
    return index < indexOf(QDate(kFirstYear, 1, 1), unit);
}

// column >= start of `index`.
void setFrom(Bounds& b, qint64 index, Unit unit)
{
    if (const auto day = startOf(index, unit))
        b.from = datetimetext::canonical(*day);
    else if (belowAllDates(index, unit))
        b.from = QString(); // every date
    else
        b.before = QString(); // no date; null stays null
}

// column < start of `index`.
void setBefore(Bounds& b, qint64 index, Unit unit)
{
    if (const auto day = startOf(index, unit))
        b.before = datetimetext::canonical(*day);
    else if (belowAllDates(index, unit))
        b.before = QString(); // no date
    else if (!b.from)
        b.from = QString(); // every date
}

Comparison mirrored(Comparison c)
{
    switch (c) {
    case Comparison::Less:
        return Comparison::Greater;
    case Comparison::LessOrEqual:
        return Comparison::GreaterOrEqual;
    case Comparison::GreaterOrEqual:
        return Comparison::LessOrEqual;
    case Comparison::Greater:
        return Comparison::Less;
    default:
        // Equal and NotEqual read the same from either side.
        return c;
    }
}

QString quoted(const QString& text)
{
    // Canonical dates hold digits, "-", ":" and a blank only.
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

template <typename Bound> QString rangeSql(const QString& column, const Bounds& b, Bound bound)
{
    QString sql;
    if (b.from)
        sql = column + QStringLiteral(" >= ") + bound(*b.from);
    if (b.before) {
        if (!sql.isEmpty())
            sql += QStringLiteral(" and ");
        sql += column + QStringLiteral(" < ") + bound(*b.before);
    }
    // NotEqual keeps the range of Equal and negates it as a whole.
    return (b.negated ? QStringLiteral("not (") : QStringLiteral("(")) + sql + QLatin1Char(')');
}

} // namespace

qint64 indexOf(const QDate& day, Unit unit)
{
    switch (unit) {
    case Unit::Day:
        return day.toJulianDay();
    case Unit::Month:
        return qint64(day.year()) * 12 + day.month() - 1;
    case Unit::Year:
        return day.year();
    }
    // Reached only for a Unit value outside the enum.
    return 0;
}

Bounds indexBounds(Unit unit, Comparison comparison, qint64 value)
{
    Bounds b;
    switch (comparison) {
    case Comparison::Less:
        setBefore(b, value, unit);
        break;
    case Comparison::LessOrEqual:
        // Example: months, LessOrEqual 25 becomes before the start of month 26, so all of month 25
        // is included.
        setBefore(b, value + 1, unit);
        break;
    case Comparison::NotEqual:
        b.negated = true;
        [[fallthrough]];
    case Comparison::Equal:
        // Equal is the half-open range from the start of value up to the start of value+1.
        setFrom(b, value, unit);
        setBefore(b, value + 1, unit);
        break;
    case Comparison::GreaterOrEqual:
        setFrom(b, value, unit);
        break;
    case Comparison::Greater:
        setFrom(b, value + 1, unit);
        break;
    }
    return b;
}

Bounds diffBounds(Unit unit, Comparison comparison, qint64 n, const QDate& today, bool todayFirst)
{
    const qint64 t = indexOf(today, unit);
    // today - column <op> n  ⇔  column <mirrored op> today - n
    if (!todayFirst)
        return indexBounds(unit, mirrored(comparison), t - n);
    // column - today <op> n  ⇔  column <op> today + n
    return indexBounds(unit, comparison, t + n);
}

Condition condition(const QString& column, const Bounds& bounds)
{
    QVariantList values;
    // Values are appended in the order the placeholders appear, from first and then before, so
    // they line up with the ? marks.
    const QString sql = rangeSql(column, bounds, [&values](const QString& bound) {
        values << bound;
        return QStringLiteral("?");
    });
    return Condition(sql, values);
}

QString inlineSql(const QString& column, const Bounds& bounds)
{
    return rangeSql(column, bounds, quoted);
}

Condition inYear(const QString& column, int year)
{
    return condition(column, indexBounds(Unit::Year, Comparison::Equal, year));
}

Condition inMonth(const QString& column, int year, int month)
{
    // An impossible month asks for a year past kLastYear, which yields the no-date bound, so the
    // condition matches no date.
    if (month < 1 || month > 12)
        return condition(column, indexBounds(Unit::Year, Comparison::Equal, kLastYear + 1));
    return condition(column,
                     indexBounds(Unit::Month, Comparison::Equal, qint64(year) * 12 + month - 1));
}

Condition lastDays(const QString& column, int days, const QDate& today)
{
    // Counts today itself, back to today minus days, including any later dates.
    return condition(column, diffBounds(Unit::Day, Comparison::LessOrEqual, days, today));
}

} // namespace tessaly::dateranges
