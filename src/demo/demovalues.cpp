/*
 * Formats dates, moments and money for demo rows in the stored forms, building each date text with
 * DayText.
 */
#include "demo/demovalues.h"

namespace tessaly::demo {

QString dateTimeText(const QDate& day, int secondOfDay)
{
    DayText t;
    t.setDay(day);
    return t.at(secondOfDay);
}

QVariant dateValue(const QDate& day, int secondOfDay)
{
    return day.isValid() ? QVariant(dateTimeText(day, secondOfDay)) : QVariant();
}

QString momentText(const QDate& first, qint64 moment)
{
    // For example, moment 90061 is day 1 plus second 3661, which is 01:01:01 on the day after
    // first.
    return dateTimeText(first.addDays(moment / 86400), int(moment % 86400));
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

double money(qint64 cents)
{
    // Cents to units: 12345 gives 123.45.
    return double(cents) / 100.0;
}

} // namespace tessaly::demo
