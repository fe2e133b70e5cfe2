/*
 * Builds SQL conditions that match members of 家庭成员 whose anniversary falls on a given day, counts
 * them, lists those of the coming days and words the captions. Solar dates match on the month-day
 * part of the stored date text. Lunar anniversaries match a stored lunar month-day text, plus a
 * second text for the thirtieth of a month that has only 29 days this year. ReminderDay carries
 * the day, these texts and the mode taken from a setting, and every condition is derived from it.
 * recomputeLunarTexts rewrites the stored lunar texts from the solar dates inside one transaction.
 */
#include "home/reminders.h"

#include "store/database.h"
#include "store/dbsettings.h"
#include "store/lunarcalendar.h"
#include "store/transaction.h"

#include <algorithm>

namespace tessaly::home {

namespace {

// "MM-DD" of a stored date "YYYY-MM-DD HH:MM:SS" (stored dates are canonical).
Condition sameMonthAndDay(const QString& column, const QDate& today)
{
    // substr(column,6,5) of "2026-12-13 10:30:00" is "12-13", compared against today's bound
    // "MM-dd" value.
    return Condition(QStringLiteral("substr(") + column + QStringLiteral(",6,5)=?"),
                     {today.toString(QStringLiteral("MM-dd"))});
}

Condition lunarText(const QString& column, const ReminderDay& day)
{
    // Normally an exact match; when the extra text exists, either of the two texts matches.
    if (day.missingThirtieth.isEmpty())
        return Condition::equals(column, day.lunarText);
    return Condition(column + QStringLiteral(" in (?,?)"), {day.lunarText, day.missingThirtieth});
}

// Example: if today is day 29 of a lunar month that has 29 days this year, members whose date is
// the 30th of that month have no day of their own, so they are reminded today. Any other day gives
// an empty text.
QString missingThirtieth(const QDate& today)
{
    const std::optional<LunarDate> lunarDay = lunar::fromSolar(today);
    if (!lunarDay || lunarDay->day != 29 ||
        lunar::monthLength(lunarDay->year, lunarDay->month, lunarDay->leap) != 29)
        return {};
    // Stored texts carry no leap mark.
    return lunar::monthName(lunarDay->month, false) + lunar::dayName(30);
}

QString modeWord(bool lunarMode)
{
    return lunarMode ? QStringLiteral("农历") : QStringLiteral("阳历");
}

QString storedText(const QString& date)
{
    const QDate day = QDate::fromString(date.left(10), Qt::ISODate);
    return lunar::storedMonthDayText(day);
}

} // namespace

bool ReminderCounts::any() const
{
    return std::any_of(counts.begin(), counts.end(), [](int c) { return c > 0; });
}

ReminderDay reminderDay(const QDate& today, bool lunarMode)
{
    return {today, lunar::storedMonthDayText(today), missingThirtieth(today), lunarMode};
}

ReminderDay reminderDay(Database& db, const QDate& today)
{
    // Only the value 1 selects lunar mode; 0, the default when the setting is absent, and any
    // other value select solar mode.
    const int mode = intSetting(db, settingkeys::lunarAnniversaries, SettingAccess::Read, 0);
    return reminderDay(today, mode == 1);
}

Condition reminderCondition(Reminder reminder, const ReminderDay& day)
{
    // Birthdays always use their own columns, while marriage and death switch between the lunar
    // text and the solar date by mode.
    switch (reminder) {
    case Reminder::SolarBirthday:
        return sameMonthAndDay(QStringLiteral("生日"), day.today);
    case Reminder::LunarBirthday:
        return lunarText(QStringLiteral("农历生日"), day);
    case Reminder::Marriage:
        return day.lunarMode ? lunarText(QStringLiteral("农历成家"), day)
                             : sameMonthAndDay(QStringLiteral("成家日期"), day.today);
    case Reminder::Death:
        return day.lunarMode ? lunarText(QStringLiteral("农历祭日"), day)
                             : sameMonthAndDay(QStringLiteral("去世日期"), day.today);
    }
    // Reached only for a value outside the four enum cases.
    return Condition::none();
}

ReminderCounts countReminders(Database& db, const ReminderDay& day)
{
    // One query gives all five figures: four conditional counts and the total, with the values
    // appended in the same order as their placeholders. A case without else is null when the
    // condition fails, so count() counts only matching rows with a name.
    QString sql = QStringLiteral("select ");
    QVariantList values;
    for (Reminder reminder : kReminders) {
        const Condition c = reminderCondition(reminder, day);
        sql += QStringLiteral("count(case when ") + c.sql() + QStringLiteral(" then 姓名 end),");
        values += c.values();
    }
    sql += QStringLiteral("count(姓名) from 家庭成员");
    const QueryResult r = db.query(sql, values);
    ReminderCounts counts;
    // On a failed or empty query, the counts stay zero and ok stays false.
    if (!r.ok || r.rows.isEmpty())
        return counts;
    counts.ok = true;
    for (std::size_t i = 0; i < counts.counts.size(); ++i)
        counts.counts[i] = r.value(0, int(i)).toInt();
    // Column 4 is count(姓名), so members counts rows with a non-null name.
    counts.members = r.value(0, 4).toLongLong();
    return counts;
}

QString reminderCaption(Reminder reminder, int count, bool lunarMode)
{
    const QString some = QStringLiteral("今天有【%1】人").arg(count);
    const bool any = count > 0;
    switch (reminder) {
    case Reminder::SolarBirthday:
        return any ? some + QStringLiteral("过阳历生日") : QStringLiteral("今天无人过阳历生日");
    case Reminder::LunarBirthday:
        return any ? some + QStringLiteral("过农历生日") : QStringLiteral("今天无人过农历生日");
    case Reminder::Marriage:
        return any ? some + modeWord(lunarMode) + QStringLiteral("成家纪念日")
                   : QStringLiteral("今天无") + modeWord(lunarMode) + QStringLiteral("成家纪念日");
    case Reminder::Death:
        // A day with no deaths gives an empty caption, so that label shows nothing.
        return any ? some + modeWord(lunarMode) + QStringLiteral("祭日") : QString();
    }
    return {};
}

int upcomingReminderDays(Database& db)
{
    const int days =
        intSetting(db, settingkeys::reminderDays, SettingAccess::Read, kDefaultReminderDays);
    // For example, a stored 400 becomes kMaxReminderDays and a negative value becomes 0.
    return std::clamp(days, 0, kMaxReminderDays);
}

QList<UpcomingReminder> upcomingReminders(Database& db, const QDate& today, int days)
{
    QList<UpcomingReminder> found;
    const bool lunarMode = reminderDay(db, today).lunarMode;
    // The work runs one query per day and per reminder kind, so 7 days cost 28 queries. Rows come
    // day by day, kind by kind, and within each by 辈份排名, 父编号 and 编号.
    for (int ahead = 1; ahead <= days; ++ahead) {
        const ReminderDay day = reminderDay(today.addDays(ahead), lunarMode);
        for (Reminder reminder : kReminders) {
            const Condition c = reminderCondition(reminder, day);
            const QueryResult r =
                db.query(QStringLiteral("select 姓名 from 家庭成员 where ") + c.sql() +
                             QStringLiteral(" order by 辈份排名,父编号,编号"),
                         c.values());
            for (const QVariantList& row : r.rows)
                found.append({day.today, reminder, row.at(0).toString()});
        }
    }
    return found;
}

QString reminderKindText(Reminder reminder, bool lunarMode)
{
    switch (reminder) {
    case Reminder::SolarBirthday:
        return QStringLiteral("阳历生日");
    case Reminder::LunarBirthday:
        return QStringLiteral("农历生日");
    case Reminder::Marriage:
        return modeWord(lunarMode) + QStringLiteral("成家纪念日");
    case Reminder::Death:
        return modeWord(lunarMode) + QStringLiteral("祭日");
    }
    return {};
}

// Returns the number of rows rewritten, or −1 with the reason in error when that pointer is given.
// Any failure returns before the commit.
qint64 recomputeLunarTexts(Database& db, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return qint64(-1);
    };
    Transaction tx(db);
    if (!tx.isActive())
        return fail(tx.error());
    const QueryResult rows =
        db.query(QStringLiteral("select 记录顺序,生日,成家日期,去世日期,农历生日,农历成家,农历祭日 "
                                "from 家庭成员"));
    if (!rows.ok)
        return fail(rows.error);
    qint64 changed = 0;
    for (const QVariantList& row : rows.rows) {
        QVariantList texts;
        bool differs = false;
        // Columns 1 to 3 hold the solar dates and columns 4 to 6 their lunar texts, in the same
        // order.
        for (int i = 0; i < 3; ++i) {
            const QString date = row.at(1 + i).toString();
            const QVariant old = row.at(4 + i);
            QVariant text = old;
            // An empty solar date leaves its stored lunar text as it is.
            if (!date.isEmpty()) {
                const QString computed = storedText(date);
                // The store keeps an empty text as null.
                text = computed.isEmpty() ? QVariant() : QVariant(computed);
            }
            // Null-ness is compared as well as text, because a null value and an empty string both
            // convert to the same empty string.
            differs = differs || text.toString() != old.toString() || text.isNull() != old.isNull();
            texts << text;
        }
        if (!differs)
            continue;
        // Only rows whose texts changed are written, addressed by their 记录顺序 in the last
        // placeholder.
        const ExecResult written =
            db.exec(QStringLiteral("update 家庭成员 set 农历生日=?,农历成家=?,农历祭日=? "
                                   "where 记录顺序=?"),
                    texts + QVariantList{row.at(0)});
        if (!written)
            return fail(written.error);
        ++changed;
    }
    if (!tx.commit())
        return fail(tx.error());
    return changed;
}

} // namespace tessaly::home
