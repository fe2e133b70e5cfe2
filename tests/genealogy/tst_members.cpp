/*
 * Qt Test cases for the household-member functions: number normalizing, field validation, adding,
 * editing and deleting members, and what those steps do to growth records, call records and the
 * household row. Before every test, init builds a fresh temporary database holding one household,
 * L-001, whose head has number 01. cleanup tears it down in reverse order. Data-driven cases pair
 * a _data function with QFETCH columns. Most cases call the library directly, then read the tables
 * back through the fixture so that both the returned outcome and the stored rows are checked.
 */
#include "familyfixture.h"

#include "genealogy/carryovers.h"
#include "genealogy/lifeevents.h"
#include "genealogy/memberform.h"
#include "genealogy/members.h"
#include "genealogy/orphanedgrowth.h"
#include "store/lunarcalendar.h"

using namespace tessaly;
using namespace tessaly::genealogy;

// QTest runs each private slot as a test function, with init before it and cleanup after it. A
// data-driven slot gets this pair around every data row, so no row sees rows written by another.
class TestMembers : public QObject
{
    Q_OBJECT

private slots:
    // Creates the database first and then the fixture on top of it, so every test starts with
    // exactly one member row: the head.
    void init();
    // Resets the fixture before the database it was built on, which is the reverse of the order in
    // init.
    void cleanup();

    void numberIsStoredAsTwoDigits_data();
    void numberIsStoredAsTwoDigits();
    void refusedNumbersWriteNothing_data();
    void refusedNumbersWriteNothing();
    void checksInOrder_data();
    void checksInOrder();
    void insertWritesTheRow();
    void marriedByRelation_data();
    void marriedByRelation();
    void duplicateNumberAndName();
    void numberOfAMemberWhoMarriedAwayIsTaken();
    void proposalsAndAddChecks();
    void changedNumberMovesGrowthRecords();
    void headNumberStays();
    void numberNotEditableKeepsTheStoredNumber();
    void editKeepsOwnNumberAndNameButRefusesOthers();
    void renamingTheHeadRenamesTheHousehold();
    void renamingAnotherMemberLeavesTheHousehold();
    void failingCarryOverUndoesTheEdit();
    void editOfAMissingMemberFails();
    void callRecordsTakeTheName_data();
    void callRecordsTakeTheName();
    void newMemberNamesCallRecords();
    void deleteKeepsTheGrowthRecords();
    void deleteOfAMissingMemberFails();
    void quotesAndWildcardsInTexts();
    void relationProposals_data();
    void relationProposals();
    void loadAndHeadLookups();

private:
    // Owns the temporary database. m_family is built from its db member.
    std::unique_ptr<test::TempDatabase> m_t;
    std::unique_ptr<test::Family> m_family;
    QString m_code; // L-001, head 张大
    // Shorthands so the tests can pass the database and the fixture's message texts without
    // repeating them.
    Database& db() { return m_t->db; }
    test::Family& family() { return *m_family; }
    // Adds a member through the library entry point using the fixture's texts, returning the
    // outcome together with the stored number, id and married flag.
    MemberAdded add(const MemberFields& f) { return addMember(db(), f, test::Family::texts()); }
};

void TestMembers::init()
{
    m_t = std::make_unique<test::TempDatabase>();
    m_family = std::make_unique<test::Family>(m_t->db);
    m_code = m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    // Many tests hard-code keys such as L-001.03, so a different first household code stops every
    // test here instead of failing later in confusing ways.
    QCOMPARE(m_code, QStringLiteral("L-001"));
}

void TestMembers::cleanup()
{
    m_family.reset();
    m_t.reset();
}

// Each row pairs what the user types with the two-digit text that must be stored. For example,
// "007" loses its extra zero and becomes "07", and " 8 " is trimmed and padded to "08".
void TestMembers::numberIsStoredAsTwoDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("one digit") << "2"
                               << "02";
    QTest::newRow("two digits") << "07"
                                << "07";
    QTest::newRow("ten") << "10"
                         << "10";
    QTest::newRow("largest") << "99"
                             << "99";
    QTest::newRow("leading zeros") << "007"
                                   << "07";
    QTest::newRow("blanks around") << " 8 "
                                   << "08";
}

void TestMembers::numberIsStoredAsTwoDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The normalizer alone must agree with what add stores, so both paths share one rule.
    QCOMPARE(normalizedMemberNumber(typed), std::optional<QString>(stored));
    const MemberAdded added =
        add(test::Family::member(m_code, typed, QStringLiteral("张三"), "儿子"));
    QVERIFY(added.outcome.ok);
    QCOMPARE(added.number, stored);
    // Reads by name rather than by number because the head row also exists in the table.
    QCOMPARE(family().value("select 编号 from 家庭成员 where 姓名='张三'").toString(), stored);
}

// Inputs the normalizer must reject: empty, zero in either width, three digits, letters, mixed
// text, a sign and a non-ASCII full-width digit.
void TestMembers::refusedNumbersWriteNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "00";
    QTest::newRow("single zero") << "0";
    QTest::newRow("above 99") << "100";
    QTest::newRow("letters") << "ab";
    QTest::newRow("digits and letters") << "1a";
    QTest::newRow("sign") << "-1";
    QTest::newRow("full-width digit") << "１";
}

void TestMembers::refusedNumbersWriteNothing()
{
    QFETCH(QString, typed);
    QVERIFY(!normalizedMemberNumber(typed));
    const MemberAdded added =
        add(test::Family::member(m_code, typed, QStringLiteral("张三"), "儿子"));
    QVERIFY(!added.outcome.ok);
    QCOMPARE(added.outcome.focus, Field::Number);
    // Every refused form gets the same message, even ones that are not blank, and focus goes to
    // the number field.
    QCOMPARE(
        added.outcome.message,
        QStringLiteral("【张三】在家庭编号不能为空白，请重新输入。\r\n——\r\n注意格式为两位整数，"
                       "不足前面补0。\r\n——\r\n如：08代表在家庭成员排名第八。"));
    // A count of 1 means only the head row remains, so a refused number writes nothing.
    QCOMPARE(family().count("家庭成员"), 1);
}

// Each row fills in one more field than the row before it, so the expected message shows which
// check runs next: name, then relation, then sex, then generation. The last row shows that a woman
// may leave the generation empty and still pass, with no message and focus 0.
void TestMembers::checksInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("generation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    QTest::newRow("name first") << ""
                                << ""
                                << ""
                                << ""
                                << "请输入姓名！" << int(Field::Name);
    QTest::newRow("relation") << "张三"
                              << ""
                              << ""
                              << ""
                              << "请输入*与【张大】的关系！" << int(Field::Relation);
    QTest::newRow("sex") << "张三"
                         << "儿子"
                         << ""
                         << ""
                         << "请输入性别！" << int(Field::Sex);
    QTest::newRow("man without generation") << "张三"
                                            << "儿子"
                                            << "男"
                                            << ""
                                            << "请选择辈份！" << int(Field::Generation);
    QTest::newRow("woman without generation") << "张丽"
                                              << "女儿"
                                              << "女"
                                              << ""
                                              << "" << 0;
}

void TestMembers::checksInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, relation);
    QFETCH(QString, sex);
    QFETCH(QString, generation);
    QFETCH(QString, message);
    QFETCH(int, focus);
    // Uses "00", which the normalizer refuses. Passing false as the last argument of
    // validateMember skips the number check, which is why the woman's row can still come out ok.
    MemberFields f = test::Family::member(m_code, "00", name, relation, sex, generation, 0);
    const Outcome checked = validateMember(f, test::Family::texts(), false);
    QCOMPARE(checked.ok, message.isEmpty());
    QCOMPARE(checked.message, message);
    QCOMPARE(int(checked.focus), focus);
    // A valid number lets add reach the same field checks. On success the table holds the head
    // plus the new member, so the count is 2.
    f.number = QStringLiteral("02");
    QCOMPARE(add(f).outcome.ok, message.isEmpty());
    QCOMPARE(family().count("家庭成员"), message.isEmpty() ? 2 : 1);
}

void TestMembers::insertWritesTheRow()
{
    MemberFields f = test::Family::member(m_code, "3", QStringLiteral("张二"), "儿子");
    // The seconds in this birthday are dropped when stored, so it reads back as 23:59.
    f.birthday = QDateTime(QDate(2023, 4, 1), QTime(23, 59, 59));
    f.kinship = QStringLiteral("儿子");
    f.phone1 = QStringLiteral("电话");
    f.phone2 = QStringLiteral("手机");
    f.phone3 = QStringLiteral("QQ");
    f.phone4 = QStringLiteral("a@b.c");
    f.photo = QStringLiteral("/p/x.jpg");
    f.remark = QStringLiteral("备注");
    const MemberAdded added = add(f);
    QVERIFY(added.outcome.ok);
    QCOMPARE(added.outcome.message, QStringLiteral("新增操作成功！"));
    // A successful add still carries a success message, but with message kind None.
    QCOMPARE(added.outcome.kind, MessageKind::None);
    QVERIFY(added.id > 0);
    const std::optional<MemberRecord> back = findMemberById(db(), added.id);
    QVERIFY(back);
    QCOMPARE(back->fields.number, QStringLiteral("03"));
    QCOMPARE(back->fields.birthday, QDateTime(QDate(2023, 4, 1), QTime(23, 59)));
    QCOMPARE(back->fields.phone4, f.phone4);
    QCOMPARE(back->fields.photo, f.photo);
    const QueryResult r =
        family().query("select 农历生日,成家,去世,关系 from 家庭成员 where 记录顺序=?", {added.id});
    // The lunar birthday column is filled from the Gregorian date; the marriage and death flags
    // start at 0 for a son.
    QCOMPARE(r.value(0, "农历生日").toString(), lunar::storedMonthDayText(QDate(2023, 4, 1)));
    QCOMPARE(r.value(0, "成家").toInt(), 0);
    QCOMPARE(r.value(0, "去世").toInt(), 0);
}

// Only the relations 老婆, 妻子 and 老公 set the marriage flag, stored as -1. Any other relation,
// including 丈夫 typed in by hand, stores 0.
void TestMembers::marriedByRelation_data()
{
    QTest::addColumn<QString>("relation");
    QTest::addColumn<int>("married");
    QTest::newRow("老婆") << "老婆" << -1;
    QTest::newRow("妻子") << "妻子" << -1;
    QTest::newRow("老公") << "老公" << -1;
    QTest::newRow("丈夫 typed by hand") << "丈夫" << 0;
    QTest::newRow("儿子") << "儿子" << 0;
}

void TestMembers::marriedByRelation()
{
    QFETCH(QString, relation);
    QFETCH(int, married);
    const MemberAdded added =
        add(test::Family::member(m_code, "02", QStringLiteral("配偶"), relation, "女", "", 0));
    QVERIFY(added.outcome.ok);
    // The returned married flag is true exactly when the stored value is nonzero.
    QCOMPARE(added.married, married != 0);
    QCOMPARE(family().value("select 成家 from 家庭成员 where 编号='02'").toInt(), married);
}

void TestMembers::duplicateNumberAndName()
{
    QVERIFY(family().addMember(test::Family::member(m_code, "02", QStringLiteral("王芳"), "妻子")));
    // "1" is the head's "01".
    const MemberAdded head = add(test::Family::member(m_code, "1", QStringLiteral("张三"), "儿子"));
    QCOMPARE(head.outcome.focus, Field::Number);
    // Only the start is compared; it shows that the message quotes the normalized number, not the
    // typed one.
    QVERIFY(head.outcome.message.startsWith(QStringLiteral("【张三】在家庭编号【01】已重复了")));
    const MemberAdded number =
        add(test::Family::member(m_code, "2", QStringLiteral("张三"), "儿子"));
    QVERIFY(!number.outcome.ok);
    QCOMPARE(number.outcome.focus, Field::Number);
    QCOMPARE(number.outcome.message,
             QStringLiteral("【张三】在家庭编号【02】已重复了，请重新输入。\r\n——\r\n注意格式为两位"
                            "整数，不足前面补0。如：08代表在家庭成员排名第八。"));
    // A free number with a name already used in the household is refused, and focus goes to the
    // name field.
    const MemberAdded name =
        add(test::Family::member(m_code, "03", QStringLiteral("王芳"), "女儿"));
    QVERIFY(!name.outcome.ok);
    QCOMPARE(name.outcome.focus, Field::Name);
    QCOMPARE(name.outcome.message,
             QStringLiteral("【王芳】在家庭中已经已重复了，请重新输入。\r\n——\r\n注意同一家人的"
                            "姓名不能一样的。"));
    // The same name in another household is another person.
    const QString other = family().addHousehold(test::Family::head(QStringLiteral("李四")));
    // The household count becomes 4: 张大, 王芳, the new head 李四 and his 王芳.
    QVERIFY(add(test::Family::member(other, "02", QStringLiteral("王芳"), "妻子")).outcome.ok);
    QCOMPARE(family().count("家庭成员"), 4);
}

void TestMembers::numberOfAMemberWhoMarriedAwayIsTaken()
{
    QVERIFY(family().addMember(test::Family::member(m_code, "02", QStringLiteral("王芳"), "妻子")));
    QVERIFY(family().addMember(test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子")));
    QVERIFY(family().addMember(test::Family::member(m_code, "04", QStringLiteral("张丽"), "女儿")));
    // Registering member 03's marriage founds household L-001.03, keyed from the parent code plus
    // the member number.
    const EventRegistered married = registerEvent(
        db(), {EventKind::Marriage, m_code, "03", QStringLiteral("张二"), {}, true, {}});
    QCOMPARE(married.foundedCode, QStringLiteral("L-001.03"));
    // 01, 02 and 04 are listed, plus the new row: 4 rows.
    QCOMPARE(proposedMemberNumber(4), QStringLiteral("04"));
    // Number 04 is still held by 张丽.
    QCOMPARE(add(test::Family::member(m_code, "04", QStringLiteral("张五"), "儿子")).outcome.focus,
             Field::Number);
    // 03 is free in the list, but L-001.03 is his household's code.
    const MemberAdded reused =
        add(test::Family::member(m_code, "03", QStringLiteral("张五"), "儿子"));
    QVERIFY(!reused.outcome.ok);
    QCOMPARE(reused.outcome.focus, Field::Number);
    // 05 is neither held by a member nor used as a household code, so it is accepted.
    QVERIFY(add(test::Family::member(m_code, "05", QStringLiteral("张五"), "儿子")).outcome.ok);
    // Nor can a member be renumbered onto it.
    const MemberUpdated renumbered =
        updateMember(db(), {m_code, "05", QStringLiteral("张五")},
                     test::Family::member(m_code, "03", QStringLiteral("张五"), "儿子"),
                     test::Family::texts(), true);
    // The same household-code check applies when a member's number is changed.
    QCOMPARE(renumbered.outcome.focus, Field::Number);
}

void TestMembers::proposalsAndAddChecks()
{
    // Counts below 10 are zero-padded and counts from 10 are printed as they are.
    QCOMPARE(proposedMemberNumber(2), QStringLiteral("02"));
    QCOMPARE(proposedMemberNumber(10), QStringLiteral("10"));
    // A count of 100 is accepted and 101 is refused with a caption and message of their own.
    QVERIFY(checkCanAddMember(100, m_code).ok);
    const Outcome crowded = checkCanAddMember(101, m_code);
    QVERIFY(!crowded.ok);
    QCOMPARE(crowded.caption, QStringLiteral("羡慕这家人^_^"));
    QVERIFY(crowded.message.startsWith(QStringLiteral("哇塞，这家人可真热闹")));
    // An empty household code is refused with a prompt to choose a household, both by the check
    // and by add itself.
    const Outcome none = checkCanAddMember(1, QString());
    QCOMPARE(none.message, QStringLiteral("请选择家庭信息。"));
    QCOMPARE(none.caption, QStringLiteral("羡慕这家人^_^"));
    QCOMPARE(
        add(test::Family::member(QString(), "02", QStringLiteral("张三"), "儿子")).outcome.message,
        QStringLiteral("请选择家庭信息。"));
}

void TestMembers::changedNumberMovesGrowthRecords()
{
    // Growth records are keyed by household code, a dot and the member number, so renumbering a
    // member must move his records.
    QVERIFY(family().addMember(test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子")));
    QVERIFY(family().addMember(test::Family::member(m_code, "04", QStringLiteral("张丽"), "女儿")));
    QVERIFY(family().addGrowthRecord("L-001.03", QStringLiteral("一岁")));
    QVERIFY(family().addGrowthRecord("L-001.03", QStringLiteral("两岁")));
    QVERIFY(family().addGrowthRecord("L-001.04", QStringLiteral("妹妹")));
    // 03 becomes "5", stored as 05. Both L-001.03 records move to L-001.05, while 张丽's L-001.04
    // record stays where it is.
    const MemberUpdated u =
        updateMember(db(), {m_code, "03", QStringLiteral("张二")},
                     test::Family::member(m_code, "5", QStringLiteral("张二"), "儿子"),
                     test::Family::texts(), true);
    QVERIFY(u.outcome.ok);
    QCOMPARE(u.outcome.message, QStringLiteral("修改操作成功！"));
    QCOMPARE(u.number, QStringLiteral("05"));
    // Reads the keys in insertion order, so the list shows which records moved.
    QCOMPARE(family().column("select 编号 from 家庭_成长历程 order by 记录顺序"),
             (QStringList{"L-001.05", "L-001.05", "L-001.04"}));
    QVERIFY(findMember(db(), m_code, "05"));
    QVERIFY(!findMember(db(), m_code, "03"));
}

// Typing 07 for the head still succeeds, but the head keeps number 01.
void TestMembers::headNumberStays()
{
    const MemberUpdated u =
        updateMember(db(), {m_code, "01", QStringLiteral("张大")},
                     test::Family::member(m_code, "07", QStringLiteral("张大"), "户主"),
                     test::Family::texts(), true);
    QVERIFY(u.outcome.ok);
    QCOMPARE(u.number, QStringLiteral("01"));
    QVERIFY(findMember(db(), m_code, "01"));
}

// With false as the last argument, the typed number, here empty, is ignored. The stored 03 is kept
// while the other fields, such as the relation, are updated.
void TestMembers::numberNotEditableKeepsTheStoredNumber()
{
    QVERIFY(family().addMember(test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子")));
    const MemberUpdated u =
        updateMember(db(), {m_code, "03", QStringLiteral("张二")},
                     test::Family::member(m_code, "", QStringLiteral("张二"), "大儿子"),
                     test::Family::texts(), false);
    QVERIFY(u.outcome.ok);
    QCOMPARE(u.number, QStringLiteral("03"));
    QCOMPARE(findMember(db(), m_code, "03")->fields.relation, QStringLiteral("大儿子"));
}

// Duplicate checks during an edit skip the member's own row, yet still refuse another member's
// number (02) or name (王芳).
void TestMembers::editKeepsOwnNumberAndNameButRefusesOthers()
{
    QVERIFY(family().addMember(test::Family::member(m_code, "02", QStringLiteral("王芳"), "妻子")));
    QVERIFY(family().addMember(test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子")));
    const MemberOriginal second{m_code, "03", QStringLiteral("张二")};
    QVERIFY(updateMember(db(), second,
                         test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子"),
                         test::Family::texts(), true)
                .outcome.ok);
    QCOMPARE(updateMember(db(), second,
                          test::Family::member(m_code, "02", QStringLiteral("张二"), "儿子"),
                          test::Family::texts(), true)
                 .outcome.focus,
             Field::Number);
    QCOMPARE(updateMember(db(), second,
                          test::Family::member(m_code, "03", QStringLiteral("王芳"), "儿子"),
                          test::Family::texts(), true)
                 .outcome.focus,
             Field::Name);
    // After the two refused edits the stored name is unchanged, so a refused edit writes nothing.
    QCOMPARE(findMember(db(), m_code, "03")->fields.name, QStringLiteral("张二"));
}

// Editing member 01 copies the name, birthday, generation, generation rank and kinship into the
// household row, and the result reports householdRenamed.
void TestMembers::renamingTheHeadRenamesTheHousehold()
{
    MemberFields f = test::Family::member(m_code, "01", QStringLiteral("张大山"), "户主", "男",
                                          QStringLiteral("德"), 4);
    f.kinship = QStringLiteral("爷爷");
    f.birthday = QDateTime(QDate(1949, 10, 1), QTime(15, 0));
    const MemberUpdated u =
        updateMember(db(), {m_code, "01", QStringLiteral("张大")}, f, test::Family::texts(), true);
    QVERIFY(u.outcome.ok);
    QVERIFY(u.householdRenamed);
    const QueryResult h =
        family().query("select 姓名,生日,辈份,辈份排名,称呼 from 家庭主人 where 编号='L-001'");
    QCOMPARE(h.value(0, "姓名").toString(), QStringLiteral("张大山"));
    // The household row stores the birthday as text with seconds.
    QCOMPARE(h.value(0, "生日").toString(), QStringLiteral("1949-10-01 15:00:00"));
    QCOMPARE(h.value(0, "辈份").toString(), QStringLiteral("德"));
    QCOMPARE(h.value(0, "辈份排名").toInt(), 4);
    QCOMPARE(h.value(0, "称呼").toString(), QStringLiteral("爷爷"));
}

// Editing a member who is not the head leaves the household row as it was.
void TestMembers::renamingAnotherMemberLeavesTheHousehold()
{
    QVERIFY(family().addMember(test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子")));
    const MemberUpdated u =
        updateMember(db(), {m_code, "03", QStringLiteral("张二")},
                     test::Family::member(m_code, "03", QStringLiteral("张二虎"), "儿子"),
                     test::Family::texts(), true);
    QVERIFY(u.outcome.ok);
    QVERIFY(!u.householdRenamed);
    QCOMPARE(family().value("select 姓名 from 家庭主人").toString(), QStringLiteral("张大"));

    // A member who shares the household's name is still not its head.
    QVERIFY(family().addMember(
        test::Family::member(m_code, "02", QStringLiteral("王芳"), "妻子", "女")));
    // The household is renamed to the wife's name so that a member's name matches it.
    QVERIFY(updateHousehold(db(), m_code, test::Family::head(QStringLiteral("王芳"))).ok);
    const MemberUpdated wife =
        updateMember(db(), {m_code, "02", QStringLiteral("王芳")},
                     test::Family::member(m_code, "02", QStringLiteral("王小芳"), "妻子", "女"),
                     test::Family::texts(), true);
    QVERIFY(wife.outcome.ok);
    // The head is found by number 01, not by a name match, so 王芳's edit neither renames the
    // household nor copies her sex into it.
    QVERIFY(!wife.householdRenamed);
    QCOMPARE(family().value("select 姓名 from 家庭主人").toString(), QStringLiteral("王芳"));
    QCOMPARE(family().value("select 性别 from 家庭主人").toString(), QStringLiteral("男"));
}

void TestMembers::failingCarryOverUndoesTheEdit()
{
    QVERIFY(family().addMember(test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子")));
    QVERIFY(family().addGrowthRecord("L-001.03", QStringLiteral("一岁")));
    // Makes any UPDATE on the growth table fail with the reason "refused", so the step that moves
    // growth records after a renumber fails.
    QVERIFY(family().failOn(QStringLiteral("UPDATE"), QStringLiteral("家庭_成长历程")));
    const MemberUpdated u =
        updateMember(db(), {m_code, "03", QStringLiteral("张二")},
                     test::Family::member(m_code, "05", QStringLiteral("张二虎"), "儿子"),
                     test::Family::texts(), true);
    // The failure is an Error, and its message appends the database's reason on a new line.
    QVERIFY(!u.outcome.ok);
    QCOMPARE(u.outcome.kind, MessageKind::Error);
    QCOMPARE(u.outcome.message, QStringLiteral("修改家庭成员信息操作失败！\n原因：refused"));
    // The member's name and number and the growth record key are all back as they were, so the
    // member update and the record move are undone together.
    QCOMPARE(findMember(db(), m_code, "03")->fields.name, QStringLiteral("张二"));
    QCOMPARE(family().value("select 编号 from 家庭_成长历程").toString(),
             QStringLiteral("L-001.03"));
}

// Editing a member that does not exist fails with the plain failure message and no reason line.
void TestMembers::editOfAMissingMemberFails()
{
    const MemberUpdated u =
        updateMember(db(), {m_code, "09", QStringLiteral("无人")},
                     test::Family::member(m_code, "09", QStringLiteral("无人"), "儿子"),
                     test::Family::texts(), true);
    QVERIFY(!u.outcome.ok);
    QCOMPARE(u.outcome.message, QStringLiteral("修改家庭成员信息操作失败！"));
}

// Each row gives the member's two phone fields and the seeded call numbers that must take the
// member's name. Separators are removed first. For example, "138-1234 5678" becomes 13812345678,
// which is found whole and inside +8613812345678, but not in 13812345679.
void TestMembers::callRecordsTakeTheName_data()
{
    QTest::addColumn<QString>("phone1");
    QTest::addColumn<QString>("phone2");
    QTest::addColumn<QStringList>("renamed"); // 对方号码 of the calls that get the name
    const QStringList none;
    QTest::newRow("dashes and blanks") << "138-1234 5678"
                                       << "" << QStringList{"13812345678", "+8613812345678"};
    QTest::newRow("phone 2") << ""
                             << "139 8765 4321" << QStringList{"13987654321"};
    QTest::newRow("both phones") << "5678"
                                 << "13987654321" << QStringList{"5678", "13987654321"};
    QTest::newRow("4 to 6 characters: whole number only") << "5678"
                                                          << "" << QStringList{"5678"};
    // The length as typed decides: eight characters ask for a contained number.
    QTest::newRow("6 digits typed as 8 characters")
        << "12-34-56"
        << "" << QStringList{"13812345678", "+8613812345678", "13812345679", "123456"};
    QTest::newRow("6 characters") << "123456"
                                  << "" << QStringList{"123456"};
    // Three characters are too short, so neither "110" nor "021-110" is touched.
    QTest::newRow("3 characters") << "110"
                                  << "" << none;
    QTest::newRow("only separators") << "- - - - - -"
                                     << "----" << none;
    QTest::newRow("empty") << ""
                           << "" << none;
}

void TestMembers::callRecordsTakeTheName()
{
    QFETCH(QString, phone1);
    QFETCH(QString, phone2);
    QFETCH(QStringList, renamed);
    QVERIFY(family().addMember(test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子")));
    // Calls seeded in this order. Every one except 13987654321 already names 老李.
    const QStringList numbers{"13812345678",
                              "+8613812345678",
                              "13812345679",
                              "13987654321",
                              "5678",
                              "15678",
                              "123456",
                              "110",
                              "",
                              "021-110"};
    for (const QString& n : numbers)
        QVERIFY(family().addCall(n, n == "13987654321" ? QVariant() : QVariant("老李")));
    MemberFields f = test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子");
    f.phone1 = phone1;
    f.phone2 = phone2;
    QVERIFY(
        updateMember(db(), {m_code, "03", QStringLiteral("张二")}, f, test::Family::texts(), true)
            .outcome.ok);
    // The expected list is rebuilt in seeding order so it lines up with the query ordered by 记录顺序.
    QStringList named =
        family().column("select 对方号码 from 家庭_通话明细 where 姓名='张二' order by 记录顺序");
    QStringList expected;
    for (const QString& n : numbers) {
        if (renamed.contains(n))
            expected << n;
    }
    QCOMPARE(named, expected);
}

// Adding a member also names matching calls, and a name containing a quote is stored exactly as
// typed.
void TestMembers::newMemberNamesCallRecords()
{
    QVERIFY(family().addCall("13812345678", QStringLiteral("陌生人")));
    MemberFields f = test::Family::member(m_code, "03", QStringLiteral("张'二"), "儿子");
    f.phone2 = QStringLiteral("138-1234-5678");
    QVERIFY(add(f).outcome.ok);
    QCOMPARE(family().value("select 姓名 from 家庭_通话明细").toString(), QStringLiteral("张'二"));
    // Two characters and a text of only separators both yield no search terms.
    QVERIFY(callNumberTerms(QStringLiteral("12"), QStringLiteral("---")).isEmpty());
}

void TestMembers::deleteKeepsTheGrowthRecords()
{
    QVERIFY(family().addMember(test::Family::member(m_code, "03", QStringLiteral("张二"), "儿子")));
    QVERIFY(family().addMember(test::Family::member(m_code, "04", QStringLiteral("张丽"), "女儿")));
    QVERIFY(family().addGrowthRecord("L-001.03", QStringLiteral("张二的")));
    QVERIFY(family().addGrowthRecord("L-001.03", QStringLiteral("张二的第二条")));
    QVERIFY(family().addGrowthRecord("L-001.04", QStringLiteral("张丽的")));
    // Deleting a member keeps his growth records, and the success message reports how many were
    // kept: two here.
    const Outcome o = deleteMember(db(), m_code, "03", QStringLiteral("张二"));
    QVERIFY(o.ok);
    QVERIFY(
        o.message.startsWith(QStringLiteral("删除【张二】操作成功！\r\n其2条成长记录仍然保留")));
    QCOMPARE(family().column("select 姓名 from 家庭成员 order by 编号"),
             (QStringList{"张大", "张丽"}));
    QCOMPARE(family().count("家庭_成长历程"), 3);
    // The two L-001.03 records now match no member.
    QCOMPARE(orphanedGrowthRecords(db()), 2);
    // A new member does not inherit them: the number is skipped when proposed
    // and refused when typed.
    QCOMPARE(freeMemberNumber(db(), m_code, 2), QStringLiteral("02"));
    QCOMPARE(freeMemberNumber(db(), m_code, 3), QStringLiteral("05"));
    const MemberAdded refused =
        add(test::Family::member(m_code, "03", QStringLiteral("张三"), "儿子"));
    QVERIFY(!refused.outcome.ok);
    QCOMPARE(refused.outcome.focus, Field::Number);
    // Typing the orphaned number is refused, and the message names how many deleted member records
    // still use it.
    QVERIFY(refused.outcome.message.contains(QStringLiteral("还留有2条已删除成员的成长记录")));
    // Given to another member, the records leave the number free again.
    QList<qint64> ids;
    // The record ids come back as text from the column helper and are converted for
    // reassignGrowthRecords.
    for (const QString& id :
         family().column("select 记录顺序 from 家庭_成长历程 where 编号='L-001.03'"))
        ids << id.toLongLong();
    QVERIFY(reassignGrowthRecords(db(), ids, memberKey(m_code, "04")));
    QCOMPARE(orphanedGrowthRecords(db()), 0);
    // Once the records belong to 04, number 03 is free again, and the new member starts with no
    // growth records.
    QVERIFY(add(test::Family::member(m_code, "03", QStringLiteral("张三"), "儿子")).outcome.ok);
    QCOMPARE(family().count("家庭_成长历程", Condition::equals("编号", memberKey(m_code, "03"))),
             0);
}

// Deleting a member that does not exist fails with an Information message rather than an Error.
void TestMembers::deleteOfAMissingMemberFails()
{
    const Outcome o = deleteMember(db(), m_code, "09", QStringLiteral("无人"));
    QVERIFY(!o.ok);
    QCOMPARE(o.kind, MessageKind::Information);
    QCOMPARE(o.message, QStringLiteral("删除【无人】操作失败！"));
}

void TestMembers::quotesAndWildcardsInTexts()
{
    MemberFields f = test::Family::member(m_code, "02", QStringLiteral("O'Hara"), "妻子", "女");
    // Quotes, a semicolon and a comment marker in the remark are stored as text and do not change
    // other rows, as the final count shows.
    f.remark = QStringLiteral("'); delete from 家庭成员; --");
    f.phone1 = QStringLiteral("100%_'x");
    QVERIFY(add(f).outcome.ok);
    MemberFields g = test::Family::member(m_code, "03", QStringLiteral("O'Har_"), "女儿", "女");
    // The underscore in O'Har_ is compared literally, so this name does not count as a duplicate
    // of O'Hara.
    QVERIFY(add(g).outcome.ok); // not taken for O'Hara by a wildcard
    f.name = QStringLiteral("O''Hara");
    QVERIFY(
        updateMember(db(), {m_code, "02", QStringLiteral("O'Hara")}, f, test::Family::texts(), true)
            .outcome.ok);
    // Two quotes typed in the name are stored as two quotes, so the name is saved exactly as
    // given.
    QCOMPARE(findMember(db(), m_code, "02")->fields.name, QStringLiteral("O''Hara"));
    QCOMPARE(findMember(db(), m_code, "02")->fields.remark, f.remark);
    QVERIFY(deleteMember(db(), m_code, "02", f.name).ok);
    // The remaining 2 rows are the head and O'Har_.
    QCOMPARE(family().count("家庭成员"), 2);
}

// Each row gives a relation and the household's kinship, and expects the proposed sex, generation
// index and kinship. Spouses and the head get index 0, children 1 and grandchildren 2. The kinship
// 老婆 or 老公 is proposed only when the household's kinship is 我.
void TestMembers::relationProposals_data()
{
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("householdKinship");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("generationIndex");
    QTest::addColumn<QString>("kinship");
    QTest::newRow("wife of me") << "妻子"
                                << "我"
                                << "女" << 0 << "老婆";
    QTest::newRow("wife") << "妻子"
                          << "爸爸"
                          << "女" << 0 << "";
    QTest::newRow("老婆 is a woman") << "老婆"
                                     << "我"
                                     << "女" << 0 << "老婆";
    QTest::newRow("husband of me") << "丈夫"
                                   << "我"
                                   << "男" << 0 << "老公";
    QTest::newRow("head") << "户主"
                          << "我"
                          << "男" << 0 << "";
    QTest::newRow("son") << "大儿子"
                         << "我"
                         << "男" << 1 << "";
    QTest::newRow("daughter") << "小女儿"
                              << ""
                              << "女" << 1 << "";
    QTest::newRow("grandson") << "孙子"
                              << ""
                              << "男" << 2 << "";
    QTest::newRow("granddaughter") << "孙女"
                                   << ""
                                   << "女" << 2 << "";
}

void TestMembers::relationProposals()
{
    QFETCH(QString, relation);
    QFETCH(QString, householdKinship);
    QFETCH(QString, sex);
    QFETCH(int, generationIndex);
    QFETCH(QString, kinship);
    const RelationEffect e = relationEffect(relation, householdKinship);
    QCOMPARE(e.sex, sex);
    QCOMPARE(e.generationIndex, generationIndex);
    QCOMPARE(e.kinship, kinship);
}

void TestMembers::loadAndHeadLookups()
{
    // A household code that does not exist gives nullopt rather than an empty name.
    QCOMPARE(householdHeadName(db(), m_code), std::optional<QString>(QStringLiteral("张大")));
    QVERIFY(!householdHeadName(db(), QStringLiteral("L-404")));
    QCOMPARE(relationCaption(householdHeadName(db(), m_code)), QStringLiteral("*与【张大】的关系"));
    // With no head name the caption keeps its brackets empty.
    QCOMPARE(relationCaption(std::nullopt), QStringLiteral("*与的关系"));
    const MemberAdded added =
        add(test::Family::member(m_code, "02", QStringLiteral("王芳"), "妻子", "女"));
    // The first member added after the head gets 1.
    QCOMPARE(startOrdinalOfMember(db(), added.id), 1);
    // A null birthday in the table loads as an invalid date-time.
    QVERIFY(family().exec("update 家庭成员 set 生日=null where 记录顺序=?", {added.id}));
    const std::optional<MemberRecord> loaded = findMemberById(db(), added.id);
    QVERIFY(loaded);
    QVERIFY(!loaded->fields.birthday.isValid());
    // An invalid date gives the missing-birthday text instead of a number.
    QCOMPARE(ageText(loaded->fields.birthday.date(), QDate(2026, 12, 13)),
             QStringLiteral("未填生日"));
    // The age counts only whole years: one day before the 26th birthday it is 25, and on the
    // birthday itself it is 26.
    QCOMPARE(ageText(QDate(2000, 12, 14), QDate(2026, 12, 13)), QStringLiteral("25"));
    QCOMPARE(ageText(QDate(2000, 12, 13), QDate(2026, 12, 13)), QStringLiteral("26"));
}

// Creates a QCoreApplication without a GUI and runs every slot of TestMembers.
QTEST_GUILESS_MAIN(TestMembers)
#include "tst_members.moc"
