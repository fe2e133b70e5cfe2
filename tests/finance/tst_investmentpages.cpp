/*
 * Tests the investment flow and statistics pages, the investment entry window and the category
 * window, all over one main window with its pages installed. Pages adds three investment accounts
 * before installing the pages. Its addRecord writes straight into 财务_投资 with a unit price of half
 * the amount and the book in 功能, 0 unless given. Tests fill the entry windows by typing into named
 * line edits and ending the edit, then check the stored row count, the flow grid model, the status
 * panes and the prompter's recorded messages.
 */
#include "appfixture.h"
#include "widgetdriver.h"

#include "app/pages/pagesetup.h"
#include "finance/accountpage.h"
#include "finance/categorywindow.h"
#include "finance/flowpage.h"
#include "finance/investmentflowpage.h"
#include "finance/investmentstatisticspage.h"
#include "finance/investmentwindow.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/sidebar.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/pageorder.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QXYSeries>

using namespace tessaly;
using namespace tessaly::finance;
using test::child;
using Answer = Prompter::Answer;

namespace {

constexpr int kAccountColumn = 7; // model columns: the row number is the header
// In the model the amount column comes before the account column.
constexpr int kAmountColumn = 6;

struct Pages
{
    Pages() : window(fixture.context)
    {
        fixture.session.loginState = loginstate::succeeded;
        // Each account is of type 投资 with an opening date and amount, added before the pages are
        // installed.
        for (const char* account : {"货币基金", "理财通", "余额宝"})
            QVERIFY(db().insertRow("财务_账户", {"账户", "类型", "开户日期", "金额"},
                                   {account, "投资", "2026-11-01", -10000}));
        installPages(fixture.context, window,
                     [](const GridView&, const QString&, int, QWidget*) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    Database& db() { return fixture.db(); }
    InvestmentFlowPage* flow() { return window.findChild<InvestmentFlowPage*>(); }
    GridModel* rows() { return flow()->grid()->gridModel(); }
    // 功能 holds the book the record belongs to: 0 by default, 1 for the business records below.
    void addRecord(const QString& account, const QString& when, double amount, int book = 0)
    {
        QVERIFY(db().insertRow("财务_投资", {"账户", "日期", "金额", "单价", "功能"},
                               {account, when, amount, amount / 2, book}));
    }
    void showAll()
    {
        window.setCurrentPage(int(Page::InvestmentFlow));
        window.toolStrip()->searchBox()->setText("0");
        window.toolStrip()->searchButton()->click();
    }
    // Counts the stored records in the table directly, whatever the grids show.
    qint64 stored()
    {
        return db().query(QString("select count(*) from 财务_投资")).value(0, 0).toLongLong();
    }

    test::AppFixture fixture;
    MainWindow window;
};

// Clears the box, types key by key, then emits editingFinished, since typing alone does not end
// the edit and the amount is worked out after that signal.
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

QComboBox* accounts(QWidget* window)
{
    return child<QComboBox>(window, "编辑框_账户");
}

} // namespace

class TestInvestmentPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void newRecordStartsYesterdayAndComputesTheAmount()
    {
        Pages p;
        InvestmentWindow w(p.fixture.context);
        w.startNew(InvestmentBook::Income);
        // A new record starts on the day before the fixture's current day, in the account listed
        // last.
        QCOMPARE(child<LunarDateBox>(&w, "农历日期框1")->date(), QDate(2026, 12, 12));
        QCOMPARE(w.windowTitle(), QStringLiteral("新增投资收益"));
        QCOMPARE(accounts(&w)->currentText(), QStringLiteral("余额宝"));
        // 单价 is the income per 10,000 units in this book.
        type(&w, "编辑框_数量", "100000");
        type(&w, "编辑框_单价", "1.8");
        // 100000 units at 1.8 per 10,000 units give 100000 / 10000 × 1.8 = 18.
        QCOMPARE(text(&w, "编辑框_金额"), QStringLiteral("18"));
        w.startNew(InvestmentBook::Business);
        type(&w, "编辑框_数量", "2");
        type(&w, "编辑框_单价", "3.5");
        // In the business book the price is per unit: 2 × 3.5 = 7.
        QCOMPARE(text(&w, "编辑框_金额"), QStringLiteral("7"));
        // With the quantity at 0, a typed amount of 9 stays when the price changes instead of
        // being recomputed.
        type(&w, "编辑框_数量", "0");
        type(&w, "编辑框_金额", "9");
        type(&w, "编辑框_单价", "4");
        QCOMPARE(text(&w, "编辑框_金额"), QStringLiteral("9"));
    }

    void badNumbersAndZeroSumAreRefused_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        // Quantity 1, amount 0 and price -1 add up to zero, which counts as none given.
        QTest::newRow("sum 0") << "1"
                               << "0"
                               << "-1"
                               << "请输入投资记账的【数量】或【金额】或【单价】必须输入一项。";
        QTest::newRow("letters") << ""
                                 << "abc"
                                 << ""
                                 << "【金额】必须是数字，请重新输入。";
        // A quantity of 1e15 is refused as too large.
        QTest::newRow("huge") << "1e15"
                              << "1"
                              << ""
                              << "【数量】的数值过大，请重新输入。";
    }
    void badNumbersAndZeroSumAreRefused()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, price);
        QFETCH(QString, message);
        Pages p;
        InvestmentWindow w(p.fixture.context);
        w.startNew(InvestmentBook::Income);
        type(&w, "编辑框_数量", quantity);
        // Set with setText, so no editingFinished runs and save sees the raw texts.
        child<QLineEdit>(&w, "编辑框_金额")->setText(amount);
        child<QLineEdit>(&w, "编辑框_单价")->setText(price);
        w.save();
        QCOMPARE(p.fixture.prompter.last().text, message);
        // A refused save stores nothing.
        QCOMPARE(p.stored(), 0);
    }

    void quickEntryStepsThroughTheAccounts()
    {
        Pages p;
        p.showAll();
        InvestmentWindow w(p.fixture.context);
        w.setFlowGrid(p.flow()->grid());
        w.startQuickEntry();
        // Quick entry uses a short window with the quantity hidden and the unit set to 万.
        QCOMPARE(w.height(), 173);
        QVERIFY(!child<QLineEdit>(&w, "编辑框_数量")->isVisibleTo(&w));
        QCOMPARE(child<QComboBox>(&w, "编辑框_单位")->currentText(), QStringLiteral("万"));
        const QStringList expected{"余额宝", "理财通", "货币基金"};
        // Each save stores the record, clears the amount and steps to the next account in this
        // order.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(accounts(&w)->currentText(), expected.at(i));
            type(&w, "编辑框_金额", QString::number(i + 1));
            w.save();
            QVERIFY(text(&w, "编辑框_金额").isEmpty());
        }
        QCOMPARE(p.stored(), 3);
        QCOMPARE(p.db()
                     .query(QString("select count(*) from 财务_投资 where 功能=0 and 单位='万'"))
                     .value(0, 0)
                     .toInt(),
                 3);
        // Each saved record went to the top of the list.
        QCOMPARE(p.rows()->rawValue(0, kAccountColumn).toString(), QStringLiteral("货币基金"));
        QCOMPARE(p.rows()->dataRowCount(), 3);
    }

    void secondRecordOfADayAsksInBookZeroOnly()
    {
        Pages p;
        // One record that day in each book for the same account.
        p.addRecord("余额宝", "2026-12-12 08:00:00", 1);
        p.addRecord("余额宝", "2026-12-12 08:00:00", 1, 1);
        InvestmentWindow w(p.fixture.context);
        w.startNew(InvestmentBook::Income);
        type(&w, "编辑框_金额", "2");
        // Cancelling the "already entered" question stores nothing and keeps the typed amount.
        p.fixture.prompter.answer(Answer::Cancel);
        w.save();
        QCOMPARE(p.fixture.prompter.last().kind, QStringLiteral("question"));
        QVERIFY(p.fixture.prompter.last().text.startsWith(
            QStringLiteral("【余额宝】的2026-12-12收益已经输入系统了。")));
        QCOMPARE(p.stored(), 2);
        QCOMPARE(text(&w, "编辑框_金额"), QStringLiteral("2"));

        InvestmentWindow business(p.fixture.context);
        business.startNew(InvestmentBook::Business);
        accounts(&business)->setEditText("余额宝");
        type(&business, "编辑框_金额", "2");
        p.fixture.prompter.clear();
        // The business book asks no such question, so the record is stored without a prompt.
        business.save();
        QVERIFY(p.fixture.prompter.shown().isEmpty());
        QCOMPARE(p.stored(), 3);
    }

    void ctrlEnterInTheUnitPriceSaves()
    {
        Pages p;
        InvestmentWindow w(p.fixture.context);
        w.startNew(InvestmentBook::Income);
        type(&w, "编辑框_数量", "20000");
        auto* price = child<QLineEdit>(&w, "编辑框_单价");
        test::typeInto(price, "1.5");
        // Return alone does not save.
        QTest::keyClick(price, Qt::Key_Return);
        QCOMPARE(p.stored(), 0);
        QTest::keyClick(price, Qt::Key_Return, Qt::ControlModifier);
        // Ctrl+Return saves: 20000 at 1.5 per 10,000 gives 3.
        QCOMPARE(p.db().query(QString("select 金额 from 财务_投资")).value(0, 0).toDouble(), 3.0);
    }

    void flowListMergesDaysAndEditsInPlace()
    {
        Pages p;
        p.addRecord("余额宝", "2026-12-12 08:00:00", 1.5);
        p.addRecord("理财通", "2026-12-12 09:00:00", 2.5);
        p.addRecord("余额宝", "2026-12-11 08:00:00", 3);
        // Book 1 record; the income list leaves it out.
        p.addRecord("小卖部", "2026-12-11 08:00:00", 100, 1);
        p.showAll();
        QCOMPARE(p.rows()->dataRowCount(), 3);
        // Pane 12 sums the income book: 1.5 + 2.5 + 3 = 7.00.
        QCOMPARE(p.window.statusPane(12)->text(), QStringLiteral("7.00"));
        QCOMPARE(p.window.statusPane(11)->text(), QStringLiteral("合计"));
        // The two records of the same day share a merged cell two rows high.
        QCOMPARE(p.flow()->grid()->merges().size(), 1);
        QCOMPARE(p.flow()->grid()->merges().first().rowSpan, 2);
        // The curve: three accounts and the total over two days.
        QChart* chart = p.flow()->chartView()->chart();
        // One series per account plus the total; each series has a point per day, two days here.
        QCOMPARE(chart->series().size(), 4);
        QCOMPARE(static_cast<QXYSeries*>(chart->series().last())->count(), 2);
        QCOMPARE(chart->title(), QStringLiteral("投资金额2天曲线图"));
        QCOMPARE(p.flow()->totalLabel()->text(), QStringLiteral(":7.00"));

        // Edit the second row, then step on with 下单.
        p.flow()->grid()->setCurrentIndex(p.rows()->index(1, 1));
        bool edited = false;
        test::whenModal<InvestmentWindow>([&](InvestmentWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("修改投资收益"));
            type(w, "编辑框_金额", "4");
            // Saving stores 4, and 下条 then loads the next row, the record of 3.
            child<QPushButton>(w, "按钮_保存")->click();
            child<QPushButton>(w, "按钮_下条")->click();
            QCOMPARE(text(w, "编辑框_金额"), QStringLiteral("3"));
            edited = true;
        });
        // On this page the tool strip's refresh button opens the edit window for the current row,
        // which the handler above fills.
        p.window.toolStrip()->refreshButton()->click();
        QVERIFY(edited);
        QCOMPARE(p.rows()->rawValue(1, kAmountColumn).toDouble(), 4.0);
        // The edited record stays in book 0.
        QCOMPARE(
            p.db().query(QString("select 功能 from 财务_投资 where 金额=4")).value(0, 0).toInt(),
            0);
    }

    void copyLoadsAListedRowButKeepsTheDate()
    {
        Pages p;
        p.addRecord("理财通", "2026-12-01 08:00:00", 2.5);
        p.addRecord("余额宝", "2026-11-30 08:00:00", 7.5);
        p.showAll();
        InvestmentWindow w(p.fixture.context);
        w.setFlowGrid(p.flow()->grid());
        w.startNew(InvestmentBook::Income);
        // 0 and 3 are outside the two listed rows and abc is not a number, so each copy is refused
        // and the amount stays empty.
        for (const char* answer : {"0", "3", "abc"}) {
            p.fixture.prompter.answerText(answer);
            child<QPushButton>(&w, "按钮_复制")->click();
            QVERIFY(text(&w, "编辑框_金额").isEmpty());
        }
        QCOMPARE(p.fixture.prompter.last().text,
                 QStringLiteral("请选择要复制列表框中记录的序号，共2项...."));
        // Row 2 is the 7.5 record; its amount and account are copied, but the date stays the new
        // record's.
        p.fixture.prompter.answerText("2");
        child<QPushButton>(&w, "按钮_复制")->click();
        QCOMPARE(text(&w, "编辑框_金额"), QStringLiteral("7.5"));
        QCOMPARE(accounts(&w)->currentText(), QStringLiteral("余额宝"));
        QCOMPARE(child<LunarDateBox>(&w, "农历日期框1")->date(), QDate(2026, 12, 12));
        // A copy fills a new record; it does not switch the window to editing.
        QVERIFY(!w.isEditing());
    }

    void deleteGoesThroughTheSharedCommand()
    {
        Pages p;
        p.addRecord("余额宝", "2026-12-12 08:00:00", 1.5);
        p.addRecord("理财通", "2026-12-12 09:00:00", 2.5);
        p.showAll();
        QSignalSpy changed(&p.fixture.changes, &DataChanges::investmentsChanged);
        p.flow()->grid()->setCurrentIndex(p.rows()->index(0, 1));
        p.fixture.prompter.answer(Answer::Ok);
        p.flow()->recordMenu()->item("删除记录")->trigger();
        QCOMPARE(p.stored(), 1);
        QCOMPARE(p.rows()->dataRowCount(), 1);
        // One delete announces exactly one investments change.
        QCOMPARE(changed.size(), 1);
    }

    void bookSwitchRenamesAndEmptiesTheList()
    {
        Pages p;
        p.addRecord("余额宝", "2026-12-12 08:00:00", 1.5);
        p.addRecord("小卖部", "2026-12-12 08:00:00", 100, 1);
        p.showAll();
        QCOMPARE(p.rows()->dataRowCount(), 1);
        QAction* business = p.window.findChild<QAction*>("商业记账");
        // Switching to the business book empties the list, renames the menu entry and ticks the
        // matching record-menu item.
        business->trigger();
        QCOMPARE(p.rows()->dataRowCount(), 0);
        QCOMPARE(p.window.menuAction("商业投资")->text(), QStringLiteral("04.商业记账"));
        QVERIFY(p.flow()->recordMenu()->item("商业记账明细")->isChecked());
        p.showAll();
        QCOMPARE(p.rows()->rawValue(0, kAccountColumn).toString(), QStringLiteral("小卖部"));
        QCOMPARE(p.window.statusPane(12)->text(), QStringLiteral("100.00"));
        // An income record saved meanwhile stays out of the business list.
        InvestmentWindow w(p.fixture.context);
        // The list is bound to the business book while the window saves an income record.
        w.setFlowGrid(p.flow()->grid(), InvestmentBook::Business);
        w.startNew(InvestmentBook::Income);
        type(&w, "编辑框_金额", "3");
        // Ok answers the question about a record already entered that day.
        p.fixture.prompter.answer(Answer::Ok); // 余额宝 has a record of that day
        w.save();
        QCOMPARE(p.stored(), 3);
        // The stored income record does not appear in the business list.
        QCOMPARE(p.rows()->dataRowCount(), 1);
    }

    void yieldCalculatorFromTheAccountValues()
    {
        Pages p;
        p.addRecord("理财通", "2026-11-02 00:00:00", 2.4); // 单价 1.2
        p.addRecord("理财通", "2026-11-03 00:00:00", 2.6); // 单价 1.3
        CategoryWindow w(p.fixture.context);
        // The start values come from the account's records; the principal defaults to 10000.00.
        w.startYield(accountYieldStart(p.db(), "理财通"));
        QCOMPARE(w.windowTitle(), QStringLiteral("计算投资收效"));
        QCOMPARE(accounts(&w)->currentText(), QStringLiteral("理财通"));
        QCOMPARE(text(&w, "编辑框1"), QStringLiteral("10000.00"));
        QVERIFY(p.fixture.prompter.shown().isEmpty());
        // 10000 at prices 1.2 and 1.3 per 10,000 gives 1.2 + 1.3 = 2.50.
        QCOMPARE(w.yieldLabel()->text(), QStringLiteral("收益：2.50元\r\n\r\n大写：贰元伍角"));
        type(&w, "编辑框1", "");
        child<QPushButton>(&w, "按钮_计算")->click();
        QCOMPARE(p.fixture.prompter.last().text, QStringLiteral("请输入本金金额。"));
        // Text that is not a number is refused before any calculation.
        type(&w, "编辑框1", "1 or 1=1");
        child<QPushButton>(&w, "按钮_计算")->click();
        QCOMPARE(p.fixture.prompter.last().text,
                 QStringLiteral("本金金额必须是数字，请重新输入。"));
        type(&w, "编辑框1", "20000");
        child<QPushButton>(&w, "按钮_计算")->click();
        // 20000 doubles it: 2 × 2.50 = 5.00 over the two records.
        QVERIFY(p.fixture.prompter.last().text.contains(
            QStringLiteral("【理财通】收益：5.00元【共2笔】")));
    }

    void statisticsSplitByAccountAndDrillIntoTheFlow()
    {
        Pages p;
        // 20 extra accounts make 23 in all.
        for (int i = 1; i <= 20; ++i)
            QVERIFY(p.db().insertRow("财务_账户", {"账户", "类型"},
                                     {QStringLiteral("基金%1").arg(i, 2, 10, QChar('0')), "投资"}));
        p.addRecord("余额宝", "2026-12-12 08:00:00", 1.5);
        p.addRecord("余额宝", "2026-11-12 08:00:00", 2.5);
        p.addRecord("理财通", "2026-12-12 08:00:00", 4);
        auto* statistics = p.window.findChild<InvestmentStatisticsPage*>();
        p.window.setCurrentPage(int(Page::InvestmentStatistics));
        const GridModel& grouped = *statistics->groupedGrid()->gridModel();
        // 23 accounts: the group, the first 22 by name, the total of all.
        QCOMPARE(grouped.columnCount(), 1 + 22 + 1);
        QCOMPARE(grouped.headerData(23, Qt::Horizontal).toString(), QStringLiteral("合计额"));
        QCOMPARE(grouped.headerData(1, Qt::Horizontal).toString(), QStringLiteral("余额宝数"));
        QCOMPARE(grouped.dataRowCount(), 2);
        QCOMPARE(grouped.rawValue(0, 0).toString(), QStringLiteral("余额宝"));
        // The first grouped row's total is its two records, 1.5 + 2.5 = 4.0.
        QCOMPARE(grouped.rawValue(0, 23).toDouble(), 4.0);
        statistics->fieldBox()->setCurrentText("数量");
        QCOMPARE(grouped.headerData(23, Qt::Horizontal).toString(), QStringLiteral("合计数"));
        // Choosing the quantity field renames the total header and saves 2 as the user's chosen
        // field.
        QCOMPARE(p.fixture.settings.read(uservalues::investmentStatisticsField,
                                         p.fixture.session.userName),
                 2);
        statistics->fieldBox()->setCurrentText("金额");
        // The year-month analysis and the flow of the selected account.
        statistics->groupedGrid()->setCurrentIndex(grouped.index(0, 0));
        // The selected account has records in two months.
        statistics->drillYearMonth();
        QCOMPARE(statistics->yearMonthGrid()->gridModel()->dataRowCount(), 2);
        // 查询明细 opens the flow page with that account's two records.
        p.window.findChild<QAction*>("查询明细")->trigger();
        QCOMPARE(p.window.currentMainPage(), p.flow());
        QCOMPARE(p.rows()->dataRowCount(), 2);
        QCOMPARE(p.rows()->rawValue(0, kAccountColumn).toString(), QStringLiteral("余额宝"));
    }

    void statisticsFollowAnAccountRename()
    {
        Pages p;
        p.addRecord("余额宝", "2026-12-12 08:00:00", 1.5);
        auto* statistics = p.window.findChild<InvestmentStatisticsPage*>();
        p.window.setCurrentPage(int(Page::InvestmentStatistics));
        const GridModel& grouped = *statistics->groupedGrid()->gridModel();
        QCOMPARE(grouped.rawValue(0, 0).toString(), QStringLiteral("余额宝"));
        // Renamed in the account window.
        AccountPage accounts(p.fixture.context, AccountView::Management);
        auto* list = child<GridView>(&accounts, "高级表格1");
        list->selectRow(list->gridModel()->findRow("账户", "余额宝"));
        accounts.editRecord();
        auto* name = child<QLineEdit>(&accounts, "编辑框_账户");
        name->clear();
        test::typeInto(name, "宝宝理财");
        child<QComboBox>(&accounts, "组合框_币种")->setEditText("人民币");
        accounts.saveRecord();
        QVERIFY(!accounts.isEditing());
        // QTRY_COMPARE polls until the grouped grid shows the new account name.
        QTRY_COMPARE(grouped.rawValue(0, 0).toString(), QStringLiteral("宝宝理财"));
    }

    void statisticsWithoutInvestmentAccountsSaySo()
    {
        Pages p;
        QVERIFY(p.db().exec(QString("delete from 财务_账户")));
        p.window.setCurrentPage(int(Page::InvestmentStatistics));
        auto* statistics = p.window.findChild<InvestmentStatisticsPage*>();
        const GridModel& grouped = *statistics->groupedGrid()->gridModel();
        // With no investment accounts the grouped model fails and carries the message as its
        // error.
        QVERIFY(grouped.failed());
        QCOMPARE(grouped.lastError(), QStringLiteral("请在账户管理新建投资账户！"));
    }

    void categoryInUseKeepsItsDirectionAndRenamesTheFlowList()
    {
        Pages p;
        // Two subcategories of the same category, both with direction 1; only the first is used by
        // a ledger row.
        QVERIFY(
            p.db().insertRow("辈份表", {"功能", "辈份", "子类别", "收支"}, {4, "餐饮", "早餐", 1}));
        QVERIFY(
            p.db().insertRow("辈份表", {"功能", "辈份", "子类别", "收支"}, {4, "餐饮", "午餐", 1}));
        QVERIFY(p.db().insertRow("财务_明细",
                                 {"类别", "子类别", "交易类型", "金额", "日期", "账户"},
                                 {"餐饮", "早餐", "支出", 5, "2026-12-12 08:00:00", "现金"}));
        auto* flow = p.window.findChild<FlowPage*>();
        p.window.setCurrentPage(int(Page::FinanceFlow));
        flow->runFlowQuery(Condition::all(), false);
        QList<qint64> ids;
        for (const QVariantList& row :
             p.db()
                 .query(
                     QStringLiteral("select 记录顺序 from 辈份表 where 功能=4 order by 记录顺序"))
                 .rows)
            ids << row.at(0).toLongLong();
        QCOMPARE(ids.size(), 2);
        CategoryWindow w(p.fixture.context);
        w.setFlowGrid(flow->grid());
        // Starts at index 0, the subcategory in use: its direction cannot change and there is no
        // earlier entry.
        QVERIFY(w.startEdit(ids, 0));
        QVERIFY(!child<QRadioButton>(&w, "单选框_收入")->isEnabled());
        QVERIFY(!child<QPushButton>(&w, "按钮_上")->isEnabled());
        // The next entry is unused, so its direction can be changed.
        child<QPushButton>(&w, "按钮_下")->click();
        QCOMPARE(text(&w, "编辑框_子类别"), QStringLiteral("午餐"));
        QVERIFY(child<QRadioButton>(&w, "单选框_收入")->isEnabled());
        child<QPushButton>(&w, "按钮_上")->click();
        // The category and subcategory are renamed on the first entry, and the flow list's row
        // follows.
        type(&w, "编辑框_类别", "饮食");
        type(&w, "编辑框_子类别", "早点");
        w.save();
        QVERIFY(w.savedSomething());
        const GridModel& rows = *flow->grid()->gridModel();
        QCOMPARE(rows.rawValue(0, "类别").toString(), QStringLiteral("饮食"));
        QCOMPARE(rows.rawValue(0, "子类别").toString(), QStringLiteral("早点"));
        // Renaming onto the other pair is refused.
        type(&w, "编辑框_子类别", "午餐");
        type(&w, "编辑框_类别", "餐饮");
        w.save();
        QVERIFY(p.fixture.prompter.last().text.contains(QStringLiteral("已经存在")));
    }
};

QTEST_MAIN(TestInvestmentPages)
#include "tst_investmentpages.moc"
