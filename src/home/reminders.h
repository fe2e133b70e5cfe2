#pragma once

#include "store/condition.h"
#include "store/dbsettings.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace tessaly {
class Database;
}

namespace tessaly::home {

// The four anniversary reminders of the home page, in the order of their labels.
enum class Reminder { SolarBirthday, LunarBirthday, Marriage, Death };
inline constexpr std::array<Reminder, 4> kReminders = {
    Reminder::SolarBirthday, Reminder::LunarBirthday, Reminder::Marriage, Reminder::Death};

// What "today" means to the reminders: the solar day, its stored lunar
// month-and-day text (a leap month reads as the ordinary one, so both remind)
// and whether marriages and deaths follow the lunar calendar.
struct ReminderDay
{
    QDate today;
    QString lunarText;
    // On the 29th of a lunar month of 29 days: the text of its 30th, so that a
    // birthday on 三十 is not skipped in that year.
    QString missingThirtieth;
    bool lunarMode = false;
};

ReminderDay reminderDay(const QDate& today, bool lunarMode);
// The same with the mode read from the setting 成家农历提醒 (1 is lunar).
ReminderDay reminderDay(Database& db, const QDate& today);

// The members a reminder counts today, as a condition on 家庭成员. Solar dates
// compare their month and day (29 February therefore only in leap years).
Condition reminderCondition(Reminder reminder, const ReminderDay& day);

struct ReminderCounts
{
    bool ok = false;
    std::array<int, 4> counts{};
    qint64 members = 0; // every row with a name, living or not

    int count(Reminder reminder) const { return counts.at(std::size_t(reminder)); }
    bool any() const;
};

// The four counts and the number of members, in one statement.
ReminderCounts countReminders(Database& db, const ReminderDay& day);

// The label's text: "今天有【2】人阳历成家纪念日", "今天无人过农历生日", or
// nothing at all for no death anniversary.
QString reminderCaption(Reminder reminder, int count, bool lunarMode);

// The home page also lists the anniversaries of the days after today: the setting 近期提醒天数,
// kept within 0 … kMaxReminderDays.
int upcomingReminderDays(Database& db);

struct UpcomingReminder
{
    QDate day;
    Reminder reminder = Reminder::SolarBirthday;
    QString name;
};

// Every member's anniversary on the `days` days after today, day by day, in
// the order of the four reminders and then of the members.
QList<UpcomingReminder> upcomingReminders(Database& db, const QDate& today, int days);
// "阳历生日", "农历生日", "阳历成家纪念日", "农历祭日"…
QString reminderKindText(Reminder reminder, bool lunarMode);

// Sets 农历生日, 农历成家 and 农历祭日 of every member from the stored dates,
// in one transaction; an empty date leaves its text as it is. Returns the
// number of members changed, or -1 when nothing could be written (`error`
// then says why).
qint64 recomputeLunarTexts(Database& db, QString* error = nullptr);

} // namespace tessaly::home
