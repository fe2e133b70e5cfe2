#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::exchange {

// One all-day event: a yearly one on a solar date, or a single day of a lunar
// anniversary.
struct CalendarEvent
{
    QString uid;
    QString summary;
    QDate day;
    bool yearly = false;
};

// The anniversaries the home page reminds of, as events: every living
// member's solar birthday (yearly) and lunar birthday, and the marriage and
// death anniversaries in the calendar the setting 成家农历提醒 chooses. Lunar
// ones become their solar days from `today` for `years` years.
QList<CalendarEvent> anniversaryEvents(Database& db, const QDate& today, int years);

// The solar days of a stored lunar month-and-day text ("正月廿三") from `from`
// (inclusive) to `until` (exclusive); day 30 of a short month falls on day 29,
// and a leap month of the same number reminds too, as on the home page.
QList<QDate> lunarAnniversaryDays(const QString& monthDayText, const QDate& from,
                                  const QDate& until);

// An iCalendar (RFC 5545) file of the events, stamped `now`.
QByteArray iCalendarText(const QList<CalendarEvent>& events, const QDateTime& now);

struct CalendarExportResult
{
    bool ok = false;
    QString error;
    int events = 0;
};

// Writes the anniversaries to `path` (readable by its owner only).
CalendarExportResult exportBirthdayCalendar(Database& db, const QString& path, const QDateTime& now,
                                            int years);

} // namespace tessaly::exchange
