/*
 * Drives the whole main window the way a user would. Program builds the window after a successful
 * login, installs every page, shows it, and searches by choosing a page, filling the tool strip's
 * box and clicking the search button. The cases check that search history is de-duplicated and
 * kept per user across reopened windows, that the calls page's date range includes its last day,
 * that typed conditions on list pages can neither fail silently nor change data, and that an
 * endless query on the investment statistics is stopped with a prompt.
 */
#include "appfixture.h"

#include "app/pages/pagesetup.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"
#include "shell/mainpage.h"
#include "shell/pageorder.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tessaly;

namespace {

// The main window with every page, as the program builds it after a login.
struct Program
{
    Program() { open(); }

    void open()
    {
        // The old window is destroyed first, so a reopen builds a fresh window from the fixture's
        // current session, such as a changed user name.
        window.reset();
        fixture.session.loginState = loginstate::succeeded;
        window = std::make_unique<MainWindow>(fixture.context);
        // The callback given to installPages does nothing here.
        installPages(fixture.context, *window,
                     [](const GridView&, const QString&, int, QWidget*) {});
        window->show();
        // QVERIFY inside a helper only returns from open, not from the calling case.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    Database& db() { return fixture.db(); }
    ToolStrip* strip() { return window->toolStrip(); }

    void search(Page page, const QString& text)
    {
        window->setCurrentPage(int(page));
        strip()->searchBox()->setText(text);
        strip()->searchButton()->click();
    }
    void setManual(bool on)
    {
        QAction* manual = window->pageAction(int(Page::FinanceFlow), "手动输入查询条件");
        // The action is made checkable before it is checked. The cases expect this one FinanceFlow
        // action to switch every listed page to typed conditions.
        manual->setCheckable(true);
        manual->setChecked(on);
    }
    // The grids of the current page.
    QList<GridModel*> grids()
    {
        QList<GridModel*> models;
        // Collects the model of every GridView under the current page, since some pages show more
        // than one grid.
        for (GridView* grid : window->currentMainPage()->findChildren<GridView*>())
            models << grid->gridModel();
        return models;
    }
    QStringList historyItems()
    {
        QStringList items;
        for (int i = 0; i < strip()->searchHistoryBox()->count(); ++i)
            items << strip()->searchHistoryBox()->itemText(i);
        return items;
    }

    test::AppFixture fixture;
    std::unique_ptr<MainWindow> window;
};

// An investment account with a record: the investment pages list only such accounts.
void addInvestment(Database& db)
{
    QVERIFY(
        db.exec(QStringLiteral("insert into 财务_账户(账户,类型) values('货币基金','投资')")).ok);
    QVERIFY(db.exec(QStringLiteral("insert into 财务_投资(账户,摘要,日期,金额) "
                                   "values('货币基金','收益','2026-12-12 00:00:00',1.5)"))
                .ok);
}

void addCalls(Database& db)
{
    QVERIFY(db.exec(QStringLiteral(
                        "insert into 家庭_通话明细(姓名,通话地,类型,对方号码,开始时间) values"
                        "('张三','北京','主叫','13800000001','2026-05-10 09:00:00'),"
                        "('李四','上海','被叫','13900000002','2026-05-31 23:59:40'),"
                        "('王五','上海','主叫','010-5555','2026-06-01 00:00:00')"))
                .ok);
}

qint64 callRows(Database& db)
{
    // Counts every call row, so a case can tell whether a typed condition removed any.
    return db.countRows(QStringLiteral("记录顺序"), QStringLiteral("家庭_通话明细"),
                        Condition::all());
}

} // namespace

class TestSearchMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void historyHoldsEachTextOnceAndStaysWithTheUser()
    {
        Program p;
        p.search(Page::Calls, QStringLiteral("张"));
        p.search(Page::Contacts, QStringLiteral("张"));
        p.search(Page::Calls, QStringLiteral("上海"));
        // The empty search adds nothing to the history, and the repeated "张" from another page is
        // kept once.
        p.search(Page::Calls, QString());
        QCOMPARE(p.historyItems(), (QStringList{"张", "上海"}));
        // What is typed stays in the box while the list grows.
        QCOMPARE(p.strip()->searchBox()->text(), QString());

        p.open();
        QCOMPARE(p.historyItems(), (QStringList{"张", "上海"}));
        // Changing the session's user before reopening loads that user's own, still empty,
        // history.
        p.fixture.session.userName = QStringLiteral("妈妈");
        p.open();
        QVERIFY(p.historyItems().isEmpty());
    }

    void dateRangeOnTheCallsPage()
    {
        Program p;
        addCalls(p.db());
        p.window->setCurrentPage(int(Page::Calls));
        p.strip()->dateFieldBox()->setCurrentText(QStringLiteral("通话时间"));
        p.strip()->fromDate()->setDate(QDate(2026, 5, 1));
        p.strip()->toDate()->setDate(QDate(2026, 5, 31));
        p.strip()->searchBox()->clear();
        p.strip()->dateQueryButton()->click();
        // The call in the last minute of the last day is found.
        QCOMPARE(p.grids().first()->dataRowCount(), 2);
        p.strip()->searchBox()->setText(QStringLiteral("139"));
        p.strip()->dateQueryButton()->click();
        // The text narrows the same range to the single 139 number.
        QCOMPARE(p.grids().first()->dataRowCount(), 1);
    }

    // Every list page runs a condition typed by hand read-only: a wrong or
    // writing one leaves its grids failed and the data as it was.
    void typedConditionsNeverChangeData_data()
    {
        QTest::addColumn<Page>("page");
        // Each page gets one data row, named by its number.
        for (Page page : {Page::Members, Page::Calls, Page::CallStatistics, Page::InvestmentFlow,
                          Page::InvestmentStatistics, Page::Contacts})
            QTest::newRow(qPrintable(QString::number(int(page)))) << page;
    }

    void typedConditionsNeverChangeData()
    {
        QFETCH(Page, page);
        Program p;
        addCalls(p.db());
        addInvestment(p.db());
        p.setManual(true);
        // An incomplete condition, a second statement after ;, and a text that closes the bracket
        // around a delete: each must leave every grid failed.
        for (const QString& typed :
             {QStringLiteral("记录顺序>"), QStringLiteral("1=1; delete from 家庭_通话明细"),
              QStringLiteral("1=1) or (delete from 家庭_通话明细) or (1=1")}) {
            p.search(page, typed);
            for (GridModel* grid : p.grids())
                QVERIFY2(grid->failed(), qPrintable(typed));
        }
        // All three rows from addCalls are still there after the three searches.
        QCOMPARE(callRows(p.db()), qint64(3));
        // A sound condition runs after them.
        p.search(page, QStringLiteral("1=1"));
        for (GridModel* grid : p.grids())
            QVERIFY(!grid->failed());
    }

    void runawayConditionIsStoppedOnTheInvestmentStatistics()
    {
        Program p;
        addInvestment(p.db());
        p.setManual(true);
        // A recursive CTE with no stopping condition, so counting it never ends unless the query
        // is cut off.
        p.search(Page::InvestmentStatistics,
                 QStringLiteral("金额 < (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 "
                                "FROM c) SELECT count(*) FROM c)"));
        QCOMPARE(
            p.fixture.prompter.texts(),
            QStringList{QStringLiteral("查询运行超过 3 秒，已经停止。请把条件写得更具体一些。")});
        // After the stop, a normal condition on the same page loads again.
        p.search(Page::InvestmentStatistics, QStringLiteral("金额>0"));
        for (GridModel* grid : p.grids())
            QVERIFY(!grid->failed());
    }
};

// The main window needs a GUI application, unlike the GUI-less condition cases.
QTEST_MAIN(TestSearchMainWindow)
#include "tst_searchmainwindow.moc"
