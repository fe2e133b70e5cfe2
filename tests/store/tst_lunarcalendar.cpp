/*
 * Tests the lunar calendar's conversions and names against a table of month starts and lengths
 * from the test data, and against chosen edge cases. Conversion is checked both ways, solar to
 * lunar and back, for every day of the supported range. So fromSolar, toSolar, monthLength and
 * leapMonth must all agree with each other and with the table. Other tests cover dates outside the
 * range and lunar dates that do not exist, which must give no value. The rest cover the Chinese
 * names of years, months and days, the % codes of format, and storedMonthDayText, which drops the
 * leap mark.
 */
#include "store/lunarcalendar.h"

#include <QFile>
#include <QTest>

using namespace tessaly;

// Registered so an optional lunar date can be a QTest column. An empty optional marks a date that
// must be refused.
Q_DECLARE_METATYPE(std::optional<tessaly::LunarDate>)

namespace {

QDate day(const char* iso)
{
    // Parses an ISO date string; a malformed string gives an invalid QDate.
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

LunarDate lunarDay(int year, int month, int d, bool leap = false)
{
    return LunarDate{year, month, d, leap};
}

} // namespace

class TestLunarCalendar : public QObject
{
    Q_OBJECT

private slots:
    void everyDayMatchesTheMonthTable();
    void rangeEdges_data();
    void rangeEdges();
    void toSolarRefusesMissingDays_data();
    void toSolarRefusesMissingDays();
    void names_data();
    void names();
    void format_data();
    void format();
    void storedTextIgnoresLeap_data();
    void storedTextIgnoresLeap();
};

// Every day of every month in the verified table, in both directions.
void TestLunarCalendar::everyDayMatchesTheMonthTable()
{
    QFile file(QStringLiteral(TESSALY_TEST_DATA "/lunar-months.tsv"));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    // The header must match exactly, so a table with reordered columns fails here rather than
    // producing wrong dates later.
    QCOMPARE(file.readLine().trimmed(), QByteArray("lunar_year\tmonth\tleap\tstart\tdays"));

    // Months must follow each other with no gap. Each row must start on the day after the previous
    // month ended, beginning at the first supported day.
    QDate expectedStart = lunar::firstSupportedDay();
    int months = 0;
    int leapMonths = 0;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split('\t');
        QCOMPARE(fields.size(), 5);
        const int year = fields[0].toInt();
        const int month = fields[1].toInt();
        const bool leap = fields[2] == "1";
        const QDate start = QDate::fromString(QString::fromLatin1(fields[3]), Qt::ISODate);
        const int days = fields[4].toInt();
        QCOMPARE(start, expectedStart);
        ++months;

        // The table's month length must match monthLength. For a leap month, leapMonth of that
        // year must name the same month.
        QCOMPARE(lunar::monthLength(year, month, leap), days);
        if (leap) {
            ++leapMonths;
            QCOMPARE(lunar::leapMonth(year), month);
        }
        // Walks every day of the month. Day d falls d - 1 days after the start, so day 1 is the
        // start itself, and each day must convert correctly in both directions.
        for (int d = 1; d <= days; ++d) {
            const QDate solar = start.addDays(d - 1);
            const LunarDate expected = lunarDay(year, month, d, leap);
            const auto got = lunar::fromSolar(solar);
            // QFAIL with a built message names the first wrong day instead of reporting only a
            // false comparison. Leap months are written with 闰 before the month number.
            if (!got || !(*got == expected))
                QFAIL(qPrintable(QStringLiteral("fromSolar(%1) is wrong, expected %2-%3%4-%5")
                                     .arg(solar.toString(Qt::ISODate))
                                     .arg(year)
                                     .arg(leap ? QStringLiteral("闰") : QString())
                                     .arg(month)
                                     .arg(d)));
            if (lunar::toSolar(expected) != solar)
                QFAIL(qPrintable(QStringLiteral("toSolar(%1-%2%3-%4) is not %5")
                                     .arg(year)
                                     .arg(leap ? QStringLiteral("闰") : QString())
                                     .arg(month)
                                     .arg(d)
                                     .arg(solar.toString(Qt::ISODate))));
        }
        // A 29-day month has no day 30. toSolar must refuse that day rather than roll it over into
        // the next month.
        if (days == 29)
            QVERIFY(!lunar::toSolar(lunarDay(year, month, 30, leap)));
        // A month starting on day S with 30 days means the next row must start on S + 30.
        expectedStart = start.addDays(days);
    }
    // The table holds 2486 months, 74 of them leap months. The last month must end exactly on the
    // last supported day, so the table covers the whole range with no missing tail.
    QCOMPARE(months, 2486);
    QCOMPARE(leapMonths, 74);
    QCOMPARE(expectedStart, lunar::lastSupportedDay().addDays(1));
}

void TestLunarCalendar::rangeEdges_data()
{
    QTest::addColumn<QDate>("solar");
    QTest::addColumn<std::optional<LunarDate>>("expected");

    // Rows with this empty value expect fromSolar to return nothing.
    const std::optional<LunarDate> none;
    QTest::newRow("first day") << day("1900-01-31") << std::optional(lunarDay(1900, 1, 1));
    QTest::newRow("last day") << day("2101-01-28") << std::optional(lunarDay(2100, 12, 29));
    QTest::newRow("day before the range") << day("1900-01-30") << none;
    QTest::newRow("day after the range") << day("2101-01-29") << none;
    // Dates far outside the range, and the invalid QDate, must be refused just like the days right
    // next to the range.
    QTest::newRow("far past") << QDate(1, 1, 1) << none;
    QTest::newRow("far future") << QDate(9999, 12, 31) << none;
    QTest::newRow("invalid date") << QDate() << none;
}

void TestLunarCalendar::rangeEdges()
{
    QFETCH(QDate, solar);
    QFETCH(std::optional<LunarDate>, expected);

    // Presence is compared first, so a refused date is never dereferenced below. A date inside the
    // range must also convert back through toSolar to the same day.
    QCOMPARE(lunar::fromSolar(solar).has_value(), expected.has_value());
    if (expected) {
        QVERIFY(*lunar::fromSolar(solar) == *expected);
        QCOMPARE(lunar::toSolar(*expected), std::optional(solar));
    }
}

void TestLunarCalendar::toSolarRefusesMissingDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("dayOfMonth");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<bool>("monthExists");

    // 2023 has 闰二月 (29 days); 2024 has no leap month.
    QTest::newRow("leap flag on an ordinary month") << 2023 << 3 << 1 << true << false;
    QTest::newRow("leap flag in a year without leap") << 2024 << 1 << 1 << true << false;
    // The leap second month exists but has only 29 days. So monthExists stays true while day 30 is
    // refused.
    QTest::newRow("day 30 of a 29-day leap month") << 2023 << 2 << 30 << true << true;
    QTest::newRow("day 30 of the last 29-day month") << 2100 << 12 << 30 << false << true;
    QTest::newRow("month 0") << 2024 << 0 << 1 << false << false;
    QTest::newRow("month 13") << 2024 << 13 << 1 << false << false;
    // Days 0, 31 and -1 lie in an existing month, so only toSolar refuses them; monthLength still
    // reports a positive length.
    QTest::newRow("day 0") << 2024 << 1 << 0 << false << true;
    QTest::newRow("day 31") << 2024 << 1 << 31 << false << true;
    QTest::newRow("negative day") << 2024 << 1 << -1 << false << true;
    // Years outside the range have no months at all, so monthLength must return 0 or less.
    QTest::newRow("year before the range") << 1899 << 12 << 1 << false << false;
    QTest::newRow("year after the range") << 2101 << 1 << 1 << false << false;
}

void TestLunarCalendar::toSolarRefusesMissingDays()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, dayOfMonth);
    QFETCH(bool, leap);
    QFETCH(bool, monthExists);

    // Every row must be refused. monthExists separately checks whether monthLength sees the month,
    // which keeps "no such month" apart from "no such day".
    QCOMPARE(lunar::toSolar(lunarDay(year, month, dayOfMonth, leap)), std::nullopt);
    QCOMPARE(lunar::monthLength(year, month, leap) > 0, monthExists);
}

void TestLunarCalendar::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // Year names follow a 60-year cycle: 1984 starts it and 2043 ends it, since 2043 - 1984 + 1 =
    // 60. Year 3 lies 2040 years, or 34 whole cycles, before 2043, so it shares the name of 2043.
    QTest::newRow("year 1984") << lunar::yearName(1984) << QStringLiteral("甲子");
    QTest::newRow("year 2024") << lunar::yearName(2024) << QStringLiteral("甲辰");
    QTest::newRow("year 2043, end of cycle") << lunar::yearName(2043) << QStringLiteral("癸亥");
    QTest::newRow("year 3, before the first cycle") << lunar::yearName(3) << QStringLiteral("癸亥");
    QTest::newRow("month 1") << lunar::monthName(1, false) << QStringLiteral("正月");
    QTest::newRow("month 10") << lunar::monthName(10, false) << QStringLiteral("十月");
    // Months 11 and 12 have their own names rather than the plain numbered form.
    QTest::newRow("month 11") << lunar::monthName(11, false) << QStringLiteral("冬月");
    QTest::newRow("month 12") << lunar::monthName(12, false) << QStringLiteral("腊月");
    QTest::newRow("leap month 2") << lunar::monthName(2, true) << QStringLiteral("闰二月");
    // Months and days outside the valid range give an empty name, with or without the leap flag.
    QTest::newRow("month 0") << lunar::monthName(0, false) << QString();
    QTest::newRow("month 13") << lunar::monthName(13, true) << QString();
    QTest::newRow("day 1") << lunar::dayName(1) << QStringLiteral("初一");
    // Days 1 to 10 take the 初 prefix, 11 to 19 start with 十, and 21 to 29 start with 廿. Days 20
    // and 30 are written as whole tens.
    QTest::newRow("day 10") << lunar::dayName(10) << QStringLiteral("初十");
    QTest::newRow("day 11") << lunar::dayName(11) << QStringLiteral("十一");
    QTest::newRow("day 19") << lunar::dayName(19) << QStringLiteral("十九");
    QTest::newRow("day 20") << lunar::dayName(20) << QStringLiteral("二十");
    QTest::newRow("day 21") << lunar::dayName(21) << QStringLiteral("廿一");
    QTest::newRow("day 29") << lunar::dayName(29) << QStringLiteral("廿九");
    QTest::newRow("day 30") << lunar::dayName(30) << QStringLiteral("三十");
    QTest::newRow("day 0") << lunar::dayName(0) << QString();
    QTest::newRow("day 31") << lunar::dayName(31) << QString();
}

void TestLunarCalendar::names()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(name, expected);
}

void TestLunarCalendar::format_data()
{
    QTest::addColumn<QDate>("solar");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // %Y, %M and %D are the lunar year, month and day names; %y, %m and %d are the solar year,
    // month and day.
    const QString full = QStringLiteral("%Y年%M%D");
    const QString monthDay = QStringLiteral("%M%D");
    QTest::newRow("new year 2024") << day("2024-02-10") << full << QStringLiteral("甲辰年正月初一");
    QTest::newRow("腊月三十") << day("2024-02-09") << full << QStringLiteral("癸卯年腊月三十");
    QTest::newRow("腊月廿九") << day("2025-01-28") << full << QStringLiteral("甲辰年腊月廿九");
    // The year name follows the lunar year, not the solar one, so a day early in the solar year
    // can still carry the previous year's name.
    QTest::newRow("year name not changed on 1 January")
        << day("2024-01-01") << full << QStringLiteral("癸卯年冬月二十");
    QTest::newRow("new year 2030") << day("2030-02-03") << full << QStringLiteral("庚戌年正月初一");
    QTest::newRow("eve of 2030") << day("2030-02-02") << full << QStringLiteral("己酉年腊月三十");
    QTest::newRow("闰二月 2023") << day("2023-03-22") << monthDay << QStringLiteral("闰二月初一");
    QTest::newRow("闰四月 2020") << day("2020-05-23") << monthDay << QStringLiteral("闰四月初一");
    QTest::newRow("闰六月 1987") << day("1987-07-26") << monthDay << QStringLiteral("闰六月初一");
    // A leap eleventh month uses the special name of month 11 with the leap mark, as monthName
    // gives it.
    QTest::newRow("闰十一月 2033") << day("2033-12-22") << monthDay << QStringLiteral("闰冬月初一");
    QTest::newRow("闰二月 1917") << day("1917-03-23") << monthDay << QStringLiteral("闰二月初一");
    // A leap month can have 30 days, so day 30 is valid here.
    QTest::newRow("闰五月三十 1933")
        << day("1933-07-22") << monthDay << QStringLiteral("闰五月三十");
    QTest::newRow("九月 2057") << day("2057-09-28") << monthDay << QStringLiteral("九月初一");
    QTest::newRow("solar date") << day("2024-05-01") << QStringLiteral("%y-%m-%d")
                                << QStringLiteral("2024-05-01");
    QTest::newRow("solar year padded")
        << QDate(987, 3, 4) << QStringLiteral("%y-%m-%d") << QStringLiteral("0987-03-04");
    // Outside the range the lunar codes print nothing while the solar codes still print. An
    // invalid date empties both kinds.
    QTest::newRow("lunar codes empty outside the range")
        << day("1900-01-30") << QStringLiteral("[%Y%M%D] %y-%m-%d")
        << QStringLiteral("[] 1900-01-30");
    QTest::newRow("invalid date") << QDate() << QStringLiteral("<%Y%M%D%y%m%d>")
                                  << QStringLiteral("<>");
    QTest::newRow("percent and unknown codes")
        << day("2024-02-10") << QStringLiteral("100%% %x %D%") << QStringLiteral("100% %x 初一%");
    QTest::newRow("empty pattern") << day("2024-02-10") << QString() << QString();
}

void TestLunarCalendar::format()
{
    QFETCH(QDate, solar);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(lunar::format(solar, pattern), expected);
}

void TestLunarCalendar::storedTextIgnoresLeap_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<QString>("expected");

    QTest::newRow("闰二月 and 二月")
        << day("2023-03-22") << day("2024-03-10") << QStringLiteral("二月初一");
    QTest::newRow("闰六月 in two years")
        << day("1987-07-26") << day("2025-07-25") << QStringLiteral("六月初一");
    QTest::newRow("闰十一月 and 冬月")
        << day("2033-12-22") << day("2033-11-22") << QStringLiteral("冬月初一");
    QTest::newRow("腊月三十 in two years")
        << day("2024-02-09") << day("1990-01-26") << QStringLiteral("腊月三十");
    QTest::newRow("outside the range") << day("1900-01-30") << day("2101-01-29") << QString();
}

void TestLunarCalendar::storedTextIgnoresLeap()
{
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(QString, expected);
    // A leap month and the ordinary month with the same number give the same stored text, as does
    // the same month and day in different years. Outside the range the text is empty.
    QCOMPARE(lunar::storedMonthDayText(first), expected);
    QCOMPARE(lunar::storedMonthDayText(second), expected);
}

QTEST_GUILESS_MAIN(TestLunarCalendar)
#include "tst_lunarcalendar.moc"
