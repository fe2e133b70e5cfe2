/*
 * Drives LedgerWindow through its child widgets, found by object name, and checks the rows and
 * account totals it leaves in the shared database. Fixture builds an AppFixture with accounts A, B
 * and the investment account 投资户, plus income and expense categories. It also holds a GridView
 * that, once filled with kFlowSql and attached with setFlowGrid, is updated by the window after
 * saves and edits and by deleteFlowEntry. The fixture's prompter records each message shown and
 * returns the answer queued with answer() or answerText(), so tests queue an answer before the
 * click that asks a question. The tests cover validation, transfers, editing from the grid's
 * selection, navigation, deletion, closing with unsaved values, keyboard handling and the date
 * box.
 */
#include "appfixture.h"
#include "financefixture.h"
#include "widgetdriver.h"

#include "finance/accountpage.h"
#include "finance/ledgerwindow.h"
#include "finance/ledgerwindowdelete.h"
#include "finance/ledgerwindowflow.h"
#include "shell/grid/gridview.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/options/skinthemes.h"
#include "store/dbsettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;
using Answer = Prompter::Answer;
using Mode = EntryMode;

namespace {

// The flow page's layout: the row number lives in the grid's header.
const QString kFlowSql = QStringLiteral(
    "select 记录顺序, 关联ID, 日期, 交易类型, 类别, 子类别, 账户, iif(交易类型='支出' or "
    "交易类型='转出',-金额,金额) as 金额, 项目, 商家, 成员, 备注 from 财务_明细 order by 记录顺序");

// Rows with 功能 4 in 辈份表 give the category and subcategory lists per mode, with the mode's integer
// in 收支. The two 餐饮 rows give the window its two expense subcategories.
void addCategory(Database& db, Mode mode, const QString& category, const QString& sub)
{
    QVERIFY(
        db.insertRow("辈份表", {"功能", "辈份", "子类别", "收支"}, {4, category, sub, int(mode)}));
}

// Default rows use 功能 9999, with mode+1 in 排名 and the field number in 收支, unlike addCategory's use
// of 收支. defaultsSelectOnlyListedTexts uses fields 4, 5 and 6 for category, subcategory and
// account.
void addDefault(Database& db, Mode mode, int field, const QString& text)
{
    QVERIFY(db.insertRow("辈份表", {"功能", "辈份", "排名", "收支"},
                         {9999, text, int(mode) + 1, field}));
}

// child is expected to find the box by object name; the helpers below dereference the result
// without a check.
QComboBox* box(QWidget& w, const QString& name)
{
    return child<QComboBox>(&w, name);
}

// An editable box is filled by typing, as a user would, so its text signals fire. A fixed list is
// set by index instead, and the check fails and names the text if findText returned -1.
void choose(QWidget& w, const QString& name, const QString& text)
{
    QComboBox* b = box(w, name);
    if (b->isEditable()) {
        b->lineEdit()->clear();
        typeInto(b->lineEdit(), text);
    } else {
        b->setCurrentIndex(b->findText(text));
        QVERIFY2(b->currentText() == text, qPrintable(text));
    }
}

void typeAmount(QWidget& w, const QString& amount)
{
    // The amount is cleared first, so that typing replaces any value loaded or left from an
    // earlier save.
    QLineEdit* e = child<QLineEdit>(&w, "编辑框_金额");
    e->clear();
    typeInto(e, amount);
}

// Closes the window in one of three ways: Esc pressed in the amount field, a click on the 取消
// button, or QWidget::close. The last of these goes through the same close event as the title
// bar's close box.
void closeBy(QWidget& w, const QString& way)
{
    if (way == u"Esc")
        QTest::keyClick(child<QLineEdit>(&w, "编辑框_金额"), Qt::Key_Escape);
    else if (way == u"取消")
        QTest::mouseClick(child<QPushButton>(&w, "按钮_取消"), Qt::LeftButton);
    else
        w.close();
}

void clickSave(QWidget& w)
{
    // A real mouse click, so a disabled 保存 button ignores it.
    QTest::mouseClick(child<QPushButton>(&w, "按钮_保存"), Qt::LeftButton);
}

struct Fixture
{
    // Runs after app is constructed, so the accounts and categories exist before any test creates
    // a window.
    Fixture()
    {
        addAccount(app.db(), "A");
        addAccount(app.db(), "B");
        addAccount(app.db(), "投资户", "投资");
        addCategory(app.db(), Mode::Income, "工资", "基本");
        addCategory(app.db(), Mode::Expense, "餐饮", "午餐");
        addCategory(app.db(), Mode::Expense, "餐饮", "晚餐");
    }
    // Fills the grid with the flow query; tests call it after seeding rows and before the window
    // is attached, so the grid's rows match the database.
    void fillFlow() { QVERIFY(flow.fillGrid(app.db(), kFlowSql)); }

    // app is declared before flow, so the database and context exist before the grid and outlive
    // it.
    AppFixture app;
    GridView flow;
};

} // namespace

class LedgerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // New-entry mode leaves 下单 disabled, and 上单 is labelled with the next mode, 收入.
    // switchingModeAsksFirst shows that clicking it switches to income.
    void newExpenseStoredPositiveShownNegative()
    {
        Fixture f;
        f.fillFlow();
        LedgerWindow w(f.app.context);
        w.setFlowGrid(&f.flow);
        w.startNew(Mode::Expense);
        // The spy is attached after startNew, so only signals from the save are counted.
        QSignalSpy ledgerChanged(&f.app.changes, &DataChanges::ledgerChanged);
        QCOMPARE(w.windowTitle(), QStringLiteral("新增→支出"));
        QVERIFY(!child<QPushButton>(&w, "按钮_下单")->isEnabled());
        QCOMPARE(child<QPushButton>(&w, "按钮_上单")->text(), QStringLiteral("收入"));
        choose(w, "编辑框_类别", "餐饮");
        // Neither setCurrentIndex nor typing emits textActivated, so the test emits it to make the
        // window load 餐饮's subcategories, two from the fixture.
        emit box(w, "编辑框_类别")->textActivated("餐饮");
        QCOMPARE(box(w, "编辑框_子类别")->count(), 2);
        choose(w, "编辑框_子类别", "午餐");
        choose(w, "编辑框_账户", "A");
        typeAmount(w, "12.5");
        clickSave(w);
        // A successful save shows no message at all.
        QCOMPARE(f.app.prompter.shown().size(), 0);
        const QueryResult r = read(f.app.db(), "select 交易类型, 金额, 账户, 类别, 子类别, 关联ID "
                                               "from 财务_明细");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, 0).toString(), QStringLiteral("支出"));
        QCOMPARE(r.value(0, 1).toDouble(), 12.5);
        QCOMPARE(r.value(0, 4).toString(), QStringLiteral("午餐"));
        QCOMPARE(accountState(f.app.db(), "A").balance, -12.5);
        QCOMPARE(ledgerChanged.count(), 1);
        GridModel& m = *f.flow.gridModel();
        QCOMPARE(m.dataRowCount(), 1);
        // The database keeps 12.5 but the grid shows -12.5, since kFlowSql negates 支出 and 转出
        // amounts; in flowValue, column 8 is the amount and column 4 the type.
        QCOMPARE(flowValue(m, 0, 8).toString(), QStringLiteral("-12.5"));
        QCOMPARE(flowValue(m, 0, 4).toString(), QStringLiteral("支出"));
        // Ready for the next entry: amount and subcategory cleared, the rest kept.
        QVERIFY(child<QLineEdit>(&w, "编辑框_金额")->text().isEmpty());
        QVERIFY(box(w, "编辑框_子类别")->currentText().isEmpty());
        QCOMPARE(box(w, "编辑框_类别")->currentText(), QStringLiteral("餐饮"));
    }

    // Modes are passed as ints; the categories used show 0 for income, 1 for expense and 2 for
    // transfer. Focus is named by object name: for a transfer the paying account lives in 编辑框_类别,
    // so the payer's message focuses that box.
    void validationMessagesAndFocus_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no category") << 0 << ""
                                     << "基本"
                                     << "A"
                                     << "请输入记账类别。"
                                     << "编辑框_类别";
        QTest::newRow("no sub") << 0 << "工资"
                                << ""
                                << "A"
                                << "请输入新增→收入子类别。"
                                << "编辑框_子类别";
        QTest::newRow("no account") << 1 << "餐饮"
                                    << "午餐"
                                    << ""
                                    << "请选择账户。"
                                    << "编辑框_账户";
        QTest::newRow("no payer") << 2 << ""
                                  << ""
                                  << "A"
                                  << "请选择转出账户。"
                                  << "编辑框_类别";
        QTest::newRow("no receiver") << 2 << "A"
                                     << ""
                                     << ""
                                     << "请选择转入账户→。"
                                     << "编辑框_账户";
        QTest::newRow("same accounts") << 2 << "A"
                                       << ""
                                       << "A"
                                       << "转出账户和转入账户不能是一样的。"
                                       << "编辑框_账户";
    }
    void validationMessagesAndFocus()
    {
        QFETCH(int, mode);
        QFETCH(QString, category);
        QFETCH(QString, sub);
        QFETCH(QString, account);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode(mode));
        // The window is shown and activated because hasFocus only holds in the active window.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Empty inputs are skipped, which leaves those boxes as startNew set them.
        if (!category.isEmpty())
            choose(w, "编辑框_类别", category);
        if (!sub.isEmpty())
            choose(w, "编辑框_子类别", sub);
        if (!account.isEmpty())
            choose(w, "编辑框_账户", account);
        typeAmount(w, "5");
        clickSave(w);
        QCOMPARE(f.app.prompter.shown().size(), 1);
        QCOMPARE(f.app.prompter.last().text, message);
        QCOMPARE(f.app.prompter.last().caption, QStringLiteral("温馨提示"));
        QVERIFY(box(w, focus)->hasFocus());
        QCOMPARE(ledgerRows(f.app.db()), 0);
    }

    // The two seeded links make the new link 转-00042, one past the largest. In transfer mode the
    // 类别 box holds accounts and is not editable, so choose selects by index.
    void transferWritesTwoRowsWithNewLink()
    {
        Fixture f;
        addLedgerRow(f.app.db(), "转入", "A", 1, "转-00041");
        addLedgerRow(f.app.db(), "转入", "A", 1, "转-00007");
        f.fillFlow();
        LedgerWindow w(f.app.context);
        w.setFlowGrid(&f.flow);
        w.startNew(Mode::Transfer);
        QVERIFY(!box(w, "编辑框_类别")->isEditable());
        QCOMPARE(child<QLabel>(&w, "标签_金额")->text(), QStringLiteral("金额"));
        choose(w, "编辑框_类别", "A");
        choose(w, "编辑框_账户", "B");
        typeAmount(w, "100");
        clickSave(w);
        const QueryResult r =
            read(f.app.db(), "select 交易类型, 账户, 金额, 类别, 子类别 from 财务_明细 where "
                             "关联ID='转-00042' order by 交易类型");
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.value(0, 0).toString(), QStringLiteral("转入"));
        QCOMPARE(r.value(0, 1).toString(), QStringLiteral("B"));
        QCOMPARE(r.value(1, 1).toString(), QStringLiteral("A"));
        QVERIFY(r.value(0, 3).toString().isEmpty());
        // A started with two seeded 转入 rows of 1 each, so its balance is 2-100 = -98. B gets 100,
        // but not as income.
        QCOMPARE(accountState(f.app.db(), "A").balance, 2 - 100.0);
        QCOMPARE(accountState(f.app.db(), "B").balance, 100.0);
        QCOMPARE(accountState(f.app.db(), "B").income, 0.0);
        GridModel& m = *f.flow.gridModel();
        // The new transfer appears as the grid's last row, with type column 4 reading 转账 rather
        // than either stored type.
        const int row = m.dataRowCount() - 1;
        QCOMPARE(flowValue(m, row, 2).toString(), QStringLiteral("转-00042"));
        QCOMPARE(flowValue(m, row, 4).toString(), QStringLiteral("转账"));
        QCOMPARE(flowValue(m, row, 7).toString(), QStringLiteral("B"));
    }

    // With no links in the database, both rows of the first transfer get 转-00001; no window is
    // shown because nothing here depends on focus.
    void firstTransferLink()
    {
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Transfer);
        choose(w, "编辑框_类别", "A");
        choose(w, "编辑框_账户", "B");
        typeAmount(w, "7");
        clickSave(w);
        QCOMPARE(ledgerRows(f.app.db(), "关联ID=? and 金额=7", {"转-00001"}), 2);
    }

    void editIncomeMovesAccount()
    {
        Fixture f;
        addLedgerRow(f.app.db(), "收入", "A", 30);
        // The seeded row is given the fixture's 工资 and 基本, so the form loaded by startEdit passes
        // validation when saved.
        QVERIFY(run(f.app.db(), "update 财务_明细 set 类别='工资', 子类别='基本'"));
        f.fillFlow();
        f.flow.selectRow(0);
        LedgerWindow w(f.app.context);
        w.setFlowGrid(&f.flow);
        // startEdit loads the grid's selected row and returns whether a row was loaded; the title
        // then reads 修改→收入.
        QVERIFY(w.startEdit());
        QCOMPARE(w.windowTitle(), QStringLiteral("修改→收入"));
        QCOMPARE(box(w, "编辑框_账户")->currentText(), QStringLiteral("A"));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_金额")->text(), QStringLiteral("30"));
        choose(w, "编辑框_账户", "B");
        clickSave(w);
        QCOMPARE(f.app.prompter.shown().size(), 0);
        QCOMPARE(ledgerRows(f.app.db()), 1);
        QCOMPARE(accountState(f.app.db(), "A").balance, 0.0);
        QCOMPARE(accountState(f.app.db(), "A").rows, 0);
        QCOMPARE(accountState(f.app.db(), "B").balance, 30.0);
        // The grid's row is updated in place: row 0 now shows account B.
        QCOMPARE(flowValue(*f.flow.gridModel(), 0, 7).toString(), QStringLiteral("B"));
    }

    void editTransferKeepsLink()
    {
        Fixture f;
        addLedgerRow(f.app.db(), "转入", "B", 50, "转-00003");
        addLedgerRow(f.app.db(), "转出", "A", 50, "转-00003");
        f.fillFlow();
        // Row 1 is the 转出 half, and selecting it still loads the whole transfer, with A paying and
        // B receiving.
        f.flow.selectRow(1);
        LedgerWindow w(f.app.context);
        w.setFlowGrid(&f.flow);
        QVERIFY(w.startEdit());
        QCOMPARE(w.windowTitle(), QStringLiteral("修改→转账"));
        QCOMPARE(box(w, "编辑框_类别")->currentText(), QStringLiteral("A"));
        QCOMPARE(box(w, "编辑框_账户")->currentText(), QStringLiteral("B"));
        typeAmount(w, "70");
        clickSave(w);
        // Both rows get 70 under the same link, and no row is added.
        QCOMPARE(ledgerRows(f.app.db(), "关联ID=? and 金额=70", {"转-00003"}), 2);
        QCOMPARE(ledgerRows(f.app.db()), 2);
        QCOMPARE(accountState(f.app.db(), "A").balance, -70.0);
        QCOMPARE(accountState(f.app.db(), "B").balance, 70.0);
        // The list shows both rows: each takes its own sign.
        QCOMPARE(flowValue(*f.flow.gridModel(), 0, 8).toString(), QStringLiteral("70"));
        QCOMPARE(flowValue(*f.flow.gridModel(), 1, 8).toString(), QStringLiteral("-70"));
    }

    void balanceChangeKeepsType()
    {
        Fixture f;
        addLedgerRow(f.app.db(), "余额变更", "A", 500);
        f.fillFlow();
        f.flow.selectRow(0);
        LedgerWindow w(f.app.context);
        w.setFlowGrid(&f.flow);
        QVERIFY(w.startEdit());
        QCOMPARE(w.windowTitle(), QStringLiteral("修改→余额变更"));
        // Magenta, made dark enough to read on the box.
        QLineEdit* amountBox = child<QLineEdit>(&w, "编辑框_金额");
        const QColor amountColour = amountBox->palette().color(QPalette::Text);
        // Only the hue is compared with magenta, because the lightness has been changed; the ratio
        // is measured against the box's own base colour.
        QCOMPARE(amountColour.hslHue(), QColor(255, 0, 255).hslHue());
        QVERIFY(skinthemes::contrastRatio(amountColour,
                                          amountBox->palette().color(QPalette::Base)) >= 4.5);
        typeAmount(w, "450");
        clickSave(w);
        QCOMPARE(f.app.prompter.shown().size(), 0);
        // The edit keeps the 余额变更 type, and the new 450 becomes the account's initial value.
        QCOMPARE(ledgerRows(f.app.db(), "交易类型=? and 金额=450", {"余额变更"}), 1);
        QCOMPARE(accountState(f.app.db(), "A").initial, 450.0);
    }

    void previousAndNextStopAtTheEnds()
    {
        Fixture f;
        addLedgerRow(f.app.db(), "收入", "A", 1);
        addLedgerRow(f.app.db(), "收入", "A", 2);
        f.fillFlow();
        f.flow.selectRow(0);
        LedgerWindow w(f.app.context);
        w.setFlowGrid(&f.flow);
        // While editing, 上单 steps to the previous grid row and is labelled 上单 instead of a mode
        // name.
        QVERIFY(w.startEdit());
        auto* previous = child<QPushButton>(&w, "按钮_上单");
        auto* next = child<QPushButton>(&w, "按钮_下单");
        QCOMPARE(previous->text(), QStringLiteral("上单"));
        // At the first row, 上单 ends up disabled; 下单 then loads row 1 (amount 2) and enables it
        // again.
        QTest::mouseClick(previous, Qt::LeftButton);
        QVERIFY(!previous->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(previous->isEnabled());
        QCOMPARE(f.flow.currentDataRow(), 1);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_金额")->text(), QStringLiteral("2"));
        // At the last row, 下单 is disabled and the selection stays on row 1.
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(!next->isEnabled());
        QCOMPARE(f.flow.currentDataRow(), 1);
    }

    // startTransferFrom fills one side with the given account and leaves the other box unselected
    // at index -1. In the paying case, the 转账 button is hidden.
    void accountWindowSides()
    {
        Fixture f;
        LedgerWindow pays(f.app.context);
        pays.startTransferFrom("A", LedgerWindow::AccountSide::Paying);
        QCOMPARE(box(pays, "编辑框_类别")->currentText(), QStringLiteral("A"));
        QCOMPARE(box(pays, "编辑框_账户")->currentIndex(), -1);
        QVERIFY(child<QPushButton>(&pays, "按钮_转账")->isHidden());
        LedgerWindow receives(f.app.context);
        receives.startTransferFrom("A", LedgerWindow::AccountSide::Receiving);
        QCOMPARE(box(receives, "编辑框_账户")->currentText(), QStringLiteral("A"));
        QCOMPARE(box(receives, "编辑框_类别")->currentIndex(), -1);
    }

    // An account saved in a separate AccountPage that shares the same context appears in the open
    // ledger window's list. Nothing is called on w between that save and the check, and its
    // current choice B is kept.
    void accountSavedInTheAccountWindowIsOfferedAtOnce()
    {
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Income);
        choose(w, "编辑框_账户", "B");
        AccountPage accounts(f.app.context, AccountView::Management);
        accounts.addRecord();
        child<QLineEdit>(&accounts, "编辑框_账户")->setText("钱包");
        child<QComboBox>(&accounts, "组合框_币种")->setEditText("人民币");
        accounts.saveRecord();
        QVERIFY(!accounts.isEditing());
        QVERIFY(box(w, "编辑框_账户")->findText("钱包") >= 0);
        QCOMPARE(box(w, "编辑框_账户")->currentText(), QStringLiteral("B"));
    }

    // Defaults are applied only when their text is in the list: 餐饮 and 晚餐 are selected, while the
    // unknown account leaves the box empty. Focus then lands in the amount field, which is why the
    // window is shown before startNew.
    void defaultsSelectOnlyListedTexts()
    {
        Fixture f;
        addDefault(f.app.db(), Mode::Expense, 4, "餐饮");
        addDefault(f.app.db(), Mode::Expense, 5, "晚餐");
        addDefault(f.app.db(), Mode::Expense, 6, "不存在的账户");
        LedgerWindow w(f.app.context);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.startNew(Mode::Expense);
        QCOMPARE(box(w, "编辑框_类别")->currentText(), QStringLiteral("餐饮"));
        QCOMPARE(box(w, "编辑框_子类别")->currentText(), QStringLiteral("晚餐"));
        QVERIFY(box(w, "编辑框_账户")->currentText().isEmpty());
        QVERIFY(child<QLineEdit>(&w, "编辑框_金额")->hasFocus());
    }

    void addListEntryKeepsText()
    {
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Income);
        choose(w, "编辑框_项目", "手写");
        // The queued text answer is the name the add button gets; the list gains 新项目 while the box
        // keeps the typed 手写.
        f.app.prompter.answerText("新项目");
        f.app.prompter.answer(Answer::Cancel);
        QTest::mouseClick(child<QWidget>(&w, "按钮_添加项目"), Qt::LeftButton);
        QVERIFY(box(w, "编辑框_项目")->findText("新项目") >= 0);
        QCOMPARE(box(w, "编辑框_项目")->currentText(), QStringLiteral("手写"));
    }

    void investmentIncomeOffered()
    {
        Fixture f;
        // A 财务_投资 row for 投资户 with 功能 0 and amount 88 on the form's month is what the window looks
        // up.
        QVERIFY(f.app.db().insertRow("财务_投资", {"账户", "金额", "功能", "日期"},
                                     {"投资户", 88, 0, "2026-12-05"}));
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Income);
        choose(w, "编辑框_账户", "投资户");
        // Choosing an investment account turns the amount label into a clickable link. Clicking
        // it, with Ok queued, copies 88 into the amount and reports it in the message.
        QCOMPARE(child<QLabel>(&w, "标签_金额")->cursor().shape(), Qt::PointingHandCursor);
        f.app.prompter.answer(Answer::Ok);
        QTest::mouseClick(child<QLabel>(&w, "标签_金额"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_金额")->text(), QStringLiteral("88"));
        QVERIFY(f.app.prompter.last().text.startsWith(
            "系统查到投资账户【投资户】2026年12月收益是：88"));
    }

    void deleteTransferFromFlow()
    {
        Fixture f;
        addLedgerRow(f.app.db(), "转入", "B", 50, "转-00003");
        addLedgerRow(f.app.db(), "转出", "A", 50, "转-00003");
        addLedgerRow(f.app.db(), "收入", "A", 9);
        f.fillFlow();
        // Row 1 is the 转出 half of 转-00003. Cancel at the question keeps all three rows and returns
        // false, and the question gives the row's 1-based number, 第2项.
        f.flow.selectRow(1);
        f.app.prompter.answer(Answer::Cancel);
        QVERIFY(!deleteFlowEntry(f.app.context, f.flow));
        QCOMPARE(f.app.prompter.last().text,
                 QStringLiteral("您确定要删除第2项记录吗？删除后无法恢复。"));
        QCOMPARE(ledgerRows(f.app.db()), 3);
        f.app.prompter.answer(Answer::Ok);
        // Ok deletes both transfer rows, leaving the 9 income, so A's balance is 9 and B has no
        // rows.
        QVERIFY(deleteFlowEntry(f.app.context, f.flow));
        QCOMPARE(f.app.prompter.last().text, QStringLiteral("删除财务流水记录操作成功！"));
        QCOMPARE(ledgerRows(f.app.db()), 1);
        QCOMPARE(accountState(f.app.db(), "A").balance, 9.0);
        QCOMPARE(accountState(f.app.db(), "B").rows, 0);
        QCOMPARE(f.flow.gridModel()->dataRowCount(), 2);
    }

    // Income, expense and transfer move a positive number; the type gives the sign.
    void amountMustBeAPositiveNumber_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("amount");
        // Every mode is paired with the same six amounts, each of which must be refused: empty,
        // text, a number with a unit, negative, zero and 0.00001. The row names come from
        // modeText.
        for (const Mode mode : {Mode::Income, Mode::Expense, Mode::Transfer}) {
            for (const char* amount : {"", "abc", "12元", "-500", "0", "0.00001"})
                QTest::addRow("%s %s", qPrintable(modeText(mode)), amount) << int(mode) << amount;
        }
    }
    void amountMustBeAPositiveNumber()
    {
        QFETCH(int, mode);
        QFETCH(QString, amount);
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode(mode));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A transfer needs only the paying account in 类别; the other modes need a category and a
        // subcategory from the fixture.
        if (Mode(mode) == Mode::Transfer) {
            choose(w, "编辑框_类别", "A");
        } else {
            choose(w, "编辑框_类别", Mode(mode) == Mode::Income ? "工资" : "餐饮");
            choose(w, "编辑框_子类别", Mode(mode) == Mode::Income ? "基本" : "午餐");
        }
        choose(w, "编辑框_账户", "B");
        typeAmount(w, amount);
        clickSave(w);
        // Exactly one message is expected, the amount refusal, with focus back in the amount and
        // no row written.
        QCOMPARE(f.app.prompter.texts(), QStringList{"金额必须是大于0的数字，请重新输入。"});
        QVERIFY(child<QLineEdit>(&w, "编辑框_金额")->hasFocus());
        QCOMPARE(ledgerRows(f.app.db()), 0);
    }

    // Two clicks in a row on an unchanged form: one transfer of two rows.
    void doubleClickSavesOnce()
    {
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Transfer);
        w.show();
        choose(w, "编辑框_类别", "A");
        choose(w, "编辑框_账户", "B");
        typeAmount(w, "50");
        clickSave(w);
        // The second click on an unchanged form writes nothing and shows no message, and the 保存
        // button stays enabled afterwards.
        clickSave(w);
        QCOMPARE(ledgerRows(f.app.db()), 2);
        QCOMPARE(f.app.prompter.shown().size(), 0);
        QVERIFY(child<QPushButton>(&w, "按钮_保存")->isEnabled());
        // A new amount is a new transfer.
        typeAmount(w, "20");
        clickSave(w);
        // Changing the amount to 20 makes the next click a new transfer, with two more rows.
        QCOMPARE(ledgerRows(f.app.db(), "金额=20"), 2);
    }

    // Esc, 取消 and the close box ask about typed values: 是 saves and closes,
    // 否 closes without a row, 取消 keeps the window and its values.
    void closingAsksAboutUnsavedEntry_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("rows");
        for (const char* way : {"Esc", "取消", "close box"}) {
            QTest::addRow("%s, save", way) << way << int(Answer::Yes) << false << 1;
            QTest::addRow("%s, discard", way) << way << int(Answer::No) << false << 0;
            QTest::addRow("%s, keep editing", way) << way << int(Answer::Cancel) << true << 0;
        }
    }
    void closingAsksAboutUnsavedEntry()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(int, rows);
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Expense);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        choose(w, "编辑框_类别", "餐饮");
        choose(w, "编辑框_子类别", "午餐");
        choose(w, "编辑框_账户", "A");
        typeAmount(w, "12.5");
        // The answer is queued before closing, because the question is asked during the close.
        f.app.prompter.answer(Answer(answer));
        closeBy(w, way);
        QCOMPARE(f.app.prompter.shown().size(), 1);
        // The question names the window's caption, 【新增→支出】.
        QVERIFY(f.app.prompter.last().text.contains(QStringLiteral("【新增→支出】已经修改")));
        QCOMPARE(w.isVisible(), staysOpen);
        QCOMPARE(ledgerRows(f.app.db(), "金额=12.5"), rows);
        // Cancel keeps the window and the typed amount as it was.
        if (staysOpen)
            QCOMPARE(child<QLineEdit>(&w, "编辑框_金额")->text(), QStringLiteral("12.5"));
    }

    // Each way of closing is tried on an edit loaded from the grid, first untouched and then right
    // after a save of 31.
    void untouchedOrSavedWindowClosesWithoutQuestion_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("saveFirst");
        for (const char* way : {"Esc", "取消", "close box"}) {
            QTest::addRow("%s, untouched", way) << way << false;
            QTest::addRow("%s, after a save", way) << way << true;
        }
    }
    void untouchedOrSavedWindowClosesWithoutQuestion()
    {
        QFETCH(QString, way);
        QFETCH(bool, saveFirst);
        Fixture f;
        addLedgerRow(f.app.db(), "收入", "A", 30);
        QVERIFY(run(f.app.db(), "update 财务_明细 set 类别='工资', 子类别='基本'"));
        f.fillFlow();
        f.flow.selectRow(0);
        LedgerWindow w(f.app.context);
        w.setFlowGrid(&f.flow);
        QVERIFY(w.startEdit());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (saveFirst) {
            typeAmount(w, "31");
            clickSave(w);
            // After a successful save the form counts as unchanged, so closing asks nothing.
            QCOMPARE(ledgerRows(f.app.db(), "金额=31"), 1);
        }
        closeBy(w, way);
        QCOMPARE(f.app.prompter.shown().size(), 0);
        QVERIFY(!w.isVisible());
    }

    // A new mode or another row loads other values: the typed ones are asked about.
    void switchingModeAsksFirst()
    {
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Expense);
        w.show();
        typeAmount(w, "8");
        f.app.prompter.answer(Answer::Cancel);
        // In a new expense, 上单 switches to income. Cancel keeps the expense mode and the typed 8,
        // and No discards the 8 and switches, which makes two questions in all.
        QTest::mouseClick(child<QPushButton>(&w, "按钮_上单"), Qt::LeftButton);
        QCOMPARE(w.mode(), Mode::Expense);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_金额")->text(), QStringLiteral("8"));
        f.app.prompter.answer(Answer::No);
        QTest::mouseClick(child<QPushButton>(&w, "按钮_上单"), Qt::LeftButton);
        QCOMPARE(w.mode(), Mode::Income);
        QCOMPARE(f.app.prompter.shown().size(), 2);
    }

    // The ledger's own date, typed: a day that does not exist is refused.
    void impossibleTypedDateIsRefused()
    {
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Expense);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* date = child<QDateEdit>(&w, "dateEdit");
        const QDate before = date->date();
        date->setFocus();
        // The year section is selected first, so the eight keys fill year, month and day in turn.
        date->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(date, "20250230");
        // The window refuses 2025-02-30 with one message and keeps the date it had before.
        QCOMPARE(f.app.prompter.texts(),
                 QStringList{"您输入的日期【2025-02-30】不存在，请重新输入。"});
        QCOMPARE(date->date(), before);
    }

    // Ctrl+S does what the save button does, and nothing while it is disabled.
    void ctrlSSaves()
    {
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Expense);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        choose(w, "编辑框_类别", "餐饮");
        emit box(w, "编辑框_类别")->textActivated("餐饮");
        choose(w, "编辑框_子类别", "午餐");
        choose(w, "编辑框_账户", "A");
        typeAmount(w, "7.25");
        // Ctrl+S, pressed while focus is in the amount box, saves 7.25 just as the button does.
        QTest::keyClick(child<QLineEdit>(&w, "编辑框_金额"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ledgerRows(f.app.db()), 1);
        QCOMPARE(read(f.app.db(), "select 金额 from 财务_明细").value(0, 0).toDouble(), 7.25);
        // With the button disabled, the same shortcut writes no second row.
        child<QPushButton>(&w, "按钮_保存")->setEnabled(false);
        typeAmount(w, "3");
        QTest::keyClick(child<QLineEdit>(&w, "编辑框_金额"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ledgerRows(f.app.db()), 1);
    }

    // Enter after the amount moves on; Enter in the remark moves on too and
    // adds no blank line (Shift+Enter breaks the line).
    void enterMovesOnWithoutBlankRemarkLines()
    {
        Fixture f;
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Expense);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* amount = child<QLineEdit>(&w, "编辑框_金额");
        auto* remark = child<QPlainTextEdit>(&w, "编辑框_备注");
        amount->setFocus();
        typeInto(amount, "12");
        // Return in the amount moves focus on to the remark.
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), remark);
        typeInto(remark, "午饭");
        // Shift+Return inserts the only line break, so the remark ends as two lines.
        QTest::keyClick(remark, Qt::Key_Return, Qt::ShiftModifier);
        typeInto(remark, "同事");
        // Return in the remark moves focus to 保存 and adds no blank line.
        QTest::keyClick(remark, Qt::Key_Return);
        QCOMPARE(remark->toPlainText(), QStringLiteral("午饭\n同事"));
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(&w, "按钮_保存"));
    }

    // The date box: typing after one click, and the lunar view of the options,
    // also when the options are saved while the window is open.
    void dateBoxTypingAndView()
    {
        Fixture f;
        // The view setting is written before the window is created, so the box starts in view 1.
        intSetting(f.app.db(), settingkeys::lunarBoxView, SettingAccess::Write, 1);
        LedgerWindow w(f.app.context);
        w.startNew(Mode::Expense);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* box = child<LunarDateBox>(&w, "农历日期框1");
        QCOMPARE(box->view(), 1);
        // Writing 0 and emitting settingsChanged updates the open box without reopening the
        // window.
        intSetting(f.app.db(), settingkeys::lunarBoxView, SettingAccess::Write, 0);
        emit f.app.changes.settingsChanged();
        QCOMPARE(box->view(), 0);

        // One click on the lunar text, then the year typed over.
        auto* lunar = box->findChild<QLabel*>(QStringLiteral("lunarText"));
        QTest::mouseClick(lunar, Qt::LeftButton);
        auto* edit = box->findChild<QDateEdit*>(QStringLiteral("dateEdit"));
        QVERIFY(edit->hasFocus());
        // After the click, typed digits replace the year, which takes the box from its start date
        // to 2024.
        QTest::keyClicks(edit, "2024");
        QCOMPARE(box->date().year(), 2024);
        // One click on the day, then the day typed over.
        QLineEdit* line = edit->findChild<QLineEdit*>();
        // Past the end of the text: the cursor lands in the day.
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 2, line->height() / 2));
        QCOMPARE(edit->currentSection(), QDateTimeEdit::DaySection);
        // Typing 15 in the day section sets the day and leaves the year that was typed before.
        QTest::keyClicks(edit, "15");
        QCOMPARE(box->date().day(), 15);
    }
};

// The window's widgets need a full QApplication, so this uses QTEST_MAIN rather than the GUI-less
// main.
QTEST_MAIN(LedgerWindowTest)
#include "tst_ledgerwindow.moc"
