/*
 * Qt Test cases that drive AccountPage in its management and detail-query views, each on a fresh
 * AppFixture seeded through the finance fixture. Dialog answers are set on app.prompter before the
 * action that raises them, and the shown prompts are checked afterwards. Widgets are found by
 * objectName through child<>. The checks cover grid contents, status panes, stored columns,
 * enabled and hidden states, and the standalone account windows.
 */
#include "appfixture.h"
#include "financefixture.h"
#include "widgetdriver.h"

#include "finance/accountpage.h"
#include "finance/accountquery.h"
#include "finance/accountstore.h"
#include "finance/balances.h"
#include "finance/financewindows.h"
#include "shell/grid/gridview.h"
#include "shell/users/useraccountwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;
using Answer = Prompter::Answer;

namespace {

QString pane(QWidget& page, int n)
{
    // The page's status labels are named 状态_ followed by their number, so pane(page, 5) reads
    // 状态_5.
    return child<QLabel>(&page, QStringLiteral("状态_") + QString::number(n))->text();
}

GridView* grid(QWidget& page, const QString& name = QStringLiteral("高级表格1"))
{
    return child<GridView>(&page, name);
}

QStringList names(GridView* g)
{
    QStringList list;
    // Collects the 账户 column of every data row in grid order, so comparisons against a QStringList
    // also check the ordering.
    for (int row = 0; row < g->gridModel()->dataRowCount(); ++row)
        list << g->gridModel()->rawValue(row, "账户").toString();
    return list;
}

void typeLine(QWidget& page, const QString& name, const QString& text)
{
    QLineEdit* e = child<QLineEdit>(&page, name);
    // Cleared first so the typed text replaces the old value instead of being appended to it.
    e->clear();
    typeInto(e, text);
}

QPushButton* button(QWidget* window, const QString& caption)
{
    // The window's buttons are named 按钮_ plus their caption, for example 按钮_保存.
    return child<QPushButton>(window, QStringLiteral("按钮_") + caption);
}

} // namespace

class AccountPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Ledger row 外来 has no 财务_账户 row. Opening the page asks once about the one new account, and
    // after Ok the account is listed with a balance of 20.
    void offersLedgerAccountOnce()
    {
        AppFixture app;
        addAccount(app.db(), "A");
        addLedgerRow(app.db(), "收入", "外来", 20, {}, "2025-05-06 00:00:00");
        // The answer is set before construction because the prompt is raised while the page is
        // being built, as the count of 1 right after shows.
        app.prompter.answer(Answer::Ok);
        AccountPage page(app.context, AccountView::Management);
        QCOMPARE(app.prompter.shown().size(), 1);
        QVERIFY(app.prompter.last().text.startsWith("系统检测到你本次共有【1】个新账户"));
        QVERIFY(names(grid(page)).contains("外来"));
        QCOMPARE(accountState(app.db(), "外来").balance, 20.0);
        // A second page raises no new prompt, because 外来 now exists as an account.
        AccountPage again(app.context, AccountView::Management);
        QCOMPARE(app.prompter.shown().size(), 1);
    }

    void totalsPanes()
    {
        AppFixture app;
        addAccount(app.db(), "借款", "债务");
        addAccount(app.db(), "现金袋", "现金");
        addLedgerRow(app.db(), "支出", "借款", 2000);
        addLedgerRow(app.db(), "收入", "现金袋", 5000);
        QVERIFY(markBalancesStale(app.db(), 1));
        AccountPage page(app.context, AccountView::Management);
        // Pane 5 shows the cash account's 5000 income. Pane 6 shows the debt account's 2000
        // expense as -2000. Pane 7 shows their sum, 5000 - 2000 = 3000, with the amount also
        // written out in Chinese capitals.
        QCOMPARE(pane(page, 5), QStringLiteral("5000.00"));
        QCOMPARE(pane(page, 6), QStringLiteral("-2000.00"));
        QCOMPARE(pane(page, 7), QStringLiteral("3000.00【大写:叁仟元整】"));
    }

    void totalsFollowEverySave()
    {
        AppFixture app;
        AccountPage page(app.context, AccountView::Management);
        page.show();
        // Each round adds and saves one account with an opening balance, so pane 5 ends at 5000 +
        // 800 = 5800.
        for (const auto& [name, balance] : {std::pair{"家里现金", "5000"}, {"零钱", "800"}}) {
            page.addRecord();
            typeLine(page, "编辑框_账户", name);
            child<QComboBox>(&page, "组合框_币种")->setEditText("人民币");
            typeLine(page, "编辑框_余额", balance);
            page.saveRecord();
            QVERIFY(!page.isEditing());
        }
        QCOMPARE(pane(page, 5), QStringLiteral("5800.00"));
        QVERIFY(pane(page, 7).startsWith(QStringLiteral("5800.00")));
        // A transfer saved from this window (or anywhere) moves the figures.
        addLedgerRow(app.db(), "支出", "零钱", 300);
        QVERIFY(recalcBalances(app.db(), accountNamed("零钱")).ok);
        emit app.changes.ledgerChanged();
        // QTRY_COMPARE polls, so the refresh may land after the signal returns. The expected total
        // is 5800 - 300 = 5500.
        QTRY_COMPARE(pane(page, 5), QStringLiteral("5500.00"));
    }

    void addWithOpeningBalanceThenChangeIt()
    {
        AppFixture app;
        AccountPage page(app.context, AccountView::Management);
        QSignalSpy captions(&page, &RecordPage::captionChanged);
        page.addRecord();
        QVERIFY(page.isEditing());
        QCOMPARE(captions.last().first().toString(), QStringLiteral("新增"));
        QVERIFY(child<QGroupBox>(&page, "分组框_账户编辑")->isEnabled());
        // While adding, the editor group is enabled and the grid is disabled, so the row cannot be
        // changed mid-edit.
        QVERIFY(!grid(page)->isEnabled());
        // Saving with an empty name is refused with a prompt.
        page.saveRecord();
        QCOMPARE(app.prompter.last().text, QStringLiteral("请输入账户名！"));
        typeLine(page, "编辑框_账户", "钱包");
        child<QComboBox>(&page, "组合框_币种")->setEditText("人民币");
        typeLine(page, "编辑框_余额", "500");
        page.saveRecord();
        QVERIFY(!page.isEditing());
        // The caption switches from 新增 while adding back to the view's title 账户管理 once saved.
        QCOMPARE(captions.last().first().toString(), QStringLiteral("账户管理"));
        GridModel& m = *grid(page)->gridModel();
        const int row = grid(page)->currentDataRow();
        // The saved row has a positive 记录顺序, so it was written to the database and not only kept
        // in the grid.
        QVERIFY(m.rawValue(row, "记录顺序").toLongLong() > 0);
        QCOMPARE(m.rawValue(row, "账户").toString(), QStringLiteral("钱包"));
        QCOMPARE(accountState(app.db(), "钱包").initial, 500.0);
        QCOMPARE(pane(page, 4), QStringLiteral("500.00"));

        page.editRecord();
        typeLine(page, "编辑框_余额", "450");
        page.saveRecord();
        // Lowering the balance from 500 to 450 records one 余额变更 ledger entry of 450 - 500 = -50,
        // and the account balance follows it.
        QCOMPARE(ledgerRows(app.db(), "交易类型='余额变更' and 金额=-50"), 1);
        QCOMPARE(accountState(app.db(), "钱包").balance, 450.0);
        QCOMPARE(pane(page, 4), QStringLiteral("450.00"));
    }

    void cancelAddRemovesRowSelectsFirstAndClears()
    {
        AppFixture app;
        addAccount(app.db(), "A");
        addAccount(app.db(), "B");
        AccountPage page(app.context, AccountView::Management);
        grid(page)->selectRow(1);
        page.addRecord();
        // addRecord appends a blank third row, and cancelling removes it again.
        QCOMPARE(grid(page)->gridModel()->dataRowCount(), 3);
        page.cancelEdit();
        QCOMPARE(names(grid(page)), QStringList({"A", "B"}));
        QVERIFY(!page.isEditing());
        // After cancelling, the first row is selected and not row 1, which was selected before the
        // add. The editor fields are left empty.
        QCOMPARE(grid(page)->currentDataRow(), 0);
        QVERIFY(child<QLineEdit>(&page, "编辑框_账户")->text().isEmpty());
        QVERIFY(child<QComboBox>(&page, "组合框_币种")->currentText().isEmpty());
    }

    // The query controls are shut while editing, and a save writes the account
    // the edit started on even if the current row moved in between.
    void editSavesTheAccountItStartedOn()
    {
        AppFixture app;
        addAccount(app.db(), "A");
        addAccount(app.db(), "B");
        AccountPage page(app.context, AccountView::Management);
        grid(page)->selectRow(1);
        page.editRecord();
        for (const char* name : {"组合框1", "按钮_查询", "组合框2", "组合框3", "高级表格1"})
            QVERIFY2(!child<QWidget>(&page, name)->isEnabled(), name);
        // Search, a full recalculation and moving the selection during the edit must not redirect
        // the save. Only B becomes B2, and A keeps its name.
        page.search();
        page.recalcAll();
        grid(page)->selectRow(0);
        typeLine(page, "编辑框_账户", "B2");
        page.saveRecord();
        QVERIFY(!page.isEditing());
        QCOMPARE(read(app.db(), "select 账户 from 财务_账户 order by 记录顺序").rows,
                 QList<QVariantList>({{"A"}, {"B2"}}));
        QCOMPARE(names(grid(page)), QStringList({"A", "B2"}));
        // The query controls and the grid are enabled again once the save ends editing.
        for (const char* name : {"组合框1", "按钮_查询", "组合框2", "组合框3", "高级表格1"})
            QVERIFY2(child<QWidget>(&page, name)->isEnabled(), name);
    }

    void typeOutsideTheListShowsNoType_data()
    {
        QTest::addColumn<QVariant>("type");
        // A null type, an empty string and a value outside the type list should all leave the type
        // box with no selection.
        QTest::newRow("adopted, null") << QVariant();
        QTest::newRow("empty") << QVariant(QString());
        QTest::newRow("unknown") << QVariant(QStringLiteral("其他"));
    }
    void typeOutsideTheListShowsNoType()
    {
        QFETCH(QVariant, type);
        AppFixture app;
        addAccount(app.db(), "乙", "投资");
        QVERIFY(app.db().insertRow("财务_账户", {"账户", "类型"}, {"甲", type}));
        AccountPage page(app.context, AccountView::Management);
        GridView* g = grid(page);
        const int typed = g->gridModel()->findRow("账户", "乙");
        const int other = g->gridModel()->findRow("账户", "甲");
        g->selectRow(typed);
        auto* box = child<QComboBox>(&page, "组合框_类型");
        QCOMPARE(box->currentText(), QStringLiteral("投资"));
        g->selectRow(other);
        // Index -1 means no item is chosen, unlike 乙, whose valid type 投资 is shown.
        QCOMPARE(box->currentIndex(), -1);
        page.editRecord();
        // The currency is filled in so that the type is the only field left missing.
        child<QComboBox>(&page, "组合框_币种")->setEditText("人民币");
        page.saveRecord();
        QCOMPARE(app.prompter.last().text, QStringLiteral("请选择账户类型！"));
        // The refused save keeps the editor open and leaves the stored type as it was, null kept
        // apart from an empty string.
        QVERIFY(page.isEditing());
        const QVariant stored =
            read(app.db(), "select 类型 from 财务_账户 where 账户='甲'").value(0, 0);
        QCOMPARE(stored.isNull(), type.isNull());
        QCOMPARE(stored.toString(), type.toString());
        box->setCurrentText("现金");
        page.saveRecord();
        QVERIFY(!page.isEditing());
        // Once a listed type is chosen, the same save goes through and stores it.
        QCOMPARE(read(app.db(), "select 类型 from 财务_账户 where 账户='甲'").value(0, 0),
                 QVariant("现金"));
    }

    void detailQueryColumnWidths()
    {
        AppFixture app;
        addAccount(app.db(), "A");
        addLedgerRow(app.db(), "收入", "A", 10);
        AccountPage page(app.context, AccountView::DetailQuery);
        page.resize(800, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto widthOf = [](GridView* g, const char* caption) {
            return g->columnWidth(g->gridModel()->columnOf(QString::fromUtf8(caption)));
        };
        // Checked twice because every fill lays the columns out again. Fixed widths must survive
        // search and a change of selection.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(widthOf(grid(page), "余额"), 100);
            QCOMPARE(widthOf(grid(page), "笔数"), 60);
            QCOMPARE(widthOf(grid(page), "备注"), 140);
            QCOMPARE(widthOf(grid(page, "高级表格2"), "交易类型"), 70);
            QCOMPARE(widthOf(grid(page, "高级表格2"), "类别"), 170);
            // Every fill lays the columns out again.
            page.search();
            grid(page)->selectRow(0);
        }
    }

    void waitCursorNeverOverAPrompt()
    {
        AppFixture app;
        addAccount(app.db(), "A");
        addLedgerRow(app.db(), "收入", "外来", 20);
        // The first prompt is the new-account question for 外来, raised during construction.
        QVERIFY(markBalancesStale(app.db(), 1));
        app.prompter.answer(Answer::Ok);
        AccountPage page(app.context, AccountView::Management);
        QCOMPARE(app.prompter.shown().size(), 1);
        QCOMPARE(accountState(app.db(), "外来").balance, 20.0);
        page.recalcAll();
        grid(page)->selectRow(1);
        page.editRecord();
        // Invalid entries are typed in: a non-numeric balance and an empty currency. The save
        // prompt that follows must not appear under a wait cursor.
        typeLine(page, "编辑框_余额", "x");
        child<QComboBox>(&page, "组合框_币种")->setEditText({});
        page.saveRecord();
        QCOMPARE(app.prompter.last().text, QStringLiteral("请选择账户种币种！"));
        // No prompt, from construction or from the save, was shown with a wait cursor, and no
        // override cursor is left behind.
        for (const auto& shown : app.prompter.shown())
            QVERIFY(!shown.waitCursor);
        QVERIFY(!QApplication::overrideCursor());
    }

    void duplicateNameKeepsEditorOpen()
    {
        AppFixture app;
        addAccount(app.db(), "A");
        AccountPage page(app.context, AccountView::Management);
        page.addRecord();
        typeLine(page, "编辑框_账户", "A");
        child<QComboBox>(&page, "组合框_币种")->setEditText("人民币");
        // A name that already exists is refused under the caption 保存提示, and the editor stays open
        // so the name can be changed.
        page.saveRecord();
        QCOMPARE(app.prompter.last().text, QStringLiteral("【A】已经存在，请重新编辑！"));
        QCOMPARE(app.prompter.last().caption, QStringLiteral("保存提示"));
        QVERIFY(page.isEditing());
    }

    void hideAndDelete()
    {
        AppFixture app;
        addAccount(app.db(), "A");
        addAccount(app.db(), "B");
        addLedgerRow(app.db(), "收入", "B", 1);
        AccountPage page(app.context, AccountView::Management);
        QCOMPARE(names(grid(page)), QStringList({"A", "B"}));
        grid(page)->selectRow(0);
        app.prompter.answer(Answer::Ok);
        // After Ok, A disappears from the default list, which leaves out hidden accounts.
        page.toggleHidden();
        QCOMPARE(app.prompter.last().text, QStringLiteral("您确定要隐藏账户【A】吗？"));
        QCOMPARE(names(grid(page)), QStringList({"B"}));
        // Index 1 of 组合框3 lists the hidden accounts, so only A is shown.
        child<QComboBox>(&page, "组合框3")->setCurrentIndex(1);
        QCOMPARE(names(grid(page)), QStringList({"A"}));

        // A (hidden, without entries) is asked about and deleted.
        grid(page)->selectRow(0);
        // Cancel on the delete question leaves A in place. The next call, answered with Ok,
        // removes it and reports success.
        app.prompter.answer(Answer::Cancel);
        page.deleteRecord();
        QCOMPARE(app.prompter.last().text, QStringLiteral("您确定要删除【A】吗？"));
        QCOMPARE(names(grid(page)), QStringList({"A"}));
        app.prompter.answer(Answer::Ok);
        page.deleteRecord();
        QCOMPARE(app.prompter.last().text, QStringLiteral("账户【A】删除成功！"));
        QVERIFY(names(grid(page)).isEmpty());
    }

    void accountWithEntriesIsNotDeleted()
    {
        AppFixture app;
        addAccount(app.db(), "家里现金");
        for (int i = 0; i < 6; ++i)
            addLedgerRow(app.db(), "支出", "家里现金", 10);
        QSignalSpy changed(&app.changes, &DataChanges::accountsChanged);
        AccountPage page(app.context, AccountView::Management);
        grid(page)->selectRow(0);
        const qsizetype before = app.prompter.shown().size();
        // With six ledger entries the delete is refused before any question is asked. Exactly one
        // warning is added, and accountsChanged is never emitted.
        page.deleteRecord();
        // Refused at once, without the question and without a success message.
        QCOMPARE(app.prompter.shown().size(), before + 1);
        QCOMPARE(app.prompter.last().icon, Prompter::Icon::Warning);
        QVERIFY(
            app.prompter.last().text.startsWith("账户【家里现金】还有【6】笔收支记录，不能删除！"));
        QCOMPARE(names(grid(page)), QStringList({"家里现金"}));
        QCOMPARE(changed.count(), 0);
        // The store refuses it as well.
        const qint64 id = grid(page)->gridModel()->rawValue(0, "记录顺序").toLongLong();
        // deleteAccount refuses the delete as well, and the single 财务_账户 row stays.
        QVERIFY(!deleteAccount(app.db(), id, "家里现金").ok);
        QCOMPARE(app.db().countRows("账户", "财务_账户", Condition::all()), 1);
        // A second row of the same name (older data) keeps the entries attached.
        QVERIFY(app.db().insertRow("财务_账户", {"账户"}, {"家里现金"}));
        QVERIFY(deleteAccount(app.db(), id, "家里现金").ok);
    }

    void detailQueryButtonsAndRows()
    {
        AppFixture app;
        addAccount(app.db(), "投资户", "投资");
        addLedgerRow(app.db(), "转出", "投资户", 30, "转-00001");
        addLedgerRow(app.db(), "收入", "投资户", 100);
        AccountPage page(app.context, AccountView::DetailQuery);
        page.resize(800, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(child<QGroupBox>(&page, "分组框_账户编辑")->isHidden());
        QString opened;
        bool pays = false;
        // The callback stands in for the transfer window. It records the account and the flag
        // passed when 投钱 or 取钱 is clicked.
        page.setTransferOpener([&](const QString& account, bool p) {
            opened = account;
            pays = p;
        });
        grid(page)->selectRow(0);
        auto* seven = child<QPushButton>(&page, "按钮_7");
        auto* nine = child<QPushButton>(&page, "按钮_9");
        QCOMPARE(seven->text(), QStringLiteral("取钱"));
        QCOMPARE(nine->text(), QStringLiteral("投钱"));
        // For an investment account, 按钮_9 reads 投钱 and passes false, and 按钮_7 reads 取钱 and passes
        // true.
        QTest::mouseClick(nine, Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("投资户"));
        QVERIFY(!pays);
        QTest::mouseClick(seven, Qt::LeftButton);
        QVERIFY(pays);
        GridView* detail = grid(page, "高级表格2");
        QCOMPARE(detail->gridModel()->dataRowCount(), 2);
        double sum = 0;
        for (int row = 0; row < 2; ++row)
            sum += detail->gridModel()->rawValue(row, "金额").toDouble();
        // The 转出 of 30 comes back negative in the detail grid, so the sum is 100 - 30 = 70.
        QCOMPARE(sum, 70.0);
    }

    // The start shows recent rows of every account and says so, with their
    // accounts; a chosen account shows its own rows; money has two decimals.
    void detailSaysWhichAccountsItShows()
    {
        AppFixture app;
        addAccount(app.db(), "A");
        addAccount(app.db(), "B");
        addLedgerRow(app.db(), "支出", "A", 7.5, {}, "2026-12-10 08:00:00");
        addLedgerRow(app.db(), "收入", "B", 100, {}, "2026-12-11 08:00:00");
        AccountPage page(app.context, AccountView::DetailQuery);
        page.resize(800, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* caption = child<QLabel>(&page, "标签_明细");
        GridModel* detail = grid(page, "高级表格2")->gridModel();
        // With no account chosen, the caption says all accounts are shown and the detail grid has
        // an 账户 column.
        QVERIFY(caption->text().contains(QStringLiteral("全部账户")));
        QCOMPARE(detail->dataRowCount(), 2);
        QVERIFY(detail->columnOf("账户") >= 0);
        const int expense = detail->findRow("账户", "A");
        // Display text has two decimals, and the 7.5 expense appears as negative, -7.50.
        QCOMPARE(detail->index(expense, detail->columnOf("金额")).data().toString(),
                 QStringLiteral("-7.50"));

        grid(page)->selectRow(1); // B: the list is ordered by type, then name
        QVERIFY(caption->text().contains(QStringLiteral("【B】")));
        QCOMPARE(detail->dataRowCount(), 1);
        // Once one account is chosen, the 账户 column is removed from the detail grid, since every
        // row belongs to B.
        QCOMPARE(detail->columnOf("账户"), -1);
        QCOMPARE(detail->rawValue(0, "金额").toDouble(), 100.0);
    }

    void detailQueryHidesTheEditingButtons()
    {
        AppFixture app;
        for (const auto& [view, shown] : {std::pair{AccountView::Management, true},
                                          std::pair{AccountView::DetailQuery, false}}) {
            // A window holding only the account pages is rebuilt for each view, so the buttons are
            // checked in isolation.
            UserAccountWindow window(app.context, nullptr,
                                     UserAccountWindow::Content::AccountPagesOnly);
            auto* page = new AccountPage(app.context, view);
            window.showPage(window.addPage(page, page->pageCaption()));
            for (const char* caption : {"新增", "修改", "保存", "取消", "删除"})
                QCOMPARE(!button(&window, caption)->isHidden(), shown);
            for (const char* caption : {"打印", "上单", "下单", "退出"})
                QVERIFY(!button(&window, caption)->isHidden());
        }
    }

    void saveAndCancelOnlyWhileEditing()
    {
        AppFixture app;
        addAccount(app.db(), "A");
        addAccount(app.db(), "B");
        UserAccountWindow window(app.context, nullptr,
                                 UserAccountWindow::Content::AccountPagesOnly);
        auto* page = new AccountPage(app.context, AccountView::Management);
        window.showPage(window.addPage(page, page->pageCaption()));
        // Save and cancel are enabled together, and only while a record is being edited.
        auto enabled = [&] {
            return std::pair{button(&window, "保存")->isEnabled(),
                             button(&window, "取消")->isEnabled()};
        };
        QCOMPARE(enabled(), std::pair(false, false));
        button(&window, "新增")->click();
        QCOMPARE(enabled(), std::pair(true, true));
        // Moving to the previous record while adding is blocked with an unsaved-data prompt.
        button(&window, "上单")->click();
        QCOMPARE(app.prompter.last().text, QStringLiteral("您还没有保存数据呢？"));
        button(&window, "取消")->click();
        QCOMPARE(enabled(), std::pair(false, false));
        // After moving to the next record, a plain edit saved with no changes also ends editing.
        button(&window, "下单")->click();
        button(&window, "修改")->click();
        QCOMPARE(enabled(), std::pair(true, true));
        button(&window, "保存")->click();
        QCOMPARE(enabled(), std::pair(false, false));
        QVERIFY(!page->isEditing());
    }

    void accountWindowsHaveOnlyTheirOwnPage()
    {
        for (const AccountView view : {AccountView::Management, AccountView::DetailQuery}) {
            AppFixture app;
            int pages = -1;
            bool users = true;
            QString title;
            // showAccountWindow returns only after its modal window closes, so the inspection is
            // queued to run inside that window's event loop and ends with reject().
            QTimer::singleShot(0, [&] {
                auto* window = qobject_cast<UserAccountWindow*>(QApplication::activeModalWidget());
                QVERIFY(window);
                pages = child<QTabWidget>(window, "页面")->count();
                users = window->userPage() != nullptr;
                title = window->windowTitle();
                window->reject();
            });
            showAccountWindow(app.context, view, nullptr);
            QCOMPARE(pages, 1);
            QVERIFY(!users);
            // Each view opens a window with a single tab, no user page, and a title matching the
            // view.
            QCOMPARE(title, view == AccountView::Management ? QStringLiteral("账户管理")
                                                            : QStringLiteral("账户明细查询"));
        }
    }

    void yearFilterOnlyAboveHundredRows_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<bool>("applies");
        // The year filter applies only with more than 100 rows and an actual year. The 所有记录 choice
        // and an empty year never filter.
        QTest::newRow("100 rows") << "2026" << qint64(100) << false;
        QTest::newRow("101 rows") << "2026" << qint64(101) << true;
        QTest::newRow("all records") << "所有记录" << qint64(500) << false;
        QTest::newRow("no year") << "" << qint64(500) << false;
    }
    void yearFilterOnlyAboveHundredRows()
    {
        QFETCH(QString, year);
        QFETCH(qint64, rows);
        QFETCH(bool, applies);
        QCOMPARE(yearFilterApplies(year, rows), applies);
        TempDatabase t;
        addLedgerRow(t.db, "收入", "A", 1, {}, "2025-01-01 00:00:00");
        addLedgerRow(t.db, "收入", "A", 1, {}, "2026-01-01 00:00:00");
        const QueryResult r = t.db.query(detailQuery(Condition::equals("账户", "A"), year, rows));
        QVERIFY(r.ok);
        // One of the two ledger rows falls in 2026, so the filtered query returns 1 row and the
        // unfiltered query returns 2.
        QCOMPARE(r.rowCount(), applies ? 1 : 2);
    }

    void searchesAccounts()
    {
        AppFixture app;
        addAccount(app.db(), "工商银行");
        addAccount(app.db(), "现金");
        QVERIFY(run(app.db(), "update 财务_账户 set 备注='工资卡' where 账户='现金'"));
        AccountPage page(app.context, AccountView::Management);
        // 工 matches 工商银行 by name and 现金 through its 备注 of 工资卡.
        child<QComboBox>(&page, "组合框1")->setEditText("工");
        page.search();
        QCOMPARE(names(grid(page)), QStringList({"工商银行", "现金"}));
        // A bare % matches no account, so it is not treated as a wildcard.
        child<QComboBox>(&page, "组合框1")->setEditText("%");
        page.search();
        QVERIFY(names(grid(page)).isEmpty());
    }
};

QTEST_MAIN(AccountPageTest)
#include "tst_accountpage.moc"
