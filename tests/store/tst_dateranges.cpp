/*
 * Checks that rewriteDateFunctions turns Year, Month and DateDiff conditions on date columns into
 * plain comparisons that select exactly the rows the typed form selects, and that it leaves every
 * other shape untouched. It also checks that the dateranges builders agree with those functions.
 * initTestCase fills one shared table t in m_db, and ids() runs a where clause on it and returns
 * the set of ids, so a rewritten and a typed condition can be compared row for row. Tests set
 * m_db's clock first, because Now() and Date() in the typed conditions read it.
 */
#include "testsupport.h"

#include "store/dateranges.h"
#include "store/typedcondition.h"

#include <QSet>

#include <atomic>

using namespace tessaly;

namespace {

// A clock that counts how often the engine asks it.
class CountingClock final : public Clock
{
public:
    // Each call is counted, and the same fixed moment, 2024-03-01 09:00, is returned every time.
    // The counter is mutable because now() is const, and atomic so it can be changed from whatever
    // thread calls it.
    QDateTime now() const override
    {
        ++calls;
        return QDateTime(QDate(2024, 3, 1), QTime(9, 0));
    }
    mutable std::atomic<int> calls = 0;
};

// Only "d" counts as a date column, so conditions on n stay as typed.
bool isDateColumn(const QString& column)
{
    return column == u"d";
}

} // namespace

class TestDateRanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rewrittenConditionsKeepTheRows_data();
    void rewrittenConditionsKeepTheRows();
    void conditionsLeftAsTyped_data();
    void conditionsLeftAsTyped();
    void builtRangesMatchTheFunctions();
    void typedConditionsOfALedgerTable();
    void nowIsReadOncePerStatement();

private:
    QSet<qint64> ids(const QString& where, const QVariantList& values = {});
    std::unique_ptr<test::TempDatabase> m_db;
};

void TestDateRanges::initTestCase()
{
    m_db = std::make_unique<test::TempDatabase>();
    Database& db = m_db->db;
    QVERIFY(db.exec(QStringLiteral("create table t(id integer primary key, d DATETIME, n TEXT)")));
    QVERIFY(db.exec(QStringLiteral("create index t_d on t(d)")));
    // Every day around two year ends and a leap February, at the first and the
    // last second, and a row without a date.
    QList<QDate> days;
    // The three windows cover 2023 into the leap February of 2024, the turn of 2024 into 2025, and
    // late 2019 into 2020. Together they span two year ends and a February 29.
    for (const auto& [from, to] : {std::pair{QDate(2023, 12, 1), QDate(2024, 3, 15)},
                                   std::pair{QDate(2024, 12, 1), QDate(2025, 3, 15)},
                                   std::pair{QDate(2019, 12, 25), QDate(2020, 1, 5)}}) {
        for (QDate day = from; day <= to; day = day.addDays(1))
            days << day;
    }
    for (const QDate& day : days) {
        // Each day gets a row at 00:00:00 and one at 23:59:59, so an off-by-one at either end of a
        // range changes the id set.
        for (const QTime& time : {QTime(0, 0), QTime(23, 59, 59)})
            QVERIFY(
                db.insertRow(QStringLiteral("t"), {QStringLiteral("d")}, {QDateTime(day, time)}));
    }
    // The row without a date checks that a rewrite keeps null as null, including under not.
    QVERIFY(db.exec(QStringLiteral("insert into t(d) values (null)")));
}

QSet<qint64> TestDateRanges::ids(const QString& where, const QVariantList& values)
{
    // A failing query is logged and yields an empty set rather than stopping the test.
    const QueryResult r = m_db->db.query(QStringLiteral("select id from t where ") + where, values);
    if (!r.ok)
        qWarning("%s: %s", qPrintable(where), qPrintable(r.error));
    QSet<qint64> out;
    for (const QVariantList& row : r.rows)
        out.insert(row.at(0).toLongLong());
    return out;
}

void TestDateRanges::rewrittenConditionsKeepTheRows_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("typed");
    const QDate leapDay(2024, 2, 29), newYear(2025, 1, 1), marchFirst(2024, 3, 1);
    struct Case
    {
        const char* name;
        QDate today;
        const char* typed;
    };
    const Case cases[] = {
        {"last 31 days over a leap February", marchFirst, "DATEDIFF('d',d,Now())<=31"},
        {"last days across New Year", newYear, "datediff('d', d, Date()) <= 3"},
        {"fewer than", leapDay, "DateDiff('d',d,Now())<2"},
        {"exactly", leapDay, "DateDiff('d',d,Now())=1"},
        {"not exactly", leapDay, "DateDiff('d',d,Now())<>1"},
        {"at least", newYear, "DateDiff('d',d,Now())>=400"},
        {"more than", newYear, "DateDiff('d',d,Now())>30"},
        {"negative: the future", marchFirst, "DateDiff('d',d,Now())<=-10"},
        {"today first", marchFirst, "DateDiff('d',Now(),d)>=-5"},
        {"day of year unit", marchFirst, "DateDiff(\"y\",d,Now())<=2"},
        {"this month", leapDay, "DateDiff('m',d,Now())=0"},
        {"last month and before", newYear, "DateDiff('m',d,Now())>=1"},
        {"months today first", newYear, "DateDiff('m',Now(),d)<2"},
        {"last year", newYear, "DateDiff('yyyy',d,Now())=1"},
        {"year equal", newYear, "Year(d)=2024"},
        {"year of today", newYear, "Year(d)=Year(Now())"},
        {"year before", newYear, "Year(d)<2024"},
        {"year at most", newYear, "Year(d)<=2020"},
        {"year after", newYear, "year(d) > 2024"},
        {"year not", newYear, "Year(d)!=2024"},
        {"year and month", newYear, "Year(d)=2024 and Month(d)=2"},
        {"month and year", newYear, "Month(d)=12 and Year(d)=2019"},
        {"month and year of today", leapDay, "Month(d)=Month(Now()) and Year(d)=Year(Date())"},
        {"bracketed column", newYear, "Year([d])=2025"},
        {"year of one column, month of another", newYear, "Year(d)=2024 and Month(n)=2"},
        {"month out of range", newYear, "Year(d)=2024 and Month(d)=13"},
        {"inside other conditions", newYear,
         "(n is null and Year(d)=2024) or DateDiff('d',d,Now())<=2"},
        {"under not", newYear, "not Year(d)=2024"},
        {"not before a pair", newYear, "not Year(d)=2024 and Month(d)=2"},
        {"after a between", newYear, "d between '2024-01-01' and '2024-02-01' and Year(d)=2024"},
        {"a year no date has", newYear, "Year(d)=10000"},
        {"a year before all dates", newYear, "Year(d)>-3"},
        {"days beyond all dates", newYear, "DateDiff('d',d,Now())<=-4000000"},
    };
    for (const Case& c : cases)
        QTest::newRow(c.name) << c.today << QString::fromUtf8(c.typed);
}

void TestDateRanges::rewrittenConditionsKeepTheRows()
{
    QFETCH(QDate, today);
    QFETCH(QString, typed);
    // The clock is set to 15:30 on the given day, while the rewrite receives only the date. The
    // time of day therefore must not change which rows match.
    m_db->clock.set(QDateTime(today, QTime(15, 30)));
    const QString rewritten = rewriteDateFunctions(typed, today, isDateColumn);
    // The check fails if any Year(d) or DateDiff survives, so a rewrite that silently did nothing
    // cannot pass on equal row sets.
    QVERIFY2(!rewritten.contains(QLatin1String("Year(d)"), Qt::CaseInsensitive) &&
                 !rewritten.contains(QLatin1String("DateDiff"), Qt::CaseInsensitive),
             qPrintable(rewritten));
    QCOMPARE(ids(rewritten), ids(typed));
    // The same under a negation: null stays null, never becomes true.
    QCOMPARE(ids(QStringLiteral("not (") + rewritten + QLatin1Char(')')),
             ids(QStringLiteral("not (") + typed + QLatin1Char(')')));
}

void TestDateRanges::conditionsLeftAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    // Each case is a shape the rewrite must not touch: the function inside arithmetic or a further
    // comparison, inside a quoted string, on a non-date column, Month without a matching Year, an
    // hour unit, DateDiff against a column, a fractional year, or inside a case expression.
    QTest::newRow("part of a sum") << "1 + Year(d) = 2025";
    QTest::newRow("compared further") << "Year(d)=2024 = 1";
    QTest::newRow("inside quotes") << "n = 'Year(d)=2024'";
    QTest::newRow("not a date column") << "Year(n)=2024";
    QTest::newRow("month alone") << "Month(d)=2";
    QTest::newRow("hours") << "DateDiff('h',d,Now())<=5";
    QTest::newRow("against a column") << "DateDiff('d',d,n)<=5";
    QTest::newRow("a fraction") << "Year(d)=2024.5";
    QTest::newRow("in a case") << "case when Year(d)=2024 then 1 end = 1";
}

void TestDateRanges::conditionsLeftAsTyped()
{
    QFETCH(QString, typed);
    // Exact equality: even spacing and letter case must come back unchanged.
    QCOMPARE(rewriteDateFunctions(typed, QDate(2025, 1, 1), isDateColumn), typed);
}

void TestDateRanges::builtRangesMatchTheFunctions()
{
    const QDate today(2024, 3, 1);
    m_db->clock.set(QDateTime(today, QTime(8, 0)));
    const QString d = QStringLiteral("d");
    for (int year : {2019, 2020, 2024, 2025, 1999}) {
        const Condition range = dateranges::inYear(d, year);
        // 1999 lies outside every window, so both sides must be empty there as well.
        QCOMPARE(ids(range.sql(), range.values()), ids(QStringLiteral("Year(d)=%1").arg(year)));
        for (int month : {1, 2, 12}) {
            const Condition m = dateranges::inMonth(d, year, month);
            QCOMPARE(ids(m.sql(), m.values()),
                     ids(QStringLiteral("Year(d)=%1 and Month(d)=%2").arg(year).arg(month)));
        }
    }
    for (int days : {0, 1, 15, 31, 366}) {
        // lastDays is compared with DATEDIFF('d',d,Now())<=days, from 0 days, today only, up to
        // 366 days.
        const Condition last = dateranges::lastDays(d, days, today);
        QCOMPARE(ids(last.sql(), last.values()),
                 ids(QStringLiteral("DATEDIFF('d',d,Now())<=%1").arg(days)));
    }
}

void TestDateRanges::typedConditionsOfALedgerTable()
{
    // Date literals first, then the functions of the table's date columns only.
    m_db->clock.set(QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    const QString sql =
        typedConditionSql(m_db->db, QStringLiteral("t"),
                          QStringLiteral("d >= #2024-2-1# and Year(d)=2024 and Year(n)=1"));
    // The #2024-2-1# literal becomes '2024-02-01 00:00:00', and Year(d)=2024 becomes a
    // parenthesised range that begins with d >=. Year(n)=1 is left as typed because n is not a
    // date column of t.
    QVERIFY2(sql.startsWith(QLatin1String("d >= '2024-02-01 00:00:00' and (d >= ")),
             qPrintable(sql));
    QVERIFY(sql.endsWith(QLatin1String("Year(n)=1")));
    QCOMPARE(ids(sql), ids(QStringLiteral("d >= '2024-02-01' and Year(d)=2024 and Year(n)=1")));
}

void TestDateRanges::nowIsReadOncePerStatement()
{
    CountingClock clock;
    test::TempDatabase file; // only for its folder
    Database db(clock);
    QVERIFY(db.open(file.dir.filePath(QStringLiteral("count.db")), Database::OpenMode::Create));
    QVERIFY(db.exec(QStringLiteral("create table t(d DATETIME)")));
    // Half the rows, those with odd i, are 5 days before the clock's 2024-03-01 and fall within 10
    // days. The other half, at 2024-01-01, are 60 days back, so the count is 250.
    for (int i = 0; i < 500; ++i)
        QVERIFY(db.exec(QStringLiteral("insert into t values (?)"),
                        {i % 2 ? QStringLiteral("2024-02-25 00:00:00")
                               : QStringLiteral("2024-01-01 00:00:00")}));
    // The counter is reset after the inserts, so only the reads made by the measured query are
    // counted.
    clock.calls = 0;
    const QueryResult r =
        db.query(QStringLiteral("select count(*) from t where DateDiff('d',d,Now())<=10"));
    QVERIFY(r.ok);
    QCOMPARE(r.value(0, 0).toInt(), 250);
    // At most two reads for 500 rows means Now() is not evaluated once per row.
    QVERIFY2(clock.calls <= 2, qPrintable(QString::number(clock.calls)));
}

QTEST_GUILESS_MAIN(TestDateRanges)
#include "tst_dateranges.moc"
