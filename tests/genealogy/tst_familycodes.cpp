/*
 * Unit tests for the household code scheme. They cover how nextHouseholdCode picks the lowest free
 * first-generation code, and how child codes and member keys are built from a parent code plus a
 * two-digit number. They also check how generation level and parent are read back from a code, and
 * how the Condition helpers select households and members by code. Most tests fill a fresh
 * TempDatabase straight through insertCodes or insertRow, so the data can hold duplicates and
 * malformed codes; twentiethGenerationIsStoredAndFound instead builds its chain through Family and
 * registerEvent.
 */
#include "familyfixture.h"

#include "genealogy/familycodes.h"
#include "genealogy/familyconditions.h"
#include "genealogy/lifeevents.h"
#include "store/transaction.h"

using namespace tessaly;
using namespace tessaly::genealogy;

class TestFamilyCodes : public QObject
{
    Q_OBJECT

private slots:
    void nextCodeTakesTheFirstGap_data();
    void nextCodeTakesTheFirstGap();
    void deletedHouseholdCodeIsReused();
    void refusedPast999();
    void childCodeAndMemberKey();
    void codeLevels_data();
    void codeLevels();
    void twentiethGenerationIsStoredAndFound();
    void standardConditions();
    void prefixConditionsTakeCodesLiterally();
};

namespace {

// All codes go in as 家庭主人 rows with one fixed name, inside one transaction; the first failed
// insert returns false before commit is reached.
bool insertCodes(Database& db, const QStringList& codes)
{
    Transaction tx(db);
    for (const QString& code : codes) {
        if (!db.insertRow(QStringLiteral("家庭主人"),
                          {QStringLiteral("编号"), QStringLiteral("姓名")},
                          {code, QStringLiteral("某人")}))
            return false;
    }
    return tx.commit();
}

} // namespace

void TestFamilyCodes::nextCodeTakesTheFirstGap_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("next");
    QTest::newRow("no household") << QStringList{} << "L-001";
    // The codes are inserted out of order, and the expected answer is the lowest unused number,
    // not one past the highest.
    QTest::newRow("gap") << QStringList{"L-004", "L-001", "L-002"} << "L-003";
    QTest::newRow("no gap") << QStringList{"L-001", "L-002", "L-003"} << "L-004";
    // L-001 is still free at the first level although L-001.03 exists, so codes of later
    // generations do not count as taken first-generation numbers.
    QTest::newRow("first taken only by a later generation")
        << QStringList{"L-002", "L-002.01", "L-001.03"} << "L-001";
    // Old data: a duplicated code must not hide that L-002 is taken.
    QTest::newRow("duplicate code") << QStringList{"L-001", "L-001", "L-002"} << "L-003";
    // L-0x2 does not take the number 2, so the gap at L-002 is offered.
    QTest::newRow("malformed code") << QStringList{"L-001", "L-0x2", "L-003"} << "L-002";
}

void TestFamilyCodes::nextCodeTakesTheFirstGap()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, next);
    test::TempDatabase t;
    QVERIFY(insertCodes(t.db, existing));
    const NextCode code = nextHouseholdCode(t.db);
    QVERIFY(code.outcome.ok);
    QCOMPARE(code.code, next);
}

void TestFamilyCodes::deletedHouseholdCodeIsReused()
{
    test::TempDatabase t;
    test::Family family(t.db);
    // Family::addHousehold asks for the next code each time, so on an empty database the i-th
    // household gets firstGenerationCode(i), L-001 up to L-005.
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(family.addHousehold(test::Family::head(QStringLiteral("户主%1").arg(i))),
                 firstGenerationCode(i));
    QVERIFY(deleteHousehold(t.db, QStringLiteral("L-002"), QStringLiteral("户主2")).ok);
    // With L-002 gone, that gap is taken before L-006.
    QCOMPARE(nextHouseholdCode(t.db).code, QStringLiteral("L-002"));
}

void TestFamilyCodes::refusedPast999()
{
    test::TempDatabase t;
    QStringList all;
    // Every first-generation number from 1 to kMaxFirstGenerationNumber is filled; the message
    // check below expects the last one to be L-999.
    for (int n = 1; n <= kMaxFirstGenerationNumber; ++n)
        all << firstGenerationCode(n);
    QVERIFY(insertCodes(t.db, all));

    const NextCode none = nextHouseholdCode(t.db);
    // With no gap left the result is a Warning outcome with an empty code and the message from
    // noFreeHouseholdCodeMessage.
    QVERIFY(!none.outcome.ok);
    QVERIFY(none.code.isEmpty());
    QCOMPARE(none.outcome.message, noFreeHouseholdCodeMessage());
    QCOMPARE(none.outcome.kind, MessageKind::Warning);
    QVERIFY(none.outcome.message.contains(QStringLiteral("L-999")));

    // Freeing one code in the middle makes it the only code that can be handed out.
    QVERIFY(t.db.deleteRows(QStringLiteral("家庭主人"),
                            Condition::equals(QStringLiteral("编号"), QStringLiteral("L-500"))));
    QCOMPARE(nextHouseholdCode(t.db).code, QStringLiteral("L-500"));
}

void TestFamilyCodes::childCodeAndMemberKey()
{
    QCOMPARE(childHouseholdCode(QStringLiteral("L-001"), QStringLiteral("03")),
             QStringLiteral("L-001.03"));
    QCOMPARE(memberKey(QStringLiteral("L-001.03"), QStringLiteral("01")),
             QStringLiteral("L-001.03.01"));
    // A member's key is the code his marriage gives his household.
    QCOMPARE(memberKey(QStringLiteral("L-001"), QStringLiteral("03")),
             childHouseholdCode(QStringLiteral("L-001"), QStringLiteral("03")));
    // The number is padded to three digits: 7 gives L-007.
    QCOMPARE(firstGenerationCode(7), QStringLiteral("L-007"));
}

void TestFamilyCodes::codeLevels_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("parent");
    // A first-generation code has no parent, so parentHouseholdCode gives an empty string; each
    // deeper level adds a dot and two digits, so L-001.03.03 is 11 characters at generation 3.
    QTest::newRow("first") << "L-001" << 1 << "";
    QTest::newRow("second") << "L-001.03" << 2 << "L-001";
    QTest::newRow("third") << "L-001.03.03" << 3 << "L-001.03";
}

void TestFamilyCodes::codeLevels()
{
    QFETCH(QString, code);
    QFETCH(int, generation);
    QFETCH(QString, parent);
    QCOMPARE(generationOfCode(code), generation);
    QCOMPARE(codeLengthOfGeneration(generation), code.size());
    QCOMPARE(parentHouseholdCode(code), parent);
}

void TestFamilyCodes::twentiethGenerationIsStoredAndFound()
{
    test::TempDatabase t;
    test::Family family(t.db);
    QString code = family.addHousehold(test::Family::head(QStringLiteral("始祖")));
    // Each pass adds son 02 to the current household and registers his marriage, which founds code
    // plus .02; code then moves one generation down, so after the loop it names the
    // twentieth-generation household.
    for (int g = 2; g <= 20; ++g) {
        QVERIFY(family.addMember(
            test::Family::member(code, "02", QStringLiteral("子%1").arg(g), "儿子")));
        const EventRequest marriage{EventKind::Marriage,
                                    code,
                                    "02",
                                    QStringLiteral("子%1").arg(g),
                                    QDateTime(QDate(2000, 1, 1), QTime()),
                                    true,
                                    {}};
        const EventRegistered r = registerEvent(t.db, marriage);
        // Passes when founding succeeded or was not tried; either way a founded code must be
        // reported.
        QVERIFY(r.founding.ok || !r.foundingTried);
        QVERIFY(!r.foundedCode.isEmpty());
        code = r.foundedCode;
    }
    // 62 characters: 5 for L-001 plus 3 for each of the 19 further levels.
    QCOMPARE(code.size(), 62);
    QCOMPARE(generationOfCode(code), 20);
    QVERIFY(family.addMember(test::Family::member(code, "02", QStringLiteral("末代"), "儿子")));
    // Two members: the head moved in by the last marriage and the newly added 末代.
    QCOMPARE(family.count(QStringLiteral("家庭成员"), membersOf(code)), 2);
    // The parent generation's household has exactly one child household, the one founded on the
    // last pass.
    QCOMPARE(family.count(QStringLiteral("家庭主人"), childHouseholdsOf(parentHouseholdCode(code))),
             1);
    // The twentieth generation founds households of its own as well.
    const EventRegistered last = registerEvent(t.db, {EventKind::Marriage,
                                                      code,
                                                      "02",
                                                      QStringLiteral("末代"),
                                                      QDateTime(QDate(2020, 1, 1), QTime()),
                                                      true,
                                                      {}});
    QVERIFY(last.outcome.ok);
    // The founded code is the parent code plus the married member's number, as childHouseholdCode
    // builds it.
    QCOMPARE(last.foundedCode, code + QStringLiteral(".02"));
    QCOMPARE(family.count(QStringLiteral("家庭主人"), childHouseholdsOf(code)), 1);
}

void TestFamilyCodes::standardConditions()
{
    test::TempDatabase t;
    test::Family family(t.db);
    // L-001.04 gets no members; member rows carry only 父编号, the code of the household they belong
    // to.
    QVERIFY(insertCodes(t.db, {"L-001", "L-001.03", "L-001.03.03", "L-001.04", "L-002"}));
    for (const char* owner : {"L-001", "L-001", "L-001.03", "L-001.03.03", "L-002"})
        QVERIFY(t.db.insertRow(QStringLiteral("家庭成员"), {QStringLiteral("父编号")},
                               {QString::fromUtf8(owner)}));
    const QString households = QStringLiteral("家庭主人");
    const QString members = QStringLiteral("家庭成员");
    // Only L-001 and L-002 are first-generation.
    QCOMPARE(family.count(households, firstGenerationHouseholds()), 2);
    // The condition's SQL fragment and its bound values are pasted into a hand-written query;
    // direct children leave out the grandchild L-001.03.03 and L-002.
    QCOMPARE(family.column(QStringLiteral("select 编号 from 家庭主人 where ") +
                               childHouseholdsOf("L-001").sql() + QStringLiteral(" order by 编号"),
                           childHouseholdsOf("L-001").values()),
             (QStringList{"L-001.03", "L-001.04"}));
    QCOMPARE(family.count(members, membersOf("L-001")), 2);
    // branchMembersOf counts L-001 and every household below it: two members in L-001, one in
    // L-001.03 and one in L-001.03.03 give 4, while L-002 stays out.
    QCOMPARE(family.count(members, branchMembersOf("L-001")), 4);
    QCOMPARE(family.count(members, branchMembersOf("L-001.03")), 2);
}

void TestFamilyCodes::prefixConditionsTakeCodesLiterally()
{
    test::TempDatabase t;
    test::Family family(t.db);
    for (const char* owner : {"L-001", "LX001", "L_001.02"})
        QVERIFY(t.db.insertRow(QStringLiteral("家庭成员"), {QStringLiteral("父编号")},
                               {QString::fromUtf8(owner)}));
    // The underscore in L_001 matches only itself and not any character, as it would in an SQL
    // LIKE pattern, so L-001 and LX001 stay out and only L_001.02 counts.
    QCOMPARE(family.count(QStringLiteral("家庭成员"), branchMembersOf("L_001")), 1);
    // membersOf needs an exact code, and no row has 父编号 equal to L_001 itself.
    QCOMPARE(family.count(QStringLiteral("家庭成员"), membersOf("L_001")), 0);
}

QTEST_GUILESS_MAIN(TestFamilyCodes)
#include "tst_familycodes.moc"
