/*
 * Tests the household functions against a temporary database, with test::Family adding heads,
 * members, growth records and refused statements. Adding a household writes one 家庭主人 row plus its
 * head as member 01 in 家庭成员. Updating changes both rows. Deleting removes the household's own rows
 * but keeps a son's founded household and all growth records. Add, update and delete report
 * through an Outcome carrying ok, message, caption, kind and the field to focus. Codes come from
 * nextHouseholdCode as L-001, L-002 and so on, and the failure tests check that nothing is left
 * half written.
 */
#include "familyfixture.h"

#include "genealogy/familycodes.h"
#include "genealogy/households.h"
#include "genealogy/lifeevents.h"
#include "genealogy/photofiles.h"
#include "store/lunarcalendar.h"

using namespace tessaly;
using namespace tessaly::genealogy;

class TestHouseholds : public QObject
{
    Q_OBJECT

private slots:
    void firstHouseholdAndItsHead();
    void refusedSaves_data();
    void refusedSaves();
    void womanWithoutGeneration();
    void failingHeadInsertLeavesNothing();
    void codeInUseIsRefused();
    void quotesInNamesAddressesAndRemarks();
    void editRenamesTheHeadMember();
    void failingHeadUpdateLeavesTheHouseholdUnchanged();
    void editOfAMissingHouseholdFails();
    void deleteLeavesTheSonsHousehold();
    void deleteOfAMissingHouseholdFails();
    void photoIsSavedAtOnce();
    void photoFiles_data();
    void photoFiles();
};

// The head's details are copied into a member row with relation 户主, 成家 -1 and 去世 0. The member's
// 农历生日 is derived from the same birthday.
void TestHouseholds::firstHouseholdAndItsHead()
{
    test::TempDatabase t;
    test::Family family(t.db);
    HouseholdFields f = test::Family::head(QStringLiteral("张大"));
    f.kinship = QStringLiteral("我");
    f.address = QStringLiteral("杭州");
    f.phone1 = QStringLiteral("0571-1234567");
    f.remark = QStringLiteral("长房");
    // On an empty database the first free code is L-001.
    QCOMPARE(nextHouseholdCode(t.db).code, QStringLiteral("L-001"));
    QVERIFY(addHousehold(t.db, QStringLiteral("L-001"), f).ok);

    const QueryResult h = t.db.query(
        QStringLiteral("select 编号,姓名,生日,辈份,辈份排名,家地址,电话1,备注 from 家庭主人"));
    QCOMPARE(h.rowCount(), 1);
    QCOMPARE(h.value(0, "编号").toString(), QStringLiteral("L-001"));
    QCOMPARE(h.value(0, "生日").toString(), QStringLiteral("1950-03-08 07:45:00"));
    // The ordinal 1 and the birthday come from the defaults of test::Family::head, since this test
    // sets neither.
    QCOMPARE(h.value(0, "辈份排名").toInt(), 1);
    QCOMPARE(h.value(0, "家地址").toString(), QStringLiteral("杭州"));

    const QueryResult m = t.db.query(QStringLiteral(
        "select 父编号,编号,姓名,关系,成家,去世,生日,农历生日,称呼,电话1,备注 from 家庭成员"));
    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(m.value(0, "父编号").toString(), QStringLiteral("L-001"));
    QCOMPARE(m.value(0, "编号").toString(), QStringLiteral("01"));
    QCOMPARE(m.value(0, "姓名").toString(), QStringLiteral("张大"));
    QCOMPARE(m.value(0, "关系").toString(), QStringLiteral("户主"));
    QCOMPARE(m.value(0, "成家").toInt(), -1);
    QCOMPARE(m.value(0, "去世").toInt(), 0);
    QCOMPARE(m.value(0, "生日").toString(), QStringLiteral("1950-03-08 07:45:00"));
    QCOMPARE(m.value(0, "农历生日").toString(), lunar::storedMonthDayText(QDate(1950, 3, 8)));
    // The stored lunar text must equal storedMonthDayText for the same date; for this birthday
    // that is 正月二十.
    QCOMPARE(m.value(0, "农历生日").toString(), QStringLiteral("正月二十"));
    QCOMPARE(m.value(0, "电话1").toString(), QStringLiteral("0571-1234567"));
    QCOMPARE(m.value(0, "备注").toString(), QStringLiteral("长房"));
}

void TestHouseholds::refusedSaves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("generation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    // Each row fills one more field than the last, so the first missing field in the order name,
    // sex, generation decides both the message and the focus.
    QTest::newRow("no name") << ""
                             << ""
                             << ""
                             << "请输入姓名！" << int(Field::Name);
    QTest::newRow("no sex") << "张大"
                            << ""
                            << ""
                            << "请输入性别！" << int(Field::Sex);
    // The generation is only demanded of a man; womanWithoutGeneration shows that a woman without
    // one is accepted.
    QTest::newRow("man without generation") << "张大"
                                            << "男"
                                            << ""
                                            << "请选择辈份！" << int(Field::Generation);
}

void TestHouseholds::refusedSaves()
{
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(QString, generation);
    QFETCH(QString, message);
    QFETCH(int, focus);
    test::TempDatabase t;
    test::Family family(t.db);
    const HouseholdFields f = test::Family::head(name, sex, generation, 0);
    // Add and update run the same checks before anything else. Update is refused by validation
    // here even though L-001 does not exist, and neither call writes a row.
    for (const Outcome& o : {addHousehold(t.db, QStringLiteral("L-001"), f),
                             updateHousehold(t.db, QStringLiteral("L-001"), f)}) {
        QVERIFY(!o.ok);
        QCOMPARE(o.message, message);
        QCOMPARE(o.caption, QStringLiteral("温馨提示"));
        QCOMPARE(o.kind, MessageKind::Information);
        QCOMPARE(int(o.focus), focus);
    }
    QCOMPARE(family.count(QStringLiteral("家庭主人")), 0);
    QCOMPARE(family.count(QStringLiteral("家庭成员")), 0);
}

void TestHouseholds::womanWithoutGeneration()
{
    test::TempDatabase t;
    test::Family family(t.db);
    QCOMPARE(family.addHousehold(test::Family::head(QStringLiteral("李芳"), "女", "", 0)),
             QStringLiteral("L-001"));
    QCOMPARE(family.count(QStringLiteral("家庭成员")), 1);
}

void TestHouseholds::failingHeadInsertLeavesNothing()
{
    test::TempDatabase t;
    test::Family family(t.db);
    QVERIFY(family.failOn(QStringLiteral("INSERT"), QStringLiteral("家庭成员")));
    const Outcome o =
        addHousehold(t.db, QStringLiteral("L-001"), test::Family::head(QStringLiteral("张大")));
    QVERIFY(!o.ok);
    // The database's error text, refused, follows 原因：.
    QCOMPARE(o.message, QStringLiteral("新增家庭信息操作失败！\n原因：refused"));
    QCOMPARE(o.kind, MessageKind::Error);
    // No 家庭主人 row survives the refused member insert, so both writes are undone together and L-001
    // is still free.
    QCOMPARE(family.count(QStringLiteral("家庭主人")), 0);
    QCOMPARE(nextHouseholdCode(t.db).code, QStringLiteral("L-001"));
}

void TestHouseholds::codeInUseIsRefused()
{
    test::TempDatabase t;
    test::Family family(t.db);
    // A non-empty code means the first household was added.
    QVERIFY(!family.addHousehold(test::Family::head(QStringLiteral("张大"))).isEmpty());
    const Outcome again =
        addHousehold(t.db, QStringLiteral("L-001"), test::Family::head(QStringLiteral("李四")));
    QVERIFY(!again.ok);
    // Reusing L-001 fails with an explanatory reason and adds nothing to either table.
    QCOMPARE(again.message,
             QStringLiteral("新增家庭信息操作失败！\n原因：家庭编号【L-001】无效或已经存在。"));
    QCOMPARE(family.count(QStringLiteral("家庭主人")), 1);
    QCOMPARE(family.count(QStringLiteral("家庭成员")), 1);
}

void TestHouseholds::quotesInNamesAddressesAndRemarks()
{
    test::TempDatabase t;
    test::Family family(t.db);
    // Quotes, double quotes and SQL-like text must come back unchanged through add, update and
    // delete, and the delete message quotes the name exactly as given.
    HouseholdFields f = test::Family::head(QStringLiteral("O'Neil 张"));
    f.address = QStringLiteral("人民路'8号\"");
    f.remark = QStringLiteral("他说：'好' -- ; drop table 家庭成员;");
    const QString code = family.addHousehold(f);
    QCOMPARE(code, QStringLiteral("L-001"));
    QCOMPARE(family.value(QStringLiteral("select 家地址 from 家庭主人")).toString(), f.address);
    QCOMPARE(family.value(QStringLiteral("select 备注 from 家庭成员")).toString(), f.remark);

    f.name = QStringLiteral("D'Arcy");
    QVERIFY(updateHousehold(t.db, code, f).ok);
    QCOMPARE(family.value(QStringLiteral("select 姓名 from 家庭成员")).toString(),
             QStringLiteral("D'Arcy"));
    const Outcome deleted = deleteHousehold(t.db, code, f.name);
    QVERIFY(deleted.ok);
    QCOMPARE(deleted.message, QStringLiteral("删除【D'Arcy】家庭信息操作成功！"));
    QCOMPARE(family.count(QStringLiteral("家庭成员")), 0);
}

void TestHouseholds::editRenamesTheHeadMember()
{
    test::TempDatabase t;
    test::Family family(t.db);
    HouseholdFields f = test::Family::head(QStringLiteral("张大"));
    f.phone1 = QStringLiteral("111");
    const QString code = family.addHousehold(f);
    // The wife, member 02, is there to show that an update only changes member 01.
    QVERIFY(
        family.addMember(test::Family::member(code, "02", QStringLiteral("王芳"), "妻子", "女")));

    f.name = QStringLiteral("张大山");
    f.birthday = QDateTime(QDate(1951, 2, 6), QTime(6, 5));
    f.generation = QStringLiteral("德");
    f.ordinal = 3;
    f.kinship = QStringLiteral("我");
    f.phone1 = QStringLiteral("222");
    f.address = QStringLiteral("新址");
    // The update copies name, birthday, lunar birthday, generation, ordinal and kinship onto
    // member 01. The new phone number, 222, goes only to the household row; the member keeps 111.
    QVERIFY(updateHousehold(t.db, code, f).ok);

    const QueryResult h =
        t.db.query(QStringLiteral("select 姓名,家地址,电话1,修改日期 from 家庭主人"));
    QCOMPARE(h.value(0, "姓名").toString(), QStringLiteral("张大山"));
    QCOMPARE(h.value(0, "电话1").toString(), QStringLiteral("222"));
    // 修改日期 is stamped from the test database's clock, not from the fields.
    QCOMPARE(h.value(0, "修改日期").toString(), QStringLiteral("2026-12-13 10:30:00"));
    const QueryResult head = t.db.query(QStringLiteral(
        "select 姓名,生日,农历生日,辈份,辈份排名,称呼,电话1 from 家庭成员 where 编号='01'"));
    QCOMPARE(head.value(0, "姓名").toString(), QStringLiteral("张大山"));
    QCOMPARE(head.value(0, "生日").toString(), QStringLiteral("1951-02-06 06:05:00"));
    QCOMPARE(head.value(0, "农历生日").toString(), lunar::storedMonthDayText(QDate(1951, 2, 6)));
    QCOMPARE(head.value(0, "辈份").toString(), QStringLiteral("德"));
    QCOMPARE(head.value(0, "辈份排名").toInt(), 3);
    QCOMPARE(head.value(0, "称呼").toString(), QStringLiteral("我"));
    QCOMPARE(head.value(0, "电话1").toString(), QStringLiteral("111")); // his own
    QCOMPARE(family.value(QStringLiteral("select 姓名 from 家庭成员 where 编号='02'")).toString(),
             QStringLiteral("王芳"));
}

void TestHouseholds::failingHeadUpdateLeavesTheHouseholdUnchanged()
{
    test::TempDatabase t;
    test::Family family(t.db);
    const QString code = family.addHousehold(test::Family::head(QStringLiteral("张大")));
    // With updates of 家庭成员 refused, the household row keeps its old name, so the two updates
    // succeed or fail together.
    QVERIFY(family.failOn(QStringLiteral("UPDATE"), QStringLiteral("家庭成员")));
    const Outcome o = updateHousehold(t.db, code, test::Family::head(QStringLiteral("张大山")));
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("修改家庭信息操作失败！\n原因：refused"));
    QCOMPARE(family.value(QStringLiteral("select 姓名 from 家庭主人")).toString(),
             QStringLiteral("张大"));
}

void TestHouseholds::editOfAMissingHouseholdFails()
{
    test::TempDatabase t;
    const Outcome o =
        updateHousehold(t.db, QStringLiteral("L-009"), test::Family::head(QStringLiteral("张大")));
    QVERIFY(!o.ok);
    // A code with no household is reported as not found, since valid fields pass validation.
    QCOMPARE(o.message,
             QStringLiteral("修改家庭信息操作失败！\n原因：找不到家庭【L-009】，它可能已被删除。"));
}

void TestHouseholds::deleteLeavesTheSonsHousehold()
{
    test::TempDatabase t;
    test::Family family(t.db);
    const QString code = family.addHousehold(test::Family::head(QStringLiteral("张大")));
    QVERIFY(
        family.addMember(test::Family::member(code, "02", QStringLiteral("王芳"), "妻子", "女")));
    QVERIFY(family.addMember(test::Family::member(code, "03", QStringLiteral("张二"), "儿子")));
    // Registering 张二's marriage founds a household coded from the parent code plus his member
    // number, L-001 and 03 giving L-001.03.
    const EventRegistered married = registerEvent(
        t.db, {EventKind::Marriage, code, "03", QStringLiteral("张二"), {}, true, {}});
    QCOMPARE(married.foundedCode, QStringLiteral("L-001.03"));
    QVERIFY(family.addMember(
        test::Family::member("L-001.03", "02", QStringLiteral("李梅"), "妻子", "女")));
    // Growth records are keyed by household code plus member number. L-001.02 belongs to the
    // deleted household and L-001.03.01 to the son's, which is why the delete message below counts
    // one record.
    QVERIFY(family.addGrowthRecord("L-001.02", QStringLiteral("母亲的记录")));
    QVERIFY(family.addGrowthRecord("L-001.03.01", QStringLiteral("儿子的记录")));
    QVERIFY(family.addHousehold(test::Family::head(QStringLiteral("李四"))) == "L-002");

    // Deleting L-001 removes its members, 王芳 included. It keeps L-001.03 with 张二 and 李梅, and it
    // keeps L-002.
    const Outcome o = deleteHousehold(t.db, code, QStringLiteral("张大"));
    QVERIFY(o.ok);
    QCOMPARE(o.kind, MessageKind::Information);
    // The household's growth records stay, and the message says so.
    QVERIFY(o.message.startsWith(
        QStringLiteral("删除【张大】家庭信息操作成功！\r\n其1条成长记录仍然保留")));
    QCOMPARE(family.column(QStringLiteral("select 编号 from 家庭主人 order by 编号")),
             (QStringList{"L-001.03", "L-002"}));
    QCOMPARE(family.column(QStringLiteral("select 姓名 from 家庭成员 order by 父编号,编号")),
             (QStringList{"张二", "李梅", "李四"}));
    QCOMPARE(family.column(QStringLiteral("select 编号 from 家庭_成长历程 order by 编号")),
             (QStringList{"L-001.02", "L-001.03.01"}));
    // The code is not handed to a new household while records lie under it.
    QCOMPARE(nextHouseholdCode(t.db).code, QStringLiteral("L-003"));
}

void TestHouseholds::deleteOfAMissingHouseholdFails()
{
    test::TempDatabase t;
    // Deleting a code with no household is an Error outcome whose message gives no reason.
    const Outcome o = deleteHousehold(t.db, QStringLiteral("L-001"), QStringLiteral("张大"));
    QVERIFY(!o.ok);
    QCOMPARE(o.kind, MessageKind::Error);
    QCOMPARE(o.message, QStringLiteral("删除【张大】家庭信息操作失败！"));
}

void TestHouseholds::photoIsSavedAtOnce()
{
    test::TempDatabase t;
    test::Family family(t.db);
    const QString code = family.addHousehold(test::Family::head(QStringLiteral("张大")));
    // The photo path is written to 家庭主人 at once, quote included, and an unknown code returns
    // false.
    QVERIFY(saveHouseholdPhoto(t.db, code, QStringLiteral("/相片/张'大.jpg")));
    QCOMPARE(family.value(QStringLiteral("select 相片 from 家庭主人")).toString(),
             QStringLiteral("/相片/张'大.jpg"));
    QVERIFY(!saveHouseholdPhoto(t.db, QStringLiteral("L-404"), QStringLiteral("x.jpg")));
}

void TestHouseholds::photoFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("photo");
    // Only .jpg and .bmp names count as photos, and upper-case BMP is accepted. .png and .jpeg are
    // refused.
    QTest::newRow("jpg") << "/home/a/照片.jpg" << true;
    QTest::newRow("upper-case BMP") << "C:/A/B.BMP" << true;
    QTest::newRow("png") << "/home/a/b.png" << false;
    QTest::newRow("jpeg") << "/home/a/b.jpeg" << false;
}

void TestHouseholds::photoFiles()
{
    QFETCH(QString, fileName);
    QFETCH(bool, photo);
    QCOMPARE(isPhotoFile(fileName), photo);
}

QTEST_GUILESS_MAIN(TestHouseholds)
#include "tst_households.moc"
