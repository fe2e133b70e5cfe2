/*
 * A two-page dialog that either adds and edits ledger categories or works out what a principal
 * earned in an investment account. Each start method shows only its own page through showOnly,
 * sets the caption and loads the fields. A category save is checked by categoryProblem and then
 * written by addCategory or renameCategory. A rename is then pushed into an attached flow grid and
 * an attached ledger window, so their shown rows keep matching the stored pair. m_editing decides
 * whether save inserts or renames: startAdd clears it and loadCategoryAt sets it.
 */
#include "finance/categorywindow.h"
#include "shell/readabletext.h"

#include "finance/investmentyield.h"
#include "finance/ledgerwindow.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/columnwidthlimit.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "store/clock.h"
#include "store/combofill.h"
#include "store/database.h"
#include "store/tables.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tessaly::finance {

namespace {

// Shown as the only item of the project box, which is then disabled, when no account of type 投资
// exists; computeYield then sees an empty project instead of this text.
const QString kNoProject = QStringLiteral("请在账户管理新增投资账户");

// Auto-default is off so that Enter on a focused button does not click it; keyPressEvent decides
// what Enter does on the category page.
QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

// A row matches only when both columns equal the old pair: renaming 餐饮/午餐 to 餐饮/工作餐 leaves 餐饮/早餐
// rows untouched. A grid lacking either column is left alone. Only the model's raw values change
// here; nothing is written to the database.
void renameCategoryCells(GridView& grid, const FinanceCategory& old, const FinanceCategory& renamed)
{
    GridModel& model = *grid.gridModel();
    const int category = model.columnOf(table::ledger::category);
    const int subcategory = model.columnOf(table::ledger::subcategory);
    if (category < 0 || subcategory < 0)
        return;
    for (int row = 0; row < model.dataRowCount(); ++row) {
        if (model.rawValue(row, category).toString() != old.category ||
            model.rawValue(row, subcategory).toString() != old.subcategory)
            continue;
        model.setRawValue(row, category, renamed.category);
        model.setRawValue(row, subcategory, renamed.subcategory);
    }
}

// Both pages are built up front; which one is visible is decided later by startAdd, startEdit or
// startYield.
CategoryWindow::CategoryWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("财务收支分类"));
    m_tabs = new QTabWidget(this);
    buildCategoryPage();
    buildYieldPage();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_tabs);
    resize(380, 220);
}

void CategoryWindow::buildCategoryPage()
{
    m_categoryPage = new QWidget;
    m_income = new QRadioButton(QStringLiteral("收入"), m_categoryPage);
    m_income->setObjectName(QStringLiteral("单选框_收入"));
    m_expense = new QRadioButton(QStringLiteral("支出"), m_categoryPage);
    m_expense->setObjectName(QStringLiteral("单选框_支出"));
    m_category = lineEdit(QStringLiteral("编辑框_类别"), m_categoryPage);
    m_subcategory = lineEdit(QStringLiteral("编辑框_子类别"), m_categoryPage);
    limitToColumn(m_category, table::lookup::name, table::lookup::label);
    limitToColumn(m_subcategory, table::lookup::name, table::lookup::subcategory);
    m_previous = button(QStringLiteral("按钮_上"), QStringLiteral("上项"), m_categoryPage);
    m_next = button(QStringLiteral("按钮_下"), QStringLiteral("下项"), m_categoryPage);
    m_save = button(QStringLiteral("按钮_保存"), QStringLiteral("保存"), m_categoryPage);
    auto* cancel = button(QStringLiteral("按钮_取消"), QStringLiteral("取消"), m_categoryPage);

    auto* grid = new QGridLayout(m_categoryPage);
    auto* direction = new QHBoxLayout;
    direction->addWidget(m_income);
    direction->addWidget(m_expense);
    direction->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("收支"), m_categoryPage), 0, 0);
    grid->addLayout(direction, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("类别"), m_categoryPage), 1, 0);
    grid->addWidget(m_category, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("子类别"), m_categoryPage), 2, 0);
    grid->addWidget(m_subcategory, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_previous, m_next})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    m_tabs->addTab(m_categoryPage, QStringLiteral("增加类别"));

    // Save, previous and next are wired here; Enter is routed separately in keyPressEvent.
    connect(m_save, &QPushButton::clicked, this, &CategoryWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_previous, &QPushButton::clicked, this, &CategoryWindow::showPrevious);
    connect(m_next, &QPushButton::clicked, this, &CategoryWindow::showNext);
}

void CategoryWindow::buildYieldPage()
{
    m_yieldPage = new QWidget;
    m_start = new QDateEdit(m_yieldPage);
    m_start->setObjectName(QStringLiteral("日期框1"));
    m_start->setCalendarPopup(true);
    m_start->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_principal = lineEdit(QStringLiteral("编辑框1"), m_yieldPage);
    // This is only the initial principal; a later startYield call without a start keeps whatever
    // the field then holds.
    m_principal->setText(QStringLiteral("10000"));
    m_project = new QComboBox(m_yieldPage);
    m_project->setObjectName(QStringLiteral("编辑框_账户"));
    auto* compute = button(QStringLiteral("按钮_计算"), QStringLiteral("计算"), m_yieldPage);
    auto* cancel = button(QStringLiteral("按钮2"), QStringLiteral("取消"), m_yieldPage);
    m_result = new QLabel(QStringLiteral("收益:"), m_yieldPage);
    m_result->setObjectName(QStringLiteral("标签6"));
    setReadableTextColour(m_result, QColor(255, 0, 0));
    m_result->setWordWrap(true);

    auto* grid = new QGridLayout(m_yieldPage);
    grid->addWidget(new QLabel(QStringLiteral("开始计算日期"), m_yieldPage), 0, 0);
    grid->addWidget(m_start, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("本金金额"), m_yieldPage), 1, 0);
    grid->addWidget(m_principal, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("投资项目"), m_yieldPage), 2, 0);
    grid->addWidget(m_project, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(compute);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 2, 3, 1);
    grid->addWidget(m_result, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    m_tabs->addTab(m_yieldPage, QStringLiteral("计算投资收益"));

    connect(compute, &QPushButton::clicked, this, &CategoryWindow::computeYield);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Picking a project recomputes at once, and outside startYield it also shows the result
    // message.
    connect(m_project, &QComboBox::activated, this, &CategoryWindow::computeYield);
}

// Both tabs stay in the tab widget and the other one is only hidden, so indexOf still finds it on
// the next call.
void CategoryWindow::showOnly(QWidget* page, const QString& caption)
{
    m_tabs->setTabVisible(m_tabs->indexOf(m_categoryPage), page == m_categoryPage);
    m_tabs->setTabVisible(m_tabs->indexOf(m_yieldPage), page == m_yieldPage);
    m_tabs->setCurrentWidget(page);
    setWindowTitle(caption);
}

// Clearing m_editing makes the next save insert rather than rename. With lockDirection both radio
// buttons are disabled, so the preset direction cannot change. A preset category sends the focus
// to the subcategory field, since only that is left to type.
void CategoryWindow::startAdd(bool expense, bool lockDirection, const QString& category)
{
    showOnly(m_categoryPage, QStringLiteral("新增记账分类"));
    m_editing.reset();
    m_previous->setVisible(false);
    m_next->setVisible(false);
    (expense ? m_expense : m_income)->setChecked(true);
    m_income->setEnabled(!lockDirection);
    m_expense->setEnabled(!lockDirection);
    m_category->setText(category);
    (category.isEmpty() ? m_category : m_subcategory)->setFocus();
}

// m_ids is the list that 上项 and 下项 walk. The result is that of loading the current index, so an
// out-of-range or unloadable id returns false.
bool CategoryWindow::startEdit(const QList<qint64>& ids, int current)
{
    showOnly(m_categoryPage, QStringLiteral("修改记账分类"));
    m_ids = ids;
    m_previous->setVisible(true);
    m_next->setVisible(true);
    m_category->setFocus();
    return loadCategoryAt(current);
}

bool CategoryWindow::loadCategoryAt(int index)
{
    // showPrevious at index 0 asks for -1, and showNext at the last index asks for m_ids.size();
    // both end here and change nothing.
    if (index < 0 || index >= m_ids.size())
        return false;
    const std::optional<FinanceCategory> c = loadCategory(m_context.db, m_ids.at(index));
    if (!c)
        return false;
    // The window's state changes only after the row loaded, so a failed step leaves the previous
    // category shown and still being edited.
    m_index = index;
    m_editing = m_ids.at(index);
    // m_old keeps the pair as stored. save passes it to renameCategory and to the grid and the
    // ledger window to find the rows to rename.
    m_old = *c;
    m_category->setText(c->category);
    m_subcategory->setText(c->subcategory);
    (c->expense ? m_expense : m_income)->setChecked(true);
    // A category in use keeps its direction.
    const bool used = categoryInUse(m_context.db, c->category, c->subcategory);
    m_income->setEnabled(!used);
    m_expense->setEnabled(!used);
    // The buttons are disabled at the ends of the list: with three ids, index 0 disables 上项 and
    // index 2 disables 下项.
    m_previous->setEnabled(index > 0);
    m_next->setEnabled(index + 1 < m_ids.size());
    return true;
}

void CategoryWindow::showPrevious()
{
    loadCategoryAt(m_index - 1);
}

void CategoryWindow::showNext()
{
    loadCategoryAt(m_index + 1);
}

FinanceCategory CategoryWindow::typedCategory() const
{
    // Both names are trimmed, so "  餐饮 " is checked and saved as "餐饮".
    return {m_category->text().trimmed(), m_subcategory->text().trimmed(), m_expense->isChecked()};
}

void CategoryWindow::save()
{
    const FinanceCategory c = typedCategory();
    // An empty text means the category may be saved; otherwise the text is shown, the focus goes
    // back to a field and nothing is written.
    const QString problem = categoryProblem(m_context.db, c, m_editing);
    if (!problem.isEmpty()) {
        m_context.prompter.information(defaultCaption(), problem);
        (c.category.isEmpty() ? m_category : m_subcategory)->setFocus();
        return;
    }
    // One message tail serves both failures; 新增 or 修改 is put in front of it.
    const QString names = QStringLiteral("类别【") + c.category + QStringLiteral("】子类别【") +
                          c.subcategory + QStringLiteral("】操作失败。");
    if (!m_editing) {
        if (!addCategory(m_context.db, c))
            return m_context.prompter.information(defaultCaption(), QStringLiteral("新增") + names);
        // After an insert the category stays and only the subcategory is cleared, so several
        // subcategories of one category can be typed in a row.
        m_saved = true;
        m_subcategory->clear();
        m_category->setFocus();
        return;
    }
    // The ledger defaults of the entry window's mode follow, of income before it is used.
    const int rank = m_ledger && m_ledger->mode() == EntryMode::Expense ? 2 : 1;
    if (!renameCategory(m_context.db, *m_editing, m_old, c, rank))
        return m_context.prompter.information(defaultCaption(), QStringLiteral("修改") + names);
    m_saved = true;
    // The flow grid is updated before the ledger window, and both only after the database rename
    // succeeded.
    if (m_flow)
        renameCategoryCells(*m_flow, m_old, c);
    if (m_ledger)
        m_ledger->followRenamedCategory(m_old.category, m_old.subcategory, c.category,
                                        c.subcategory);
    // The new pair becomes the old one, so a second save of the same row renames from what is now
    // stored.
    m_old = c;
    m_category->setFocus();
}

void CategoryWindow::startYield(const std::optional<YieldStart>& start)
{
    showOnly(m_yieldPage, QStringLiteral("计算投资收效"));
    // m_quiet holds back the information boxes during the first computation below, so opening the
    // page never pops up a message; it is cleared right after that call.
    m_quiet = true;
    const QStringList projects =
        fillComboFromQuery(m_context.db, table::accounts::account, table::accounts::name,
                           Condition::equals(table::accounts::type, QStringLiteral("投资")), true,
                           false)
            .texts;
    m_project->clear();
    m_project->addItems(projects.isEmpty() ? QStringList{kNoProject} : projects);
    // With no investment account the box holds only kNoProject and is disabled.
    m_project->setEnabled(!projects.isEmpty());
    m_project->setCurrentIndex(0);
    if (start) {
        m_start->setDate(start->start);
        // The principal is shown unsigned with two decimals: a start principal of -2500.5 shows as
        // "2500.50".
        m_principal->setText(QString::number(std::fabs(start->principal), 'f', 2));
        // findText gives -1 for an account not in the list, which falls back to the first project.
        m_project->setCurrentIndex(std::max(0, m_project->findText(start->account)));
    } else {
        // Without a start the date defaults to yesterday by the application clock.
        m_start->setDate(m_context.clock.today().addDays(-1));
    }
    computeYield();
    m_quiet = false;
}

void CategoryWindow::computeYield()
{
    const QString principal = m_principal->text().trimmed();
    // A disabled box means there is no investment account, so the placeholder text is never passed
    // on as a project name.
    const QString project = m_project->isEnabled() ? m_project->currentText() : QString();
    // Every refusal moves the focus to the offending field; only the message is held back while
    // m_quiet is set.
    const auto refuse = [this](QWidget* box, const QString& text) {
        if (!m_quiet)
            m_context.prompter.information(defaultCaption(), text);
        box->setFocus();
    };
    if (principal.isEmpty())
        return refuse(m_principal, QStringLiteral("请输入本金金额。"));
    bool number = false;
    const double amount = principal.toDouble(&number);
    // Text that is not a number, a non-finite value, or a magnitude of 1e11 or more is refused:
    // "abc" and "2e11" fail, while "-500" passes.
    if (!number || !std::isfinite(amount) || std::fabs(amount) >= 1e11)
        return refuse(m_principal, QStringLiteral("本金金额必须是数字，请重新输入。"));
    if (project.isEmpty())
        return refuse(m_project, QStringLiteral("请选择投资项目名称。"));
    const std::optional<Yield> yield =
        finance::computeYield(m_context.db, project, m_start->date(), amount);
    if (!yield)
        return refuse(m_project,
                      QStringLiteral("计算【") + project + QStringLiteral("】收益失败！"));
    // The full message needs the typed principal text and today's date; the label below shows only
    // the income.
    if (!m_quiet)
        m_context.prompter.information(
            defaultCaption(), yieldMessage(principal, m_start->date(), m_context.clock.today(),
                                           project, *yield, m_context.session.separatorLine));
    m_result->setText(yieldLabelText(yield->income));
}

void CategoryWindow::keyPressEvent(QKeyEvent* event)
{
    // Both the main Return key and the keypad Enter count.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // On the category page Enter saves only when the save button has focus; elsewhere it moves to
    // the next field, so Enter walks the form. Other keys, and Enter on the yield page, go to
    // QDialog.
    if (enter && m_tabs->currentWidget() == m_categoryPage) {
        if (focusWidget() == m_save)
            save();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Accept and reject both end here, so an attached ledger window reloads its categories even after
// a cancel.
void CategoryWindow::done(int result)
{
    if (m_ledger)
        m_ledger->reloadCategories();
    QDialog::done(result);
}

} // namespace tessaly::finance
