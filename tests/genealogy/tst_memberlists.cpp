/*
 * Tests the list queries behind the household, member and event-registration windows. It covers
 * column layout and captions, literal text search, which members each event kind lists or counts,
 * age in completed years, and the search history. init() enters two households. Most tests read
 * names back through memberListQuery, so a condition's effect shows up as a list of names in query
 * order. Several tests first change single rows through SQL to show how null flags and missing
 * dates are treated.
 */
#include "familyfixture.h"

#include "genealogy/familyconditions.h"
#include "genealogy/lifeevents.h"
#include "genealogy/memberlists.h"
#include "genealogy/personfields.h"
#include "genealogy/queryhistory.h"
#include "genealogy/registration.h"

using namespace tessaly;
using namespace tessaly::genealogy;

class TestMemberLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void householdList();
    void memberListColumnsAndCaption();
    void nullMarriageIsNotCountedAsUnmarried();
    void searchTakesTextLiterally();
    void registrationLists_data();
    void registrationLists();
    void registrationSearch_data();
    void registrationSearch();
    void countsLineAfterADeath();
    void ageOfTheDeadStopsAtDeath();
    void ageCountsCompletedYears_data();
    void ageCountsCompletedYears();
    void registrationNamesAndCaptions();
    void queryHistory();

private:
    std::unique_ptr<test::TempDatabase> m_t;
    std::unique_ptr<test::Family> m_family;
    Database& db() { return m_t->db; }
    // Runs memberListQuery with the condition and keeps only the name column, in the query's row
    // order.
    QStringList names(const Condition& where)
    {
        const QueryResult r = db().query(memberListQuery(where));
        QStringList out;
        for (const QVariantList& row : r.rows)
            out << row.at(MemberName).toString();
        return out;
    }
};

void TestMemberLists::init()
{
    // L-001 张大 (head), 王芳 (wife), 张二 (son, phone 13800001111), 张丽 (daughter)
    // L-002 李四 (head, woman)
    m_t = std::make_unique<test::TempDatabase>();
    m_family = std::make_unique<test::Family>(m_t->db);
    HouseholdFields head = test::Family::head(QStringLiteral("张大"));
    head.address = QStringLiteral("杭州西湖");
    QCOMPARE(m_family->addHousehold(head), QStringLiteral("L-001"));
    QVERIFY(m_family->addMember(
        test::Family::member("L-001", "02", QStringLiteral("王芳"), "妻子", "女")));
    MemberFields son = test::Family::member("L-001", "03", QStringLiteral("张二"), "儿子");
    son.phone1 = QStringLiteral("13800001111");
    QVERIFY(m_family->addMember(son));
    QVERIFY(m_family->addMember(
        test::Family::member("L-001", "04", QStringLiteral("张丽"), "女儿", "女")));
    QCOMPARE(m_family->addHousehold(test::Family::head(QStringLiteral("李四"), "女", "", 0)),
             QStringLiteral("L-002"));
}

void TestMemberLists::cleanup()
{
    m_family.reset();
    m_t.reset();
}

void TestMemberLists::householdList()
{
    const QueryResult r = db().query(householdListQuery(Condition::all()));
    QVERIFY(r.ok);
    // HouseholdCode is the last column index, so the column count is one more.
    QCOMPARE(r.columns.size(), HouseholdCode + 1);
    QCOMPARE(r.columns.at(HouseholdAge), QStringLiteral("年龄"));
    QCOMPARE(r.columns.at(HouseholdOrdinal), QStringLiteral("排名"));
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.value(0, HouseholdCode).toString(), QStringLiteral("L-001"));
    QCOMPARE(r.value(0, HouseholdAge).toInt(), 76); // 1950 → 2026
    QCOMPARE(householdListCaption(r.rowCount()), QStringLiteral("家庭信息共【2】家"));
    // The household search also looks at the address: 西湖 finds 张大 through 杭州西湖.
    const QueryResult found = db().query(householdListQuery(householdSearchCondition("西湖")));
    QCOMPARE(found.rowCount(), 1);
    QCOMPARE(found.value(0, HouseholdName).toString(), QStringLiteral("张大"));
}

void TestMemberLists::memberListColumnsAndCaption()
{
    const Condition members = membersOf("L-001");
    const QueryResult r = db().query(memberListQuery(members));
    QVERIFY(r.ok);
    // MemberHeavenPlace is the last column index.
    QCOMPARE(r.columns.size(), MemberHeavenPlace + 1);
    QCOMPARE(r.columns.at(MemberPhone), QStringLiteral("电话"));
    QCOMPARE(r.columns.at(MemberEmail), QStringLiteral("E-mail"));
    QCOMPARE(r.columns.at(MemberNumber), QStringLiteral("编号"));
    QCOMPARE(r.columns.at(MemberMarried), QStringLiteral("成家"));
    QCOMPARE(r.columns.at(MemberDied), QStringLiteral("去世"));
    QCOMPARE(r.rowCount(), 4);
    // Row 2 is 张二, the member numbered 03.
    QCOMPARE(r.value(2, MemberPhone).toString(), QStringLiteral("13800001111"));
    // Head and wife are married; son and daughter are not.
    QCOMPARE(memberGroupCaption(db(), QStringLiteral("张大"), members, r.rowCount()),
             QStringLiteral("【张大】家庭成员共 4 人，其中 2 人未成家"));
}

void TestMemberLists::nullMarriageIsNotCountedAsUnmarried()
{
    QVERIFY(m_family->exec("update 家庭成员 set 成家=null where 姓名='张丽'"));
    // A null 成家 is not counted as unmarried: 张丽 drops out and only 张二 remains, so the count goes
    // from 2 to 1.
    QCOMPARE(unmarriedMembers(db(), membersOf("L-001")), 1);
}

void TestMemberLists::searchTakesTextLiterally()
{
    // The search matches inside values, here the middle of 张二's phone 13800001111.
    QCOMPARE(names(memberSearchCondition("0000111")), QStringList{"张二"});
    QCOMPARE(names(memberSearchCondition("张")), (QStringList{"张大", "张二", "张丽"}));
    // % and ' find nothing, so each is matched as a plain character rather than as a LIKE
    // wildcard, and the quote does not break the query.
    QVERIFY(names(memberSearchCondition("%")).isEmpty());
    QVERIFY(names(memberSearchCondition("'")).isEmpty());
}

void TestMemberLists::registrationLists_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("marriage: unmarried men") << int(EventKind::Marriage) << QStringList{"张二"};
    QTest::newRow("marrying out: unmarried women")
        << int(EventKind::MarryingOut) << QStringList{"张丽"};
    // Unlike a null 成家, a null 去世 counts as living, so 李四 is still listed.
    QTest::newRow("death: the living, never set included")
        << int(EventKind::Death) << QStringList{"张大", "王芳", "张二", "张丽", "李四"};
}

void TestMemberLists::registrationLists()
{
    QFETCH(int, kind);
    QFETCH(QStringList, listed);
    QVERIFY(m_family->exec("update 家庭成员 set 去世=null where 姓名='李四'"));
    QCOMPARE(names(registrationBaseCondition(EventKind(kind))), listed);
}

void TestMemberLists::registrationSearch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("onlyOpen");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("marriage, all")
        << int(EventKind::Marriage) << false << QStringList{"张大", "张二", "张丽"};
    // The search's open filter drops the base list's sex rule: 张丽 appears under marriage as well.
    QTest::newRow("marriage, unmarried: women too")
        << int(EventKind::Marriage) << true << QStringList{"张二", "张丽"};
    // 张大 is dead once registered and drops out; 张丽 with a null 去世 stays as living.
    QTest::newRow("death, living") << int(EventKind::Death) << true << QStringList{"张二", "张丽"};
}

void TestMemberLists::registrationSearch()
{
    QFETCH(int, kind);
    QFETCH(bool, onlyOpen);
    QFETCH(QStringList, listed);
    QVERIFY(
        registerEvent(db(), {EventKind::Death, "L-001", "01", QStringLiteral("张大"), {}, true, {}})
            .outcome.ok);
    QVERIFY(m_family->exec("update 家庭成员 set 去世=null where 姓名='张丽'"));
    QCOMPARE(names(registrationSearchCondition(EventKind(kind), "张", onlyOpen)), listed);
}

void TestMemberLists::countsLineAfterADeath()
{
    const RegistrationCounts before = registrationCounts(db(), EventKind::Death);
    // Five members across both households, all living.
    QCOMPARE(before.members, 5);
    QCOMPARE(before.open, 5);
    QCOMPARE(before.caption, QStringLiteral("系统一共收录成员共 5 人，其中 5 人未去世"));
    QVERIFY(
        registerEvent(db(), {EventKind::Death, "L-001", "02", QStringLiteral("王芳"), {}, true, {}})
            .outcome.ok);
    const RegistrationCounts after = registrationCounts(db(), EventKind::Death);
    QCOMPARE(after.open, before.open - 1);
    QCOMPARE(after.caption, QStringLiteral("系统一共收录成员共 5 人，其中 4 人未去世"));
    // registeredCondition lists only members whose event is set, here 王芳 alone.
    QCOMPARE(names(registeredCondition(EventKind::Death)), QStringList{"王芳"});
    // Rows without a household code are not counted.
    QVERIFY(db().insertRow("家庭成员", {"姓名", "父编号"}, {QStringLiteral("无家"), QString("")}));
    // The empty-code row leaves the total at 5. The marriage count of 1 is 张二, the same single
    // member the marriage base list holds.
    QCOMPARE(registrationCounts(db(), EventKind::Marriage).caption,
             QStringLiteral("系统一共收录成员共 5 人，其中 1 人未成家"));
}

void TestMemberLists::ageOfTheDeadStopsAtDeath()
{
    // 张大, born 1950, died 2000; 王芳 died on a day nobody knows; 张二 lives.
    QVERIFY(registerEvent(db(), {EventKind::Death,
                                 "L-001",
                                 "01",
                                 QStringLiteral("张大"),
                                 QDateTime(QDate(2000, 5, 1), QTime(8, 0)),
                                 true,
                                 {}})
                .outcome.ok);
    QVERIFY(db().exec(QStringLiteral("update 家庭成员 set 去世=-1, 去世日期=null where 编号=?"),
                      {QStringLiteral("02")})
                .ok);
    // 王芳 and 张二 share a 1978 birth year, so both ages run to today. 王芳 is marked dead, but with no
    // date her age is not stopped.
    const int yearsToNow = test::fixedNow().date().year() - 1978;
    const QueryResult members = db().query(memberListQuery(Condition::all(), "编号"));
    QVERIFY(members.ok);
    const auto age = [&members](const char* name) {
        for (const QVariantList& row : members.rows)
            if (row.at(MemberName).toString() == QString::fromUtf8(name))
                return row.at(MemberAge).toInt();
        return -1;
    };
    // 张大's age stops at his death: 2000 - 1950 = 50.
    QCOMPARE(age("张大"), 50);
    QCOMPARE(age("王芳"), yearsToNow);
    QCOMPARE(age("张二"), yearsToNow);
    // The household's age is its head's.
    const QueryResult households = db().query(householdListQuery(Condition::all()));
    // L-001 shows 张大's 50, and L-002 counts 李四's age to today.
    QCOMPARE(households.value(0, HouseholdAge).toInt(), 50);
    QCOMPARE(households.value(1, HouseholdAge).toInt(), test::fixedNow().date().year() - 1950);
    // The member window's record carries the day of death.
    QCOMPARE(findMember(db(), "L-001", "01")->deathDate, QDate(2000, 5, 1));
    QVERIFY(!findMember(db(), "L-001", "03")->deathDate.isValid());
}

void TestMemberLists::ageCountsCompletedYears_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("death");
    QTest::addColumn<int>("age");
    // Today is 2026-12-13.
    QTest::newRow("birthday tomorrow") << "2016-12-14 09:00:00"
                                       << "" << 9;
    // Time of day is ignored: being born at 23:00 on today's date already gives 10 completed
    // years.
    QTest::newRow("birthday today") << "2016-12-13 23:00:00"
                                    << "" << 10;
    QTest::newRow("birthday passed") << "2016-01-31 00:00:00"
                                     << "" << 10;
    // The death date replaces today: dying one day short of the 50th birthday gives 49.
    QTest::newRow("died the day before a birthday") << "1950-03-08 00:00:00"
                                                    << "2000-03-07 10:00:00" << 49;
    QTest::newRow("died on a birthday") << "1950-03-08 00:00:00"
                                        << "2000-03-08 10:00:00" << 50;
    // In a non-leap year a 29 February birthday is not yet reached on 28 February, so 2016 to 2025
    // gives 8, not 9.
    QTest::newRow("born on 29 February") << "2016-02-29 00:00:00"
                                         << "2025-02-28 00:00:00" << 8;
}

void TestMemberLists::ageCountsCompletedYears()
{
    QFETCH(QString, birthday);
    QFETCH(QString, death);
    QFETCH(int, age);
    // The death flag is -1 with its date or 0 with null, so each row either stops at a death or
    // counts to today.
    QVERIFY(db().exec(QStringLiteral("update 家庭成员 set 生日=?, 去世=?, 去世日期=? where "
                                     "父编号='L-001' and 编号='03'"),
                      {birthday, death.isEmpty() ? 0 : -1,
                       death.isEmpty() ? QVariant() : QVariant(death)})
                .ok);
    const QueryResult r = db().query(memberListQuery(membersOf("L-001"), "编号"));
    QVERIFY(r.ok);
    // In number order, row 2 is 张二.
    QCOMPARE(r.value(2, MemberName).toString(), QStringLiteral("张二"));
    QCOMPARE(r.value(2, MemberAge).toInt(), age);
    // The member window counts the same way.
    const QDate end =
        death.isEmpty() ? test::fixedNow().date() : QDate::fromString(death.left(10), "yyyy-MM-dd");
    // Only the date part, the first ten characters, goes into wholeYears; with no death the end is
    // the fixed test date.
    QCOMPARE(wholeYears(QDate::fromString(birthday.left(10), "yyyy-MM-dd"), end), age);
}

void TestMemberLists::registrationNamesAndCaptions()
{
    QVERIFY(
        m_family->addMember(test::Family::member("L-002", "02", QStringLiteral("张二"), "儿子")));
    // A second unmarried son named 张二, in L-002, does not add a second entry, so each name is
    // listed once.
    QCOMPARE(registrationNames(db(), EventKind::Marriage), QStringList{"张二"});
    QCOMPARE(registrationCheckCaption(EventKind::Death), QStringLiteral("只显示在世人"));
    QCOMPARE(registrationCheckCaption(EventKind::MarryingOut), QStringLiteral("只显示未成家人"));
    QCOMPARE(registrationFilterCaption(EventKind::MarryingOut), QStringLiteral("只查已外嫁"));
    QCOMPARE(registrationWindowCaption(EventKind::Marriage), QStringLiteral("成家登记操作"));
}

void TestMemberLists::queryHistory()
{
    QueryHistory history;
    history.add("张");
    // An empty query is not recorded, and repeating 张 keeps its first position rather than adding
    // it again.
    history.add("");
    history.add("138");
    history.add("张");
    QCOMPARE(history.entries(), (QStringList{"张", "138"}));
    // missingFrom returns the recorded entries that are absent from the given list: 张 comes back,
    // and 李, never recorded, does not.
    QCOMPARE(history.missingFrom({"138", "李"}), QStringList{"张"});
}

QTEST_GUILESS_MAIN(TestMemberLists)
#include "tst_memberlists.moc"
