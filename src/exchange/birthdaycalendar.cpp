/*
 * Turns family-member rows into all-day calendar events and serialises them as an iCalendar file.
 * anniversaryEvents reads 家庭成员 and feeds each date to EventList. A solar date becomes one yearly
 * event. A lunar month-and-day text becomes one event per solar day that lunarAnniversaryDays
 * finds between today and today plus the given years. Marriage and memorial days follow the lunar
 * setting, while birthdays are always both solar and lunar. iCalendarText writes the events
 * through appendFolded and escapedText, and exportBirthdayCalendar chains these and passes the
 * bytes to writeExportFile.
 */
#include "exchange/birthdaycalendar.h"

#include "exchange/contentlines.h"
#include "store/database.h"
#include "store/dbsettings.h"
#include "store/lunarcalendar.h"
#include "store/outputtarget.h"

#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace tessaly::exchange {

namespace {

// Gives the form without separators that DTSTART and DTEND use when VALUE=DATE.
QString dateValue(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

struct LunarMonthDay
{
    int month = 0;
    int day = 0;
};

// Tries each non-leap month name as a prefix, then the remainder against day names 1 to 30. A text
// that matches nothing gives nullopt, and callers then produce no days.
std::optional<LunarMonthDay> parseMonthDay(const QString& text)
{
    for (int month = 1; month <= 12; ++month) {
        const QString name = lunar::monthName(month, false);
        if (!text.startsWith(name))
            continue;
        const QString rest = text.mid(name.size());
        for (int day = 1; day <= 30; ++day) {
            if (lunar::dayName(day) == rest)
                return LunarMonthDay{month, day};
        }
    }
    return std::nullopt;
}

// The solar day of a lunar month and day in a lunar year, day 30 falling back
// to the month's last day.
std::optional<QDate> solarDay(int year, int month, int day, bool leap)
{
    // A length of 0 is taken to mean the month, or the requested leap month, does not exist that
    // year. Otherwise day 30 in a 29-day month is clamped to min(30, 29) = 29.
    const int length = lunar::monthLength(year, month, leap);
    if (length == 0)
        return std::nullopt;
    return lunar::toSolar(LunarDate{year, month, std::min(day, length), leap});
}

// Collects the events for one window, from today (inclusive) to today plus years (exclusive).
class EventList
{
public:
    EventList(const QDate& today, int years) : m_today(today), m_until(today.addYears(years)) {}

    void solar(const QString& uid, const QString& summary, const QDate& day)
    {
        // An invalid date, such as an empty or unparsable stored value, adds no event.
        if (day.isValid())
            m_events << CalendarEvent{uid, summary, day, true};
    }
    void lunar(const QString& uid, const QString& summary, const QString& monthDay)
    {
        int n = 0;
        // Each occurrence gets the uid plus -1, -2 and so on, in date order, so UIDs stay
        // distinct. These events are not yearly because a lunar day moves on the solar calendar.
        for (const QDate& day : lunarAnniversaryDays(monthDay, m_today, m_until))
            m_events << CalendarEvent{QStringLiteral("%1-%2").arg(uid).arg(++n),
                                      QStringLiteral("%1（%2）").arg(summary, monthDay), day,
                                      false};
    }
    QList<CalendarEvent> events() const { return m_events; }

private:
    QDate m_today;
    QDate m_until;
    QList<CalendarEvent> m_events;
};

QDate storedDate(const QVariant& value)
{
    // Only the first 10 characters are kept, so a stored value that carries a time after the date
    // still parses. Any other form gives an invalid date, which solar() skips.
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QList<QDate> lunarAnniversaryDays(const QString& monthDayText, const QDate& from,
                                  const QDate& until)
{
    QList<QDate> days;
    const auto md = parseMonthDay(monthDayText.trimmed());
    const auto first = lunar::fromSolar(from);
    if (!md || !first)
        return days;
    // Lunar year N begins within solar year N, so no day before until lies past lunar year
    // until.year(). The loop also starts one year below from's lunar year, and the range test
    // keeps only days in [from, until).
    for (int year = first->year - 1; year <= until.year(); ++year) {
        for (const bool leap : {false, true}) {
            // The leap pass runs only when that year's leap month has the wanted number. A month-4
            // birthday then also gets a day in a leap month 4.
            if (leap && lunar::leapMonth(year) != md->month)
                continue;
            const auto day = solarDay(year, md->month, md->day, leap);
            if (day && *day >= from && *day < until)
                days << *day;
        }
    }
    // Sorting keeps the numbering in EventList::lunar in date order.
    std::sort(days.begin(), days.end());
    return days;
}

QList<CalendarEvent> anniversaryEvents(Database& db, const QDate& today, int years)
{
    // Only the value 1 chooses lunar marriage and memorial days. Any other value, including the
    // default 0, chooses solar.
    const bool lunarMode =
        intSetting(db, settingkeys::lunarAnniversaries, SettingAccess::Read, 0) == 1;
    const QString mode = lunarMode ? QStringLiteral("农历") : QStringLiteral("阳历");
    const QueryResult rows = db.query(QStringLiteral(
        "select 记录顺序,姓名,生日,农历生日,成家,成家日期,农历成家,去世,去世日期,农历祭日 "
        "from 家庭成员 order by 父编号,编号,记录顺序"));
    EventList list(today, years);
    for (const QVariantList& r : rows.rows) {
        const QString id = r.at(0).toString();
        const QString name = r.at(1).toString().trimmed();
        // A flag column holds -1 for true, the value familyimport's flag() writes.
        const bool dead = r.at(7).toLongLong() == -1;
        if (!dead) {
            // Living members get both kinds of birthday. An empty lunar text yields no lunar
            // events.
            list.solar(QStringLiteral("birthday-%1").arg(id), name + QStringLiteral("过阳历生日"),
                       storedDate(r.at(2)));
            list.lunar(QStringLiteral("lunar-birthday-%1").arg(id),
                       name + QStringLiteral("过农历生日"), r.at(3).toString());
        }
        if (r.at(4).toLongLong() == -1) {
            const QString summary = name + mode + QStringLiteral("成家纪念日");
            const QString uid = QStringLiteral("marriage-%1").arg(id);
            if (lunarMode)
                list.lunar(uid, summary, r.at(6).toString());
            else
                list.solar(uid, summary, storedDate(r.at(5)));
        }
        if (dead) {
            const QString summary = name + mode + QStringLiteral("祭日");
            const QString uid = QStringLiteral("memorial-%1").arg(id);
            if (lunarMode)
                list.lunar(uid, summary, r.at(9).toString());
            else
                list.solar(uid, summary, storedDate(r.at(8)));
        }
    }
    return list.events();
}

QByteArray iCalendarText(const QList<CalendarEvent>& events, const QDateTime& now)
{
    QByteArray out;
    appendFolded(out, QStringLiteral("BEGIN:VCALENDAR"));
    appendFolded(out, QStringLiteral("VERSION:2.0"));
    appendFolded(out, QStringLiteral("PRODID:-//Tessaly//Family anniversaries//ZH"));
    appendFolded(out, QStringLiteral("CALSCALE:GREGORIAN"));
    appendFolded(out, QStringLiteral("METHOD:PUBLISH"));
    appendFolded(out,
                 QStringLiteral("X-WR-CALNAME:") + escapedText(QStringLiteral("家庭生日与纪念日")));
    // One UTC stamp, with the Z suffix, is shared by every event.
    const QString stamp = now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (const CalendarEvent& e : events) {
        appendFolded(out, QStringLiteral("BEGIN:VEVENT"));
        appendFolded(out, QStringLiteral("UID:%1@tessaly").arg(e.uid));
        appendFolded(out, QStringLiteral("DTSTAMP:") + stamp);
        appendFolded(out, QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(e.day));
        // DTEND is exclusive in iCalendar, so the next day makes each event a single whole day.
        appendFolded(out, QStringLiteral("DTEND;VALUE=DATE:") + dateValue(e.day.addDays(1)));
        // Only solar events repeat by rule. Lunar ones are listed day by day.
        if (e.yearly)
            appendFolded(out, QStringLiteral("RRULE:FREQ=YEARLY"));
        appendFolded(out, QStringLiteral("SUMMARY:") + escapedText(e.summary));
        appendFolded(out, QStringLiteral("TRANSP:TRANSPARENT"));
        appendFolded(out, QStringLiteral("END:VEVENT"));
    }
    appendFolded(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

CalendarExportResult exportBirthdayCalendar(Database& db, const QString& path, const QDateTime& now,
                                            int years)
{
    CalendarExportResult result;
    const QList<CalendarEvent> events = anniversaryEvents(db, now.date(), years);
    result.error = writeExportFile(path, iCalendarText(events, now));
    // The event count is reported only when the file was written.
    if (!result.error.isEmpty())
        return result;
    result.ok = true;
    result.events = int(events.size());
    return result;
}

} // namespace tessaly::exchange
