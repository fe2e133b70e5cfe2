/*
 * Drives the finance flow page and the statistics page inside a full main window, with every page
 * installed. Each test builds a Pages object, which holds a fixture with a logged-in session, the
 * shown window and a list that the print callback fills in place of printing. Tests seed the
 * ledger table through addLedger or direct inserts. They then work the tool strip's search, date
 * and print buttons and the page menu items by name, and read back the grid models, the status
 * panes and the fixture prompter's recorded messages. Answers to prompts are queued on the
 * prompter before the step that asks for them.
 */
#include "appfixture.h"
#include "financefixture.h"

#include "app/pages/pagesetup.h"
#include "demo/demodata.h"
#include "finance/flowpage.h"
#include "finance/flowtotalsdelegate.h"
#include "finance/ledgerwindow.h"
#include "finance/moneytext.h"
#include "finance/statisticscolumnwidth.h"
#include "finance/statisticspage.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/options/skinthemes.h"
#include "shell/pageorder.h"
#include "widgetdriver.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace tessaly;
using namespace tessaly::finance;

namespace {

// What a page sent to the printer.
struct Printed
{
    // Only compared by address against a page's grid; the page owns the grid, not this record.
    const GridView* grid = nullptr;
    QString title;
    // Font size handed over with the title; the tests expect 30 for the flow list and 18 for
    // either statistics grid.
    int titleSize = 0;
};

// Members are initialised in declaration order, so fixture is constructed before window. This lets
// the constructor pass fixture.context to the window.
struct Pages
{
    // QVERIFY in this body returns only from the constructor; QTest still records the failure for
    // the running test.
    Pages() : window(fixture.context)
    {
        // Marked as logged in before the pages are installed.
        fixture.session.loginState = loginstate::succeeded;
        // The callback appends what the page asked to print to printed; the trailing QWidget
        // argument is ignored.
        installPages(fixture.context, window,
                     [this](const GridView& grid, const QString& title, int size, QWidget*) {
                         printed << Printed{&grid, title, size};
                     });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    Database& db() { return fixture.db(); }
    // findChild returns the first match, so each page is assumed to be installed once.
    FlowPage* flow() { return window.findChild<FlowPage*>(); }
    StatisticsPage* statistics() { return window.findChild<StatisticsPage*>(); }
    GridModel* flowModel() { return flow()->grid()->gridModel(); }
    // An item of the flow page's menus, else of the statistics page's.
    QAction* item(const char* name)
    {
        const QString n = QString::fromUtf8(name);
        // pageAction gives null when the page has no item of that name, which triggers the
        // fallback to the statistics page.
        QAction* a = window.pageAction(int(Page::FinanceFlow), n);
        return a ? a : window.pageAction(int(Page::FinanceStatistics), n);
    }
    // Runs a query the way the user does, so the condition mode ticked in the menus decides how
    // the text is read.
    void search(const QString& text)
    {
        window.toolStrip()->searchBox()->setText(text);
        window.toolStrip()->searchButton()->click();
    }
    // Ticks or unticks a menu item as a click would, with its signal.
    void trigger(const char* name) { item(name)->trigger(); }
    // Switches pages first, because the grouping box belongs to the statistics page; setting its
    // text emits the combo box's change signal, which regroups the data.
    void groupBy(const char* grouping)
    {
        window.setCurrentPage(int(Page::FinanceStatistics));
        statistics()->groupingBox()->setCurrentText(QString::fromUtf8(grouping));
    }
    // A double click is a press and release followed by the double-click press.
    void doubleClickGroup(const QString& value)
    {
        GridView* grid = statistics()->groupedGrid();
        // findRow looks up value in the column named by the current grouping and yields -1 when
        // absent, which the QVERIFY catches.
        const int row = grid->gridModel()->findRow(statistics()->grouping(), value);
        QVERIFY(row >= 0);
        // Centre of the row's first cell, in viewport coordinates as QTest's mouse functions
        // expect.
        const QPoint cell = grid->visualRect(grid->gridModel()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    }
    void print() { window.toolStrip()->printButton()->click(); }
    // Collects display text, formatted as shown (an amount of 77 reads "77.00"), over the data
    // rows only.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < flowModel()->dataRowCount(); ++r)
            out << flowModel()->index(r, c).data().toString();
        return out;
    }

    test::AppFixture fixture;
    MainWindow window;
    QList<Printed> printed;
};

// A transfer of 100 from A to B, an income, an expense and a balance change.
void addLedger(Database& db)
{
    test::addAccount(db, "A");
    test::addAccount(db, "B");
    // Both halves of the transfer share "T1" in model column 1 and the same time; the flow list
    // shows them as one row unless both rows are asked for.
    test::addLedgerRow(db, "转出", "A", 100, "T1", "2026-12-10 08:00:00");
    test::addLedgerRow(db, "转入", "B", 100, "T1", "2026-12-10 08:00:00");
    test::addLedgerRow(db, "收入", "A", 300, {}, "2026-12-09 08:00:00");
    test::addLedgerRow(db, "支出", "B", 40, {}, "2026-12-08 08:00:00");
    test::addLedgerRow(db, "余额变更", "A", 5, {}, "2026-12-07 08:00:00");
    // Worked totals used below: incomes 300 + 1000 = 1300, expense 40, balance 1300 − 40 = 1260;
    // the transfer's 100 and the balance change of 5 count in neither.
    test::addLedgerRow(db, "收入", "A", 1000, {}, "2025-01-07 08:00:00"); // outside 31 days
}

// Column positions in the flow grid model that the tests read by number.
constexpr int kType = 3;
constexpr int kCategory = 4;
constexpr int kAccount = 6;
constexpr int kAmount = 7;
constexpr int kRemark = 11;

} // namespace

class TestFlowPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt's test mode sends QStandardPaths to separate test locations, so settings and files
    // written by the pages stay away from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void firstShowListsRecentRowsAndFollowsChanges()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceFlow));
        // Shown without a search: the rows an empty search lists, with headers.
        QVERIFY(p.flowModel()->columnCount() > 0);
        // Captured before any search has run, so the compare below shows that the first display
        // matches an empty search.
        const QStringList shown = p.column(kAmount);
        QVERIFY(!shown.isEmpty());
        p.search(QString());
        QCOMPARE(p.column(kAmount), shown);
        // A row written elsewhere (a transfer in the account window, an import)
        // shows once its change is announced; the selection stays on its row.
        p.flow()->grid()->selectRow(1);
        // Column 0's raw value identifies the selected row across the refresh.
        const QVariant selected = p.flowModel()->rawValue(1, 0);
        test::addLedgerRow(p.db(), "收入", "B", 77, {}, "2026-12-12 08:00:00");
        emit p.fixture.changes.ledgerChanged();
        // The change is announced twice, but the list grows by exactly one row, so a repeated
        // announcement adds no duplicates.
        emit p.fixture.changes.ledgerChanged();
        // QTRY_COMPARE polls the event loop, since the refresh need not happen inside the emit.
        QTRY_COMPARE(p.flowModel()->dataRowCount(), shown.size() + 1);
        QVERIFY(p.column(kAmount).contains("77.00"));
        QCOMPARE(p.flowModel()->rawValue(p.flow()->grid()->currentDataRow(), 0), selected);
        // While a modal window is open, the list waits until it closes.
        test::addLedgerRow(p.db(), "收入", "B", 88, {}, "2026-12-12 09:00:00");
        // Starts at -1 so that a timer callback which never ran fails the compare below.
        int rowsWhileOpen = -1;
        QDialog modal(&p.window);
        // A zero-delay single shot fires once exec() has started its event loop, so the change is
        // announced while the dialog is modal.
        QTimer::singleShot(0, &modal, [&] {
            emit p.fixture.changes.ledgerChanged();
            // Gives any deferred refresh 20 ms to run; the count must still be the one from
            // before.
            QTest::qWait(20);
            rowsWhileOpen = p.flowModel()->dataRowCount();
            modal.accept();
        });
        modal.exec();
        QCOMPARE(rowsWhileOpen, shown.size() + 1);
        // Reactivating the main window releases the held refresh, bringing the second added row
        // in.
        p.window.activateWindow();
        QTRY_COMPARE(p.flowModel()->dataRowCount(), shown.size() + 2);
    }

    void transferShownOnceWithPayingAccount()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceFlow));
        // "0" lists every row, including the income outside 31 days: six ledger rows with the two
        // transfer halves merged give 5.
        p.search("0");
        GridModel* m = p.flowModel();
        QCOMPARE(m->dataRowCount(), 5);
        QCOMPARE(m->headerData(kType, Qt::Horizontal).toString(), QStringLiteral("类型"));
        const int transfer = m->findRow("交易类型", "转账");
        QVERIFY(transfer >= 0);
        // The paying account with an arrow goes in the category column, the receiving account in
        // the account column, and the category cell spans two columns.
        QCOMPARE(m->rawValue(transfer, kCategory).toString(), QStringLiteral("A→"));
        QCOMPARE(m->rawValue(transfer, kAccount).toString(), QStringLiteral("B"));
        QCOMPARE(m->rawValue(transfer, kAmount).toDouble(), 100.0);
        QCOMPARE(p.flow()->grid()->columnSpan(transfer, kCategory), 2);
        // Expenses are listed as negative amounts.
        QCOMPARE(m->rawValue(m->findRow("交易类型", "支出"), kAmount).toDouble(), -40.0);
        // Texts centred; the account and the remark stay left.
        const auto horizontal = [m](int column) {
            return Qt::Alignment(m->index(0, column).data(Qt::TextAlignmentRole).toInt()) &
                   Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(horizontal(kCategory), Qt::AlignHCenter);
        QCOMPARE(horizontal(kType), Qt::AlignHCenter);
        QCOMPARE(horizontal(kAccount), Qt::AlignLeft);
        QCOMPARE(horizontal(kRemark), Qt::AlignLeft);
        // Totals leave transfers and balance changes out.
        QCOMPARE(p.window.statusPane(5)->text(), QStringLiteral("查询合计"));
        // Panes 6, 9 and 12 hold the income, expense and balance totals: 1300, 40 and 1260 for
        // this ledger.
        QCOMPARE(p.window.statusPane(6)->text().toDouble(), 1300.0);
        QCOMPARE(p.window.statusPane(9)->text().toDouble(), 40.0);
        QCOMPARE(p.window.statusPane(12)->text().toDouble(), 1260.0);
        // So does the 合计 row: incomes and expenses apart, no sum of everything.
        const int totals = m->totalsRow();
        // A positive index places the totals row after at least one data row.
        QVERIFY(totals > 0);
        const auto shown = [&p, m, totals](int column) {
            auto* delegate =
                qobject_cast<FlowTotalsDelegate*>(p.flow()->grid()->itemDelegateForColumn(column));
            // "?" marks a column without a FlowTotalsDelegate, so such a column fails every
            // compare.
            return delegate ? delegate->shownText(m->index(totals, column)) : QStringLiteral("?");
        };
        QCOMPARE(shown(kAmount), QString());
        QCOMPARE(shown(kRemark),
                 QStringLiteral("收入 %1，支出 %2").arg(moneyText(1300), moneyText(40)));
        // The figures belong to this page: another tab shows none of them, and
        // they are back when the page is shown again.
        const QString count = p.window.statusPane(15)->text();
        QVERIFY(!count.isEmpty());
        // Any other page must leave the four total panes empty.
        p.window.setCurrentPage(int(Page::GenerationTree));
        for (int pane : {5, 6, 9, 12})
            QVERIFY2(p.window.statusPane(pane)->text().isEmpty(),
                     qPrintable(QString::number(pane)));
        p.window.setCurrentPage(int(Page::FinanceFlow));
        QCOMPARE(p.window.statusPane(6)->text().toDouble(), 1300.0);
        QCOMPARE(p.window.statusPane(15)->text(), count);
    }

    void transferToggleShowsBothRowsAndMirrorsTheOtherMenu()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.search("0");
        // Ticking 记录3 also ticks 查询10 on the statistics page's menu.
        p.trigger("记录3");
        QVERIFY(p.item("查询10")->isChecked());
        GridModel* m = p.flowModel();
        // Both transfer halves are now listed on their own: the 5 merged rows plus one.
        QCOMPARE(m->dataRowCount(), 6);
        QStringList amounts;
        for (int r = 0; r < m->dataRowCount(); ++r) {
            if (m->rawValue(r, 1).toString() == u"T1")
                amounts << m->rawValue(r, kAmount).toString();
        }
        // Sorting gives a fixed order for the compare: "-100" sorts before "100" as text.
        amounts.sort();
        QCOMPARE(amounts, (QStringList{"-100", "100"}));
        p.trigger("记录3");
        // Unticking goes back to the merged list of 5.
        QCOMPARE(p.flowModel()->dataRowCount(), 5);
    }

    void flowRowsAreEditedAndDeletedFromTheMenu()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.search("0");
        // Toggled twice to end in the starting state; the empty prompter shows that neither
        // trigger reached the page's "unknown command" handling.
        p.trigger("记录3");
        p.trigger("记录3");
        QVERIFY(p.fixture.prompter.shown().isEmpty()); // the toggle is handled
        GridView* grid = p.flow()->grid();
        // With no current row, edit and delete both stop with a prompt and change nothing.
        grid->setCurrentIndex({});
        p.trigger("修改记录");
        QCOMPARE(p.fixture.prompter.last().text,
                 QStringLiteral("请选择要修改的【收支流水】记录。"));
        p.trigger("删除记录");
        QCOMPARE(p.fixture.prompter.last().text,
                 QStringLiteral("请选择要删除的【收支流水】记录。"));

        int income = -1;
        // Searches by value because "0" also lists the 1000 income; 300 picks the one in range.
        for (int r = 0; r < p.flowModel()->dataRowCount() && income < 0; ++r) {
            if (p.flowModel()->rawValue(r, kAmount).toDouble() == 300)
                income = r;
        }
        QVERIFY(income >= 0);
        grid->selectRow(income);
        // The menu item, the page's edit button and a double click open the row.
        QStringList titles;
        // whenModal handles only the next LedgerWindow that opens modally, so it is armed again
        // before each way of opening.
        const auto recordTitle = [&] {
            test::whenModal<LedgerWindow>([&](LedgerWindow* w) { titles << w->windowTitle(); });
        };
        recordTitle();
        p.trigger("修改记录");
        recordTitle();
        p.window.toolStrip()->refreshButton()->click();
        recordTitle();
        emit grid->doubleClicked(grid->currentIndex());
        // Each of the three paths opened the same income row in edit mode.
        QCOMPARE(titles, QStringList(3, QStringLiteral("修改→收入")));

        // Queued Ok confirms the delete prompt that follows.
        p.fixture.prompter.answer(Prompter::Answer::Ok);
        p.trigger("删除记录");
        QCOMPARE(test::ledgerRows(p.db(), "交易类型='收入' and 金额=300"), 0);
        QCOMPARE(p.fixture.prompter.last().text, QStringLiteral("删除财务流水记录操作成功！"));
    }

    void noTransfersHidesTransfersAndBalanceChanges()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.search("0");
        p.trigger("不查转账记录");
        // Left: the two incomes and the expense; the merged transfer and the balance change are
        // hidden.
        QCOMPARE(p.flowModel()->dataRowCount(), 3);
        QVERIFY(!p.column(kType).contains("转账"));
        QVERIFY(!p.column(kType).contains("余额变更"));
        // With both rows asked for, the filter still holds for every row.
        p.trigger("记录3");
        // Rerunning the kept condition straight through the page, with both rows asked for, still
        // gives 3.
        p.flow()->runFlowQuery(p.flow()->keptCondition(), true);
        QCOMPARE(p.flowModel()->dataRowCount(), 3);
    }

    void nothingQueriedIsNeverRerun()
    {
        // The page lists its rows when first shown; before that a toggle runs nothing.
        Pages p;
        addLedger(p.db());
        // Nothing has been queried yet, so the toggle has no condition to rerun and the list stays
        // empty.
        p.trigger("不查转账记录");
        QCOMPARE(p.flow()->keptCondition(), Condition::none());
        QCOMPARE(p.flowModel()->dataRowCount(), 0);
    }

    void emptySearchShowsTheLastMonthAndTextSearchesTheField()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.search("");
        // An empty search keeps the last month: the merged transfer, the 300 income, the expense
        // and the balance change, but not the 1000 income.
        QCOMPARE(p.flowModel()->dataRowCount(), 4);
        p.trigger("查询7");
        // With 查询7 ticked the text is matched against a field; "B" matches the expense on B and
        // the transfer, whose account column shows its receiving account B.
        p.search("B");
        QCOMPARE(p.flowModel()->dataRowCount(), 2);
        QCOMPARE(p.column(kAccount), (QStringList{"B", "B"}));
    }

    void dateRangeQueryWithTheSearchText()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceFlow));
        ToolStrip* strip = p.window.toolStrip();
        strip->dateFieldBox()->setCurrentText("收支日期");
        strip->fromDate()->setDate(QDate(2026, 12, 8));
        // The range covers two days, which hold the 300 income and the 40 expense; the transfer
        // and the balance change fall outside.
        strip->toDate()->setDate(QDate(2026, 12, 9));
        strip->searchBox()->setText("0");
        strip->dateQueryButton()->click();
        QCOMPARE(p.column(kAmount).size(), 2);
        p.trigger("查询7");
        strip->searchBox()->setText("B");
        strip->dateQueryButton()->click();
        // Within the same range, "B" leaves only the expense on B.
        QCOMPARE(p.column(kAccount), (QStringList{"B"}));
    }

    void typedConditionRunsReadOnlyAndAWrongOneFails()
    {
        Pages p;
        addLedger(p.db());
        QAction* manual = p.item("手动输入查询条件");
        // Ticked directly rather than through trigger(), so only the checked state changes before
        // the page is shown.
        manual->setCheckable(true);
        manual->setChecked(true);
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.search("金额>=300");
        // A typed condition is used as written: amounts of at least 300 are the 300 and 1000
        // incomes.
        QCOMPARE(p.flowModel()->dataRowCount(), 2);
        p.search("金额>=");
        // An incomplete condition marks the model as failed and empties it instead of keeping the
        // previous rows.
        QVERIFY(p.flowModel()->failed());
        QCOMPARE(p.flowModel()->dataRowCount(), 0);
        // A condition that tries to close its parentheses and add a subquery still runs read-only:
        // all six ledger rows remain.
        p.search("1=1) or (select count(*) from sqlite_master) or (1=1");
        QVERIFY(test::ledgerRows(p.db()) == 6);

        // The statistics page checks a typed condition the same way.
        p.window.setCurrentPage(int(Page::FinanceStatistics));
        // A second statement appended to the condition fails on both statistics grids, and the
        // ledger still holds six rows.
        p.search("1=1; delete from 财务_明细");
        QVERIFY(p.statistics()->groupedGrid()->gridModel()->failed());
        QVERIFY(p.statistics()->yearMonthGrid()->gridModel()->failed());
        QCOMPARE(test::ledgerRows(p.db()), 6);
        p.search("金额>=300");
        QVERIFY(!p.statistics()->groupedGrid()->gridModel()->failed());

        // Without a text there is nothing to run: the user is told so.
        p.window.setCurrentPage(int(Page::FinanceFlow));
        // Kept to show that an empty typed condition only prompts and leaves the list as it was.
        const int listed = p.flowModel()->dataRowCount();
        p.search(QString());
        QCOMPARE(p.fixture.prompter.last().text,
                 QStringLiteral("您选择了手动输入查询条件，请输入【收支流水】查询条件。"));
        QCOMPARE(p.flowModel()->dataRowCount(), listed);
    }

    void typedConditionStopsAtTheTimeLimit()
    {
        Pages p;
        addLedger(p.db());
        QAction* manual = p.item("手动输入查询条件");
        manual->setCheckable(true);
        manual->setChecked(true);
        // The recursive query never stops producing rows, so only the time limit ends it.
        const QString endless =
            QStringLiteral("金额 < (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                           "SELECT count(*) FROM c)");
        const QString told =
            QStringLiteral("查询运行超过 3 秒，已经停止。请把条件写得更具体一些。");
        // The prompter is cleared for each page, so exactly one message is expected per page.
        for (const Page page : {Page::FinanceFlow, Page::FinanceStatistics}) {
            p.window.setCurrentPage(int(page));
            p.fixture.prompter.clear();
            p.search(endless);
            QCOMPARE(p.fixture.prompter.texts(), QStringList{told});
        }
        QVERIFY(p.flowModel()->failed());
        QVERIFY(p.statistics()->groupedGrid()->gridModel()->failed());
        // The limit was for that search only.
        p.search(QStringLiteral("金额>=300"));
        QVERIFY(!p.statistics()->groupedGrid()->gridModel()->failed());
        // The later valid search adds no message: the limit applied only to the query that ran too
        // long.
        QCOMPARE(p.fixture.prompter.texts(), QStringList{told});
    }

    void menuTicksNeedNoCommand()
    {
        Pages p;
        p.window.setCurrentPage(int(Page::FinanceStatistics));
        // Menu ticks made on the statistics page prompt nothing and run no command.
        p.trigger("查询3");
        p.trigger("手动输入查询条件");
        QVERIFY(p.item("查询3")->isChecked());
        QVERIFY(p.fixture.prompter.shown().isEmpty());
        // Red while typed by hand, blue otherwise, each readable on the window.
        const auto labelColour = [&p] {
            return p.window.toolStrip()->queryLabel()->palette().color(QPalette::WindowText);
        };
        const QColor window = p.window.toolStrip()->palette().color(QPalette::Window);
        // Hue 0 is red, shown while the condition is typed by hand; after unticking the label
        // turns blue (hue 240).
        QCOMPARE(labelColour().hslHue(), 0);
        // 4.5:1 is the WCAG contrast ratio for normal text, checked against the tool strip's
        // window colour.
        QVERIFY(skinthemes::contrastRatio(labelColour(), window) >= 4.5);
        p.trigger("手动输入查询条件");
        QCOMPARE(labelColour().hslHue(), 240);
        QVERIFY(skinthemes::contrastRatio(labelColour(), window) >= 4.5);
    }

    void statisticsGroupDrillAndChart()
    {
        Pages p;
        // Twelve incomes of 100 × month, one per month of one year; the expense below lands in the
        // next year, giving two year rows.
        for (int m = 1; m <= 12; ++m)
            QVERIFY(p.db().insertRow(
                "财务_明细", {"交易类型", "类别", "账户", "金额", "日期"},
                {"收入", "工资", "A", 100.0 * m,
                 QStringLiteral("2015-%1-03 08:00:00").arg(m, 2, 10, QLatin1Char('0'))}));
        test::addLedgerRow(p.db(), "支出", "A", 30, {}, "2016-02-03 08:00:00");
        p.window.setCurrentPage(int(Page::FinanceStatistics));
        StatisticsPage* s = p.statistics();
        QCOMPARE(s->grouping(), QStringLiteral("年份"));
        QVERIFY(!s->chartView()->isVisible());
        QCOMPARE(s->groupedGrid()->gridModel()->dataRowCount(), 2);
        // Selecting the 2015 row analyses its months.
        s->groupedGrid()->setCurrentIndex(s->groupedGrid()->gridModel()->index(0, 0));
        GridModel* ym = s->yearMonthGrid()->gridModel();
        QCOMPARE(ym->dataRowCount(), 12);
        QCOMPARE(ym->rawValue(0, 4).toDouble(), 100.0); // income only: balance = income
        QCOMPARE(s->chartPlan().labels.size(), 12);
        QCOMPARE(s->chartView()->chart()->title(), QStringLiteral("2015年收支曲线图"));
        QCOMPARE(s->chartView()->chart()->series().size(), 3);
        // The largest month is 1200, and the chart plan puts its axis top at 1500.
        QCOMPARE(s->chartPlan().axisTop, 1500.0);
        QLineEdit* searchBox = p.window.toolStrip()->searchBox();
        QCOMPARE(searchBox->placeholderText(), QStringLiteral("输入要查询的内容"));
        // Any grouping other than by year shows the chart, and grouping by category ticks 查询2.
        s->groupingBox()->setCurrentText("类别");
        QVERIFY(s->chartView()->isVisible());
        QVERIFY(p.item("查询2")->isChecked());
        // The grouping chose the field the search box looks in: the box says so,
        // here and on the flow page, which shares the field.
        QCOMPARE(searchBox->placeholderText(), QStringLiteral("在【类别】中查询"));
        p.window.setCurrentPage(int(Page::FinanceFlow));
        QCOMPARE(searchBox->placeholderText(), QStringLiteral("在【类别】中查询"));
        // A page that does not share the field shows the default prompt again.
        p.window.setCurrentPage(int(Page::Home));
        QCOMPARE(searchBox->placeholderText(), QStringLiteral("输入要查询的内容"));
    }

    void drillToTheFlowList()
    {
        Pages p;
        test::addLedgerRow(p.db(), "支出", "A", 30, {}, "2016-02-03 08:00:00");
        QVERIFY(p.db().insertRow("财务_明细", {"交易类型", "类别", "账户", "金额", "日期"},
                                 {"支出", "餐饮", "A", 12.0, "2016-03-03 08:00:00"}));
        p.window.setCurrentPage(int(Page::FinanceStatistics));
        StatisticsPage* s = p.statistics();
        s->groupingBox()->setCurrentText("类别");
        GridView* grouped = s->groupedGrid();
        const int row = grouped->gridModel()->findRow("类别", "餐饮");
        QVERIFY(row >= 0);
        grouped->setCurrentIndex(grouped->gridModel()->index(row, 0));
        // 查询10 on the statistics page opens the flow page filtered to the selected category, which
        // holds the single meal row.
        p.trigger("查询10");
        QCOMPARE(p.window.currentPage(), int(Page::FinanceFlow));
        QCOMPARE(p.column(kCategory), (QStringList{"餐饮"}));
        // A command on page 6, the item keeps mirroring the transfer display.
        QCOMPARE(p.item("查询10")->isChecked(), p.item("记录3")->isChecked());
    }

    void yearMonthTotalJoinsYearAndMonth()
    {
        Pages p;
        for (const char* day : {"2016-02-03 08:00:00", "2016-03-03 08:00:00"})
            QVERIFY(p.db().insertRow("财务_明细", {"交易类型", "类别", "账户", "金额", "日期"},
                                     {"支出", "餐饮", "A", 12.0, QString::fromUtf8(day)}));
        p.groupBy("类别");
        GridView* grouped = p.statistics()->groupedGrid();
        grouped->selectRow(grouped->gridModel()->findRow("类别", "餐饮"));
        const GridView* yearMonth = p.statistics()->yearMonthGrid();
        QCOMPARE(yearMonth->gridModel()->dataRowCount(), 2);
        // The year-month totals row joins the year and month cells into one spanning two columns.
        QCOMPARE(yearMonth->columnSpan(yearMonth->gridModel()->totalsRow(), 0), 2);
    }

    void renamingByDoubleClickFollowsInTheFlowList()
    {
        Pages p;
        // Two rows for the category, one per direction value 0 and 1, so the rename must update
        // both.
        for (int direction : {0, 1})
            QVERIFY(p.db().insertRow("辈份表", {"辈份", "收支", "功能"}, {"餐饮", direction, 4}));
        QVERIFY(p.db().insertRow("财务_明细", {"交易类型", "类别", "账户", "金额", "日期"},
                                 {"支出", "餐饮", "A", 12.0, "2026-12-03 08:00:00"}));
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.search("0");
        p.groupBy("类别");
        StatisticsPage* s = p.statistics();
        const int row = s->groupedGrid()->gridModel()->findRow("类别", "餐饮");
        // Two answers are queued, an empty one and the new name; both being used up shows that the
        // empty answer leads to the question being asked again.
        p.fixture.prompter.answerText("");
        p.fixture.prompter.answerText("饮食");
        p.doubleClickGroup("餐饮");
        QCOMPARE(p.fixture.prompter.pendingAnswers(), 0);
        QCOMPARE(p.fixture.prompter.last().caption, QStringLiteral("温馨提示"));
        QCOMPARE(p.fixture.prompter.last().text, QStringLiteral("请输入类别【餐饮】修改为..."));
        QCOMPARE(s->groupedGrid()->gridModel()->rawValue(row, 0).toString(),
                 QStringLiteral("饮食"));
        QCOMPARE(p.column(kCategory), (QStringList{"饮食"}));
        // Both category rows carry the new name.
        QCOMPARE(p.db().countRows("记录顺序", "辈份表", Condition("辈份=?", {"饮食"})), qint64(2));
        // Cancel changes nothing.
        p.fixture.prompter.answerCancel();
        s->renameRow(row);
        QCOMPARE(test::ledgerRows(p.db(), "类别=?", {"饮食"}), qint64(1));
    }

    void renamingAnAccountFollowsInTransferRows()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.search("0");
        p.groupBy("账户");
        // Renames account A to C through the grouped grid's double click.
        p.fixture.prompter.answerText("C");
        p.doubleClickGroup("A");
        QCOMPARE(p.fixture.prompter.last().text, QStringLiteral("请输入账户【A】修改为..."));
        // The transfer row keeps its receiving account and shows the new paying one.
        GridModel* m = p.flowModel();
        const int transfer = m->findRow("交易类型", "转账");
        QCOMPARE(m->rawValue(transfer, kCategory).toString(), QStringLiteral("C→"));
        QCOMPARE(m->rawValue(transfer, kAccount).toString(), QStringLiteral("B"));
        // C shows on the 300 and 1000 incomes and the balance change; the transfer row's account
        // column still shows its receiving account B.
        QCOMPARE(p.column(kAccount).count("C"), 3);
        QVERIFY(!p.column(kAccount).contains("A"));
        // Four ledger rows now hold C: the transfer-out half plus the three rows above, and the
        // account table's row follows.
        QCOMPARE(test::ledgerRows(p.db(), "账户=?", {"C"}), qint64(4));
        QCOMPARE(p.db().countRows("记录顺序", "财务_账户", Condition("账户=?", {"C"})), qint64(1));
        // Renaming the receiving account leaves the paying account's text alone.
        p.fixture.prompter.answerText("D");
        // Renaming B to D changes the transfer's account column only.
        p.doubleClickGroup("B");
        QCOMPARE(m->rawValue(transfer, kCategory).toString(), QStringLiteral("C→"));
        QCOMPARE(m->rawValue(transfer, kAccount).toString(), QStringLiteral("D"));
    }

    void chartTakesTheLowerHalfExceptByYear()
    {
        Pages p;
        addLedger(p.db());
        p.window.resize(1200, 800);
        p.window.setCurrentPage(int(Page::FinanceStatistics));
        StatisticsPage* s = p.statistics();
        GridView* grid = s->groupedGrid();
        QWidget* box = grid->parentWidget();
        QCOMPARE(s->grouping(), QStringLiteral("年份"));
        // Grouped by year there is no chart, so the grid runs to within 20 px of the bottom of its
        // box.
        QTRY_VERIFY(box->contentsRect().bottom() - grid->geometry().bottom() < 20);
        QVERIFY(!s->chartView()->isVisible());
        QVERIFY(!s->valueLabelsBox()->isVisible());
        p.groupBy("类别");
        QVERIFY(s->chartView()->isVisible());
        QVERIFY(s->valueLabelsBox()->isVisible());
        // With the chart shown the grid sits above it, and the two heights differ by no more than
        // the value-labels box plus 12 px.
        QTRY_VERIFY(grid->geometry().bottom() < s->chartView()->geometry().top());
        QVERIFY(std::abs(grid->height() - s->chartView()->height()) <=
                s->valueLabelsBox()->height() + 12);
        p.groupBy("年份");
        QTRY_VERIFY(!s->chartView()->isVisible());
        QTRY_VERIFY(box->contentsRect().bottom() - grid->geometry().bottom() < 20);
    }

    void valueColumnsShareTheYearMonthGridWidth()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceStatistics));
        GridView* grouped = p.statistics()->groupedGrid();
        GridView* yearMonth = p.statistics()->yearMonthGrid();
        const auto expected = [&] {
            // The shared width comes from the year-month grid's width, the first grouped column's
            // width and three value columns.
            return statisticsColumnWidth(yearMonth->width(), grouped->columnWidth(0), 3);
        };
        const auto valueWidths = [&] {
            QList<int> widths;
            // Columns 1-3 of the grouped grid and 2-4 of the year-month grid must all share that
            // width.
            for (int c : {1, 2, 3})
                widths << grouped->columnWidth(c);
            for (int c : {2, 3, 4})
                widths << yearMonth->columnWidth(c);
            return widths;
        };
        p.window.resize(1600, 800);
        QTRY_COMPARE(valueWidths(), QList<int>(6, expected()));
        QVERIFY(expected() > 100);
        // A new query fills the grids again; the widths stay shared.
        p.search("0");
        // Refilling the grids after a search must not reset the shared widths.
        QCOMPARE(valueWidths(), QList<int>(6, expected()));
        p.window.resize(600, 800);
        // At 600 px wide every value column is 80.
        QTRY_COMPARE(valueWidths(), QList<int>(6, 80));
    }

    void groupingBoxLiesOverTheGroupHeaderCell()
    {
        Pages p;
        addLedger(p.db());
        p.window.resize(1200, 800);
        p.window.setCurrentPage(int(Page::FinanceStatistics));
        GridView* grid = p.statistics()->groupedGrid();
        auto* box = p.window.findChild<QComboBox*>(QStringLiteral("组合框202"));
        QVERIFY(box);
        QHeaderView* header = grid->horizontalHeader();
        // The box is a child of the header itself, so it moves with the header's sections.
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(header));
        const auto overCell = [&] {
            return box->geometry().left() == header->sectionViewportPosition(0) &&
                   box->width() == header->sectionSize(0);
        };
        QTRY_VERIFY(overCell());
        // Widening the first column must move the box with it at once, without waiting for a
        // layout pass.
        grid->setColumnWidth(0, 150);
        QVERIFY(overCell());
        QCOMPARE(box->width(), 150);
    }

    void printingHandsOverTheChosenGridAndTitle()
    {
        Pages p;
        addLedger(p.db());
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.search("0");
        p.print();
        QCOMPARE(p.printed.size(), 1);
        QCOMPARE(p.printed.last().grid, p.flow()->grid());
        QCOMPARE(p.printed.last().title, QStringLiteral("财务收支流水清单"));
        QCOMPARE(p.printed.last().titleSize, 30);
        // The flow list prints without asking anything.
        QVERIFY(p.fixture.prompter.shown().isEmpty());

        p.window.setCurrentPage(int(Page::FinanceStatistics));
        const QString line = p.fixture.session.separatorLine;
        // Lines are joined with CRLF and framed by the session's separator line.
        const QString question = "您确定打印财务年月统计表吗？\r\n" + line +
                                 "\r\n点【确定】打印年月统计清单\r\n" + line +
                                 "\r\n点【取消】打印分组统计清单";
        StatisticsPage* s = p.statistics();
        // Ok prints the year-month grid and Cancel the grouped grid, each with its own title and
        // size 18.
        const struct
        {
            Prompter::Answer answer;
            const GridView* grid;
            const char* title;
        } cases[] = {{Prompter::Answer::Ok, s->yearMonthGrid(), "财务收支年月统计表"},
                     {Prompter::Answer::Cancel, s->groupedGrid(), "财务收支分组统计表"}};
        for (const auto& c : cases) {
            p.fixture.prompter.answer(c.answer);
            p.print();
            QCOMPARE(p.fixture.prompter.last().kind, QStringLiteral("question"));
            QCOMPARE(p.fixture.prompter.last().caption, QStringLiteral("温馨提示"));
            QCOMPARE(p.fixture.prompter.last().text, question);
            QCOMPARE(p.printed.last().grid, c.grid);
            QCOMPARE(p.printed.last().title, QString::fromUtf8(c.title));
            QCOMPARE(p.printed.last().titleSize, 18);
        }
        // One flow print plus the two statistics prints.
        QCOMPARE(p.printed.size(), 3);
    }

    // Realistic data through both pages; TESSALY_SCREENSHOTS names a folder for
    // pictures of them.
    void demoDataFillsBothPages()
    {
        Pages p;
        DemoSummary summary;
        QString error;
        QVERIFY2(generateDemoData(p.db(), {}, summary, error), qPrintable(error));
        p.window.resize(1400, 900);
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.search("0");
        // Transfers are listed merged, one row for two ledger rows, so adding the count of
        // transfer-out rows gives the number of ledger rows generated.
        QCOMPARE(qint64(p.flowModel()->dataRowCount()) +
                     p.db().countRows("记录顺序", "财务_明细", Condition("交易类型='转出'")),
                 summary.ledgerRows);
        p.window.setCurrentPage(int(Page::FinanceStatistics));
        StatisticsPage* s = p.statistics();
        s->groupingBox()->setCurrentText("类别");
        GridView* grouped = s->groupedGrid();
        QVERIFY(grouped->gridModel()->dataRowCount() > 1);
        grouped->setCurrentIndex(grouped->gridModel()->index(1, 0));
        // All years so that the year-month grid covers the whole generated range.
        p.window.toolStrip()->dateFieldBox()->setCurrentText("全部年份");
        QVERIFY(s->yearMonthGrid()->gridModel()->dataRowCount() > 0);
        QVERIFY(!s->chartPlan().labels.isEmpty());
        s->valueLabelsBox()->setChecked(true);
        const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOTS");
        // Screenshots are only taken when the environment variable names a folder.
        if (folder.isEmpty())
            return;
        QTest::qWait(200); // the chart lays itself out on the event loop
        p.window.grab().save(folder + "/statistics.png");
        p.window.setCurrentPage(int(Page::FinanceFlow));
        p.window.grab().save(folder + "/flow.png");
    }
};

QTEST_MAIN(TestFlowPage)
#include "tst_flowpage.moc"
