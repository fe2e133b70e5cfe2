/*
 * Exercises registerEvent for marriage, marrying out and death, and above all the step where a
 * member's marriage founds a household. That step creates a 家庭主人 row coded after the member, moves
 * the member into it as head 01, and re-keys records such as growth history to match. Every test
 * starts from the single household init() builds and reads the tables back through SQL. The result
 * keeps the event's own outcome apart from the founding attempt, and the failure tests show the
 * event stays registered when founding fails. The households() and members() helpers render whole
 * tables as sorted strings so a table's state compares as one list.
 */
#include "familyfixture.h"

#include "genealogy/familyconditions.h"
#include "genealogy/lifeevents.h"
#include "store/lunarcalendar.h"

using namespace tessaly;
using namespace tessaly::genealogy;

class TestLifeEvents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marriageFoundsTheMembersHousehold();
    void marriageOfAHeadFoundsNothing();
    void marryingOutFoundsNothing();
    void untickedEventIsCleared_data();
    void untickedEventIsCleared();
    void failedFoundingLeavesTheEventAndTheMember_data();
    void failedFoundingLeavesTheEventAndTheMember();
    void eventOfAMissingMemberFails();
    void quotesInPlaces();
    void texts();
    void workedExampleOfThreeGenerations();

private:
    std::unique_ptr<test::TempDatabase> m_t;
    std::unique_ptr<test::Family> m_family;
    Database& db() { return m_t->db; }
    test::Family& family() { return *m_family; }
    // One "code name" string per household, ordered by code.
    QStringList households()
    {
        return family().column("select 编号||' '||姓名 from 家庭主人 order by 编号");
    }
    // One "parent number relation name" string per member, sorted by household code then number,
    // so a member who changes household also changes place in the list.
    QStringList members()
    {
        return family().column(
            "select 父编号||' '||编号||' '||关系||' '||姓名 from 家庭成员 order by 父编号,编号");
    }
};

namespace {

// Its 45 seconds never reach storage: every stored and returned date in these tests reads
// 08:30:00.
const QDateTime kWedding(QDate(2024, 5, 1), QTime(8, 30, 45));

// Fields follow the request struct's order. Passing ticked as false asks for the event to be
// cleared rather than set. The default place means every request writes one.
EventRequest request(EventKind kind, const QString& code, const QString& number,
                     const QString& name, bool ticked = true,
                     const QString& place = QStringLiteral("上海"))
{
    return {kind, code, number, name, kWedding, ticked, place};
}

} // namespace

void TestLifeEvents::init()
{
    m_t = std::make_unique<test::TempDatabase>();
    m_family = std::make_unique<test::Family>(m_t->db);
    // addHousehold makes the head member 01 of L-001, and members 02 to 04 follow. Only 张二 gets a
    // kinship term, two phones and a photo, which the founding test checks are carried over or
    // not.
    HouseholdFields head = test::Family::head(QStringLiteral("张大"));
    head.kinship = QStringLiteral("爷爷");
    QCOMPARE(m_family->addHousehold(head), QStringLiteral("L-001"));
    QVERIFY(m_family->addMember(
        test::Family::member("L-001", "02", QStringLiteral("王芳"), "妻子", "女", "第01辈", 1)));
    MemberFields son = test::Family::member("L-001", "03", QStringLiteral("张二"), "儿子");
    son.kinship = QStringLiteral("爸爸");
    son.phone1 = QStringLiteral("13800000000");
    son.phone2 = QStringLiteral("13900000000");
    son.photo = QStringLiteral("/p/张二.jpg");
    QVERIFY(m_family->addMember(son));
    QVERIFY(m_family->addMember(
        test::Family::member("L-001", "04", QStringLiteral("张丽"), "女儿", "女")));
}

void TestLifeEvents::cleanup()
{
    // The family helper was built on m_t's database, so it is released first.
    m_family.reset();
    m_t.reset();
}

void TestLifeEvents::marriageFoundsTheMembersHousehold()
{
    // Filed under 张二's current key L-001.03 so the test can see it re-keyed after he moves.
    QVERIFY(family().addGrowthRecord("L-001.03", QStringLiteral("少年")));
    const EventRegistered r =
        registerEvent(db(), request(EventKind::Marriage, "L-001", "03", QStringLiteral("张二")));
    QVERIFY(r.outcome.ok);
    QCOMPARE(r.outcome.kind, MessageKind::Information);
    QCOMPARE(r.outcome.message, QStringLiteral("【张二】成家操作登记成功！"));
    // kWedding's 08:30:45 comes back as 08:30:00.
    QCOMPARE(r.dateText, QStringLiteral("2024-05-01 08:30:00"));
    // The founding result is separate from the event's. The new household's code is the old code,
    // a dot and the member number: L-001 + "." + 03.
    QVERIFY(r.foundingTried);
    QVERIFY(r.founding.ok);
    QCOMPARE(r.foundedCode, QStringLiteral("L-001.03"));

    const QueryResult h = family().query(
        "select 姓名,性别,生日,辈份,辈份排名,称呼,电话1,电话2,相片,家地址,备注 from 家庭主人 "
        "where 编号='L-001.03'");
    QCOMPARE(h.rowCount(), 1);
    QCOMPARE(h.value(0, "姓名").toString(), QStringLiteral("张二"));
    // Birthday, generation and 称呼 are copied from the member row. 称呼 is 张二's 爸爸, not the head's
    // 爷爷.
    QCOMPARE(h.value(0, "生日").toString(), QStringLiteral("1978-10-01 09:00:00"));
    QCOMPARE(h.value(0, "辈份").toString(), QStringLiteral("第02辈"));
    QCOMPARE(h.value(0, "辈份排名").toInt(), 2);
    QCOMPARE(h.value(0, "称呼").toString(), QStringLiteral("爸爸"));
    QCOMPARE(h.value(0, "电话1").toString(), QStringLiteral("13800000000"));
    // Only the first phone is carried over; 电话2 stays null although 张二 had a second number.
    QVERIFY(h.value(0, "电话2").isNull());
    QCOMPARE(h.value(0, "相片").toString(), QStringLiteral("/p/张二.jpg"));
    // The household address is the event's place, and the note is the registered date followed by
    // 成家.
    QCOMPARE(h.value(0, "家地址").toString(), QStringLiteral("上海"));
    QCOMPARE(h.value(0, "备注").toString(), QStringLiteral("2024-05-01 08:30:00成家"));

    const QueryResult m = family().query(
        "select 父编号,编号,关系,成家,成家日期,成家地址,农历成家 from 家庭成员 where 姓名='张二'");
    QCOMPARE(m.rowCount(), 1);
    // The member now heads the new household as number 01. His marriage flag is stored as -1, with
    // both the solar date and a lunar month-day text.
    QCOMPARE(m.value(0, "父编号").toString(), QStringLiteral("L-001.03"));
    QCOMPARE(m.value(0, "编号").toString(), QStringLiteral("01"));
    QCOMPARE(m.value(0, "关系").toString(), QStringLiteral("户主"));
    QCOMPARE(m.value(0, "成家").toInt(), -1);
    QCOMPARE(m.value(0, "成家日期").toString(), QStringLiteral("2024-05-01 08:30:00"));
    QCOMPARE(m.value(0, "成家地址").toString(), QStringLiteral("上海"));
    QCOMPARE(m.value(0, "农历成家").toString(), lunar::storedMonthDayText(QDate(2024, 5, 1)));
    // The remaining L-001 members keep their numbers, and 03 is left unused.
    QCOMPARE(family().column("select 编号 from 家庭成员 where 父编号='L-001' order by 编号"),
             (QStringList{"01", "02", "04"}));
    // memberKey joins code and number with a dot, so 张二's key changes from L-001.03 to L-001.03.01
    // and the growth record follows it.
    QCOMPARE(family().value("select 编号 from 家庭_成长历程").toString(),
             QStringLiteral("L-001.03.01"));
}

void TestLifeEvents::marriageOfAHeadFoundsNothing()
{
    // 张大 is member 01 and, as isHouseholdHead confirms, heads L-001. Marrying him registers the
    // event without any founding attempt, and the place is still stored.
    const EventRegistered r =
        registerEvent(db(), request(EventKind::Marriage, "L-001", "01", QStringLiteral("张大")));
    QVERIFY(r.outcome.ok);
    QVERIFY(!r.foundingTried);
    QVERIFY(isHouseholdHead(db(), "L-001", "01", QStringLiteral("张大")));
    QVERIFY(!isHouseholdHead(db(), "L-001", "03", QStringLiteral("张二")));
    QCOMPARE(households(), QStringList{"L-001 张大"});
    QCOMPARE(family().value("select 成家地址 from 家庭成员 where 编号='01'").toString(),
             QStringLiteral("上海"));
}

void TestLifeEvents::marryingOutFoundsNothing()
{
    // Marrying out sets the same 成家 columns as a marriage but never founds a household; 张丽 stays
    // L-001 04.
    const EventRegistered r =
        registerEvent(db(), request(EventKind::MarryingOut, "L-001", "04", QStringLiteral("张丽")));
    QVERIFY(r.outcome.ok);
    QCOMPARE(r.outcome.message, QStringLiteral("【张丽】外嫁操作登记成功！"));
    QVERIFY(!r.foundingTried);
    QCOMPARE(households(), QStringList{"L-001 张大"});
    const QueryResult m = family().query(
        "select 父编号,编号,成家,成家日期,成家地址,农历成家 from 家庭成员 where 姓名='张丽'");
    QCOMPARE(m.value(0, "父编号").toString(), QStringLiteral("L-001"));
    QCOMPARE(m.value(0, "编号").toString(), QStringLiteral("04"));
    QCOMPARE(m.value(0, "成家").toInt(), -1);
    QCOMPARE(m.value(0, "成家日期").toString(), QStringLiteral("2024-05-01 08:30:00"));
    QCOMPARE(m.value(0, "农历成家").toString(), lunar::storedMonthDayText(QDate(2024, 5, 1)));
}

void TestLifeEvents::untickedEventIsCleared_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::newRow("death") << int(EventKind::Death) << "02";
    // Clearing a marriage must not found a household.
    QTest::newRow("marriage") << int(EventKind::Marriage) << "03";
}

void TestLifeEvents::untickedEventIsCleared()
{
    QFETCH(int, kind);
    QFETCH(QString, number);
    const EventKind k = EventKind(kind);
    const EventColumns c = eventColumns(k);
    const QString name = findMember(db(), "L-001", number)->fields.name;
    // A death has to be set before clearing it shows anything, so this case registers it first.
    // The marriage case clears without a prior event and still must not found a household.
    if (k == EventKind::Death)
        QVERIFY(registerEvent(db(), request(k, "L-001", number, name)).outcome.ok);
    // Unticked with a new place: flag, date and lunar text are cleared, but the place column still
    // takes 西山.
    const EventRegistered cleared =
        registerEvent(db(), request(k, "L-001", number, name, false, QStringLiteral("西山")));
    QVERIFY(cleared.outcome.ok);
    QVERIFY(!cleared.foundingTried);
    QVERIFY(cleared.dateText.isEmpty());
    // Column names come from eventColumns, so one query serves whichever kind the data row chose;
    // the member number is bound.
    const QueryResult m = db().query(QStringLiteral("select %1,%2,%3,%4 from 家庭成员 where 编号=?")
                                         .arg(c.flag, c.date, c.lunar, c.place),
                                     {number});
    QCOMPARE(m.value(0, 0).toInt(), 0);
    QVERIFY(m.value(0, 1).isNull());
    QCOMPARE(m.value(0, 2).toString(), QString());
    QCOMPARE(m.value(0, 3).toString(), QStringLiteral("西山"));
    QCOMPARE(households(), QStringList{"L-001 张大"});
}

void TestLifeEvents::failedFoundingLeavesTheEventAndTheMember_data()
{
    QTest::addColumn<bool>("codeTaken");
    QTest::newRow("household code already taken") << true;
    QTest::newRow("moving the member fails") << false;
}

void TestLifeEvents::failedFoundingLeavesTheEventAndTheMember()
{
    QFETCH(bool, codeTaken);
    // Founding fails in one of two ways. Either the target code L-001.03 already exists, or a
    // SQLite trigger aborts every update of 父编号 so the member can't be moved.
    if (codeTaken) {
        QVERIFY(db().insertRow("家庭主人", {"编号", "姓名"}, {"L-001.03", QStringLiteral("旧户")}));
    } else {
        QVERIFY(family().exec("CREATE TRIGGER no_move BEFORE UPDATE OF 父编号 ON 家庭成员 BEGIN "
                              "SELECT RAISE(ABORT,'refused'); END"));
    }
    QVERIFY(family().addGrowthRecord("L-001.03", QStringLiteral("少年")));
    const EventRegistered r =
        registerEvent(db(), request(EventKind::Marriage, "L-001", "03", QStringLiteral("张二")));
    // The event stays registered although founding failed; only the founding result carries the
    // Error.
    QVERIFY(r.outcome.ok);
    QVERIFY(r.foundingTried);
    QVERIFY(!r.founding.ok);
    QCOMPARE(r.founding.kind, MessageKind::Error);
    QCOMPARE(r.founding.message,
             QStringLiteral("请选择的是成家操作，系统自动添加家庭记录操作失败！请手动添加。"));
    QVERIFY(r.foundedCode.isEmpty());
    // No L-001.03 row is left in the trigger case, and the existing 旧户 row is untouched in the
    // other, so the household table ends as it began.
    QCOMPARE(households(),
             codeTaken ? (QStringList{"L-001 张大", "L-001.03 旧户"}) : QStringList{"L-001 张大"});
    const QueryResult m =
        family().query("select 父编号,编号,关系,成家 from 家庭成员 where 姓名='张二'");
    // 张二 keeps his household, number and relation, yet his 成家 flag is -1. The growth record keeps
    // its old key.
    QCOMPARE(m.value(0, "父编号").toString(), QStringLiteral("L-001"));
    QCOMPARE(m.value(0, "编号").toString(), QStringLiteral("03"));
    QCOMPARE(m.value(0, "关系").toString(), QStringLiteral("儿子"));
    QCOMPARE(m.value(0, "成家").toInt(), -1);
    QCOMPARE(family().value("select 编号 from 家庭_成长历程").toString(),
             QStringLiteral("L-001.03"));
}

void TestLifeEvents::eventOfAMissingMemberFails()
{
    // L-001 has no member 09, so the event itself fails with an Error message naming the requested
    // person.
    const EventRegistered r =
        registerEvent(db(), request(EventKind::Death, "L-001", "09", QStringLiteral("无人")));
    QVERIFY(!r.outcome.ok);
    QCOMPARE(r.outcome.kind, MessageKind::Error);
    QCOMPARE(r.outcome.message, QStringLiteral("【无人】去世操作登记失败！"));
}

void TestLifeEvents::quotesInPlaces()
{
    // Quotes, a semicolon and comment dashes must come back unchanged in both the new household's
    // address and the member's marriage place.
    const QString place = QStringLiteral("O'Brien's \"farm\"; --");
    const EventRegistered r = registerEvent(
        db(), request(EventKind::Marriage, "L-001", "03", QStringLiteral("张二"), true, place));
    QVERIFY(r.founding.ok);
    QCOMPARE(family().value("select 家地址 from 家庭主人 where 编号='L-001.03'").toString(), place);
    QCOMPARE(family().value("select 成家地址 from 家庭成员 where 姓名='张二'").toString(), place);
}

void TestLifeEvents::texts()
{
    // Marrying out reuses the 成家 tick caption and flag column but labels its date 外嫁日期. Death
    // writes its place to 天堂地址.
    QCOMPARE(eventWindowCaption(EventKind::Death, QStringLiteral("张大")),
             QStringLiteral("【张大】去世操作"));
    QCOMPARE(alreadyRegisteredQuestion(EventKind::MarryingOut, QStringLiteral("张丽")),
             QStringLiteral("您确定【张丽】已经外嫁了吗？"));
    QCOMPARE(eventTexts(EventKind::Death).buttonCaption, QStringLiteral("注销"));
    QCOMPARE(eventTexts(EventKind::MarryingOut).tickCaption, QStringLiteral("成家"));
    QCOMPARE(eventTexts(EventKind::MarryingOut).dateLabel, QStringLiteral("外嫁日期"));
    QCOMPARE(eventColumns(EventKind::MarryingOut).flag, QStringLiteral("成家"));
    QCOMPARE(eventColumns(EventKind::Death).place, QStringLiteral("天堂地址"));
}

void TestLifeEvents::workedExampleOfThreeGenerations()
{
    // init() entered L-001 with 张大, his wife, 张二 and a daughter.
    QCOMPARE(households(), QStringList{"L-001 张大"});
    QCOMPARE(members(), (QStringList{"L-001 01 户主 张大", "L-001 02 妻子 王芳",
                                     "L-001 03 儿子 张二", "L-001 04 女儿 张丽"}));

    // 张二 moves out of L-001 into L-001.03 as its 01.
    QVERIFY(registerEvent(db(), request(EventKind::Marriage, "L-001", "03", QStringLiteral("张二")))
                .founding.ok);
    QCOMPARE(households(), (QStringList{"L-001 张大", "L-001.03 张二"}));
    QCOMPARE(members(), (QStringList{"L-001 01 户主 张大", "L-001 02 妻子 王芳",
                                     "L-001 04 女儿 张丽", "L-001.03 01 户主 张二"}));
    QCOMPARE(memberKey("L-001.03", "01"), QStringLiteral("L-001.03.01"));

    QVERIFY(family().addMember(
        test::Family::member("L-001.03", "02", QStringLiteral("李梅"), "妻子", "女")));
    // 张三 joins the new household directly, with generation 03.
    QVERIFY(family().addMember(
        test::Family::member("L-001.03", "03", QStringLiteral("张三"), "儿子", "男", "第03辈", 3)));
    QCOMPARE(members(), (QStringList{"L-001 01 户主 张大", "L-001 02 妻子 王芳",
                                     "L-001 04 女儿 张丽", "L-001.03 01 户主 张二",
                                     "L-001.03 02 妻子 李梅", "L-001.03 03 儿子 张三"}));

    // Founding nests: the code becomes L-001.03 + "." + 03 = L-001.03.03, one level below his
    // father's household.
    QVERIFY(
        registerEvent(db(), request(EventKind::Marriage, "L-001.03", "03", QStringLiteral("张三")))
            .founding.ok);
    QCOMPARE(households(), (QStringList{"L-001 张大", "L-001.03 张二", "L-001.03.03 张三"}));
    QCOMPARE(members().last(), QStringLiteral("L-001.03.03 01 户主 张三"));

    const EventRegistered out =
        registerEvent(db(), request(EventKind::MarryingOut, "L-001", "04", QStringLiteral("张丽")));
    QVERIFY(out.outcome.ok);
    QVERIFY(!out.foundingTried);
    QCOMPARE(households(), (QStringList{"L-001 张大", "L-001.03 张二", "L-001.03.03 张三"}));
    QCOMPARE(members(), (QStringList{"L-001 01 户主 张大", "L-001 02 妻子 王芳",
                                     "L-001 04 女儿 张丽", "L-001.03 01 户主 张二",
                                     "L-001.03 02 妻子 李梅", "L-001.03.03 01 户主 张三"}));
    QCOMPARE(family().value("select 成家 from 家庭成员 where 姓名='张丽'").toInt(), -1);
    // The branch counts a household together with those coded below it. L-001.03 holds 张二 and 李梅
    // and L-001.03.03 holds 张三, giving 3, while L-001's members are left out.
    QCOMPARE(family().count("家庭成员", branchMembersOf("L-001.03")), 3);
}

QTEST_GUILESS_MAIN(TestLifeEvents)
#include "tst_lifeevents.moc"
