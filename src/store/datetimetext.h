#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace tessaly {

// Dates are stored as text "YYYY-MM-DD HH:MM:SS" so that text order is time order.
namespace datetimetext {

struct Civil
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

QString canonical(const QDateTime& dateTime);
QString canonical(const QDate& date); // midnight

// Reads the canonical form quickly; nullopt for anything else.
std::optional<Civil> parseCanonical(const char* text, int length);

// Accepts the canonical form and the forms people type or files carry:
// YYYY-M-D or YYYY/M/D or YYYY.M.D, optionally followed (after a blank or "T")
// by H:MM or H:MM:SS (fractions of a second dropped). Refuses impossible dates.
std::optional<Civil> parse(const QString& text);
std::optional<QString> normalize(const QString& text);
// A QDate / QDateTime / text value → canonical text; nullopt when it is not a date.
std::optional<QString> normalize(const QVariant& value);

// Local time; a time the local clocks skipped keeps its date and time at the
// day's offset from UTC instead of becoming invalid.
std::optional<QDateTime> toDateTime(const QString& text);
QString format(const Civil& c);
bool isValid(const Civil& c);
// Days since 1970-01-01 of the date part (proleptic Gregorian).
qint64 dayNumber(const Civil& c);
// 1 = Sunday … 7 = Saturday, as the old engine counts weekdays.
int weekday(const Civil& c);

} // namespace datetimetext
} // namespace tessaly
