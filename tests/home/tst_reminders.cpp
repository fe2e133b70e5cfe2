/*
 * Tests the home page's birthday, marriage and death reminders against a fresh temporary database
 * for each test function. Each test adds member rows through test::addMember and then asks
 * countsOn for the ReminderCounts of one day. countsOn first turns the date into a reminder day,
 * using the lunar-anniversary setting, and then counts the matches for each Reminder kind. Other
 * tests check the caption built from a count, recomputeLunarTexts rewriting stale stored lunar
 * texts, and the list of anniversaries within the configured number of upcoming days. Lunar dates
 * are derived through lunar::fromSolar and lunar::toSolar instead of being written out, so the
 * expectations follow the lunar table.
 */
#include "homedata.h"

#include "home/reminders.h"
#include "store/dbsettings.h"
#include "store/lunarcalendar.h"
#include "testsupport.h"

using namespace tessaly;
using namespace tessaly::home;
using test::MemberDates;

class TestReminders : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and cleanup after it, so each test starts on an
    // empty database and no rows carry over between tests.
    void init() { m_t = std::make_unique<test::TempDatabase>(); }
    void cleanup() { m_t.reset(); }

    void leapMonthBirthdayRemindsInBothMonths();
    void marriageFollowsTheSetting();
    void leapDayOnlyInLeapYears_data();
    void leapDayOnlyInLeapYears();
    void deathsAndMembersWithoutDates();
    void captions_data();
    void captions();
    void recomputeBringsTextsInLine();
    void thirtiethRemindsOnTheLastDayOfAShortMonth();
    void upcomingDaysListEveryAnniversary();

private:
    Database& db() { return m_t->db; }
    // QVERIFY returns from the function it is in, and that function must return void, so the check
    // runs inside an immediately called lambda; a failed count is recorded as a test failure and
    // the counts are still returned.
    ReminderCounts countsOn(const QDate& day)
    {
        const ReminderCounts c = countReminders(db(), reminderDay(db(), day));
        [&] { QVERIFY(c.ok); }();
        return c;
    }
    std::unique_ptr<test::TempDatabase> m_t;
};

void TestReminders::leapMonthBirthdayRemindsInBothMonths()
{
    // 2020-05-24 is the 2nd day of the leap 4th month of 2020; its stored text
    // carries no 闰, so the 2nd day of the ordinary 4th month reminds as well.
    const QDate born(2020, 5, 24);
    // This checks the premise of the test: if the table did not put 24 May 2020 in a leap month,
    // the checks below would prove nothing about leap months.
    QCOMPARE(lunar::fromSolar(born)->leap, true);
    test::addMember(db(), {QStringLiteral("闰月生"), QStringLiteral("2020-05-24 08:00:00"),
                           lunar::storedMonthDayText(born)});
    QCOMPARE(countsOn(QDate(2020, 4, 24)).count(Reminder::LunarBirthday), 1); // 四月初二
    QCOMPARE(countsOn(QDate(2020, 5, 24)).count(Reminder::LunarBirthday), 1); // 闰四月初二
    // 25 May is the next lunar day, the 3rd of the leap month, so the match depends on the lunar
    // month and day and not on a nearby solar date.
    QCOMPARE(countsOn(QDate(2020, 5, 25)).count(Reminder::LunarBirthday), 0);
    // A later year: only the ordinary month exists.
    const QDate later = *lunar::toSolar({2026, 4, 2, false});
    const ReminderCounts c = countsOn(later);
    QCOMPARE(c.count(Reminder::LunarBirthday), 1);
    // The member has a solar birth date of 24 May, and the lunar day in 2026 lands on another
    // solar day, so only the lunar kind counts; any() is true once any one kind is non-zero.
    QCOMPARE(c.count(Reminder::SolarBirthday), 0);
    QVERIFY(c.any());
}

void TestReminders::marriageFollowsTheSetting()
{
    // Both partners' rows carry the wedding of 1 October 1990.
    const QDate wedding(1990, 10, 1);
    const QString lunarText = lunar::storedMonthDayText(wedding);
    // Two rows with the same marriage date give two Marriage reminders, one per row; the birth
    // fields are left empty so only the marriage can match.
    for (const char* name : {"丈夫", "妻子"})
        test::addMember(
            db(),
            {QString::fromUtf8(name), {}, {}, QStringLiteral("1990-10-01 10:00:00"), lunarText});
    const QDate october(2026, 10, 1);
    // With no setting stored, anniversaries follow the solar date, so 1 October 2026 matches both
    // rows.
    QCOMPARE(countsOn(october).count(Reminder::Marriage), 2);
    QCOMPARE(reminderCaption(Reminder::Marriage, 2, false),
             QStringLiteral("今天有【2】人阳历成家纪念日"));

    // By the lunar date: another solar day in 2026, not 1 October.
    intSetting(db(), settingkeys::lunarAnniversaries, SettingAccess::Write, 1);
    const auto lunarWedding = lunar::fromSolar(wedding);
    // This is the solar date in 2026 of the wedding's lunar month and day, taken in the ordinary
    // month.
    const QDate lunarDay = *lunar::toSolar({2026, lunarWedding->month, lunarWedding->day, false});
    QVERIFY(lunarDay != october);
    QCOMPARE(countsOn(october).count(Reminder::Marriage), 0);
    QCOMPARE(countsOn(lunarDay).count(Reminder::Marriage), 2);
    // The reminder day keeps the mode that was read from the setting, which is the flag the
    // captions take.
    QVERIFY(reminderDay(db(), lunarDay).lunarMode);
    // Anything but 1 is the solar mode.
    intSetting(db(), settingkeys::lunarAnniversaries, SettingAccess::Write, 2);
    QCOMPARE(countsOn(october).count(Reminder::Marriage), 2);
}

void TestReminders::leapDayOnlyInLeapYears_data()
{
    // A member born on 29 February 2000 is reminded on 29 February 2028 only; in the common year
    // 2027 neither 28 February nor 1 March takes its place.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("count");
    QTest::newRow("29 February of a leap year") << QDate(2028, 2, 29) << 1;
    QTest::newRow("28 February of a common year") << QDate(2027, 2, 28) << 0;
    QTest::newRow("1 March of a common year") << QDate(2027, 3, 1) << 0;
}

void TestReminders::leapDayOnlyInLeapYears()
{
    QFETCH(QDate, today);
    QFETCH(int, count);
    // The row has only a name and a birth time and no lunar text, so only the solar birthday can
    // match.
    test::addMember(db(), {QStringLiteral("闰日生"), QStringLiteral("2000-02-29 00:00:00")});
    QCOMPARE(countsOn(today).count(Reminder::SolarBirthday), count);
}

void TestReminders::deathsAndMembersWithoutDates()
{
    const QDate today(2026, 12, 13);
    // The deceased's birthday counts too; a member without dates matches nothing.
    test::addMember(db(), {QStringLiteral("祖父"),
                           QStringLiteral("1920-12-13 00:00:00"),
                           lunar::storedMonthDayText(QDate(1920, 12, 13)),
                           {},
                           {},
                           QStringLiteral("1990-12-13 00:00:00"),
                           lunar::storedMonthDayText(QDate(1990, 12, 13))});
    // This row has only a name; it adds to members but matches no kind.
    test::addMember(db(), {QStringLiteral("无日期")});
    const ReminderCounts c = countsOn(today);
    QCOMPARE(c.count(Reminder::SolarBirthday), 1);
    QCOMPARE(c.count(Reminder::Death), 1);
    QCOMPARE(c.count(Reminder::Marriage), 0);
    // members counts every row that was read, here 2, including the row without any dates.
    QCOMPARE(c.members, 2);
    // An empty table: every count 0, nothing to remind of.
    QVERIFY(db().exec(QStringLiteral("delete from 家庭成员")));
    const ReminderCounts none = countsOn(today);
    QVERIFY(!none.any());
    QCOMPARE(none.members, 0);
}

void TestReminders::captions_data()
{
    QTest::addColumn<int>("reminder");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("lunarMode");
    QTest::addColumn<QString>("caption");
    // The Reminder is stored as an int because that is the column type; captions() casts it back.
    const auto row = [](const char* name, Reminder r, int count, bool lunarMode, const char* text) {
        QTest::newRow(name) << int(r) << count << lunarMode << QString::fromUtf8(text);
    };
    row("solar birthday", Reminder::SolarBirthday, 3, false, "今天有【3】人过阳历生日");
    // Birthday captions name their own calendar whatever the flag: this row has lunarMode true and
    // still reads 阳历.
    row("no solar birthday", Reminder::SolarBirthday, 0, true, "今天无人过阳历生日");
    row("lunar birthday", Reminder::LunarBirthday, 1, false, "今天有【1】人过农历生日");
    row("no lunar birthday", Reminder::LunarBirthday, 0, false, "今天无人过农历生日");
    // For marriage the flag picks 农历 or 阳历, and a count of 0 reads 今天无 with the calendar word and
    // no count.
    row("lunar marriage", Reminder::Marriage, 1, true, "今天有【1】人农历成家纪念日");
    row("no marriage", Reminder::Marriage, 0, true, "今天无农历成家纪念日");
    row("solar death", Reminder::Death, 1, false, "今天有【1】人阳历祭日");
    // A death with count 0 gives an empty caption, unlike the other kinds, which give a 无
    // sentence.
    row("no death: nothing at all", Reminder::Death, 0, false, "");
}

void TestReminders::captions()
{
    QFETCH(int, reminder);
    QFETCH(int, count);
    QFETCH(bool, lunarMode);
    QFETCH(QString, caption);
    QCOMPARE(reminderCaption(Reminder(reminder), count, lunarMode), caption);
}

void TestReminders::recomputeBringsTextsInLine()
{
    // A stale birthday text, a marriage text without a date (kept), a death
    // before the lunar table (cleared).
    test::addMember(db(), {QStringLiteral("甲"),
                           QStringLiteral("1990-10-01 00:00:00"),
                           QStringLiteral("正月初一"),
                           {},
                           QStringLiteral("手写"),
                           QStringLiteral("1890-05-05 00:00:00"),
                           QStringLiteral("旧")});
    // 乙's lunar text is already correct, so only 甲 needs rewriting.
    test::addMember(db(), {QStringLiteral("乙"), QStringLiteral("1990-10-01 00:00:00"),
                           lunar::storedMonthDayText(QDate(1990, 10, 1))});
    const auto lunarBirth = lunar::fromSolar(QDate(1990, 10, 1));
    const QDate birthday = *lunar::toSolar({2026, lunarBirth->month, lunarBirth->day, false});
    // Before the rewrite, only 乙's text matches the lunar birthday; 甲's stale 正月初一 does not.
    QCOMPARE(countsOn(birthday).count(Reminder::LunarBirthday), 1);
    QString error;
    // The return value is the number of rows changed, here 1 for 甲; the error string stays empty
    // on success.
    QCOMPARE(recomputeLunarTexts(db(), &error), 1);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QueryResult r = db().query(
        QStringLiteral("select 农历生日,农历成家,农历祭日 from 家庭成员 where 姓名='甲'"));
    QCOMPARE(r.value(0, 0).toString(), lunar::storedMonthDayText(QDate(1990, 10, 1)));
    QCOMPARE(r.value(0, 1).toString(), QStringLiteral("手写"));
    QVERIFY(r.value(0, 2).isNull());
    // Nothing left to change.
    QCOMPARE(recomputeLunarTexts(db()), 0);
    // After the rewrite both members share the 1990-10-01 lunar birthday, so the count rises from
    // 1 to 2.
    QCOMPARE(countsOn(birthday).count(Reminder::LunarBirthday), 2);
}

void TestReminders::thirtiethRemindsOnTheLastDayOfAShortMonth()
{
    // A month of 29 days in 2026, and a year in which that month had a 30th.
    int month = 1;
    // The search takes the first ordinary month of 2026 with 29 days.
    while (lunar::monthLength(2026, month, false) != 29)
        ++month;
    // The year is counted down from 2025 to the latest year in which that same month had 30 days,
    // so a birth on the 30th exists.
    int year = 2025;
    while (lunar::monthLength(year, month, false) != 30)
        --year;
    const QDate born = *lunar::toSolar({year, month, 30, false});
    test::addMember(db(), {QStringLiteral("三十生"), born.toString(Qt::ISODate) + " 08:00:00",
                           lunar::storedMonthDayText(born)});
    // In 2026 the month ends on its 29th, so a birthday on the 30th is reminded on that last day
    // and not on the 28th.
    const QDate lastDay = *lunar::toSolar({2026, month, 29, false});
    QCOMPARE(countsOn(lastDay).count(Reminder::LunarBirthday), 1);
    QCOMPARE(countsOn(lastDay.addDays(-1)).count(Reminder::LunarBirthday), 0);
    // In a year whose month has its 30th, the 29th is not the day.
    int full = 2027;
    while (lunar::monthLength(full, month, false) != 30)
        ++full;
    const QDate thirtieth = *lunar::toSolar({full, month, 30, false});
    QCOMPARE(countsOn(thirtieth).count(Reminder::LunarBirthday), 1);
    QCOMPARE(countsOn(thirtieth.addDays(-1)).count(Reminder::LunarBirthday), 0);
}

void TestReminders::upcomingDaysListEveryAnniversary()
{
    // Today is 2026-12-13.
    const QDate lunarDay(2026, 12, 16);
    test::addMember(db(), {QStringLiteral("明天生"), QStringLiteral("1990-12-14 08:00:00")});
    test::addMember(db(), {QStringLiteral("农历生"), QStringLiteral("1991-01-01 08:00:00"),
                           lunar::storedMonthDayText(lunarDay)});
    test::addMember(db(),
                    {QStringLiteral("结婚日"), {}, {}, QStringLiteral("2000-12-20 00:00:00")});
    test::addMember(db(), {QStringLiteral("今天生"), QStringLiteral("1980-12-13 08:00:00")});
    test::addMember(db(), {QStringLiteral("太远"), QStringLiteral("1980-12-21 08:00:00")});
    test::addMember(db(), {QStringLiteral("无生日")});
    // With no setting stored, the number of days is kDefaultReminderDays.
    QCOMPARE(upcomingReminderDays(db()), kDefaultReminderDays);
    // The 7-day window after 12-13 runs through 12-20: 今天生 on today and 太远 on 12-21 are left out,
    // and 无生日 has no date; results come in day order.
    const QList<UpcomingReminder> found = upcomingReminders(db(), QDate(2026, 12, 13), 7);
    QStringList seen;
    for (const UpcomingReminder& r : found)
        seen << r.day.toString("MM-dd") + r.name + reminderKindText(r.reminder, false);
    QCOMPARE(seen, (QStringList{"12-14明天生阳历生日", "12-16农历生农历生日",
                                "12-20结婚日阳历成家纪念日"}));
    // The number of days is a setting, kept within its range.
    intSetting(db(), settingkeys::reminderDays, SettingAccess::Write, 8);
    // With 8 days the window reaches 12-21, so 太远 joins and the list has 4 entries.
    QCOMPARE(upcomingReminders(db(), QDate(2026, 12, 13), upcomingReminderDays(db())).size(), 4);
    intSetting(db(), settingkeys::reminderDays, SettingAccess::Write, 1000);
    // 1000 is beyond the range, so the value read back is clamped to kMaxReminderDays.
    QCOMPARE(upcomingReminderDays(db()), kMaxReminderDays);
    intSetting(db(), settingkeys::reminderDays, SettingAccess::Write, 0);
    // A value of 0 days gives an empty list, not today's reminders.
    QVERIFY(upcomingReminders(db(), QDate(2026, 12, 13), upcomingReminderDays(db())).isEmpty());
}

QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"
