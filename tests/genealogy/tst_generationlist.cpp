/*
 * Checks GenerationList, which holds generation names addressed by 1-based ordinals, and
 * fillGenerationChoices, which turns that list into name and ordinal pairs from a start ordinal
 * onward. Two slots fill the list directly with setNames, and two load it from 辈份表 rows written
 * into a temporary database.
 */
#include "testsupport.h"

#include "genealogy/generationlist.h"

using namespace tessaly;
using namespace tessaly::genealogy;

class TestGenerationList : public QObject
{
    Q_OBJECT

private slots:
    void twentyEmptyNamesBeforeLoading();
    void loadWithoutNamesKeepsTheList();
    void loadReadsKindZeroInRankOrder();
    void choices_data();
    void choices();
};

namespace {

// Inserts one 辈份表 row and reports whether it was written; the load tests show that only kind 0
// rows count as generation names.
bool addLookup(Database& db, int rank, const QString& name, int kind)
{
    return db.insertRow(QStringLiteral("辈份表"),
                        {QStringLiteral("排名"), QStringLiteral("辈份"), QStringLiteral("功能")},
                        {rank, name, kind});
}

} // namespace

void TestGenerationList::twentyEmptyNamesBeforeLoading()
{
    const GenerationList list;
    // Before any load the list already has 20 slots with empty names, so lookups and choices work
    // at once.
    QCOMPARE(list.size(), 20);
    QVERIFY(list.nameAt(1).isEmpty());
    QCOMPARE(list.ordinalOf(QString()), 0);
    QCOMPARE(fillGenerationChoices(list, 1).size(), 20);
}

void TestGenerationList::loadWithoutNamesKeepsTheList()
{
    test::TempDatabase t;
    QVERIFY(addLookup(t.db, 1, QStringLiteral("饮食"), 1)); // another kind
    GenerationList list;
    list.setNames({QStringLiteral("甲"), QStringLiteral("乙")});
    // The only row has kind 1, so load finds no names, returns false and leaves the names set
    // above in place.
    QVERIFY(!list.load(t.db));
    QCOMPARE(list.names(), (QStringList{"甲", "乙"}));
}

void TestGenerationList::loadReadsKindZeroInRankOrder()
{
    test::TempDatabase t;
    QVERIFY(addLookup(t.db, 3, QStringLiteral("永"), 0));
    QVERIFY(addLookup(t.db, 1, QStringLiteral("德"), 0));
    QVERIFY(addLookup(t.db, 2, QStringLiteral("昌"), 0));
    // This row shares rank 1 with 德 but has kind 2, so it must not be loaded.
    QVERIFY(addLookup(t.db, 1, QStringLiteral("超市"), 2));
    GenerationList list;
    QVERIFY(list.load(t.db));
    // Rows are ordered by rank rather than by insertion, so ranks 3, 1, 2 load as 德, 昌, 永.
    QCOMPARE(list.names(), (QStringList{"德", "昌", "永"}));
    QCOMPARE(list.ordinalOf(QStringLiteral("永")), 3);
    QCOMPARE(list.ordinalOf(QStringLiteral("超市")), 0);
    QCOMPARE(list.nameAt(2), QStringLiteral("昌"));
    QVERIFY(list.nameAt(4).isEmpty());
}

void TestGenerationList::choices_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("firstOrdinal");
    // Start 0 is treated as 1. Start 3 keeps 永 and 盛 with ordinals 3 and 4. Start 5 is past the
    // four names and gives no choices.
    QTest::newRow("start 0 counts as 1") << 0 << QStringList{"德", "昌", "永", "盛"} << 1;
    QTest::newRow("all names") << 1 << QStringList{"德", "昌", "永", "盛"} << 1;
    QTest::newRow("head's generation and later") << 3 << QStringList{"永", "盛"} << 3;
    QTest::newRow("beyond the list") << 5 << QStringList{} << 0;
}

void TestGenerationList::choices()
{
    QFETCH(int, start);
    QFETCH(QStringList, names);
    QFETCH(int, firstOrdinal);
    GenerationList list;
    list.setNames(
        {QStringLiteral("德"), QStringLiteral("昌"), QStringLiteral("永"), QStringLiteral("盛")});
    const QList<GenerationChoice> choices = fillGenerationChoices(list, start);
    QStringList shown;
    for (const GenerationChoice& c : choices)
        shown << c.name;
    QCOMPARE(shown, names);
    // Ordinals are only compared when choices exist; in each non-empty case the last choice is 盛
    // at ordinal 4.
    if (!choices.isEmpty()) {
        QCOMPARE(choices.first().ordinal, firstOrdinal);
        QCOMPARE(choices.last().ordinal, 4);
    }
}

QTEST_GUILESS_MAIN(TestGenerationList)
#include "tst_generationlist.moc"
