/*
 * Drives the calls, call-statistics and contacts pages of a real MainWindow through their widgets,
 * then checks both the grid rows they list and the rows left in the database. Each test builds a
 * Pages harness that owns an AppFixture (database, session, change notifier and scripted prompter)
 * and a shown main window with every page installed. Rows are written straight into tables, so a
 * page lists them only after it is shown, searched or told through callsChanged. Editor windows
 * (CallWindow, ContactWindow) are bound to a page's grid so a save can refresh it. Messages are
 * read back from fixture.prompter, whose answer() must be set before the action that asks for
 * confirmation.
 */
#include "appfixture.h"
#include "genealogy/familyfixture.h"
#include "widgetdriver.h"

#include "app/pages/pagesetup.h"
#include "calls/callspage.h"
#include "calls/callstatisticspage.h"
#include "calls/callwindow.h"
#include "calls/contactspage.h"
#include "calls/contactwindow.h"
#include "genealogy/familywindow.h"
#include "genealogy/queryhistory.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridview.h"
#include "shell/pageorder.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using namespace tessaly;
using namespace tessaly::calls;
using test::child;
using Answer = Prompter::Answer;

namespace {

constexpr int kName = 1; // model columns: the row number is the header
constexpr int kNumber = 4;

// Per-test harness around one logged-in main window; every test makes its own, so no rows or page
// state carry over between tests.
struct Pages
{
    // Marks the session as logged in before installing the pages, and passes installPages a grid
    // callback that does nothing. It then waits until the window is exposed, so later clicks,
    // column widths and widget geometry act on a laid-out window.
    Pages() : window(fixture.context)
    {
        fixture.session.loginState = loginstate::succeeded;
        installPages(fixture.context, window,
                     [](const GridView&, const QString&, int, QWidget*) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    Database& db() { return fixture.db(); }
    CallsPage* calls() { return window.findChild<CallsPage*>(); }
    CallStatisticsPage* statistics() { return window.findChild<CallStatisticsPage*>(); }
    ContactsPage* contacts() { return window.findChild<ContactsPage*>(); }
    GridModel* callRows() { return calls()->grid()->gridModel(); }
    // Writes a call straight into 家庭_通话明细 with 2 minutes and a charge of 0.3, bypassing the pages.
    // A page already showing does not list it until a search runs or callsChanged is emitted.
    void addCall(const QString& number, const QVariant& name, const char* start,
                 const QString& type = QStringLiteral("被叫"))
    {
        QVERIFY(db().insertRow(QStringLiteral("家庭_通话明细"),
                               {"对方号码", "姓名", "开始时间", "类型", "分钟", "金额"},
                               {number, name, start, type, 2, 0.3}));
    }
    // Searches for "0" rather than leaving the box empty, because an empty search lists fewer
    // calls: the first test shows it leaving out a 2025 call.
    void showAllCalls()
    {
        window.setCurrentPage(int(Page::Calls));
        search(QStringLiteral("0"));
    }
    // Goes through the tool strip's box and button, the same path a user takes, so the page builds
    // its own search condition.
    void search(const QString& text)
    {
        window.toolStrip()->searchBox()->setText(text);
        window.toolStrip()->searchButton()->click();
    }
    // Reads the name column of each data row. dataRowCount leaves out the 合计 row, and a null name
    // comes back as an empty string, as the expected lists with "" rely on.
    QStringList names()
    {
        QStringList out;
        for (int r = 0; r < callRows()->dataRowCount(); ++r)
            out << callRows()->rawValue(r, kName).toString();
        return out;
    }
    // Looks up a page's menu action by page index and its UTF-8 text; the tests trigger it
    // directly instead of opening the menu.
    QAction* item(Page page, const char* name)
    {
        return window.pageAction(int(page), QString::fromUtf8(name));
    }

    // Members are built in declaration order, so the fixture must stay above window: the window's
    // constructor takes fixture.context, and the fixture then outlives the window.
    test::AppFixture fixture;
    MainWindow window;
};

// Emits editingFinished by hand after typing, so the box's handler (such as duration parsing) runs
// without having to move focus away.
void type(QWidget* window, const char* box, const QString& text)
{
    auto* edit = child<QLineEdit>(window, QString::fromUtf8(box));
    edit->clear();
    test::typeInto(edit, text);
    emit edit->editingFinished();
}

QString text(QWidget* window, const char* box)
{
    return child<QLineEdit>(window, QString::fromUtf8(box))->text();
}

} // namespace

class TestCallPages : public QObject
{
    Q_OBJECT

private slots:
    // Points QStandardPaths at test locations, keeping anything the app stores away from the
    // user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Two calls are stored before the page is shown, one from 2026-12 and one from 2025. Only the
    // newer one is listed, by the empty search that showing the page runs on its own.
    void listedWhenFirstShownAndFollowingChanges()
    {
        Pages p;
        p.addCall("13800000001", QStringLiteral("甲"), "2026-12-10 08:00:00");
        p.addCall("13800000002", QStringLiteral("乙"), "2025-01-01 08:00:00");
        p.window.setCurrentPage(int(Page::Calls));
        // The calls an empty search lists, without pressing 查询.
        QCOMPARE(p.names(), QStringList{"甲"});
        // Calls brought in by an import show once announced.
        p.addCall("13800000003", QStringLiteral("丙"), "2026-12-12 08:00:00");
        // The direct insert stays unlisted until this signal, the one the calls page listens to,
        // is emitted.
        emit p.fixture.changes.callsChanged();
        // QTRY_COMPARE polls because the reload may not finish inside the emit. 丙 (12-12) comes
        // before 甲 (12-10), so the list runs newest first.
        QTRY_COMPARE(p.names(), (QStringList{"丙", "甲"}));
    }

    // Ctrl+S in the windows that share the record buttons (calls, contacts,
    // investments) presses their save button.
    void ctrlSSavesAContact()
    {
        Pages p;
        ContactWindow w(p.fixture.context);
        w.setContactsGrid(p.contacts()->grid());
        w.startNew();
        w.show();
        // The window must be active for the Ctrl+S shortcut to reach it; without the wait the key
        // click can land before activation and nothing is saved.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        type(&w, "编辑框_姓名", QStringLiteral("赵六"));
        QTest::keyClick(child<QLineEdit>(&w, "编辑框_姓名"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通讯录", Condition::all()), 1);
        // No prompt at all means a contact with only a name passes every check on save.
        QVERIFY(p.fixture.prompter.shown().isEmpty());
    }

    // With a price of 0.15, the duration 2分30秒 is 150 seconds, which rounds up to 3 minutes, and 3
    // × 0.15 gives 0.45. With the price at 0 and a charge of 1.2, 00:02:01 (121 s) is again 3
    // minutes, and the price is worked back as 1.2 / 3 = 0.4.
    void durationSetsMinutesAndCharges()
    {
        Pages p;
        CallWindow w(p.fixture.context);
        w.startNew();
        type(&w, "编辑框_单价", QStringLiteral("0.15"));
        type(&w, "编辑框_时长", QStringLiteral("2分30秒"));
        QCOMPARE(text(&w, "编辑框_分钟"), QStringLiteral("3"));
        QCOMPARE(text(&w, "编辑框_金额"), QStringLiteral("0.45"));
        // Without a price the charge gives the price per minute.
        type(&w, "编辑框_单价", QStringLiteral("0"));
        type(&w, "编辑框_金额", QStringLiteral("1.2"));
        type(&w, "编辑框_时长", QStringLiteral("00:02:01"));
        QCOMPARE(text(&w, "编辑框_单价"), QStringLiteral("0.4"));
        // Two parts change nothing and say nothing; a duration that is no time says so.
        type(&w, "编辑框_时长", QStringLiteral("1:05"));
        QVERIFY(p.fixture.prompter.shown().isEmpty());
        // An impossible time is reported, and the minutes and charge stay at 3 and 1.2 from the
        // previous valid duration.
        type(&w, "编辑框_时长", QStringLiteral("99:99:99"));
        QVERIFY(p.fixture.prompter.last().text.startsWith(QStringLiteral("通话时长【99:99:99】")));
        QCOMPARE(text(&w, "编辑框_分钟"), QStringLiteral("3"));
        QCOMPARE(text(&w, "编辑框_金额"), QStringLiteral("1.2"));
    }

    // The stored call and the family member share a number. The name box must take the stored
    // call's 老李, not the member's 成员甲.
    void newCallIsCheckedSavedAndListed()
    {
        Pages p;
        p.addCall("13812345678", QStringLiteral("老李"), "2026-12-01 08:00:00");
        QVERIFY(p.db().insertRow(QStringLiteral("家庭成员"), {"父编号", "编号", "姓名", "电话1"},
                                 {"L-001", "01", "成员甲", "13812345678"}));
        p.showAllCalls();
        // The spy starts after showAllCalls, so it counts only the signals caused by the saves
        // below; the two refused saves must not emit.
        QSignalSpy changed(&p.fixture.changes, &DataChanges::callsChanged);
        CallWindow w(p.fixture.context);
        w.setCallsGrid(p.calls()->grid());
        w.startNew();
        QCOMPARE(w.windowTitle(), QStringLiteral("新增通话记录"));
        QVERIFY(child<QRadioButton>(&w, "单选框_被叫")->isChecked());
        child<QPushButton>(&w, "按钮_保存")->click();
        QCOMPARE(p.fixture.prompter.last().text, QStringLiteral("请输入电话号码。"));
        // A number with letters is refused even once a duration is filled in. The duration is
        // typed so that the number, and not a missing duration, is what the prompt reports.
        type(&w, "编辑框_对方号码", QStringLiteral("138abc"));
        type(&w, "编辑框_时长", QStringLiteral("45秒"));
        child<QPushButton>(&w, "按钮_保存")->click();
        QVERIFY(p.fixture.prompter.last().text.startsWith(QStringLiteral("对方号码【138abc】")));
        type(&w, "编辑框_对方号码", QStringLiteral("13812345678"));
        // An earlier call names the number before the family members do.
        QCOMPARE(text(&w, "编辑框_姓名"), QStringLiteral("老李"));
        // A price that is not a number is saved as 0.0, as the check on row 1 shows. The note
        // holds an apostrophe and a percent sign, to show the text is stored exactly as typed.
        type(&w, "编辑框_单价", QStringLiteral("abc"));
        child<QPlainTextEdit>(&w, "编辑框_备注")->setPlainText(QStringLiteral("it's 100%"));
        child<QPushButton>(&w, "按钮_保存")->click();
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通话明细", Condition::all()), 2);
        QCOMPARE(changed.size(), 1);
        // Listed above the 合计 row; the boxes are ready for the next call.
        QCOMPARE(p.callRows()->dataRowCount(), 2);
        QVERIFY(p.callRows()->hasTotalsRow());
        QCOMPARE(p.callRows()->rawValue(1, "备注说明").toString(), QStringLiteral("it's 100%"));
        QCOMPARE(p.callRows()->rawValue(1, "单价").toDouble(), 0.0);
        // After a save, the duration box is cleared and the number is kept, ready for the next
        // call to the same number.
        QCOMPARE(text(&w, "编辑框_时长"), QString());
        QCOMPARE(text(&w, "编辑框_对方号码"), QStringLiteral("13812345678"));
    }

    // Row 0 is the newest call, the one with no name. Naming it 王五 also renames +8613812345678,
    // whose digits end in the same 11, even though that call already had a name. 12345678 keeps 短号
    // because it does not end in those 11 digits.
    void editCarriesTheNameToListedCalls()
    {
        Pages p;
        p.addCall("13812345678", QVariant(), "2026-12-03 08:00:00");
        p.addCall("+8613812345678", QStringLiteral("别人"), "2026-12-02 08:00:00");
        p.addCall("12345678", QStringLiteral("短号"), "2026-12-01 08:00:00");
        p.showAllCalls();
        p.calls()->grid()->selectRow(0);
        CallWindow w(p.fixture.context);
        w.setCallsGrid(p.calls()->grid());
        QVERIFY(w.startEdit());
        QCOMPARE(w.windowTitle(), QStringLiteral("修改通话记录"));
        // When editing, the start time is read-only and cannot be changed.
        QVERIFY(child<QLineEdit>(&w, "编辑框_开始时间")->isReadOnly());
        type(&w, "编辑框_姓名", QStringLiteral("王五"));
        type(&w, "编辑框_时长", QStringLiteral("1分"));
        child<QPushButton>(&w, "按钮_保存")->click();
        QCOMPARE(p.names(), (QStringList{"王五", "王五", "短号"}));
        // The database count matches the two renamed grid rows, so the listed names are not just
        // painted in by the grid.
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通话明细", Condition("姓名='王五'")), 2);
    }

    // Word numbers and short numbers are stored the way a bill import would leave them. Editing
    // one of them must save without the number check stopping it.
    void importedWordsAndShortNumbersSaveAgain()
    {
        Pages p;
        p.addCall("未知号码", QVariant(), "2026-12-04 08:00:00");
        p.addCall("未知号码", QVariant(), "2026-12-03 08:00:00");
        p.addCall("110", QVariant(), "2026-12-02 08:00:00");
        p.addCall("110", QVariant(), "2026-12-01 08:00:00");
        p.addCall("0110", QVariant(), "2026-11-30 08:00:00");
        p.showAllCalls();
        CallWindow w(p.fixture.context);
        w.setCallsGrid(p.calls()->grid());
        // A number the bill left unknown saves back as it was imported ...
        p.calls()->grid()->selectRow(0);
        QVERIFY(w.startEdit());
        type(&w, "编辑框_姓名", QStringLiteral("快递"));
        type(&w, "编辑框_时长", QStringLiteral("1分"));
        child<QPushButton>(&w, "按钮_保存")->click();
        // On failure, the message lists every prompt that was shown, which is the quickest clue to
        // which check refused the save.
        QVERIFY2(p.fixture.prompter.shown().isEmpty(),
                 qPrintable(p.fixture.prompter.texts().join('|')));
        // ... and names no other unknown caller.
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通话明细", Condition("姓名='快递'")), 1);
        // A short service number carries its name to its other calls only.
        p.calls()->grid()->selectRow(2);
        QVERIFY(w.startEdit());
        type(&w, "编辑框_姓名", QStringLiteral("报警"));
        type(&w, "编辑框_时长", QStringLiteral("2分"));
        child<QPushButton>(&w, "按钮_保存")->click();
        QVERIFY2(p.fixture.prompter.shown().isEmpty(),
                 qPrintable(p.fixture.prompter.texts().join('|')));
        QCOMPARE(p.names(), (QStringList{"快递", "", "报警", "报警", ""}));
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通话明细", Condition("姓名='报警'")), 2);
        // Letters typed among digits are still refused.
        type(&w, "编辑框_对方号码", QStringLiteral("11O"));
        child<QPushButton>(&w, "按钮_保存")->click();
        QVERIFY(p.fixture.prompter.last().text.startsWith(QStringLiteral("对方号码【11O】")));
    }

    // Whether or not a button is already disabled on an edge row, the current row never moves onto
    // the 合计 row below row 1, nor above row 0.
    void nextStopsBeforeTheTotalsRow()
    {
        Pages p;
        p.addCall("1001", QStringLiteral("甲"), "2026-12-03 08:00:00");
        p.addCall("1002", QStringLiteral("乙"), "2026-12-02 08:00:00");
        p.showAllCalls();
        p.calls()->grid()->selectRow(1);
        CallWindow w(p.fixture.context);
        w.setCallsGrid(p.calls()->grid());
        QVERIFY(w.startEdit());
        auto* previous = child<QPushButton>(&w, "按钮_上条");
        auto* next = child<QPushButton>(&w, "按钮_下条");
        next->click();
        QVERIFY(!next->isEnabled());
        QVERIFY(previous->isEnabled());
        QCOMPARE(p.calls()->grid()->currentDataRow(), 1);
        QCOMPARE(text(&w, "编辑框_姓名"), QStringLiteral("乙"));
        previous->click();
        QCOMPARE(text(&w, "编辑框_姓名"), QStringLiteral("甲"));
        QVERIFY(next->isEnabled());
        previous->click();
        QVERIFY(!previous->isEnabled());
        QCOMPARE(p.calls()->grid()->currentDataRow(), 0);
    }

    // Clearing both the selection and the current index leaves nothing to delete, so the menu's
    // delete command only prompts.
    void editAndDeleteThroughThePageMenu()
    {
        Pages p;
        p.addCall("1001", QStringLiteral("甲"), "2026-12-03 08:00:00");
        p.addCall("1002", QStringLiteral("乙"), "2026-12-02 08:00:00");
        p.showAllCalls();
        p.calls()->grid()->clearSelection();
        p.calls()->grid()->setCurrentIndex({});
        p.item(Page::Calls, "删除记录")->trigger();
        QCOMPARE(p.fixture.prompter.last().text,
                 QStringLiteral("请选择要删除的【通话明细】记录。"));
        p.calls()->grid()->selectRow(1);
        QString title;
        // whenModal handles the CallWindow that the button opens modally. It only records the
        // title, so the dialog does not block the test.
        test::whenModal<CallWindow>([&title](CallWindow* w) { title = w->windowTitle(); });
        p.window.toolStrip()->refreshButton()->click(); // "修改" on this page
        QCOMPARE(title, QStringLiteral("修改通话记录"));
        QSignalSpy changed(&p.fixture.changes, &DataChanges::callsChanged);
        // The answer is set before the trigger because the confirmation is asked inside it. On
        // Cancel, the prompt numbers the row from 1 (row 1 is 第2项) and no row goes away.
        p.fixture.prompter.answer(Answer::Cancel);
        p.item(Page::Calls, "删除记录")->trigger();
        QCOMPARE(p.fixture.prompter.last().text,
                 QStringLiteral("您确定要删除第2项记录吗？删除后无法恢复。"));
        QCOMPARE(p.callRows()->dataRowCount(), 2);
        p.fixture.prompter.answer(Answer::Ok);
        p.item(Page::Calls, "删除记录")->trigger();
        QCOMPARE(p.names(), QStringList{"甲"});
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通话明细", Condition::all()), 1);
        // One signal for the two delete attempts: the cancelled one emits nothing.
        QCOMPARE(changed.size(), 1);
    }

    // The default 年月 grouping has two key columns (年份 and 月份) and a first column 100 wide.
    // Switching to 姓名 lays the grid out anew at 150. The width the user then sets, 222, survives
    // the switch to 通话地, because the layout is rebuilt only when the key columns change.
    void statisticsKeepTheLayoutUntilTheKeyColumnsChange()
    {
        Pages p;
        p.addCall("1001", QStringLiteral("甲"), "2026-12-03 08:00:00");
        p.addCall("1002", QStringLiteral("乙"), "2025-11-02 08:00:00");
        p.window.setCurrentPage(int(Page::CallStatistics));
        CallStatisticsPage* s = p.statistics();
        GridView* grid = s->grid();
        QCOMPARE(s->grouping(), QStringLiteral("年月"));
        QCOMPARE(s->keyColumns(), 2);
        QCOMPARE(grid->columnWidth(0), 100);
        QCOMPARE(grid->gridModel()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("月份"));
        s->groupingBox()->setCurrentText(QStringLiteral("姓名"));
        QCOMPARE(grid->columnWidth(0), 150); // laid out anew
        grid->setColumnWidth(0, 222);
        s->groupingBox()->setCurrentText(QStringLiteral("通话地"));
        QCOMPARE(grid->columnWidth(0), 222); // same key columns: the layout stays
        // The selector lies over the group column's header cell and follows it.
        const QRect box = s->groupingBox()->geometry();
        // The grouping box sits 2 px inside the first header section and is 3 px narrower than it:
        // 222 gives 219. When the column is resized to 180, the box follows at 177.
        QCOMPARE(box.left(), grid->horizontalHeader()->sectionViewportPosition(0) + 2);
        QCOMPARE(box.width(), 222 - 3);
        grid->setColumnWidth(0, 180);
        QCOMPARE(s->groupingBox()->width(), 180 - 3);
    }

    // 甲 has two calls and 乙 one, so 甲's group is row 0, busiest first.
    void statisticsDrillIntoTheCalls()
    {
        Pages p;
        p.addCall("1001", QStringLiteral("甲"), "2026-12-03 08:00:00");
        p.addCall("1002", QStringLiteral("甲"), "2026-12-02 08:00:00");
        p.addCall("1003", QStringLiteral("乙"), "2026-12-01 08:00:00");
        p.window.setCurrentPage(int(Page::CallStatistics));
        p.statistics()->groupingBox()->setCurrentText(QStringLiteral("姓名"));
        GridView* grid = p.statistics()->grid();
        // The 合计 row lists nothing.
        const int totals = grid->gridModel()->totalsRow();
        QVERIFY(totals > 0);
        // The totals row gives an empty drill condition, so double-clicking it opens no call list.
        QVERIFY(p.statistics()->drillCondition(totals).isEmpty());
        const QPoint cell = grid->visualRect(grid->gridModel()->index(0, 0)).center();
        // The single click first makes the cell current; the double click then switches to the
        // calls page, filtered to that group's calls.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(p.window.currentPage(), int(Page::Calls));
        QCOMPARE(p.names(), (QStringList{"甲", "甲"}));
    }

    // The only stored contact is a 王芳 marked as deleted (删除 = -1). She still sets off the
    // duplicate question.
    void contactSaveAsksNamesCallsAndKeepsTheBoxes()
    {
        Pages p;
        p.addCall("13812345678", QVariant(), "2026-12-03 08:00:00");
        p.addCall("8613812345678", QStringLiteral("别人"), "2026-12-02 08:00:00");
        p.addCall("110", QVariant(), "2026-12-01 08:00:00");
        p.addCall("1381234567801", QVariant(), "2026-11-30 08:00:00");
        p.showAllCalls();
        QVERIFY(p.db().insertRow(QStringLiteral("家庭_通讯录"), {"姓名", "删除"}, {"王芳", -1}));
        ContactWindow w(p.fixture.context);
        w.setContactsGrid(p.contacts()->grid());
        w.setCallsGrid(p.calls()->grid());
        w.startNew();
        QCOMPARE(w.windowTitle(), QStringLiteral("新增通讯录联系人"));
        child<QPushButton>(&w, "按钮_保存")->click();
        QCOMPARE(p.fixture.prompter.last().text, QStringLiteral("请输入姓名。"));
        type(&w, "编辑框_姓名", QStringLiteral("王芳"));
        type(&w, "编辑框_手机", QStringLiteral("138-1234-5678"));
        type(&w, "编辑框_电话", QStringLiteral("110"));
        child<QComboBox>(&w, "编辑框_关系")->setEditText(QStringLiteral("同学"));
        child<QComboBox>(&w, "编辑框_级别")->setCurrentIndex(3);
        // The deleted 王芳 still counts as existing.
        p.fixture.prompter.answer(Answer::Cancel);
        child<QPushButton>(&w, "按钮_保存")->click();
        QCOMPARE(p.fixture.prompter.last().text,
                 QStringLiteral("您输入的【王芳】已经存在，请问是否继续？"));
        // On Cancel nothing is written: the single row is the deleted 王芳.
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通讯录", Condition::all()), 1);
        p.fixture.prompter.answer(Answer::Ok);
        child<QPushButton>(&w, "按钮_保存")->click();
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通讯录", Condition::all()), 2);
        // The hyphenated mobile names every call whose number contains its digits;
        // a 3-digit phone none.
        QCOMPARE(p.names(), (QStringList{"王芳", "王芳", "", "王芳"}));
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通话明细", Condition("姓名='王芳'")), 3);
        // A saved contact clears the name and mobile boxes but keeps the relation and level, for
        // entering several contacts of the same kind.
        QCOMPARE(text(&w, "编辑框_姓名"), QString());
        QCOMPARE(text(&w, "编辑框_手机"), QString());
        QCOMPARE(child<QComboBox>(&w, "编辑框_关系")->currentText(), QStringLiteral("同学"));
        QCOMPARE(child<QComboBox>(&w, "编辑框_级别")->currentIndex(), 3);
    }

    // The only call is stored as +8613900000001 with no name; 赵六's mobile is the same number
    // without the country prefix.
    void contactPageDeletesSoftlyAndShowsCalls()
    {
        Pages p;
        QVERIFY(p.db().insertRow(QStringLiteral("家庭_通讯录"), {"姓名", "手机", "关系"},
                                 {"赵六", "13900000001", "朋友"}));
        QVERIFY(p.db().insertRow(QStringLiteral("家庭_通讯录"), {"姓名", "手机", "关系"},
                                 {"钱七", "13900000002", "朋友"}));
        p.addCall("+8613900000001", QVariant(), "2026-12-03 08:00:00");
        p.window.setCurrentPage(int(Page::Contacts));
        p.search(QStringLiteral("0"));
        GridView* grid = p.contacts()->grid();
        QCOMPARE(grid->gridModel()->dataRowCount(), 2);
        // 钱七 has no calls: the user is told and the search box cleared.
        grid->selectRow(grid->gridModel()->findRow("姓名", "钱七"));
        // The 记录3 action on a contact with no calls only says so, and it clears the search box.
        p.item(Page::Contacts, "记录3")->trigger();
        QCOMPARE(p.fixture.prompter.last().text,
                 QStringLiteral("系统检测到【钱七】还没有通话记录。"));
        QCOMPARE(p.window.toolStrip()->searchBox()->text(), QString());
        // 赵六's call takes the name, and the calls page lists it.
        grid->selectRow(grid->gridModel()->findRow("姓名", "赵六"));
        p.item(Page::Contacts, "记录3")->trigger();
        // For 赵六, the same action gives the call the contact's name, switches to the calls page
        // and searches for the name, so the call is listed under 赵六.
        QCOMPARE(p.window.currentPage(), int(Page::Calls));
        QCOMPARE(p.window.toolStrip()->searchBox()->text(), QStringLiteral("赵六"));
        QCOMPARE(p.names(), QStringList{"赵六"});
        // Deleting marks the contact and drops its row.
        p.window.setCurrentPage(int(Page::Contacts));
        grid->selectRow(0);
        p.fixture.prompter.answer(Answer::Ok);
        p.item(Page::Contacts, "删除记录")->trigger();
        // Deleting only marks the contact (删除 = -1): the row leaves the grid, but the table still
        // holds both contacts.
        QCOMPARE(grid->gridModel()->dataRowCount(), 1);
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通讯录", Condition("删除=-1")), 1);
        QCOMPARE(p.db().countRows("记录顺序", "家庭_通讯录", Condition::all()), 2);
    }

    // 通话 stays disabled until both a household and a member are selected. The opener hook captures
    // the key instead of opening a window, and that key starts with the household code.
    void familyWindowCallButtonPresetsTheMember()
    {
        Pages p;
        test::Family family(p.db());
        const QString code = family.addHousehold(test::Family::head(QStringLiteral("张大")));
        QVERIFY(!code.isEmpty());
        QVERIFY(p.db().exec(QStringLiteral("update 家庭成员 set 电话1='13700000001', "
                                           "电话2='13700000002' where 父编号=?"),
                            {code}));
        genealogy::QueryHistory history;
        genealogy::FamilyWindow f(p.fixture.context, genealogy::FamilyWindowMode::Entry, history);
        auto* button = child<QAction>(&f, QStringLiteral("通话"));
        QVERIFY(!button->isEnabled());
        QString opened;
        f.setCallOpener([&opened](const QString& key, QWidget*) { opened = key; });
        f.householdList()->setCurrentRow(0);
        f.memberList()->setCurrentRow(0);
        QVERIFY(button->isEnabled());
        button->trigger();
        QVERIFY(opened.startsWith(code));
        CallWindow w(p.fixture.context);
        // Starting a new call from that key presets the member's name and 电话2 rather than 电话1.
        w.startNew(opened);
        QCOMPARE(text(&w, "编辑框_姓名"), QStringLiteral("张大"));
        QCOMPARE(text(&w, "编辑框_对方号码"), QStringLiteral("13700000002"));
    }
};

// QTEST_MAIN creates a full QApplication, which these widget tests need. The moc include is
// required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCallPages)
#include "tst_callpages.moc"
