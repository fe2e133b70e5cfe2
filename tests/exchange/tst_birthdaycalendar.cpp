/*
 * Tests the birthday and anniversary calendar. The checks cover lunar month-day text mapped to
 * solar dates, events built from family member rows, and the exported .ics file. addMember writes
 * a member row with solar dates stored as timestamps and the matching lunar text from
 * lunar::storedMonthDayText, so both calendars see the same day. The file export is then checked
 * byte by byte, for line length, UTF-8, permissions, and by running it through python vobject.
 */
#include "standardreader.h"
#include "testsupport.h"

#include "exchange/birthdaycalendar.h"
#include "store/dbsettings.h"
#include "store/lunarcalendar.h"

#include <QFile>

using namespace tessaly;
using namespace tessaly::exchange;

namespace {

// Each event becomes "ISO date, summary", plus " 每年" when the event is yearly, so one list
// comparison checks the day, the wording and the recurrence together.
QStringList summaries(const QList<CalendarEvent>& events)
{
    QStringList found;
    for (const CalendarEvent& e : events)
        found << QStringLiteral("%1 %2%3").arg(e.day.toString(Qt::ISODate), e.summary,
                                               e.yearly ? QStringLiteral(" 每年") : QString());
    return found;
}

// Flags are stored as -1 for true and 0 for false, and dates get a fixed " 08:00:00" time. An
// empty date becomes a null value with empty lunar text. Every row goes under parent 'L-001'.
bool addMember(Database& db, const QString& name, const QString& birthday, bool married,
               const QString& marriageDay, bool dead, const QString& deathDay)
{
    const auto lunarText = [](const QString& day) {
        return day.isEmpty() ? QString()
                             : lunar::storedMonthDayText(QDate::fromString(day, Qt::ISODate));
    };
    const auto stored = [](const QString& day) {
        return day.isEmpty() ? QVariant() : QVariant(day + QStringLiteral(" 08:00:00"));
    };
    // The static counter keeps rising across tests in the same process, so each call gets a fresh
    // 编号 even within one database.
    static int number = 0;
    return db
        .exec(
            QStringLiteral("insert into 家庭成员 (父编号,编号,姓名,生日,农历生日,成家,成家日期,"
                           "农历成家,去世,去世日期,农历祭日) values ('L-001',?,?,?,?,?,?,?,?,?,?)"),
            {QString::number(++number), name, stored(birthday), lunarText(birthday),
             married ? -1 : 0, stored(marriageDay), lunarText(marriageDay), dead ? -1 : 0,
             stored(deathDay), lunarText(deathDay)})
        .ok;
}

class TestBirthdayCalendar : public QObject
{
    Q_OBJECT

private slots:
    void lunarDaysFallOnTheirSolarDays()
    {
        // A two-year window from 2026-12-13 contains exactly two Spring Festivals: 2027-02-06 and
        // 2028-01-26.
        const QDate from(2026, 12, 13);
        // 正月初一 is the Spring Festival.
        QCOMPARE(lunarAnniversaryDays(QStringLiteral("正月初一"), from, from.addYears(2)),
                 (QList<QDate>{QDate(2027, 2, 6), QDate(2028, 1, 26)}));
        // 腊月三十 in a year whose last month has 29 days is its last day:
        // the eve of the Spring Festival either way.
        const QList<QDate> eves =
            lunarAnniversaryDays(QStringLiteral("腊月三十"), from, from.addYears(10));
        // Ten years give ten eves. Each one is confirmed by the next day converting to lunar month
        // 1, day 1, whether the twelfth month has 29 or 30 days.
        QCOMPARE(eves.size(), 10);
        for (const QDate& eve : eves) {
            const auto next = lunar::fromSolar(eve.addDays(1));
            QVERIFY(next && next->month == 1 && next->day == 1);
        }
        // A year with a leap fifth month reminds in both fifth months.
        const QList<QDate> fifth =
            lunarAnniversaryDays(QStringLiteral("五月初二"), QDate(2028, 1, 1), QDate(2029, 1, 1));
        // The test's comment puts a leap fifth month in 2028, so 五月初二 yields two solar dates, and
        // each converts back to month 5, day 2.
        QCOMPARE(fifth.size(), 2);
        for (const QDate& day : fifth) {
            const auto l = lunar::fromSolar(day);
            QVERIFY(l && l->month == 5 && l->day == 2);
        }
        // Text that is not a lunar month-day yields no dates rather than an error.
        QVERIFY(lunarAnniversaryDays(QStringLiteral("不是日子"), from, from.addYears(5)).isEmpty());
    }

    void eventsSayWhatTheHomePageSays()
    {
        test::TempDatabase t;
        QVERIFY(addMember(t.db, QStringLiteral("张三"), QStringLiteral("1990-02-17"), true,
                          QStringLiteral("2015-10-01"), false, {}));
        QVERIFY(addMember(t.db, QStringLiteral("张大"), QStringLiteral("1940-03-01"), true,
                          QStringLiteral("1962-01-01"), true, QStringLiteral("2010-05-05")));
        const QDate today(2026, 12, 13);
        // With 1 as the last argument there is one dated lunar birthday, 2027-02-27 (正月廿二). The
        // solar events carry their original dates and are marked yearly. By default, marriages and
        // deaths use the solar calendar.
        const QStringList solar = summaries(anniversaryEvents(t.db, today, 1));
        QCOMPARE(solar, (QStringList{QStringLiteral("1990-02-17 张三过阳历生日 每年"),
                                     QStringLiteral("2027-02-27 张三过农历生日（正月廿二）"),
                                     QStringLiteral("2015-10-01 张三阳历成家纪念日 每年"),
                                     QStringLiteral("1962-01-01 张大阳历成家纪念日 每年"),
                                     QStringLiteral("2010-05-05 张大阳历祭日 每年")}));

        // The setting turns marriages and memorial days to the lunar calendar.
        intSetting(t.db, settingkeys::lunarAnniversaries, SettingAccess::Write, 1);
        // With the setting on, 张大's death on 2010-05-05 becomes a lunar memorial shown as 三月廿二,
        // and no solar memorial remains.
        const QStringList lunarMode = summaries(anniversaryEvents(t.db, today, 1));
        QVERIFY2(lunarMode.filter(QStringLiteral("张大农历祭日（三月廿二）")).size() == 1,
                 qPrintable(lunarMode.join('\n')));
        QVERIFY(lunarMode.filter(QStringLiteral("阳历祭日")).isEmpty());
    }

    void fileReadsInAStandardReader()
    {
        test::TempDatabase t;
        // The name contains a semicolon, a comma and a long run of characters, so the export must
        // escape it and fold long lines. The 29 February birthday tests the leap day.
        QVERIFY(addMember(t.db,
                          QStringLiteral("张三; 小名,阿三 很长很长很长很长很长很长很长很长的名字"),
                          QStringLiteral("1992-02-29"), false, {}, false, {}));
        const QString path = t.dir.filePath(QStringLiteral("birthdays.ics"));
        const CalendarExportResult r = exportBirthdayCalendar(t.db, path, t.clock.now(), 5);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.events, 6); // the solar birthday and five lunar ones
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QByteArray& line : bytes.split('\n')) {
            // The split keeps the CR, so 76 bytes allows the 75-octet iCalendar limit plus the CR.
            QVERIFY2(line.size() <= 76, line.constData());
            // Decoding and re-encoding must reproduce the bytes exactly, which fails if folding
            // cut a multi-byte UTF-8 character.
            QCOMPARE(QString::fromUtf8(line).toUtf8(), line);
        }
        // The exported file must not be readable by group or others.
        QCOMPARE(int(file.permissions() & (QFile::ReadGroup | QFile::ReadOther)), 0);

        const test::ReaderOutput read = test::readWithVobject(path);
        QVERIFY2(read.ok, qPrintable(read.err));
        const QStringList events = read.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(events.size(), 6);
        // 29 February stays 29 February, every year it exists.
        QVERIFY2(events.first().startsWith(QStringLiteral("1992-02-29|张三; 小名,阿三 很长")),
                 qPrintable(events.first()));
        // The solar birthday is exported once with a yearly rule rather than as dated copies.
        QVERIFY(events.first().endsWith(QStringLiteral("|FREQ=YEARLY")));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestBirthdayCalendar)
#include "tst_birthdaycalendar.moc"
