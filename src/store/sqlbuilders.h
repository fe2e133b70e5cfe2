#pragma once

#include "store/condition.h"

#include <QDate>
#include <QString>

namespace tessaly {

// column between the first moment of `first` and the last moment of `last`.
Condition betweenDays(const QString& column, const QDate& first, const QDate& last);

// The units of dateDiff.
enum class DateUnit { Years = 1, Months = 2, Days = 3, Quarters = 4, Weeks = 5 };

// DateDiff(unit, column, value): a date value is bound; any other text is an
// expression of the program's own (Now(), a column name) and is written bare.
Condition dateDiff(DateUnit unit, const QString& column, const QVariant& value);

struct ComposedDateTime
{
    QString text; // "2024-05-01 08:30:00"
    QString hour; // the boxes' texts as they should read afterwards
    QString minute;
    QString second;
};

// A date and the texts of the hour, minute and second boxes → date-time text.
// A box whose text reads as the number 0, or is empty, gives (and becomes) "00";
// without seconds the seconds are "00".
ComposedDateTime composeDateTime(const QDate& date, const QString& hour, const QString& minute,
                                 const QString& second, bool withSeconds);

} // namespace tessaly
