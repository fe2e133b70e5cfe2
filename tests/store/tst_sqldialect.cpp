/*
 * Tests the SQL functions the test database answers to (Now, Date, Year, Month, Day, DateDiff,
 * IIf, Format, Len) by selecting one expression per data row. It also checks that engineNow
 * follows the test clock, and that translateDateLiterals turns #...# date literals into quoted
 * timestamp texts. One TempDatabase is built in initTestCase and shared by every slot and row.
 * nowFollowsTheClock sets the clock back to test::fixedNow() so the shared database stays at the
 * fixed time.
 */
#include "testsupport.h"

#include "store/sqldialect.h"

using namespace tessaly;

class TestSqlDialect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_db = std::make_unique<test::TempDatabase>(); }
    void functions_data();
    void functions();
    void nowFollowsTheClock();
    void dateLiterals_data();
    void dateLiterals();

private:
    // Held by pointer so it is built once in initTestCase and outlives every data row.
    std::unique_ptr<test::TempDatabase> m_db;
};

void TestSqlDialect::functions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");
    // A default QVariant marks rows whose result must be SQL NULL.
    const QVariant null;
    QTest::newRow("Now") << "Now()" << QVariant("2026-12-13 10:30:00");
    QTest::newRow("Date") << "Date()" << QVariant("2026-12-13 00:00:00");
    QTest::newRow("Year") << "Year('2024-05-01 08:30:00')" << QVariant(2024);
    QTest::newRow("Month of a date-only text") << "Month('2024-5-1')" << QVariant(5);
    QTest::newRow("Day") << "Day('2024-05-31 23:59:59')" << QVariant(31);
    QTest::newRow("Year of null") << "Year(null)" << null;
    QTest::newRow("Year of a non-date") << "Year('abc')" << null;
    // DateDiff counts the boundaries crossed, not whole periods.
    QTest::newRow("yyyy across New Year")
        << "DateDiff('yyyy','2023-12-31','2024-01-01')" << QVariant(1);
    QTest::newRow("yyyy same year")
        << "DateDiff('yyyy','2024-01-01','2024-12-31 23:59:59')" << QVariant(0);
    QTest::newRow("yyyy backwards") << "DateDiff('yyyy','2024-01-01','2020-12-31')" << QVariant(-4);
    QTest::newRow("q across a quarter") << "DateDiff('q','2024-03-31','2024-04-01')" << QVariant(1);
    QTest::newRow("q across years") << "DateDiff('q','2023-11-15','2024-02-15')" << QVariant(1);
    QTest::newRow("m across a month") << "DateDiff('m','2024-01-31','2024-02-01')" << QVariant(1);
    QTest::newRow("m a year") << "DateDiff('m','2023-05-20','2024-05-01')" << QVariant(12);
    QTest::newRow("d across midnight")
        << "DateDiff('d','2024-05-01 23:59:59','2024-05-02')" << QVariant(1);
    QTest::newRow("d over a leap day") << "DateDiff('d','2024-02-28','2024-03-01')" << QVariant(2);
    QTest::newRow("d same day") << "DateDiff('d','2024-05-01 00:00:00','2024-05-01 23:00:00')"
                                << QVariant(0);
    // 'w' counts whole seven-day spans, truncated toward zero: 13 days give 1, 14 give 2, and 13
    // days backwards give -1.
    QTest::newRow("w 13 days") << "DateDiff('w','2024-05-01','2024-05-14')" << QVariant(1);
    QTest::newRow("w 14 days") << "DateDiff('w','2024-05-01','2024-05-15')" << QVariant(2);
    QTest::newRow("w backwards") << "DateDiff('w','2024-05-15','2024-05-02')" << QVariant(-1);
    // The unit is case-insensitive, and the result depends on the fixed clock.
    QTest::newRow("unit in capitals") << "DateDiff('YYYY','2000-06-01',Now())" << QVariant(26);
    QTest::newRow("DateDiff with null") << "DateDiff('d',null,'2024-01-01')" << null;
    // A missing else yields null, a null condition takes the else branch, and -1 counts as true.
    QTest::newRow("IIf true") << "IIf(1=1,'是')" << QVariant("是");
    QTest::newRow("IIf false is null") << "IIf(1=2,'是')" << null;
    QTest::newRow("IIf false else") << "IIf(1=2,'是','否')" << QVariant("否");
    QTest::newRow("IIf null condition") << "IIf(null,1,2)" << QVariant(2);
    QTest::newRow("IIf yes value -1") << "IIf(-1,'真','假')" << QVariant("真");
    QTest::newRow("Format date") << "Format('2024-05-01 08:30:00','yyyy-mm-dd')"
                                 << QVariant("2024-05-01");
    QTest::newRow("Format year month")
        << "Format('2024-05-01 08:30:00','yyyy年mm月')" << QVariant("2024年05月");
    QTest::newRow("Format time") << "Format('2024-05-01 08:05:09','hh:mm:ss')"
                                 << QVariant("08:05:09");
    QTest::newRow("Format null") << "Format(null,'yyyy')" << null;
    QTest::newRow("Len Chinese") << "Len('学会做人')" << QVariant(4);
    QTest::newRow("Len null") << "Len(null)" << null;
}

void TestSqlDialect::functions()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    const QueryResult r = m_db->db.query(QStringLiteral("select ") + expression);
    QVERIFY2(r.ok, qPrintable(r.error));
    const QVariant actual = r.value(0, 0);
    // Null expectations are checked with isNull because toString of a null variant is empty, so a
    // string compare would also accept an empty-text result.
    if (expected.isNull()) {
        QVERIFY2(actual.isNull(), qPrintable(actual.toString()));
        return;
    }
    // Other results are compared as text, so the numeric type the engine returns need not match
    // the expectation's QVariant type.
    QCOMPARE(actual.toString(), expected.toString());
}

void TestSqlDialect::nowFollowsTheClock()
{
    m_db->clock.set(QDateTime(QDate(2030, 2, 3), QTime(0, 0, 1)));
    QCOMPARE(m_db->db.engineNow(), QStringLiteral("2030-02-03 00:00:01"));
    m_db->clock.set(test::fixedNow());
}

void TestSqlDialect::dateLiterals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("translated");
    QTest::addColumn<bool>("ok");
    // Dashes or slashes, unpadded months and days, and minutes-only times all become zero-padded
    // texts with seconds. Hashes inside quoted text stay as they are, and an unparsable or
    // unclosed literal fails with a message.
    QTest::newRow("range") << "日期 between #2024-05-01 00:00 # and #2024-05-31 23:59 #"
                           << "日期 between '2024-05-01 00:00:00' and '2024-05-31 23:59:00'"
                           << true;
    QTest::newRow("date only") << "日期>=#2024/5/1#"
                               << "日期>='2024-05-01 00:00:00'" << true;
    QTest::newRow("hash inside quotes") << "备注='#1#' and 日期<#2024-01-02#"
                                        << "备注='#1#' and 日期<'2024-01-02 00:00:00'" << true;
    QTest::newRow("not a date") << "日期>#明天#"
                                << "" << false;
    QTest::newRow("unclosed") << "日期>#2024-01-01"
                              << "" << false;
}

void TestSqlDialect::dateLiterals()
{
    QFETCH(QString, typed);
    QFETCH(QString, translated);
    QFETCH(bool, ok);
    QString out;
    QString error;
    QCOMPARE(translateDateLiterals(typed, out, error), ok);
    if (ok)
        QCOMPARE(out, translated);
    else
        QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestSqlDialect)
#include "tst_sqldialect.moc"
