/*
 * Widget tests for FamilyWindow in its entry, browse, death-registration and marriage-registration
 * modes, driving its actions, household panel and member list the way a user would. Each test gets
 * a fresh AppFixture and Family from init and seeds data through Family where the window is not
 * itself under test. It then opens the window and checks the prompts recorded by the fixture's
 * prompter, the database rows and the list contents. Modal MemberWindow, EventWindow and
 * OrphanedGrowthWindow dialogs are handled by arming a whenModal callback before triggering the
 * action that opens them. cleanup deletes the window before releasing the family and the
 * application fixture it refers to.
 */
#include "familyfixture.h"

#include "genealogy/eventwindow.h"
#include "genealogy/familywindow.h"
#include "genealogy/householdpanel.h"
#include "genealogy/memberlists.h"
#include "genealogy/memberwindow.h"
#include "genealogy/orphanedgrowthwindow.h"
#include "genealogy/personfields.h"
#include "genealogy/queryhistory.h"
#include "shell/grid/gridlistmodel.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"
#include "shell/lunar/lunardatebox.h"
#include "support/appfixture.h"
#include "support/widgetdriver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>

#include <functional>
#include <memory>

using namespace tessaly;
using namespace tessaly::genealogy;
using tessaly::test::child;
using tessaly::test::visibleWindow;
using tessaly::test::whenModal;

namespace {

// setCurrentIndex alone emits neither activated nor textActivated, so both are emitted by hand for
// handlers tied to those signals; a text missing from the combo fails the test, and QVERIFY2
// returns from this function at once.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(text);
}

// Reads the model's raw value, not the displayed text, so the row being added shows as -1 here.
QString cell(GridListView* list, int row, int column)
{
    return list->gridModel()->rawValue(row, column).toString();
}

// Counts data rows, including the row that stands for a household or member still being added.
int rows(GridListView* list)
{
    return list->gridModel()->dataRowCount();
}

} // namespace

class TestFamilyWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryStartsWithNothingToSave();
    void firstHouseholdWritesHouseholdAndHead();
    void householdChecks_data();
    void householdChecks();
    void cancelLeavesNoRowAndReusesTheCode();
    void editAndDeleteNeedAHousehold_data();
    void editAndDeleteNeedAHousehold();
    void editingRenamesTheHead();
    void deleteLeavesSonsHouseholds();
    void stepButtonsFollowTheRow();
    void memberAddProposesNextNumber();
    void memberChecks_data();
    void memberChecks();
    void continueAddingProposesTheFollowingNumber();
    void cancelledAddDropsThePlaceholderRow();
    void renamingHeadInMemberWindowRenamesHousehold();
    void changedNumberMovesGrowthRecords();
    void memberDeleteAsksAndRemoves();
    void marriageFoundsHousehold();
    void marriageOfHeadFoundsNothing();
    void deathRegistrationCountsAndUntick();
    void marriageModeListsUnmarriedMenThenSearches();
    void droppedFiles();
    void browseListsTheBranch();
    void householdPhotoSavedAtOnce();
    void workedExampleThreeGenerations();
    void phoneWithDashesNamesCalls();
    void enterMovesOnWhileAddingAHousehold();
    void memberViewIsRemembered();
    void relationProposesSexGenerationAndAddress_data();
    void relationProposesSexGenerationAndAddress();
    void bigPictureNeedsAPicture();
    void dropLandsInOpenMemberWindow();
    void newMemberBirthdayStaysUnknownUntilChosen();
    void deletedMemberLeavesGrowthRecordsToReassign();
    void keyboardAddsAHouseholdInVisualOrder();
    void memberListShowsWholePhoneNumbers();

private:
    FamilyWindow* open(FamilyWindowMode mode = FamilyWindowMode::Entry);
    QString addHouseholdThroughWindow(const QString& name, const QString& sex,
                                      const QString& generation);
    void addMemberThroughWindow(FamilyWindow* window, const QString& name, const QString& relation,
                                const QString& sex = {});
    void trigger(const QString& action) { child<QAction>(m_window, action)->trigger(); }
    HouseholdPanel* panel() { return m_window->householdPanel(); }
    // 张大's household, whose son 张三 (03) has married and founded L-….03.
    QString householdWithMarriedSon();

    // Both are recreated by init for every test; m_family refers to m_app's database, so cleanup
    // resets m_family first.
    std::unique_ptr<test::AppFixture> m_app;
    std::unique_ptr<test::Family> m_family;
    // Owned by the test class, so it outlives each window; init clears it so entries from an
    // earlier test do not carry over, and a reopened window within one test sees the same history.
    QueryHistory m_history;
    // Owned here and deleted by open() and cleanup().
    FamilyWindow* m_window = nullptr;
};

QString TestFamilyWindow::householdWithMarriedSon()
{
    const QString code = m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    const bool son = m_family->addMember(
        test::Family::member(code, QStringLiteral("03"), QStringLiteral("张三"), "儿子"));
    // The registered marriage founds L-001.03 from son 03, so the database ends with two
    // households.
    const EventRequest marriage{EventKind::Marriage,
                                code,
                                QStringLiteral("03"),
                                QStringLiteral("张三"),
                                QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                true,
                                QString()};
    // Any failure ends the whole run with qFatal, because every check that follows depends on this
    // data.
    if (!son || !registerEvent(m_app->db(), marriage).outcome.ok)
        qFatal("cannot set up the household with a married son");
    return code;
}

void TestFamilyWindow::init()
{
    m_app = std::make_unique<test::AppFixture>();
    m_family = std::make_unique<test::Family>(m_app->db());
    // Cleared here because it belongs to the test class, not to the fixture that init recreates.
    m_history = QueryHistory();
}

void TestFamilyWindow::cleanup()
{
    // The window goes first, while the fixtures it was built from still exist.
    delete m_window;
    m_window = nullptr;
    m_family.reset();
    m_app.reset();
}

FamilyWindow* TestFamilyWindow::open(FamilyWindowMode mode)
{
    // Opening again replaces the previous window, which lets a test check what a fresh window
    // restores, as memberViewIsRemembered does.
    delete m_window;
    m_window = new FamilyWindow(m_app->context, mode, m_history);
    m_window->show();
    // The window starts with no household selected; most tests begin with the first.
    if (mode == FamilyWindowMode::Entry && rows(m_window->householdList()) > 0)
        m_window->householdList()->setCurrentRow(0);
    return m_window;
}

QString TestFamilyWindow::addHouseholdThroughWindow(const QString& name, const QString& sex,
                                                    const QString& generation)
{
    trigger(QStringLiteral("家庭新增"));
    auto* nameEdit = child<QLineEdit>(panel(), QStringLiteral("家庭姓名"));
    nameEdit->setText(name);
    // An empty sex or generation leaves that combo unchosen, which the validation rows of
    // householdChecks rely on.
    if (!sex.isEmpty())
        choose(child<QComboBox>(panel(), QStringLiteral("家庭性别")), sex);
    if (!generation.isEmpty())
        choose(child<QComboBox>(panel(), QStringLiteral("家庭辈份")), generation);
    // A birthday is always set through the first LunarDateBox under the panel.
    panel()->findChild<LunarDateBox*>()->setDate(QDate(1950, 3, 8));
    // The code is read before saving, so the proposed code is returned even when validation
    // refuses the save.
    const QString code = panel()->code();
    trigger(QStringLiteral("家庭保存"));
    return code;
}

void TestFamilyWindow::addMemberThroughWindow(FamilyWindow* window, const QString& name,
                                              const QString& relation, const QString& sex)
{
    // The callback is armed before the action opens the modal MemberWindow; it sets only name,
    // relation and an optional sex, leaving number and generation at what the window proposes, and
    // then clicks 保存.
    whenModal<MemberWindow>([=](MemberWindow* member) {
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(name);
        choose(child<QComboBox>(member, QStringLiteral("关系")), relation);
        if (!sex.isEmpty())
            choose(child<QComboBox>(member, QStringLiteral("性别")), sex);
        child<QPushButton>(member, QStringLiteral("保存"))->click();
    });
    child<QAction>(window, QStringLiteral("成员新增"))->trigger();
}

void TestFamilyWindow::entryStartsWithNothingToSave()
{
    open();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("家庭成员输入"));
    // With no household yet, 家庭保存, 家庭取消 and 成员新增 are disabled, and the group title counts 0.
    QVERIFY(!child<QAction>(m_window, QStringLiteral("家庭保存"))->isEnabled());
    QVERIFY(!child<QAction>(m_window, QStringLiteral("家庭取消"))->isEnabled());
    QVERIFY(!child<QAction>(m_window, QStringLiteral("成员新增"))->isEnabled());
    QCOMPARE(child<QGroupBox>(m_window, QStringLiteral("家庭信息"))->title(),
             QStringLiteral("家庭信息共【0】家"));
}

void TestFamilyWindow::firstHouseholdWritesHouseholdAndHead()
{
    open();
    const QString code =
        addHouseholdThroughWindow(QStringLiteral("张大"), kMale, QStringLiteral("第01辈"));
    QCOMPARE(code, QStringLiteral("L-001"));
    // No prompt means validation passed.
    QCOMPARE(m_app->prompter.shown().size(), 0);
    QCOMPARE(m_family->count(QStringLiteral("家庭主人")), 1);
    const QueryResult head = m_family->query(
        QStringLiteral("select 父编号,编号,关系,成家,去世,姓名,农历生日,辈份排名 from 家庭成员"));
    QCOMPARE(head.rowCount(), 1);
    QCOMPARE(head.value(0, 0).toString(), QStringLiteral("L-001"));
    QCOMPARE(head.value(0, 1).toString(), QStringLiteral("01"));
    QCOMPARE(head.value(0, 2).toString(), QStringLiteral("户主"));
    // The head is stored with 成家 -1, 去世 0, the lunar month-day text of the chosen birthday and
    // rank 1.
    QCOMPARE(head.value(0, 3).toInt(), -1);
    QCOMPARE(head.value(0, 4).toInt(), 0);
    QCOMPARE(head.value(0, 5).toString(), QStringLiteral("张大"));
    QCOMPARE(head.value(0, 6).toString(),
             lunarMonthDayText(QDateTime(QDate(1950, 3, 8), QTime(0, 0))));
    QCOMPARE(head.value(0, 7).toInt(), 1);
    // Afterwards the household is listed, 家庭保存 is disabled again, 成员新增 is enabled and the member
    // list shows the head.
    QCOMPARE(rows(m_window->householdList()), 1);
    QCOMPARE(cell(m_window->householdList(), 0, 0), QStringLiteral("张大"));
    QCOMPARE(child<QGroupBox>(m_window, QStringLiteral("家庭信息"))->title(),
             QStringLiteral("家庭信息共【1】家"));
    QVERIFY(!child<QAction>(m_window, QStringLiteral("家庭保存"))->isEnabled());
    QVERIFY(child<QAction>(m_window, QStringLiteral("成员新增"))->isEnabled());
    QCOMPARE(rows(m_window->memberList()), 1);
}

void TestFamilyWindow::householdChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("generation");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::newRow("no name") << ""
                             << "男"
                             << "第01辈"
                             << "请输入姓名！";
    QTest::newRow("no sex") << "张大"
                            << ""
                            << "第01辈"
                            << "请输入性别！";
    QTest::newRow("man without generation") << "张大"
                                            << "男"
                                            << ""
                                            << "请选择辈份！";
    // A woman may be saved without a generation, a man may not.
    QTest::newRow("woman without generation") << "李娟"
                                              << "女"
                                              << ""
                                              << "";
    // A name containing a quote is expected to be stored unchanged.
    QTest::newRow("quote in name") << "O'Neil"
                                   << "男"
                                   << "第01辈"
                                   << "";
}

void TestFamilyWindow::householdChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(QString, generation);
    QFETCH(QString, message);
    open();
    addHouseholdThroughWindow(name, sex, generation);
    if (message.isEmpty()) {
        QCOMPARE(m_app->prompter.shown().size(), 0);
        // Member 01 is the head written together with the household.
        QCOMPARE(
            m_family->value(QStringLiteral("select 姓名 from 家庭成员 where 编号='01'")).toString(),
            name);
        return;
    }
    // Exactly one prompt with the expected text under the caption 温馨提示, and no household row.
    QCOMPARE(m_app->prompter.texts(), QStringList{message});
    QCOMPARE(m_app->prompter.last().caption, QStringLiteral("温馨提示"));
    QCOMPARE(m_family->count(QStringLiteral("家庭主人")), 0);
    // The state stays: still adding.
    QVERIFY(child<QAction>(m_window, QStringLiteral("家庭保存"))->isEnabled());
}

void TestFamilyWindow::cancelLeavesNoRowAndReusesTheCode()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    trigger(QStringLiteral("家庭新增"));
    // The seeded household holds L-001, so adding proposes L-002 and lists a second row, while the
    // list is disabled.
    QCOMPARE(panel()->code(), QStringLiteral("L-002"));
    QCOMPARE(rows(m_window->householdList()), 2);
    QVERIFY(!m_window->householdList()->isEnabled());
    // Cancel drops the extra row and returns to L-001; since nothing was written, L-002 is
    // proposed again.
    trigger(QStringLiteral("家庭取消"));
    QCOMPARE(rows(m_window->householdList()), 1);
    QCOMPARE(panel()->code(), QStringLiteral("L-001"));
    QVERIFY(m_window->householdList()->isEnabled());
    QCOMPARE(addHouseholdThroughWindow(QStringLiteral("王五"), kMale, QStringLiteral("第01辈")),
             QStringLiteral("L-002"));
}

void TestFamilyWindow::editAndDeleteNeedAHousehold_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("edit") << "家庭修改"
                          << "请选择要修改记录！";
    QTest::newRow("delete") << "家庭删除"
                            << "请选择要删除记录！";
    // 家庭菜单2 gives the same prompt as 家庭修改.
    QTest::newRow("menu edit") << "家庭菜单2"
                               << "请选择要修改记录！";
}

void TestFamilyWindow::editAndDeleteNeedAHousehold()
{
    QFETCH(QString, action);
    QFETCH(QString, message);
    // The database is empty, so open() selects no row and every action here lacks a household.
    open();
    trigger(action);
    QCOMPARE(m_app->prompter.texts(), QStringList{message});
    QCOMPARE(m_app->prompter.last().icon, Prompter::Icon::Information);
}

void TestFamilyWindow::editingRenamesTheHead()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    trigger(QStringLiteral("家庭修改"));
    child<QLineEdit>(panel(), QStringLiteral("家庭姓名"))->setText(QStringLiteral("张大山"));
    trigger(QStringLiteral("家庭保存"));
    // A rename in the panel reaches both the 家庭主人 row and the head's 家庭成员 row, and both lists show
    // the new name.
    QCOMPARE(m_family->value(QStringLiteral("select 姓名 from 家庭主人")).toString(),
             QStringLiteral("张大山"));
    QCOMPARE(m_family->value(QStringLiteral("select 姓名 from 家庭成员")).toString(),
             QStringLiteral("张大山"));
    QCOMPARE(cell(m_window->memberList(), 0, MemberName), QStringLiteral("张大山"));
    QCOMPARE(cell(m_window->householdList(), 0, HouseholdName), QStringLiteral("张大山"));
}

void TestFamilyWindow::deleteLeavesSonsHouseholds()
{
    const QString code = householdWithMarriedSon();
    QVERIFY(m_family->addMember(
        test::Family::member(code, QStringLiteral("02"), QStringLiteral("李娟"), "妻子", "女")));
    open();
    // Two rows: L-001 and the son's L-001.03.
    QCOMPARE(rows(m_window->householdList()), 2);
    m_window->householdList()->setCurrentRow(0);
    // Answering Cancel to the 谨慎操作 confirmation keeps both households.
    m_app->prompter.answer(Prompter::Answer::Cancel);
    trigger(QStringLiteral("家庭删除"));
    QCOMPARE(m_family->count(QStringLiteral("家庭主人")), 2);
    QCOMPARE(m_app->prompter.last().caption, QStringLiteral("谨慎操作"));
    // After Ok, L-001 goes with its members, the wife 李娟 included, while L-001.03 and its head 张三
    // remain and the panel moves to that household.
    m_app->prompter.answer(Prompter::Answer::Ok);
    trigger(QStringLiteral("家庭删除"));
    QCOMPARE(m_app->prompter.last().text, QStringLiteral("删除【张大】家庭信息操作成功！"));
    QCOMPARE(m_family->column(QStringLiteral("select 编号 from 家庭主人")),
             QStringList{QStringLiteral("L-001.03")});
    QCOMPARE(m_family->column(QStringLiteral("select 姓名 from 家庭成员")),
             QStringList{QStringLiteral("张三")});
    QCOMPARE(rows(m_window->householdList()), 1);
    QCOMPARE(panel()->code(), QStringLiteral("L-001.03"));
}

void TestFamilyWindow::stepButtonsFollowTheRow()
{
    for (const QString& name : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")})
        m_family->addHousehold(test::Family::head(name));
    open();
    auto* up = child<QAction>(m_window, QStringLiteral("上位"));
    auto* down = child<QAction>(m_window, QStringLiteral("下位"));
    m_window->householdList()->setCurrentRow(0);
    // On the first row 上位 is off; two steps with 下位 reach 丙, the last row, where 下位 is off in
    // turn.
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());
    down->trigger();
    down->trigger();
    QCOMPARE(panel()->name(), QStringLiteral("丙"));
    QVERIFY(!down->isEnabled());
    QVERIFY(up->isEnabled());
    up->trigger();
    QCOMPARE(panel()->name(), QStringLiteral("乙"));
    QVERIFY(down->isEnabled());
}

void TestFamilyWindow::memberAddProposesNextNumber()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    QSignalSpy changed(&m_app->changes, &DataChanges::membersChanged);
    QString proposed;
    QString relationCaption;
    QString placeholder;
    // Inside the dialog the member list already holds the new member's row, whose raw name is -1,
    // and the proposed number is the one after the head's 01.
    whenModal<MemberWindow>([&](MemberWindow* member) {
        const GridListView* list = m_window->memberList();
        placeholder = list->gridModel()->rawValue(list->currentRow(), MemberName).toString();
        proposed = child<QLineEdit>(member, QStringLiteral("编号"))->text();
        relationCaption = member->windowTitle();
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(QStringLiteral("李娟"));
        choose(child<QComboBox>(member, QStringLiteral("关系")), QStringLiteral("妻子"));
        // Choosing 妻子 sets the sex combo to female without the sex being chosen.
        QCOMPARE(child<QComboBox>(member, QStringLiteral("性别"))->currentText(), kFemale);
        child<QPushButton>(member, QStringLiteral("保存"))->click();
    });
    trigger(QStringLiteral("成员新增"));
    QCOMPARE(placeholder, QStringLiteral("-1"));
    QCOMPARE(proposed, QStringLiteral("02"));
    QCOMPARE(relationCaption, QStringLiteral("新增家庭成员"));
    // One save emits membersChanged exactly once.
    QCOMPARE(changed.count(), 1);
    const QueryResult wife = m_family->query(
        QStringLiteral("select 编号,性别,成家,辈份排名 from 家庭成员 where 姓名='李娟'"));
    QCOMPARE(wife.rowCount(), 1);
    QCOMPARE(wife.value(0, 0).toString(), QStringLiteral("02"));
    QCOMPARE(wife.value(0, 1).toString(), kFemale);
    // The wife gets 成家 -1 and the head's rank 1.
    QCOMPARE(wife.value(0, 2).toInt(), -1);
    QCOMPARE(wife.value(0, 3).toInt(), 1);
    QCOMPARE(rows(m_window->memberList()), 2);
    // The title names the head and counts both members, with 0 as its second figure.
    QCOMPARE(child<QGroupBox>(m_window, QStringLiteral("家庭成员"))->title(),
             QStringLiteral("【张大】家庭成员共 2 人，其中 0 人未成家"));
}

void TestFamilyWindow::memberChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("clearGeneration");
    QTest::addColumn<QString>("message"); // start of it; empty: saved
    QTest::newRow("no name") << ""
                             << "儿子"
                             << ""
                             << "02" << false << "请输入姓名！";
    QTest::newRow("no relation") << "张二"
                                 << ""
                                 << "男"
                                 << "02" << false << "请输入*与【张大】的关系！";
    QTest::newRow("man without generation") << "张二"
                                            << "儿子"
                                            << ""
                                            << "02" << true << "请选择辈份！";
    // As for households, only a man needs a generation.
    QTest::newRow("woman without generation") << "张丽"
                                              << "女儿"
                                              << ""
                                              << "02" << true << "";
    // Number 00 is refused as blank.
    QTest::newRow("number 00") << "张二"
                               << "儿子"
                               << ""
                               << "00" << false << "【张二】在家庭编号不能为空白";
    // The typed 1 is padded to 01 before the duplicate check, so it clashes with the head.
    QTest::newRow("number 1 stored as 01 is taken")
        << "张二"
        << "儿子"
        << ""
        << "1" << false << "【张二】在家庭编号【01】已重复了";
    // A name already used in the household is refused.
    QTest::newRow("same name") << "张大"
                               << "儿子"
                               << ""
                               << "02" << false << "【张大】在家庭中已经已重复了";
}

void TestFamilyWindow::memberChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, relation);
    QFETCH(QString, sex);
    QFETCH(QString, number);
    QFETCH(bool, clearGeneration);
    QFETCH(QString, message);
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    bool stillOpen = false;
    whenModal<MemberWindow>([&](MemberWindow* member) {
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(name);
        if (!relation.isEmpty())
            choose(child<QComboBox>(member, QStringLiteral("关系")), relation);
        if (!sex.isEmpty())
            choose(child<QComboBox>(member, QStringLiteral("性别")), sex);
        if (clearGeneration)
            child<QComboBox>(member, QStringLiteral("辈份"))->setCurrentIndex(-1);
        child<QLineEdit>(member, QStringLiteral("编号"))->setText(number);
        child<QPushButton>(member, QStringLiteral("保存"))->click();
        // Read while the dialog is still up: a refused save leaves the MemberWindow open.
        stillOpen = member->isVisible();
    });
    trigger(QStringLiteral("成员新增"));
    if (message.isEmpty()) {
        QCOMPARE(m_app->prompter.shown().size(), 0);
        QCOMPARE(m_family->count(QStringLiteral("家庭成员")), 2);
        QVERIFY(!stillOpen);
        return;
    }
    // One prompt whose text starts with the expected message, and the household still holds only
    // its head.
    QCOMPARE(m_app->prompter.shown().size(), 1);
    QVERIFY2(m_app->prompter.last().text.startsWith(message),
             qPrintable(m_app->prompter.last().text));
    QVERIFY(stillOpen);
    QCOMPARE(m_family->count(QStringLiteral("家庭成员")), 1);
}

void TestFamilyWindow::continueAddingProposesTheFollowingNumber()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    QString second;
    whenModal<MemberWindow>([&](MemberWindow* member) {
        // With 继续新增 ticked, saving keeps the dialog open, clears the name and proposes 03 after
        // the saved 02.
        child<QCheckBox>(member, QStringLiteral("继续新增"))->setChecked(true);
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(QStringLiteral("张二"));
        choose(child<QComboBox>(member, QStringLiteral("关系")), QStringLiteral("儿子"));
        child<QPushButton>(member, QStringLiteral("保存"))->click();
        QVERIFY(member->isVisible());
        QVERIFY(child<QLineEdit>(member, QStringLiteral("姓名"))->text().isEmpty());
        second = child<QLineEdit>(member, QStringLiteral("编号"))->text();
        // The saved member is listed and a fresh "-1" row stands for the next.
        const GridListView* list = m_window->memberList();
        // Three rows while open: the head, 张二 and a fresh -1 row for the next member, which is
        // current.
        QCOMPARE(rows(m_window->memberList()), 3);
        QCOMPARE(list->gridModel()->rawValue(1, MemberName).toString(), QStringLiteral("张二"));
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(list->gridModel()->rawValue(2, MemberName).toString(), QStringLiteral("-1"));
    });
    trigger(QStringLiteral("成员新增"));
    QCOMPARE(second, QStringLiteral("03"));
    // Once the dialog closes, the unused -1 row is dropped, leaving the head and 张二.
    QCOMPARE(rows(m_window->memberList()), 2);
}

void TestFamilyWindow::cancelledAddDropsThePlaceholderRow()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    int listedWhileOpen = 0;
    whenModal<MemberWindow>([&](MemberWindow* member) {
        listedWhileOpen = rows(m_window->memberList());
        child<QPushButton>(member, QStringLiteral("取消"))->click();
    });
    trigger(QStringLiteral("成员新增"));
    // The row for the new member counts while the dialog is open; cancel removes it, reselects the
    // head and writes nothing.
    QCOMPARE(listedWhileOpen, 2);
    QCOMPARE(rows(m_window->memberList()), 1);
    QCOMPARE(m_window->memberList()->currentRow(), 0);
    QCOMPARE(m_family->count(QStringLiteral("家庭成员")), 1);
}

void TestFamilyWindow::renamingHeadInMemberWindowRenamesHousehold()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    m_window->memberList()->setCurrentRow(0);
    bool numberLocked = false;
    whenModal<MemberWindow>([&](MemberWindow* member) {
        // An existing member's number field is read-only.
        numberLocked = child<QLineEdit>(member, QStringLiteral("编号"))->isReadOnly();
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(QStringLiteral("张大山"));
        child<QPushButton>(member, QStringLiteral("保存"))->click();
        // Success is shown in the dialog's status bar, not through a prompt.
        QCOMPARE(member->findChild<QStatusBar*>()->currentMessage(),
                 QStringLiteral("修改操作成功！"));
    });
    trigger(QStringLiteral("成员修改"));
    QVERIFY(numberLocked);
    // Renaming member 01 in the member window renames the 家庭主人 row, its list cell and the panel.
    QCOMPARE(m_family->value(QStringLiteral("select 姓名 from 家庭主人")).toString(),
             QStringLiteral("张大山"));
    QCOMPARE(cell(m_window->householdList(), 0, HouseholdName), QStringLiteral("张大山"));
    QCOMPARE(panel()->name(), QStringLiteral("张大山"));
}

void TestFamilyWindow::changedNumberMovesGrowthRecords()
{
    const QString code = m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    QVERIFY(m_family->addMember(
        test::Family::member(code, QStringLiteral("03"), QStringLiteral("张三"), "儿子")));
    // The growth record is keyed by the member key L-001.03, the household code plus the member
    // number.
    QVERIFY(m_family->addGrowthRecord(QStringLiteral("L-001.03"), QStringLiteral("学步")));
    open();
    m_window->memberList()->setCurrentRow(1);
    whenModal<MemberWindow>([&](MemberWindow* member) {
        // 张三 is the last row, so 下一位 is off and 上一位 is on.
        QVERIFY(!child<QPushButton>(member, QStringLiteral("下一位"))->isEnabled());
        QVERIFY(child<QPushButton>(member, QStringLiteral("上一位"))->isEnabled());
        // Changing the number to 05 must carry the growth record over to L-001.05.
        child<QLineEdit>(member, QStringLiteral("编号"))->setText(QStringLiteral("05"));
        child<QPushButton>(member, QStringLiteral("保存"))->click();
        // A second save finds the row under its new number.
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(QStringLiteral("张叁"));
        child<QPushButton>(member, QStringLiteral("保存"))->click();
        // 上一位 steps back to the head.
        child<QPushButton>(member, QStringLiteral("上一位"))->click();
        QCOMPARE(child<QLineEdit>(member, QStringLiteral("姓名"))->text(), QStringLiteral("张大"));
    });
    trigger(QStringLiteral("成员修改"));
    // No prompts: both saves went through.
    QCOMPARE(m_app->prompter.shown().size(), 0);
    QCOMPARE(m_family->column(QStringLiteral("select 编号 from 家庭_成长历程")),
             QStringList{QStringLiteral("L-001.05")});
    QCOMPARE(
        m_family->value(QStringLiteral("select 姓名 from 家庭成员 where 编号='05'")).toString(),
        QStringLiteral("张叁"));
}

void TestFamilyWindow::memberDeleteAsksAndRemoves()
{
    const QString code = m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    QVERIFY(m_family->addMember(
        test::Family::member(code, QStringLiteral("02"), QStringLiteral("张二"), "儿子")));
    open();
    // With no current row, delete warns instead of asking.
    m_window->memberList()->setCurrentRow(-1);
    trigger(QStringLiteral("成员删除"));
    QCOMPARE(m_app->prompter.last().text, QStringLiteral("请选择要【删除】的家庭成员记录。"));
    QCOMPARE(m_app->prompter.last().icon, Prompter::Icon::Warning);
    m_window->memberList()->setCurrentRow(1);
    m_app->prompter.answer(Prompter::Answer::Ok);
    // Ok confirms: the prompts run warning, then the confirmation naming 张二, then the success
    // message.
    trigger(QStringLiteral("成员删除"));
    QCOMPARE(m_app->prompter.shown().at(1).text, QStringLiteral("您确定要删除【张二】记录吗？"));
    QCOMPARE(m_app->prompter.last().text, QStringLiteral("删除【张二】操作成功！"));
    QCOMPARE(rows(m_window->memberList()), 1);
    QCOMPARE(m_family->count(QStringLiteral("家庭成员")), 1);
}

void TestFamilyWindow::marriageFoundsHousehold()
{
    const QString code = m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    QVERIFY(m_family->addMember(
        test::Family::member(code, QStringLiteral("03"), QStringLiteral("张三"), "儿子")));
    open();
    m_window->memberList()->setCurrentRow(1);
    QString title;
    // The EventWindow gets a date and an address; the address is expected on the new household's
    // row.
    whenModal<EventWindow>([&](EventWindow* event) {
        title = event->windowTitle();
        event->findChild<LunarDateBox*>()->setDate(QDate(2001, 5, 1));
        child<QPlainTextEdit>(event, QStringLiteral("地址"))->setPlainText(QStringLiteral("老宅"));
        child<QPushButton>(event, QStringLiteral("保存"))->click();
    });
    trigger(QStringLiteral("成家"));
    QCOMPARE(title, QStringLiteral("【张三】成家操作"));
    QCOMPARE(m_app->prompter.texts(), QStringList{QStringLiteral("【张三】成家操作登记成功！")});
    // 张三 moves to L-001.03 as head 01 with 成家 -1, and 农历成家 holds the lunar text of the marriage
    // date.
    const QueryResult moved = m_family->query(
        QStringLiteral("select 父编号,编号,关系,成家,农历成家 from 家庭成员 where 姓名='张三'"));
    QCOMPARE(moved.value(0, 0).toString(), QStringLiteral("L-001.03"));
    QCOMPARE(moved.value(0, 1).toString(), QStringLiteral("01"));
    QCOMPARE(moved.value(0, 2).toString(), QStringLiteral("户主"));
    QCOMPARE(moved.value(0, 3).toInt(), -1);
    QCOMPARE(moved.value(0, 4).toString(),
             lunarMonthDayText(QDateTime(QDate(2001, 5, 1), QTime(0, 0))));
    QCOMPARE(m_family->value(QStringLiteral("select 家地址 from 家庭主人 where 编号='L-001.03'"))
                 .toString(),
             QStringLiteral("老宅"));
    // The founded household is listed and becomes the panel's household.
    QCOMPARE(rows(m_window->householdList()), 2);
    QCOMPARE(panel()->name(), QStringLiteral("张三"));
}

void TestFamilyWindow::marriageOfHeadFoundsNothing()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    m_window->memberList()->setCurrentRow(0);
    bool heads = false;
    m_app->prompter.answer(Prompter::Answer::Ok); // already married: go on
    whenModal<EventWindow>([&](EventWindow* event) {
        heads = child<QCheckBox>(event, QStringLiteral("已是户主"))->isChecked();
        child<QPushButton>(event, QStringLiteral("保存"))->click();
    });
    // For the head, 成家 first asks for confirmation, the dialog opens with 已是户主 ticked, and saving
    // founds no second household.
    trigger(QStringLiteral("成家"));
    QVERIFY(heads);
    QCOMPARE(m_app->prompter.shown().first().text, QStringLiteral("您确定【张大】已经成家了吗？"));
    QCOMPARE(m_family->count(QStringLiteral("家庭主人")), 1);
}

void TestFamilyWindow::deathRegistrationCountsAndUntick()
{
    const QString code = m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    QVERIFY(m_family->addMember(
        test::Family::member(code, QStringLiteral("02"), QStringLiteral("张二"), "儿子")));
    // This mode lists members from every household, hides 成员新增 and starts the filter button on
    // 只查已去世.
    open(FamilyWindowMode::DeathRegistration);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("去世登记操作"));
    auto* group = child<QGroupBox>(m_window, QStringLiteral("家庭成员"));
    QCOMPARE(group->title(), QStringLiteral("系统一共收录成员共 2 人，其中 2 人未去世"));
    QVERIFY(!child<QAction>(m_window, QStringLiteral("成员新增"))->isVisible());
    QCOMPARE(child<QPushButton>(m_window, QStringLiteral("筛选"))->text(),
             QStringLiteral("只查已去世"));
    m_window->memberList()->setCurrentRow(1);
    whenModal<EventWindow>(
        [](EventWindow* event) { child<QPushButton>(event, QStringLiteral("保存"))->click(); });
    // Activating the row opens the EventWindow like the action does; saving sets 去世 -1 and a date,
    // and the title's second count drops from 2 to 1 while the row stays current.
    emit m_window->memberList()->rowActivated(1);
    QCOMPARE(group->title(), QStringLiteral("系统一共收录成员共 2 人，其中 1 人未去世"));
    // The registered member stays in the list, showing his new state.
    const GridModel& listed = *m_window->memberList()->gridModel();
    QCOMPARE(rows(m_window->memberList()), 2);
    QCOMPARE(m_window->memberList()->currentRow(), 1);
    QCOMPARE(listed.rawValue(1, MemberName).toString(), QStringLiteral("张二"));
    QCOMPARE(listed.rawValue(1, MemberDied).toInt(), -1);
    QVERIFY(!listed.rawValue(1, MemberDiedDate).toString().isEmpty());
    QCOMPARE(m_family->value(QStringLiteral("select 去世 from 家庭成员 where 编号='02'")).toInt(),
             -1);

    // Registered already: asked, then cleared by an unticked save.
    child<QPushButton>(m_window, QStringLiteral("筛选"))->click();
    // The filter now shows only the one registered member.
    QCOMPARE(rows(m_window->memberList()), 1);
    m_window->memberList()->setCurrentRow(0);
    // Ok answers the question asked for someone already registered; saving with 登记 unticked sets
    // 去世 back to 0 and clears 去世日期 and 农历祭日.
    m_app->prompter.answer(Prompter::Answer::Ok);
    whenModal<EventWindow>([](EventWindow* event) {
        child<QCheckBox>(event, QStringLiteral("登记"))->setChecked(false);
        child<QPushButton>(event, QStringLiteral("保存"))->click();
    });
    trigger(QStringLiteral("注销"));
    const QueryResult row = m_family->query(
        QStringLiteral("select 去世,去世日期,农历祭日 from 家庭成员 where 编号='02'"));
    QCOMPARE(row.value(0, 0).toInt(), 0);
    QVERIFY(row.value(0, 1).isNull());
    QCOMPARE(row.value(0, 2).toString(), QString());
    // The title is back to 2 and 2.
    QCOMPARE(group->title(), QStringLiteral("系统一共收录成员共 2 人，其中 2 人未去世"));
}

void TestFamilyWindow::marriageModeListsUnmarriedMenThenSearches()
{
    const QString code = m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    QVERIFY(m_family->addMember(
        test::Family::member(code, QStringLiteral("02"), QStringLiteral("张二"), "儿子")));
    QVERIFY(m_family->addMember(
        test::Family::member(code, QStringLiteral("03"), QStringLiteral("张丽"), "女儿", "女")));
    open(FamilyWindowMode::MarriageRegistration);
    // Only 张二 is listed at first: not the head, nor the daughter 张丽.
    QCOMPARE(rows(m_window->memberList()), 1);
    QCOMPARE(cell(m_window->memberList(), 0, MemberName), QStringLiteral("张二"));
    auto* query = child<QComboBox>(m_window, QStringLiteral("查询框"));
    query->setEditText(QStringLiteral("张"));
    // Searching 张 with 只显示 ticked adds 张丽 but not the head; unticked, all three match.
    child<QPushButton>(m_window, QStringLiteral("查询"))->click();
    // Women too, but only the unmarried while the box is ticked.
    QCOMPARE(rows(m_window->memberList()), 2);
    child<QCheckBox>(m_window, QStringLiteral("只显示"))->setChecked(false);
    child<QPushButton>(m_window, QStringLiteral("查询"))->click();
    QCOMPARE(rows(m_window->memberList()), 3);
    // The search text is recorded once in the shared history.
    QCOMPARE(m_history.entries(), QStringList{QStringLiteral("张")});
}

void TestFamilyWindow::droppedFiles()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    // A non-image file only raises a tooltip naming JPG; a JPG dropped outside edit mode raises a
    // tooltip and sets no photo.
    m_window->takeDroppedFile(QStringLiteral("/tmp/readme.txt"), QPoint(100, 100));
    QVERIFY(QToolTip::text().contains(QStringLiteral("JPG")));
    m_window->takeDroppedFile(QStringLiteral("/tmp/a.JPG"), QPoint(100, 100));
    QVERIFY(QToolTip::text().contains(QStringLiteral("加入相片")));
    QVERIFY(panel()->photoPath().isEmpty());
    trigger(QStringLiteral("家庭修改"));
    // In edit mode the drop fills the panel's photo path, and saving stores it in 家庭主人.
    m_window->takeDroppedFile(QStringLiteral("/tmp/a.JPG"), QPoint(100, 100));
    QCOMPARE(panel()->photoPath(), QStringLiteral("/tmp/a.JPG"));
    trigger(QStringLiteral("家庭保存"));
    QCOMPARE(m_family->value(QStringLiteral("select 相片 from 家庭主人")).toString(),
             QStringLiteral("/tmp/a.JPG"));
}

void TestFamilyWindow::browseListsTheBranch()
{
    const QString code = householdWithMarriedSon();
    // Third generation: 张小 in the son's household.
    QVERIFY(m_family->addMember(test::Family::member(QStringLiteral("L-001.03"),
                                                     QStringLiteral("02"), QStringLiteral("张小"),
                                                     "儿子", "男", "第03辈", 3)));
    open(FamilyWindowMode::Browse);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("家族信息浏览"));
    m_window->householdList()->setCurrentRow(0);
    // Browsing L-001 lists its branch: 张大, 张三 now in L-001.03, and 张小 last.
    QCOMPARE(rows(m_window->memberList()), 3);
    QCOMPARE(cell(m_window->memberList(), 2, MemberName), QStringLiteral("张小"));
    child<QAction>(m_window, QStringLiteral("成员菜单3"))->trigger(); // 同辈
    // Sorted by generation, the two heads come first.
    QCOMPARE(cell(m_window->memberList(), 0, MemberName), QStringLiteral("张大"));
    QCOMPARE(cell(m_window->memberList(), 1, MemberName), QStringLiteral("张三"));
    QCOMPARE(child<QAction>(m_window, QStringLiteral("成员菜单3"))->text(),
             QStringLiteral("03.按同辈排序"));
}

void TestFamilyWindow::householdPhotoSavedAtOnce()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    // The prompter returns the scripted path when a file is asked for; the photo is written to the
    // database and the list at once, with no save action.
    m_app->prompter.answerText(QStringLiteral("/tmp/zhang.bmp"));
    emit panel()->pictureClicked();
    QCOMPARE(m_app->prompter.last().caption, QStringLiteral("请选择【张大】的相片"));
    QCOMPARE(m_family->value(QStringLiteral("select 相片 from 家庭主人")).toString(),
             QStringLiteral("/tmp/zhang.bmp"));
    QCOMPARE(cell(m_window->householdList(), 0, HouseholdPhoto), QStringLiteral("/tmp/zhang.bmp"));
}

void TestFamilyWindow::workedExampleThreeGenerations()
{
    open();
    // 1. The first household and its head.
    QCOMPARE(addHouseholdThroughWindow(QStringLiteral("张大"), kMale, QStringLiteral("第01辈")),
             QStringLiteral("L-001"));
    // 2. His wife, a son and a daughter.
    addMemberThroughWindow(m_window, QStringLiteral("李娟"), QStringLiteral("妻子"));
    addMemberThroughWindow(m_window, QStringLiteral("张三"), QStringLiteral("儿子"));
    addMemberThroughWindow(m_window, QStringLiteral("张丽"), QStringLiteral("女儿"));
    QCOMPARE(m_app->prompter.shown().size(), 0);
    // The joined columns give number, relation, sex, rank and 成家: head and wife share rank 1 and
    // 成家 -1, while the son and daughter get rank 2 and 0.
    QCOMPARE(m_family->column(QStringLiteral(
                 "select 编号||关系||性别||辈份排名||成家 from 家庭成员 order by 编号")),
             (QStringList{QStringLiteral("01户主男1-1"), QStringLiteral("02妻子女1-1"),
                          QStringLiteral("03儿子男20"), QStringLiteral("04女儿女20")}));
    QCOMPARE(m_family->count(QStringLiteral("家庭主人")), 1);

    // 3. The son marries and founds L-001.03.
    m_window->memberList()->setCurrentRow(2);
    whenModal<EventWindow>(
        [](EventWindow* event) { child<QPushButton>(event, QStringLiteral("保存"))->click(); });
    trigger(QStringLiteral("成家"));
    // Marrying son 03 founds L-001.03 and moves him there as 01, so his key is L-001.03.01.
    QCOMPARE(m_family->column(QStringLiteral("select 编号 from 家庭主人 order by 编号")),
             (QStringList{QStringLiteral("L-001"), QStringLiteral("L-001.03")}));
    QCOMPARE(m_family->column(
                 QStringLiteral("select 父编号||'.'||编号 from 家庭成员 where 姓名='张三'")),
             QStringList{QStringLiteral("L-001.03.01")});

    // 4. His son in the new household, one generation further down.
    const int founded =
        m_window->householdList()->gridModel()->findRow(QStringLiteral("编号"), "L-001.03");
    // The founded household is looked up by its code, not by its list position.
    m_window->householdList()->setCurrentRow(founded);
    QCOMPARE(panel()->code(), QStringLiteral("L-001.03"));
    addMemberThroughWindow(m_window, QStringLiteral("张小"), QStringLiteral("儿子"));
    // A son added there gets number 02 and sits one level below 张三: 第03辈, rank 3.
    QCOMPARE(m_family
                 ->value(QStringLiteral(
                     "select 父编号||编号||辈份||辈份排名 from 家庭成员 where 姓名='张小'"))
                 .toString(),
             QStringLiteral("L-001.0302第03辈3"));

    // 5. The daughter marries out: flagged, no household.
    m_window->householdList()->setCurrentRow(0);
    // With 张三 moved out, L-001 lists the head, the wife and 张丽, so the daughter is row 2.
    const int daughter =
        m_window->memberList()->gridModel()->findRow(QStringLiteral("姓名"), "张丽");
    QCOMPARE(daughter, 2);
    m_window->memberList()->setCurrentRow(daughter);
    whenModal<EventWindow>([](EventWindow* event) {
        QCOMPARE(event->windowTitle(), QStringLiteral("【张丽】外嫁操作"));
        child<QPushButton>(event, QStringLiteral("保存"))->click();
    });
    trigger(QStringLiteral("外嫁"));
    // 外嫁 sets her 成家 to -1 but founds no household, and she stays listed in L-001.
    QCOMPARE(m_family->count(QStringLiteral("家庭主人")), 2);
    QCOMPARE(m_family->value(QStringLiteral("select 成家 from 家庭成员 where 姓名='张丽'")).toInt(),
             -1);
    QCOMPARE(rows(m_window->memberList()), 3);
    QCOMPARE(cell(m_window->memberList(), 2, MemberMarried), QStringLiteral("-1"));
}

void TestFamilyWindow::phoneWithDashesNamesCalls()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    // Both call rows start without a name; the dashes and space in 139-1234 5678 are ignored, and
    // it still matches the stored 013912345678 with its leading 0, while 13800000000 keeps no
    // name.
    QVERIFY(m_family->addCall(QStringLiteral("013912345678"), QVariant()));
    QVERIFY(m_family->addCall(QStringLiteral("13800000000"), QVariant()));
    open();
    whenModal<MemberWindow>([](MemberWindow* member) {
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(QStringLiteral("张二"));
        choose(child<QComboBox>(member, QStringLiteral("关系")), QStringLiteral("儿子"));
        child<QLineEdit>(member, QStringLiteral("电话"))->setText(QStringLiteral("139-1234 5678"));
        child<QPushButton>(member, QStringLiteral("保存"))->click();
    });
    trigger(QStringLiteral("成员新增"));
    QCOMPARE(m_family->column(QStringLiteral("select ifnull(姓名,'') from 家庭_通话明细 order by "
                                             "对方号码")),
             (QStringList{QStringLiteral("张二"), QString()}));
}

void TestFamilyWindow::enterMovesOnWhileAddingAHousehold()
{
    open();
    trigger(QStringLiteral("家庭新增"));
    auto* name = child<QLineEdit>(panel(), QStringLiteral("家庭姓名"));
    // Focus only settles in the active window, so the window is activated before focusing the name
    // field.
    QApplication::setActiveWindow(m_window);
    name->setFocus();
    // Return in the name field moves focus on rather than saving or closing the window.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(m_window->isVisible());
    QVERIFY(!name->hasFocus());
    QCOMPARE(m_family->count(QStringLiteral("家庭主人")), 0);
}

// Tab follows the rows as they are seen (the age beside the sex, then the
// birthday), the row being added reads as such rather than "-1", and Ctrl+S
// saves.
void TestFamilyWindow::keyboardAddsAHouseholdInVisualOrder()
{
    open();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    trigger(QStringLiteral("家庭新增"));
    // The row being added sits at the top and reads （新增） in the list model.
    const QModelIndex added = m_window->householdList()->listModel()->index(0, 0);
    QCOMPARE(added.data().toString(), QStringLiteral("（新增）"));
    auto* name = child<QLineEdit>(panel(), QStringLiteral("家庭姓名"));
    name->setText(QStringLiteral("王五"));
    choose(child<QComboBox>(panel(), QStringLiteral("家庭性别")), kMale);
    choose(child<QComboBox>(panel(), QStringLiteral("家庭辈份")), QStringLiteral("第01辈"));
    QWidget* sex = child<QComboBox>(panel(), QStringLiteral("家庭性别"));
    sex->setFocus();
    // Tab from sex lands on 家庭年龄, and the next Tab goes into the 家庭生日 widget.
    QTest::keyClick(sex, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(panel(), QStringLiteral("家庭年龄")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(child<QWidget>(panel(), QStringLiteral("家庭生日"))
                ->isAncestorOf(QApplication::focusWidget()));

    // Ctrl+S from the name field saves with no prompt, and the top row then shows the name.
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_app->prompter.shown().size(), 0);
    QCOMPARE(m_family->count(QStringLiteral("家庭主人")), 1);
    QCOMPARE(m_window->householdList()->listModel()->index(0, 0).data().toString(),
             QStringLiteral("王五"));
    // Nothing to save: Ctrl+S does nothing.
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_family->count(QStringLiteral("家庭主人")), 1);
    QCOMPARE(m_app->prompter.shown().size(), 0);

    // The member window saves with Ctrl+S as well.
    whenModal<MemberWindow>([](MemberWindow* member) {
        // The dialog is activated and waited for, so the Ctrl+S key click reaches it as a shortcut
        // of the active window.
        QApplication::setActiveWindow(member);
        QVERIFY(QTest::qWaitForWindowActive(member));
        auto* memberName = child<QLineEdit>(member, QStringLiteral("姓名"));
        memberName->setText(QStringLiteral("王小"));
        choose(child<QComboBox>(member, QStringLiteral("关系")), QStringLiteral("儿子"));
        memberName->setFocus();
        QTest::keyClick(memberName, Qt::Key_S, Qt::ControlModifier);
    });
    child<QAction>(m_window, QStringLiteral("成员新增"))->trigger();
    QCOMPARE(m_family->count(QStringLiteral("家庭成员")), 2);
}

void TestFamilyWindow::memberListShowsWholePhoneNumbers()
{
    const QString code = m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    genealogy::MemberFields son =
        test::Family::member(code, QStringLiteral("02"), QStringLiteral("张二"), "儿子");
    son.phone1 = QStringLiteral("028-75051234-8888");
    QVERIFY(m_family->addMember(son));
    open();
    QTreeView* report = m_window->memberList()->reportView();
    GridListModel* model = m_window->memberList()->listModel();
    int phone = -1;
    // The 电话 column is found by its header text; its width must fit the whole number in the report
    // view's font.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("电话"))
            phone = c;
    QVERIFY(phone >= 0);
    const int needed = report->fontMetrics().horizontalAdvance(son.phone1);
    QVERIFY2(report->columnWidth(phone) >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(report->columnWidth(phone)).arg(needed)));
}

void TestFamilyWindow::memberViewIsRemembered()
{
    open();
    auto* view = child<QAction>(m_window, QStringLiteral("图标查看"));
    QVERIFY(!m_window->memberList()->isIconMode());
    // Switching to icon mode stores 1 under uservalues::memberIcons for the user and changes the
    // action text; a reopened window starts in icon mode, and switching back stores 0.
    view->trigger();
    QVERIFY(m_window->memberList()->isIconMode());
    QCOMPARE(view->text(), QStringLiteral("01.列表查看"));
    QCOMPARE(m_app->settings.read(uservalues::memberIcons, m_app->session.userName), 1);
    open();
    QVERIFY(m_window->memberList()->isIconMode());
    child<QAction>(m_window, QStringLiteral("图标查看"))->trigger();
    QCOMPARE(m_app->settings.read(uservalues::memberIcons, m_app->session.userName), 0);
}

void TestFamilyWindow::relationProposesSexGenerationAndAddress_data()
{
    QTest::addColumn<QString>("householdKinship");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("generation");
    QTest::addColumn<QString>("kinship");
    // The 称呼 老婆 is proposed only when the head's kinship is 我; otherwise it stays empty.
    QTest::newRow("wife of me") << "我"
                                << "妻子"
                                << "女"
                                << "第01辈"
                                << "老婆";
    QTest::newRow("wife, head not me") << ""
                                       << "妻子"
                                       << "女"
                                       << "第01辈"
                                       << "";
    // Generation is proposed relative to the head's 第01辈: one level down for a son, two for a
    // granddaughter.
    QTest::newRow("son") << ""
                         << "儿子"
                         << "男"
                         << "第02辈"
                         << "";
    QTest::newRow("granddaughter") << ""
                                   << "孙女"
                                   << "女"
                                   << "第03辈"
                                   << "";
}

void TestFamilyWindow::relationProposesSexGenerationAndAddress()
{
    QFETCH(QString, householdKinship);
    QFETCH(QString, relation);
    QFETCH(QString, sex);
    QFETCH(QString, generation);
    QFETCH(QString, kinship);
    HouseholdFields head = test::Family::head(QStringLiteral("张大"));
    head.kinship = householdKinship;
    m_family->addHousehold(head);
    open();
    QStringList shown;
    whenModal<MemberWindow>([&](MemberWindow* member) {
        // The proposals are read right after the relation is chosen; nothing is saved.
        choose(child<QComboBox>(member, QStringLiteral("关系")), relation);
        shown << child<QComboBox>(member, QStringLiteral("性别"))->currentText()
              << child<QComboBox>(member, QStringLiteral("辈份"))->currentText()
              << child<QComboBox>(member, QStringLiteral("称呼"))->currentText();
    });
    trigger(QStringLiteral("成员新增"));
    QCOMPARE(shown, (QStringList{sex, generation, kinship}));
}

void TestFamilyWindow::bigPictureNeedsAPicture()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    m_window->memberList()->setCurrentRow(0);
    whenModal<MemberWindow>([](MemberWindow* member) {
        // Activating 查看大图 while no photo is set gives one warning prompt.
        emit child<QLabel>(member, QStringLiteral("查看大图"))->linkActivated(QStringLiteral("#"));
    });
    trigger(QStringLiteral("成员修改"));
    QCOMPARE(m_app->prompter.texts(), QStringList{QStringLiteral("当前还没有图片，请选择。")});
    QCOMPARE(m_app->prompter.last().icon, Prompter::Icon::Warning);
}

void TestFamilyWindow::dropLandsInOpenMemberWindow()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    whenModal<MemberWindow>([](MemberWindow* member) {
        // The family window behind a modal window gets no drops: the member
        // window takes them itself.
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/face.Bmp"))});
        // A drag-enter and then a drop are sent, in the order a real drag delivers them; the
        // member's photo path takes the file with its mixed-case .Bmp extension.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(member, &enter);
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(member, &drop);
        QCOMPARE(child<QLineEdit>(member, QStringLiteral("相片路径"))->text(),
                 QStringLiteral("/tmp/face.Bmp"));
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(QStringLiteral("张二"));
        choose(child<QComboBox>(member, QStringLiteral("关系")), QStringLiteral("儿子"));
        child<QPushButton>(member, QStringLiteral("保存"))->click();
    });
    trigger(QStringLiteral("成员新增"));
    QCOMPARE(
        m_family->value(QStringLiteral("select 相片 from 家庭成员 where 姓名='张二'")).toString(),
        QStringLiteral("/tmp/face.Bmp"));
    // The household's own photo is untouched.
    QVERIFY(panel()->photoPath().isEmpty());
}

void TestFamilyWindow::newMemberBirthdayStaysUnknownUntilChosen()
{
    m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    open();
    bool filledAtFirst = true;
    QString ageAtFirst;
    whenModal<MemberWindow>([&](MemberWindow* member) {
        // A new member starts with 已填日期 unticked and 年龄 showing 未填生日, and saving stores a null 生日
        // and an empty 农历生日.
        auto* filled = child<QCheckBox>(member, QStringLiteral("已填日期"));
        filledAtFirst = filled->isChecked();
        ageAtFirst = child<QLineEdit>(member, QStringLiteral("年龄"))->text();
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(QStringLiteral("无生日"));
        choose(child<QComboBox>(member, QStringLiteral("关系")), QStringLiteral("儿子"));
        child<QPushButton>(member, QStringLiteral("保存"))->click();
    });
    trigger(QStringLiteral("成员新增"));
    QVERIFY(!filledAtFirst);
    QCOMPARE(ageAtFirst, QStringLiteral("未填生日"));
    const QueryResult unknown =
        m_family->query(QStringLiteral("select 生日,农历生日 from 家庭成员 where 姓名='无生日'"));
    QCOMPARE(unknown.rowCount(), 1);
    QVERIFY(unknown.value(0, 0).isNull());
    QVERIFY(unknown.value(0, 1).toString().isEmpty());

    // Choosing a date fills it in.
    QString age;
    whenModal<MemberWindow>([&](MemberWindow* member) {
        child<QLineEdit>(member, QStringLiteral("姓名"))->setText(QStringLiteral("有生日"));
        choose(child<QComboBox>(member, QStringLiteral("关系")), QStringLiteral("女儿"));
        member->findChild<LunarDateBox*>()->setDate(QDate(2016, 12, 14));
        age = child<QLineEdit>(member, QStringLiteral("年龄"))->text();
        child<QPushButton>(member, QStringLiteral("保存"))->click();
    });
    trigger(QStringLiteral("成员新增"));
    QCOMPARE(age, QStringLiteral("9"));
    QCOMPARE(m_family->value(QStringLiteral("select 生日 from 家庭成员 where 姓名='有生日'"))
                 .toString()
                 .left(10),
             QStringLiteral("2016-12-14"));
}

void TestFamilyWindow::deletedMemberLeavesGrowthRecordsToReassign()
{
    const QString code = m_family->addHousehold(test::Family::head(QStringLiteral("张大")));
    QVERIFY(m_family->addMember(
        test::Family::member(code, QStringLiteral("03"), QStringLiteral("张三"), "儿子")));
    QVERIFY(m_family->addGrowthRecord(QStringLiteral("L-001.03"), QStringLiteral("学步")));
    open();
    m_window->memberList()->setCurrentRow(1);
    m_app->prompter.answer(Prompter::Answer::Ok);
    trigger(QStringLiteral("成员删除"));
    // Deleting 张三 leaves his growth record under the old key L-001.03, and the message gives how
    // many remain.
    QCOMPARE(m_app->prompter.last().text,
             QStringLiteral("删除【张三】操作成功！\r\n其1条成长记录仍然保留，可在家庭信息窗口的"
                            "“无主成长记录”里改归其他成员。"));
    QCOMPARE(m_family->count(QStringLiteral("家庭_成长历程")), 1);

    int listed = -1;
    QString caption;
    whenModal<OrphanedGrowthWindow>([&](OrphanedGrowthWindow* orphans) {
        // The orphan window lists the one record; with nothing selected, 按钮_改归 only prompts.
        listed = orphans->records()->gridModel()->dataRowCount();
        QCOMPARE(orphans->records()->gridModel()->rawValue(0, QStringLiteral("原编号")).toString(),
                 QStringLiteral("L-001.03"));
        // Nothing selected: nothing moves.
        orphans->records()->clearSelection();
        child<QPushButton>(orphans, QStringLiteral("按钮_改归"))->click();
        QCOMPARE(m_app->prompter.last().text, QStringLiteral("请选择要改归的成长记录。"));
        orphans->records()->selectRow(0);
        QComboBox* owners = orphans->owners();
        // owners holds member keys as item data; choosing L-001.01 gives the record to the head,
        // after which the label reports none left.
        owners->setCurrentIndex(owners->findData(QStringLiteral("L-001.01")));
        child<QPushButton>(orphans, QStringLiteral("按钮_改归"))->click();
        caption = child<QLabel>(orphans, QStringLiteral("标签_无主成长记录"))->text();
    });
    // 家庭菜单_无主成长记录 opens the OrphanedGrowthWindow that the callback above drives.
    trigger(QStringLiteral("家庭菜单_无主成长记录"));
    QCOMPARE(listed, 1);
    QCOMPARE(m_app->prompter.last().text,
             QStringLiteral("已把1条成长记录改归【张大 (L-001.01)】。"));
    QVERIFY(caption.startsWith(QStringLiteral("没有无主的成长记录")));
    QCOMPARE(m_family->column(QStringLiteral("select 编号 from 家庭_成长历程")),
             QStringList{QStringLiteral("L-001.01")});
}

QTEST_MAIN(TestFamilyWindow)
#include "tst_familywindow.moc"
