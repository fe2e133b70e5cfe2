/*
 * Maps a column kind to its number text colour, and a calendar day to the later, today or earlier
 * colour, using the constants in gridcolours.h.
 */
#include "shell/grid/gridcolours.h"

namespace tessaly::gridcolours {

std::optional<QColor> kindColour(ColumnKind kind)
{
    if (kind == ColumnKind::Double)
        return kDouble;
    if (kind == ColumnKind::Currency)
        return kCurrency;
    return std::nullopt;
}

QColor dateColour(const QDate& day, const QDate& today)
{
    if (day > today)
        return kLater;
    return day == today ? kToday : kEarlier;
}

} // namespace tessaly::gridcolours
