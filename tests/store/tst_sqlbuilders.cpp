/*
 * Tests the SQL fragment builders. betweenDays and dateDiff return a Condition holding SQL text
 * with ? placeholders plus the values to bind, and composeDateTime joins a date with hour, minute
 * and second texts. The conditions are run against a test::TempDatabase, so the database's own
 * DATEDIFF takes part in the results.
 */
#include "testsupport.h"

#include "store/sqlbuilders.h"

using namespace tessaly;

class TestSqlBuilders : public QObject
{
    Q_OBJECT

private slots:
    void betweenDaysTakesWholeDays();
    void dateDiffBindsDatesAndWritesExpressionsBare();
    void ageInCalendarYears();
    void composeDateTime_data();
    void composeDateTime();
};

void TestSqlBuilders::betweenDaysTakesWholeDays()
{
    test::TempDatabase t;
    for (const char* d : {"2024-04-30 23:59:59", "2024-05-01 00:00:00", "2024-05-31 23:59:30",
                          "2024-06-01 00:00:00"})
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("日期")},
                               {QString::fromLatin1(d)}));
    // The range covers whole days: it starts at midnight of the first day and runs to the last
    // second of the final day. The row one second before the range and the row at the following
    // midnight are both left out.
    const Condition may =
        betweenDays(QStringLiteral("日期"), QDate(2024, 5, 1), QDate(2024, 5, 31));
    const QueryResult r = t.db.query(QStringLiteral("select 日期 from 记事本 where ") + may.sql() +
                                         QStringLiteral(" order by 日期"),
                                     may.values());
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.value(1, 0).toString(), QStringLiteral("2024-05-31 23:59:30"));
}

void TestSqlBuilders::dateDiffBindsDatesAndWritesExpressionsBare()
{
    const Condition now =
        dateDiff(DateUnit::Years, QStringLiteral("生日"), QStringLiteral("Now()"));
    // A second argument that reads as an expression is written into the SQL bare, with nothing to
    // bind.
    QCOMPARE(now.sql(), QStringLiteral("DATEDIFF('yyyy',生日,Now())"));
    QVERIFY(now.values().isEmpty());

    const Condition day =
        dateDiff(DateUnit::Days, QStringLiteral("日期"), QStringLiteral("2024-05-31"));
    // A date text is bound instead and extended to a full timestamp at midnight.
    QCOMPARE(day.sql(), QStringLiteral("DATEDIFF('d',日期,?)"));
    QCOMPARE(day.values(), QVariantList{QStringLiteral("2024-05-31 00:00:00")});

    test::TempDatabase t;
    // The diary's "last 31 days up to a date".
    for (const char* d : {"2024-04-30", "2024-05-01", "2024-05-31"})
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("日期")},
                               {QString::fromLatin1(d)}));
    // appended puts a comparison after the DATEDIFF and andWith joins the two. The rows lie 31, 30
    // and 0 days before the bound date, so only the last two pass.
    const Condition recent =
        day.appended(QStringLiteral("<=30")).andWith(day.appended(QStringLiteral(">=0")));
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), recent), 2);
}

void TestSqlBuilders::ageInCalendarYears()
{
    test::TempDatabase t; // today is 2026-12-13
    QVERIFY(t.db.insertRow(QStringLiteral("家庭成员"),
                           {QStringLiteral("姓名"), QStringLiteral("生日")},
                           {QStringLiteral("李明"), QStringLiteral("2000-12-31")}));
    const Condition age =
        dateDiff(DateUnit::Years, QStringLiteral("生日"), QStringLiteral("Now()"));
    const QueryResult r = t.db.query(QStringLiteral("select ") + age.sql() +
                                     QStringLiteral(" as 年龄 from 家庭成员"));
    // The year numbers differ by 26 while the birthday is still ahead within the month, so a
    // birthday-based age would be 25.
    QCOMPARE(r.value(0, QStringLiteral("年龄")).toInt(), 26); // calendar years, not birthdays
}

void TestSqlBuilders::composeDateTime_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("withSeconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hourAfter");
    // Hour 0 gains a leading zero, seconds are ignored unless withSeconds is set, a one-digit
    // second is padded, and empty boxes read as zero. hourAfter is the normalized hour that is
    // also returned.
    QTest::newRow("hour 0 becomes 00") << "0"
                                       << "15"
                                       << "" << false << "2024-05-01 00:15:00"
                                       << "00";
    QTest::newRow("without seconds") << "09"
                                     << "05"
                                     << "42" << false << "2024-05-01 09:05:00"
                                     << "09";
    QTest::newRow("with seconds") << "23"
                                  << "59"
                                  << "7" << true << "2024-05-01 23:59:07"
                                  << "23";
    QTest::newRow("empty boxes") << ""
                                 << ""
                                 << "" << true << "2024-05-01 00:00:00"
                                 << "00";
}

void TestSqlBuilders::composeDateTime()
{
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, second);
    QFETCH(bool, withSeconds);
    QFETCH(QString, text);
    QFETCH(QString, hourAfter);
    const ComposedDateTime c =
        tessaly::composeDateTime(QDate(2024, 5, 1), hour, minute, second, withSeconds);
    QCOMPARE(c.text, text);
    QCOMPARE(c.hour, hourAfter);
}

QTEST_GUILESS_MAIN(TestSqlBuilders)
#include "tst_sqlbuilders.moc"
