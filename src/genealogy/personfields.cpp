/*
 * Small helpers for person fields: the male test, date-time text stored to the minute, lunar
 * month-day text, age in whole years, two-digit numbers and the change count of the last write.
 */
#include "genealogy/personfields.h"

#include "store/database.h"
#include "store/datetimetext.h"
#include "store/lunarcalendar.h"

namespace tessaly::genealogy {

bool isMale(const QString& sex)
{
    return sex == kMale;
}

QString dateTimeText(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    const QTime t = when.time();
    // Seconds are dropped before formatting, so 10:25:47 is stored as 10:25:00.
    return datetimetext::canonical(QDateTime(when.date(), QTime(t.hour(), t.minute(), 0)));
}

QVariant storedDateTime(const QDateTime& when)
{
    if (!when.isValid())
        return QVariant();
    return dateTimeText(when);
}

QString lunarMonthDayText(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    return lunar::storedMonthDayText(when.date());
}

int wholeYears(const QDate& birthday, const QDate& today)
{
    if (!birthday.isValid() || !today.isValid())
        return 0;
    int years = today.year() - birthday.year();
    // Subtracts one year while today's month and day come before the birthday's: born 2000-05-10,
    // on 2024-05-09 the result is 24 - 1 = 23.
    if (today.month() < birthday.month() ||
        (today.month() == birthday.month() && today.day() < birthday.day()))
        --years;
    return years;
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

qint64 changedRows(Database& db)
{
    const QueryResult r = db.query(QStringLiteral("select changes()"));
    // A failed or empty query reads as zero changed rows.
    return r.ok && !r.rows.isEmpty() ? r.value(0, 0).toLongLong() : 0;
}

} // namespace tessaly::genealogy
