/*
 * Formats the home page clock from the given time alone, giving the lunar date, the weekday and
 * the canonical solar date-time.
 */
#include "home/clocktext.h"

#include "store/datetimetext.h"
#include "store/lunarcalendar.h"

namespace tessaly::home {

QString clockText(const QDateTime& now)
{
    const QDate today = now.date();
    // When fromSolar finds no lunar date, the lunar part stays empty but the labels remain.
    const QString lunarDate =
        lunar::fromSolar(today) ? lunar::format(today, QStringLiteral("%Y年%M%D")) : QString();
    return QStringLiteral("农历:") + lunarDate + QStringLiteral(" 星期:") +
           lunar::weekdayName(today) + QStringLiteral("\n阳历:") + datetimetext::canonical(now);
}

} // namespace tessaly::home
