/*
 * Tests the growth-record helpers against a fresh temporary database for every slot. The helpers
 * normalise typed numbers, add, update and delete 家庭_成长历程 rows, build the two list queries for one
 * person's code, keep the stored row height at 50 or more, and pick a window size for a picture.
 * init and cleanup rebuild the database around each slot, so no test sees another's rows or
 * settings.
 */
#include "familyfixture.h"

#include "genealogy/growthrecords.h"
#include "store/dbsettings.h"

using namespace tessaly;
using namespace tessaly::genealogy;

class TestGrowthRecords : public QObject
{
    Q_OBJECT

private slots:
    // db() is only valid between init and cleanup, because cleanup destroys the TempDatabase that
    // owns it.
    void init() { m_t = std::make_unique<test::TempDatabase>(); }
    void cleanup() { m_t.reset(); }

    void normalisedNumber_data();
    void normalisedNumber();
    void recordRoundTrip();
    void listsInBothOrders();
    void rowHeightHasAMinimum();
    void pictureViewSize_data();
    void pictureViewSize();

private:
    Database& db() { return m_t->db; }
    std::unique_ptr<test::TempDatabase> m_t;
};

void TestGrowthRecords::normalisedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Text that is not wholly a number after blanks are trimmed is kept as "0", and so is "inf". A
    // valid number loses its trailing zeros, so 170.50 is kept as 170.5.
    QTest::newRow("not a number") << "abc"
                                  << "0";
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("trailing zero") << "170.50"
                                   << "170.5";
    QTest::newRow("blanks") << " 12 "
                            << "12";
    QTest::newRow("number then text") << "12kg"
                                      << "0";
    QTest::newRow("infinite") << "inf"
                              << "0";
}

void TestGrowthRecords::normalisedNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(genealogy::normalisedNumber(typed), kept);
}

void TestGrowthRecords::recordRoundTrip()
{
    // Height "abc" is stored as 0 and weight "20.50" as 20.5, following the normalisation rules
    // above.
    GrowthFields fields{"L-001.03", "2020-05-01 08:30:00", "abc", "20.50", "/x/a.jpg", "周岁"};
    const qint64 id = addGrowthRecord(db(), fields);
    QVERIFY(id > 0);
    QueryResult r = db().query(
        QStringLiteral("select 身高,体重,相片,备注,记录日期 from 家庭_成长历程 where 记录顺序=?"),
        {id});
    QCOMPARE(r.value(0, 0).toDouble(), 0.0);
    QCOMPARE(r.value(0, 1).toDouble(), 20.5);
    // 记录日期 is not the typed date. It is stamped when the row is added, so it matches the test
    // database's clock.
    QCOMPARE(r.value(0, 4).toString(), QStringLiteral("2026-12-13 10:30:00"));

    fields.height = QStringLiteral("75");
    fields.note = QStringLiteral("它's 100% 'quoted'");
    QVERIFY(updateGrowthRecord(db(), id, fields));
    r = db().query(QStringLiteral("select 身高,备注,修改日期 from 家庭_成长历程"));
    QCOMPARE(r.value(0, 0).toDouble(), 75.0);
    QCOMPARE(r.value(0, 1).toString(), fields.note);
    QVERIFY(!r.value(0, 2).isNull());

    // A path over the column's width is refused and nothing is written.
    fields.photo = QString(201, QLatin1Char('p'));
    QCOMPARE(addGrowthRecord(db(), fields), 0);
    QVERIFY(!updateGrowthRecord(db(), id, fields));
    // The refused update left the row in place, so it can still be deleted, and the table ends
    // empty.
    QVERIFY(deleteGrowthRecord(db(), id));
    QCOMPARE(db().countRows(QStringLiteral("记录顺序"), QStringLiteral("家庭_成长历程"),
                            Condition::all()),
             0);
}

void TestGrowthRecords::listsInBothOrders()
{
    // The two records for L-001.03 are added out of date order, and the L-001.04 record must be
    // left out of both queries.
    for (const char* date : {"2021-03-04 00:00:00", "2019-11-02 00:00:00"})
        QVERIFY(addGrowthRecord(db(), {"L-001.03", date, "98.5", "15", {}, {}}) > 0);
    QVERIFY(addGrowthRecord(db(), {"L-001.04", "2020-01-01 00:00:00", "1", "1", {}, {}}) > 0);
    // growthRecordQuery lists newest first. growthSummaryQuery lists oldest first and folds the
    // date, height and weight into one multi-line 日期 cell.
    const QueryResult newest = db().query(growthRecordQuery(QStringLiteral("L-001.03")));
    QCOMPARE(newest.rowCount(), 2);
    QCOMPARE(newest.value(0, QStringLiteral("日期")).toString(),
             QStringLiteral("2021-03-04 00:00:00"));
    const QueryResult oldest = db().query(growthSummaryQuery(QStringLiteral("L-001.03")));
    QCOMPARE(oldest.value(0, QStringLiteral("日期")).toString(),
             QStringLiteral("2019年11月\r\n          02日\r\n身高:98.5 cm\r\n体重:15 kg"));
}

void TestGrowthRecords::rowHeightHasAMinimum()
{
    QCOMPARE(growthRowHeight(db()), 50);
    // Asking for 30, which is below the minimum, stores and returns 50.
    QCOMPARE(setGrowthRowHeight(db(), 30), 50);
    QCOMPARE(setGrowthRowHeight(db(), 72), 72);
    QCOMPARE(growthRowHeight(db()), 72);
    // A value written straight into the setting, without going through the setter, is still raised
    // to 50 when it is read back.
    intSetting(db(), settingkeys::growthRowHeight, SettingAccess::Write, 10);
    QCOMPARE(growthRowHeight(db()), 50);
}

void TestGrowthRecords::pictureViewSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("window");
    // A small picture gets 320 by 250, and so does a missing file, shown as an empty QSize. A
    // 1200-wide picture gets an 850-wide window, a 900-tall one gets a 550-high window, and a 500
    // square is kept as is.
    QTest::newRow("small") << QSize(200, 100) << QSize(320, 250);
    QTest::newRow("wide") << QSize(1200, 400) << QSize(850, 400);
    QTest::newRow("between 451 and 549") << QSize(500, 500) << QSize(500, 500);
    QTest::newRow("tall") << QSize(600, 900) << QSize(600, 550);
    QTest::newRow("no file") << QSize() << QSize(320, 250);
}

void TestGrowthRecords::pictureViewSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, window);
    QCOMPARE(genealogy::pictureViewSize(picture), window);
}

QTEST_GUILESS_MAIN(TestGrowthRecords)
#include "tst_growthrecords.moc"
