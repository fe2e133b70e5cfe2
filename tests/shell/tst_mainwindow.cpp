/*
 * Drives the main window through a fixture-backed application context and checks how its pages,
 * tool strip, menus, status panes and command handlers respond. Each test builds a fresh Window
 * helper, which marks the session logged in, installs the pages with a print callback that records
 * each print request, shows the window and waits until it is exposed. Tests then switch pages with
 * setCurrentPage, click strip buttons or trigger actions found by object name, and compare
 * captions, visibility and the recorded prints. Prompter answers are queued before the step that
 * asks, and modal windows are intercepted with test::whenModal before the action that opens them
 * is triggered.
 */
#include "appfixture.h"
#include "widgetdriver.h"

#include "app/pages/pagesetup.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/mainpage.h"
#include "shell/options/optionswindow.h"
#include "shell/options/skinwindow.h"
#include "shell/pageorder.h"
#include "shell/startup/startup.h"
#include "shell/users/useraccountwindow.h"
#include "widgetdriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

using namespace tessaly;

namespace {

// What a page sent to the printer.
struct Printed
{
    // Address of the grid handed to the print callback; it is not owned and is only read while the
    // Window that holds the page is alive.
    const GridView* grid = nullptr;
    QString title;
    int titleSize = 0;
};

struct Window
{
    // The window is built from fixture.context, which works only because fixture is declared
    // before window; members are constructed in declaration order, so reordering them would pass
    // an unconstructed context.
    Window() : window(fixture.context)
    {
        fixture.session.loginState = loginstate::succeeded;
        // The callback captures this and appends to printed, so every print a page requests during
        // a test shows up in this Window; the parent widget argument is ignored.
        installPages(fixture.context, window,
                     [this](const GridView& grid, const QString& title, int size, QWidget*) {
                         printed << Printed{&grid, title, size};
                     });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    ToolStrip* strip() { return window.toolStrip(); }
    // Looks up the page tab widget by its object name rather than through a MainWindow accessor.
    QTabWidget* tabs() { return window.findChild<QTabWidget*>(QStringLiteral("高级选择夹1")); }
    // Builds the visible entries of one menu-bar menu in order, writing each separator as "-" so
    // that a whole menu, separators included, can be compared as one string list; hidden actions
    // are left out.
    QStringList menuCaptions(const QString& menuName)
    {
        QStringList out;
        const auto* menu = window.menuBar()->findChild<QMenu*>(menuName);
        for (QAction* a : menu->actions()) {
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        return out;
    }

    // Can return null, which several tests allow for when an action may be absent from a page.
    QAction* item(int page, const char* name)
    {
        return window.pageAction(page, QString::fromUtf8(name));
    }

    test::AppFixture fixture;
    MainWindow window;
    QList<Printed> printed;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void usersAndAccountsShareOneWindow();
    // Qt Test runs initTestCase once before any test, whatever its place in the slot list; test
    // mode points QStandardPaths at test-specific locations so settings and files written here
    // stay out of the user's own directories.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void homePageDisablesSearchAndShowsImports();
    void backReturnsToThePreviousPage();
    void pageSetsCaptionAndDateFields_data();
    void pageSetsCaptionAndDateFields();
    void statisticsPagesOfferTheirYears();
    void printingUsesThePageTitle_data();
    void printingUsesThePageTitle();
    void financeStatisticsAsksWhichListToPrint();
    void hidingTheSideBarWidensThePages();
    void systemMenuHasItemsAndSeparators();
    void popupCaptionsFollowThePage();
    void exitAsksFirst();
    void secondInstanceToggleIsStored();
    void firstPageFollowsTheUser();
    void gridLoadingShowsInTheStatusBar();
    void helpOpensTheManual();
    void skinAndOptionsCommandsOpenTheirWindows();
    void importCommandsOpenTheImportWindows();
};

// The strip reuses the same buttons on every page and only changes their captions and state; on
// the home page the diary buttons carry the import captions, and page 5 hides them and re-enables
// the search box.
void TestMainWindow::homePageDisablesSearchAndShowsImports()
{
    Window w;
    QCOMPARE(w.window.currentPage(), 0);
    QVERIFY(!w.strip()->searchBox()->isEnabled());
    QVERIFY(w.strip()->saveDiaryButton()->isVisible());
    QCOMPARE(w.strip()->saveDiaryButton()->text(), QStringLiteral("导入理财数据"));
    QCOMPARE(w.strip()->cancelDiaryButton()->text(), QStringLiteral("导入通话记录"));
    QCOMPARE(w.strip()->searchButton()->text(), QStringLiteral("写日记"));
    QCOMPARE(w.strip()->homeButton()->text(), QStringLiteral("返回"));
    QCOMPARE(w.strip()->printButton()->text(), QStringLiteral("人员登记"));

    w.window.setCurrentPage(5);
    QVERIFY(w.strip()->searchBox()->isEnabled());
    QVERIFY(!w.strip()->saveDiaryButton()->isVisible());
    QVERIFY(!w.strip()->cancelDiaryButton()->isVisible());
    QCOMPARE(w.strip()->searchButton()->text(), QStringLiteral("查询"));
    QCOMPARE(w.strip()->refreshButton()->text(), QStringLiteral("修改"));
}

// Trace: 6 then 8, back returns to 6; from 2 the pop-up 树返回 also lands on 6, not on 8, because the
// earlier back already replaced 8 with 6. Home from 6 goes to 0, and the home button, now
// captioned 返回, returns to 6.
void TestMainWindow::backReturnsToThePreviousPage()
{
    Window w;
    w.window.setCurrentPage(6);
    w.window.setCurrentPage(8);
    QCOMPARE(w.strip()->refreshButton()->text(), QStringLiteral("返回"));
    w.strip()->refreshButton()->click();
    QCOMPARE(w.window.currentPage(), 6);
    // Every 返回 of the pop-up menus does the same.
    w.window.setCurrentPage(2);
    w.item(2, "树返回")->trigger();
    QCOMPARE(w.window.currentPage(), 6);
    // And the 首页 button goes home, whose 返回 comes back.
    w.strip()->homeButton()->click();
    QCOMPARE(w.window.currentPage(), 0);
    w.strip()->homeButton()->click();
    QCOMPARE(w.window.currentPage(), 6);
}

// Each row gives a page index, the expected window title, the first entry of the date-field box
// and whether the range controls are shown; page 2 still fills the box but hides it.
void TestMainWindow::pageSetsCaptionAndDateFields_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstField");
    QTest::addColumn<bool>("range");
    QTest::newRow("members") << 1 << "《Tessaly系统》 V2.38 →【人员查询】"
                             << "生日" << true;
    QTest::newRow("generations") << 2 << "《Tessaly系统》 V2.38 →【辈份结构】"
                                 << "收支日期" << false;
    QTest::newRow("diary") << 4 << "《Tessaly系统》 V2.38 →【记事本】"
                           << "日期" << true;
    QTest::newRow("calls") << 7 << "《Tessaly系统》 V2.38 →【通话明细】"
                           << "通话时间" << true;
    QTest::newRow("contacts") << 11 << "《Tessaly系统》 V2.38 →【通讯录】"
                              << "记录日期" << true;
}

void TestMainWindow::pageSetsCaptionAndDateFields()
{
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(QString, firstField);
    QFETCH(bool, range);
    Window w;
    w.window.setCurrentPage(page);
    QCOMPARE(w.window.windowTitle(), title);
    QCOMPARE(w.strip()->dateFieldBox()->currentText(), firstField);
    // The date-field box and the range query button are expected to be shown or hidden together.
    QCOMPARE(w.strip()->dateQueryButton()->isVisible(), range);
    QCOMPARE(w.strip()->dateFieldBox()->isVisible(), range);
}

// Three rows in 财务_明细 span two distinct years, so page 6 lists 2026 and 2025 newest first plus
// 全部年份, giving three entries; the 2019 row sits in 财务_投资 and does not appear there.
void TestMainWindow::statisticsPagesOfferTheirYears()
{
    Window w;
    for (const char* day : {"2025-03-01", "2026-01-05", "2025-12-31"})
        QVERIFY(w.fixture.db().insertRow(QStringLiteral("财务_明细"), {QStringLiteral("日期")},
                                         {QString::fromLatin1(day)}));
    QVERIFY(w.fixture.db().insertRow(QStringLiteral("财务_投资"),
                                     {QStringLiteral("日期"), QStringLiteral("功能")},
                                     {QStringLiteral("2019-01-01"), 1}));
    w.window.setCurrentPage(6);
    QComboBox* box = w.strip()->dateFieldBox();
    QVERIFY(box->isVisible());
    QVERIFY(!w.strip()->fromDate()->isVisible());
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("2026"));
    QCOMPARE(box->itemText(2), QStringLiteral("全部年份"));
    // Status pane 11 is relabelled per page: 余额 on page 6, 合计 on page 9.
    QCOMPARE(w.window.statusPane(11)->text(), QStringLiteral("余额"));
    w.window.setCurrentPage(9);
    QCOMPARE(w.window.statusPane(11)->text(), QStringLiteral("合计"));
    // Page 10 offers the years of the chosen book only.
    w.window.setCurrentPage(10);
    // Before a book is chosen page 10 lists a single entry; choosing 商业记账 makes 2019, the year of
    // the 财务_投资 row, the first entry.
    QCOMPARE(box->count(), 1);
    w.item(10, "商业记账")->trigger();
    QCOMPARE(box->itemText(0), QStringLiteral("2019"));
}

// Rows pair a page with its print title and title size; an empty title with size 0 marks a page
// that offers nothing to print.
void TestMainWindow::printingUsesThePageTitle_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("size");
    QTest::newRow("members") << 1 << "人员信息表" << 50;
    QTest::newRow("flow") << 5 << "财务收支流水清单" << 30;
    QTest::newRow("calls") << 7 << "通话明细清单" << 22;
    QTest::newRow("investments") << 9 << "投资收益明细清单" << 22;
    QTest::newRow("contacts") << 11 << "通记录录清单" << 22;
    QTest::newRow("family tree prints nothing") << 3 << "" << 0;
    QTest::newRow("investment statistics print nothing") << 10 << "" << 0;
}

void TestMainWindow::printingUsesThePageTitle()
{
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(int, size);
    Window w;
    w.window.setCurrentPage(page);
    // Pages still to be built know their title but have no list to print yet.
    const auto planned = w.window.currentMainPage()->printTitle();
    w.strip()->printButton()->click();
    QVERIFY(w.fixture.prompter.shown().isEmpty());
    if (title.isEmpty()) {
        QVERIFY(!planned);
        QVERIFY(w.printed.isEmpty());
        return;
    }
    QVERIFY(planned);
    QCOMPARE(planned->title, title);
    QCOMPARE(planned->size, size);
    // The loop also passes when nothing was recorded, so pages without a list are checked only
    // through printTitle.
    for (const Printed& p : w.printed) {
        QCOMPARE(p.title, title);
        QCOMPARE(p.titleSize, size);
    }
}

// Page 6 asks which statistics table to print. Answers are queued Ok then Cancel and two prints
// are run: Ok prints the year-month table from 高级表格_502, and Cancel does not abort but prints the
// group table from 高级表格_501 at title size 18, giving two recorded prints.
void TestMainWindow::financeStatisticsAsksWhichListToPrint()
{
    Window w;
    w.window.setCurrentPage(6);
    w.fixture.prompter.answer(Prompter::Answer::Ok);
    w.fixture.prompter.answer(Prompter::Answer::Cancel);
    w.window.printCurrentPage();
    w.window.printCurrentPage();
    QCOMPARE(w.fixture.prompter.last().caption, QStringLiteral("温馨提示"));
    QVERIFY(w.fixture.prompter.last().text.startsWith(
        QStringLiteral("您确定打印财务年月统计表吗？\r\n")));
    QCOMPARE(w.printed.size(), 2);
    QCOMPARE(w.printed.at(0).title, QStringLiteral("财务收支年月统计表"));
    QCOMPARE(w.printed.at(0).grid->objectName(), QStringLiteral("高级表格_502"));
    QCOMPARE(w.printed.at(1).title, QStringLiteral("财务收支分组统计表"));
    QCOMPARE(w.printed.at(1).grid->objectName(), QStringLiteral("高级表格_501"));
    QCOMPARE(w.printed.at(1).titleSize, 18);
}

void TestMainWindow::hidingTheSideBarWidensThePages()
{
    Window w;
    const int before = w.tabs()->width();
    w.window.setSideBarHidden(true);
    // The layout resizes through the event loop, so the new width is polled with QTRY_COMPARE
    // instead of being read at once; 143 is the width the tabs are expected to gain.
    QCoreApplication::processEvents();
    QTRY_COMPARE(w.tabs()->width(), before + 143);
    // The 标签2 label is the toggle: it shows → while the side bar is hidden and ←, with the
    // original width restored, after a click.
    auto* arrow = w.window.findChild<QLabel*>(QStringLiteral("标签2"));
    QCOMPARE(arrow->text(), QStringLiteral("→"));
    QTest::mouseClick(arrow, Qt::LeftButton);
    QTRY_COMPARE(w.tabs()->width(), before);
    QCOMPARE(arrow->text(), QStringLiteral("←"));
}

void TestMainWindow::systemMenuHasItemsAndSeparators()
{
    Window w;
    // Captions are compared exactly, including the trailing space in 02.重新登录 and the separators
    // between groups; the menu bar itself must hold seven top-level actions.
    QCOMPARE(w.menuCaptions(QStringLiteral("菜单_系统")),
             (QStringList{"01.修改密码", "02.重新登录 ", "-", "03.设置皮肤", "04.系统双开", "-",
                          "05.用户管理", "-", "06.返回上项", "-", "导出Excel…", "导出CSV…", "-",
                          "07.退出系统"}));
    QCOMPARE(w.menuCaptions(QStringLiteral("菜单_帮助")),
             (QStringList{"01.操作说明", "-", "02.技术网站", "03.QQ技术支持", "-", "06.关于系统"}));
    QCOMPARE(w.window.menuBar()->actions().size(), 7);
}

// Pop-up actions are looked up per page, so the same name such as 记录3 reads differently on pages
// 11 and 9; an action of page 8 is read while page 6 is current, without switching.
void TestMainWindow::popupCaptionsFollowThePage()
{
    Window w;
    w.window.setCurrentPage(11);
    QCOMPARE(w.item(11, "查询6")->text(), QStringLiteral("06.Q　Q"));
    QCOMPARE(w.item(11, "查询10")->text(), QStringLiteral("10.查询通话记录"));
    QCOMPARE(w.item(11, "记录3")->text(), QStringLiteral("03.查询通话记录"));
    w.window.setCurrentPage(9);
    QCOMPARE(w.item(9, "记录3")->text(), QStringLiteral("03.记录今天的收益"));
    // Page 9 offers no finance search fields at all.
    QVERIFY(!w.item(9, "查询4") || !w.item(9, "查询4")->isVisible());
    QVERIFY(w.item(9, "投资收益明细")->isVisible());
    w.window.setCurrentPage(6);
    QCOMPARE(w.item(6, "查询2")->text(), QStringLiteral("02.类别"));
    QCOMPARE(w.item(6, "查询10")->text(), QStringLiteral("10.查询记账流水"));
    QVERIFY(!w.item(6, "全部展开") || !w.item(6, "全部展开")->isVisible());
    QCOMPARE(w.item(8, "全部展开")->text(), QStringLiteral("01.查询明细"));
    w.window.setCurrentPage(2);
    QVERIFY(w.item(2, "全部展开")->isVisible());
    QCOMPARE(w.strip()->refreshButton()->text(), QStringLiteral("全展开"));

    // Choosing the business book renames its commands.
    w.item(10, "商业记账")->trigger();
    QCOMPARE(w.window.findChild<QAction*>(QStringLiteral("商业投资"))->text(),
             QStringLiteral("04.商业记账"));
}

void TestMainWindow::exitAsksFirst()
{
    Window w;
    // With Cancel queued, close() is refused and the window stays visible; the next answer, Ok,
    // lets the exit command hide it.
    w.fixture.prompter.answer(Prompter::Answer::Cancel);
    w.window.close();
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.fixture.prompter.last().caption, QStringLiteral("退出程序"));
    QCOMPARE(w.fixture.prompter.last().text, QStringLiteral("您确定退出《Tessaly系统》V2.38 吗？"));
    w.fixture.prompter.answer(Prompter::Answer::Ok);
    w.window.findChild<QAction*>(QStringLiteral("退出系统"))->trigger();
    QVERIFY(!w.window.isVisible());
    // Two prompts in total means the exit command asks only once, not again when the window then
    // closes.
    QCOMPARE(w.fixture.prompter.shown().size(), 2); // the exit command asks once
}

// Each trigger flips the stored flag, 0 to 1 and back to 0.
void TestMainWindow::secondInstanceToggleIsStored()
{
    Window w;
    QAction* toggle = w.window.findChild<QAction*>(QStringLiteral("系统双开"));
    toggle->trigger();
    QCOMPARE(w.fixture.settings.read(appvalues::allowSecondInstance), 1);
    toggle->trigger();
    QCOMPARE(w.fixture.settings.read(appvalues::allowSecondInstance), 0);
}

// firstPage is called without a window. The stored page is per user: a stored 5 is honoured,
// passing true yields 0 regardless, and a stored 12 is not honoured and gives 0.
void TestMainWindow::firstPageFollowsTheUser()
{
    test::AppFixture f;
    QCOMPARE(firstPage(f.context, false), 0);
    f.settings.write(uservalues::firstPage, 5, f.session.userName);
    QCOMPARE(firstPage(f.context, false), 5);
    QCOMPARE(firstPage(f.context, true), 0); // today's reminders win
    f.settings.write(uservalues::firstPage, 12, f.session.userName);
    QCOMPARE(firstPage(f.context, false), 0);
}

// Five rows with amounts 0, 1.5, 3, 4.5 and 6 are loaded into a grid parented to page 5, so the
// page owns and later deletes it.
void TestMainWindow::gridLoadingShowsInTheStatusBar()
{
    Window w;
    for (int i = 0; i < 5; ++i)
        QVERIFY(w.fixture.db().insertRow(QStringLiteral("财务_明细"),
                                         {QStringLiteral("交易类型"), QStringLiteral("金额")},
                                         {QStringLiteral("支出"), 1.5 * i}));
    auto* grid = new GridView(w.window.page(5));
    GridOptions options;
    // Routing progress through the window's sink is what makes the fill show 5/5 in status pane
    // 15, put the elapsed time after 共: and hide the progress bar again when loading ends.
    options.progress = w.window.progressSink();
    QVERIFY(grid->fillGrid(w.fixture.db(), QStringLiteral("select 交易类型, 金额 from 财务_明细"),
                           {}, options));
    QCOMPARE(w.window.statusPane(15)->text(), QStringLiteral("5/5"));
    auto* elapsed = w.window.findChild<QLabel*>(QStringLiteral("项目16_时间"));
    QVERIFY(elapsed->text().startsWith(QStringLiteral("共:")));
    QVERIFY(!w.window.progressBar()->isVisible());
}

void TestMainWindow::helpOpensTheManual()
{
    Window w;
    w.window.findChild<QAction*>(QStringLiteral("操作说明"))->trigger();
    // The manual window shares the action's object name; the widget type and the direct-children
    // search pick the window, which must be a direct child of the main window.
    auto* help =
        w.window.findChild<QWidget*>(QStringLiteral("操作说明"), Qt::FindDirectChildrenOnly);
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("《Tessaly系统》V2.38操作说明书"));
    QVERIFY(help->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("系统管理员")));
    QVERIFY(w.fixture.prompter.shown().isEmpty());
}

void TestMainWindow::skinAndOptionsCommandsOpenTheirWindows()
{
    Window w;
    QStringList titles;
    // Each intercepted dialog adds its title, so titles ends up in the order the commands were
    // triggered.
    const auto record = [&titles](QDialog* dialog) { titles << dialog->windowTitle(); };
    test::whenModal<SkinWindow>(record);
    w.window.findChild<QAction*>(QStringLiteral("设置皮肤"))->trigger();
    // The options window cannot close without generation names.
    QVERIFY(w.fixture.db().insertRow(QStringLiteral("辈份表"),
                                     {QStringLiteral("功能"), QStringLiteral("辈份")},
                                     {0, QStringLiteral("元")}));
    test::whenModal<OptionsWindow>(record);
    w.window.findChild<QAction*>(QStringLiteral("选项设置"))->trigger();
    QCOMPARE(titles,
             (QStringList{"《Tessaly系统》皮肤设置>参数调整", "《Tessaly系统》V2.38选项设置"}));
    // A handler set later wins.
    int opened = 0;
    // A handler set with setCommandHandler takes over Command::Skins, so the later trigger is
    // expected to raise the counter to one.
    w.window.setCommandHandler(Command::Skins, [&opened] { ++opened; });
    w.window.findChild<QAction*>(QStringLiteral("设置皮肤"))->trigger();
    QCOMPARE(opened, 1);
    QVERIFY(w.fixture.prompter.shown().isEmpty());
}

void TestMainWindow::importCommandsOpenTheImportWindows()
{
    Window w;
    // The import windows are found afterwards among all top-level widgets by the shared title
    // marker; the part before → is kept and sorted, so the order in which they opened does not
    // matter.
    for (const char* name : {"通话导入", "导入财务数据", "导入投资收益"})
        w.window.findChild<QAction*>(QString::fromUtf8(name))->trigger();
    QStringList titles;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() &&
            top->windowTitle().contains(QStringLiteral("→请按下面的格式选择Excel文件")))
            titles << top->windowTitle().section(QStringLiteral("→"), 0, 0);
    }
    titles.sort();
    // The 导入投资收益 command opens the window titled 导入投资记录.
    QCOMPARE(titles, (QStringList{"导入投资记录", "导入财务数据", "导入通话记录"}));
    QVERIFY(w.fixture.prompter.shown().isEmpty());
}

// "05.用户管理" and "07.账户管理" open the same window with both pages, each
// command on its own page.
void TestMainWindow::usersAndAccountsShareOneWindow()
{
    Window w;
    // Installs a one-off modal hook that records the tab captions and current index of the 页面 tab
    // widget, triggers the named action, and returns both as a pair.
    const auto open = [&w](const char* item) {
        QStringList tabs;
        int current = -1;
        test::whenModal<UserAccountWindow>([&](UserAccountWindow* window) {
            auto* pages = window->findChild<QTabWidget*>(QStringLiteral("页面"));
            for (int i = 0; i < pages->count(); ++i)
                tabs << pages->tabText(i);
            current = pages->currentIndex();
            // Rejecting ends the modal session so that trigger() returns and the lambda can report
            // what it saw.
            window->reject();
        });
        w.window.findChild<QAction*>(QString::fromUtf8(item))->trigger();
        return std::make_pair(tabs, current);
    };
    const QStringList both{QStringLiteral("用户管理"), QStringLiteral("账户管理")};
    QCOMPARE(open("用户管理"), std::make_pair(both, 0));
    QCOMPARE(open("账户管理"), std::make_pair(both, 1));
}

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
