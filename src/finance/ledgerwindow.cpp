/*
 * Implements the ledger entry window, which creates income, expense and transfer entries or edits
 * the flow list's current entry. build lays out the boxes once and wires the buttons, whose
 * meaning depends on isEditing: in a new entry 上单, 下单 and 转账 switch the mode, while in an edit
 * they walk or reload the flow list. setUpNew and loadRow fill the boxes through applyModeLayout,
 * applyDefaults and applyForm. save gathers the boxes with form, hands them to saveEntry, mirrors
 * the result into the flow grid with updateFlow and emits ledgerChanged. UnsavedChanges guards
 * each switch that would drop typed text.
 */
#include "finance/ledgerwindow.h"
#include "shell/readabletext.h"
#include "shell/saveshortcut.h"

#include "finance/addlistentry.h"
#include "finance/entrylists.h"
#include "finance/entryload.h"
#include "finance/entryvalidation.h"
#include "finance/financegridstyle.h"
#include "finance/flowrowupdate.h"
#include "finance/investmentincome.h"
#include "finance/ledgerentry.h"
#include "finance/ledgerwindowflow.h"
#include "finance/ledgerwindownotice.h"
#include "finance/moneytext.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/grid/gridrecordsteps.h"
#include "shell/grid/gridview.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/prompter.h"
#include "shell/tools/calculatorwindow.h"
#include "shell/unsavedchanges.h"
#include "store/clock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace tessaly::finance {

namespace {

// The fixed width of the category box outside transfer mode, leaving the rest of the row to the
// subcategory box.
constexpr int kCategoryWidth = 83;

// Gives zero-padded texts from 00 to count-1, so twoDigits(24) gives 00 to 23; each item's index
// equals its number, which setTimeNow relies on.
QStringList twoDigits(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

// Puts text into a box: an editable box takes any text, a fixed one selects
// the item or nothing.
void setBoxText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    if (box->isEditable()) {
        if (index >= 0)
            box->setCurrentIndex(index);
        // Setting the edit text after the index keeps the exact text even when no item matches it.
        box->setEditText(text);
    } else {
        // findText gives -1 for an absent text, which clears the selection of a fixed box.
        box->setCurrentIndex(index);
    }
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The amount takes the colour its row will have in the flow list.
QColor amountColour(EntryMode mode, const QString& storedType)
{
    // A type without a listed colour shows in black.
    return transactionTypeColour(modeText(mode, storedType)).value_or(QColor(Qt::black));
}

} // namespace

LedgerWindow::LedgerWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("财务记账窗口"));
    build();
    // Accounts saved anywhere (the account window, a rename) show up here at once.
    connect(&context.changes, &DataChanges::accountsChanged, this, &LedgerWindow::reloadAccounts);
}

QComboBox* LedgerWindow::addCombo(const QString& name, bool editable)
{
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(editable);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QToolButton* LedgerWindow::smallButton(const QString& name, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(QStringLiteral("…"));
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void LedgerWindow::build()
{
    m_item = addCombo(QStringLiteral("编辑框_项目"), true);
    m_merchant = addCombo(QStringLiteral("编辑框_商家"), true);
    m_member = addCombo(QStringLiteral("编辑框_成员"), true);
    m_category = addCombo(QStringLiteral("编辑框_类别"), true);
    m_subcategory = addCombo(QStringLiteral("编辑框_子类别"), true);
    m_account = addCombo(QStringLiteral("编辑框_账户"), true);
    m_hour = addCombo(QStringLiteral("编辑框_时"), false);
    m_minute = addCombo(QStringLiteral("编辑框_分"), false);
    m_second = addCombo(QStringLiteral("编辑框_秒"), false);
    m_date = new LunarDateBox(m_context.clock, this);
    followLunarBoxView(*m_date, m_context.db, m_context.changes);
    m_date->setObjectName(QStringLiteral("农历日期框1"));
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("编辑框_金额"));
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框_备注"));
    // Tab leaves the remark instead of inserting a tab character, as it does in the other boxes.
    m_remark->setTabChangesFocus(true);

    m_dateLabel = new QLabel(this);
    m_categoryLabel = new QLabel(this);
    m_accountLabel = new QLabel(this);
    m_amountLabel = new QLabel(QStringLiteral("金额"), this);
    m_amountLabel->setObjectName(QStringLiteral("标签_金额"));
    // The filter catches clicks on the amount label and Enter in the remark; eventFilter handles
    // both.
    m_amountLabel->installEventFilter(this);
    m_remark->installEventFilter(this);

    auto* itemButton = smallButton(QStringLiteral("按钮_添加项目"), QStringLiteral("新增项目"));
    auto* merchantButton = smallButton(QStringLiteral("按钮_添加商家"), QStringLiteral("新增商家"));
    auto* memberButton = smallButton(QStringLiteral("按钮_添加成员"), QStringLiteral("新增成员"));
    m_subcategoryButton = smallButton(QStringLiteral("按钮_记账类别"), QStringLiteral("记账类别"));
    m_accountButton = smallButton(QStringLiteral("按钮_账户管理"), QStringLiteral("账户管理"));
    auto* calculatorButton = smallButton(QStringLiteral("按钮_计算器"), QStringLiteral("计算器"));

    auto* grid = new QGridLayout;
    const auto withButton = [](QWidget* box, QWidget* button) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(box, 1);
        row->addWidget(button);
        return row;
    };
    grid->addWidget(m_dateLabel, 0, 0);
    grid->addWidget(m_date, 0, 1);
    auto* time = new QHBoxLayout;
    time->addWidget(new QLabel(QStringLiteral("时间"), this));
    time->addWidget(m_hour);
    time->addWidget(new QLabel(QStringLiteral("时"), this));
    time->addWidget(m_minute);
    time->addWidget(new QLabel(QStringLiteral("分"), this));
    time->addWidget(m_second);
    time->addWidget(new QLabel(QStringLiteral("秒"), this));
    grid->addLayout(time, 0, 2, 1, 2);
    grid->addWidget(m_categoryLabel, 1, 0);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(m_category);
    categoryRow->addWidget(m_subcategory, 1);
    categoryRow->addWidget(m_subcategoryButton);
    grid->addLayout(categoryRow, 1, 1);
    grid->addWidget(m_accountLabel, 1, 2);
    grid->addLayout(withButton(m_account, m_accountButton), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("项目"), this), 2, 0);
    grid->addLayout(withButton(m_item, itemButton), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("商家"), this), 2, 2);
    grid->addLayout(withButton(m_merchant, merchantButton), 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("成员"), this), 3, 0);
    grid->addLayout(withButton(m_member, memberButton), 3, 1);
    grid->addWidget(m_amountLabel, 3, 2);
    grid->addLayout(withButton(m_amount, calculatorButton), 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 4, 0);
    grid->addWidget(m_remark, 4, 1, 1, 3);

    const auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // No button becomes the default, so Enter reaches keyPressEvent, which moves the focus on
        // or saves.
        b->setAutoDefault(false);
        return b;
    };
    m_previous = button(QStringLiteral("按钮_上单"), QStringLiteral("上单"));
    m_next = button(QStringLiteral("按钮_下单"), QStringLiteral("下单"));
    m_transfer = button(QStringLiteral("按钮_转账"), QStringLiteral("转账"));
    m_save = button(QStringLiteral("按钮_保存"), QStringLiteral("保存"));
    addSaveShortcut(this, m_save);
    auto* cancel = button(QStringLiteral("按钮_取消"), QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_transfer);
    m_modeLabel = new QLabel(this);
    m_modeLabel->setObjectName(QStringLiteral("标签_模式"));
    QFont modeFont = m_modeLabel->font();
    modeFont.setBold(true);
    modeFont.setPointSizeF(modeFont.pointSizeF() * 1.2);
    m_modeLabel->setFont(modeFont);
    buttons->addStretch();
    buttons->addWidget(m_modeLabel);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(535, 340);

    // m_unsaved runs save() for its save action; the mode and edit buttons ask it through
    // mayDiscard before the form is replaced.
    m_unsaved = new UnsavedChanges(this, m_context.prompter, [this] { return save(); });
    m_unsaved->addSaveControl(m_save);
    connect(m_save, &QPushButton::clicked, m_unsaved, &UnsavedChanges::save);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // The same two buttons serve two roles: in an edit they step through the flow list, in a new
    // entry they switch to income or expense; setUpNew and startEdit rename them to match.
    connect(m_previous, &QPushButton::clicked, this, [this] {
        if (isEditing())
            showPrevious();
        else
            modeButton(EntryMode::Income);
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (isEditing())
            showNext();
        else
            modeButton(EntryMode::Expense);
    });
    // In an edit, 转账 reloads the flow list's current row once mayDiscard agrees.
    connect(m_transfer, &QPushButton::clicked, this, [this] {
        if (isEditing()) {
            if (m_unsaved->mayDiscard())
                startEdit();
        } else
            modeButton(EntryMode::Transfer);
    });
    connect(m_category, &QComboBox::textActivated, this, &LedgerWindow::categoryChosen);
    // Each account change decides anew whether the amount label offers the investment income.
    connect(m_account, &QComboBox::currentTextChanged, this, &LedgerWindow::updateInvestmentCursor);
    connect(itemButton, &QToolButton::clicked, this, [this] { addListEntry(LookupKind::Item); });
    connect(merchantButton, &QToolButton::clicked, this,
            [this] { addListEntry(LookupKind::Merchant); });
    connect(memberButton, &QToolButton::clicked, this,
            [this] { addListEntry(LookupKind::Member); });
    connect(calculatorButton, &QToolButton::clicked, this,
            [this] { openCalculator(m_amount, this); });
    connect(m_accountButton, &QToolButton::clicked, this, [this] {
        if (m_openAccounts)
            m_openAccounts();
    });
    connect(m_subcategoryButton, &QToolButton::clicked, this, [this] {
        if (!m_openCategories)
            return showNotYetAvailable(m_context.prompter);
        // The focus moves to the amount only when the subcategory box holds text after the
        // categories window returns.
        m_openCategories(m_mode);
        if (!m_subcategory->currentText().isEmpty())
            m_amount->setFocus();
    });
}

void LedgerWindow::firstSetUp()
{
    // The time and lookup lists are filled on the first new entry or edit and never again, so
    // later calls keep what the user chose.
    if (m_setUpDone)
        return;
    m_setUpDone = true;
    m_hour->addItems(twoDigits(24));
    m_minute->addItems(twoDigits(60));
    m_second->addItems(twoDigits(60));
    m_amount->setFont(QFont(QStringLiteral("Arial"), 12));
    m_item->addItems(lookupNames(m_context.db, LookupKind::Item));
    m_merchant->addItems(lookupNames(m_context.db, LookupKind::Merchant));
    m_member->addItems(lookupNames(m_context.db, LookupKind::Member));
    for (QComboBox* box : {m_item, m_merchant, m_member})
        box->setCurrentIndex(-1);
    m_date->setDate(m_context.clock.today());
}

void LedgerWindow::applyModeLayout(EntryMode mode)
{
    const bool transfer = mode == EntryMode::Transfer;
    m_categoryLabel->setText(categoryLabel(mode));
    m_accountLabel->setText(accountLabel(mode));
    m_dateLabel->setText(transfer ? QStringLiteral("转账日期") : QStringLiteral("记账日期"));
    // A transfer picks both accounts from fixed lists, so only listed accounts can be chosen; the
    // other modes let the category and account be typed.
    m_category->setEditable(!transfer);
    m_account->setEditable(!transfer);
    m_category->setInsertPolicy(QComboBox::NoInsert);
    m_account->setInsertPolicy(QComboBox::NoInsert);
    // A transfer lets the paying-account box stretch; the other modes fix the category at
    // kCategoryWidth so the subcategory takes the remaining room.
    if (transfer) {
        m_category->setMinimumWidth(0);
        m_category->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_category->setFixedWidth(kCategoryWidth);
    }
    m_subcategory->setVisible(!transfer);
    // The category button shows only for income and expense; a transfer and an Other edit hide it.
    m_subcategoryButton->setVisible(mode == EntryMode::Income || mode == EntryMode::Expense);
    m_accountButton->setVisible(!transfer);
    m_category->clear();
    // In a transfer, the category box holds the paying account, so it is filled with account
    // names.
    m_category->addItems(transfer ? entryAccountNames(m_context.db)
                                  : categoryNames(m_context.db, mode));
    m_category->setCurrentIndex(-1);
    m_account->clear();
    m_account->addItems(entryAccountNames(m_context.db));
    m_account->setCurrentIndex(-1);
    if (m_category->isEditable())
        m_category->setEditText({});
    if (m_account->isEditable())
        m_account->setEditText({});
}

void LedgerWindow::setTimeNow()
{
    const QTime now = m_context.clock.now().time();
    // The index equals the value because the lists hold 00 to 23 and 00 to 59; this needs
    // firstSetUp to have run, which setUpNew does first.
    m_hour->setCurrentIndex(now.hour());
    m_minute->setCurrentIndex(now.minute());
    m_second->setCurrentIndex(now.second());
}

void LedgerWindow::applyDefaults()
{
    // The order follows the ledger defaults' field numbers 1 to 6: item, merchant, member,
    // category, subcategory, account; boxes below keeps the same order, so selection[i] lands in
    // the matching box.
    std::array<QStringList, 6> items{itemsOf(m_item),        itemsOf(m_merchant),
                                     itemsOf(m_member),      itemsOf(m_category),
                                     itemsOf(m_subcategory), itemsOf(m_account)};
    const LedgerDefaults defaults = ledgerDefaults(m_context.db, m_mode, items);
    // The subcategory list is replaced before the selections are applied, so a default subcategory
    // can select one of its items.
    if (defaults.subcategories) {
        m_subcategory->clear();
        m_subcategory->addItems(*defaults.subcategories);
        m_subcategory->setCurrentIndex(-1);
        m_subcategory->setEditText({});
    }
    const std::array<QComboBox*, 6> boxes{m_item,     m_merchant,    m_member,
                                          m_category, m_subcategory, m_account};
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (defaults.selection[i])
            setBoxText(boxes[i], *defaults.selection[i]);
    }
}

void LedgerWindow::setUpNew()
{
    firstSetUp();
    m_editing.reset();
    m_storedType.clear();
    applyModeLayout(m_mode);
    m_previous->setText(QStringLiteral("收入"));
    m_next->setText(QStringLiteral("支出"));
    m_previous->setVisible(true);
    m_next->setVisible(true);
    m_transfer->setVisible(true);
    // The button of the current mode is disabled: in an income window 收入 is greyed out and the
    // other two stay enabled.
    m_previous->setEnabled(m_mode != EntryMode::Income);
    m_next->setEnabled(m_mode != EntryMode::Expense);
    m_transfer->setEnabled(m_mode != EntryMode::Transfer);
    m_subcategory->clear();
    m_subcategory->setEditText({});
    setWindowTitle(QStringLiteral("新增→") + modeText(m_mode));
    // The time, defaults, colour and cursor are set before markClean, so filling the boxes does
    // not count as an unsaved change.
    setTimeNow();
    applyDefaults();
    colourAmount();
    updateInvestmentCursor();
    // When the defaults have already chosen a category, the focus skips straight to the amount.
    if (!m_category->currentText().isEmpty())
        m_amount->setFocus();
    m_unsaved->markClean();
}

void LedgerWindow::startNew(EntryMode mode)
{
    // Other exists only for edits, so a new entry in that mode becomes an expense.
    m_mode = mode == EntryMode::Other ? EntryMode::Expense : mode;
    setUpNew();
}

void LedgerWindow::modeButton(EntryMode mode)
{
    if (!m_unsaved->mayDiscard())
        return;
    m_mode = mode;
    setUpNew();
}

void LedgerWindow::startTransferFrom(const QString& account, AccountSide side)
{
    startNew(EntryMode::Transfer);
    m_previous->setVisible(false);
    m_next->setVisible(false);
    m_transfer->setVisible(false);
    // The paying side fills the category box, which a transfer uses for the paying account, the
    // receiving side fills the account box, and the other box is cleared.
    QComboBox* chosen = side == AccountSide::Paying ? m_category : m_account;
    QComboBox* cleared = side == AccountSide::Paying ? m_account : m_category;
    setBoxText(chosen, account);
    cleared->setCurrentIndex(-1);
    // The clean mark is set again because filling the account box after startNew would otherwise
    // count as a change.
    m_unsaved->markClean();
}

void LedgerWindow::applyForm(const EntryForm& form)
{
    m_mode = form.mode;
    m_storedType = form.storedType;
    // An Other row is laid out as an expense, then gets its own category label and loses the
    // category button, since its type is never rewritten.
    applyModeLayout(form.mode == EntryMode::Other ? EntryMode::Expense : form.mode);
    if (form.mode == EntryMode::Other) {
        m_categoryLabel->setText(categoryLabel(form.mode));
        m_subcategoryButton->setVisible(false);
    }
    if (form.mode == EntryMode::Income || form.mode == EntryMode::Expense) {
        m_subcategory->clear();
        // The subcategory list is loaded before setBoxText below, so a stored subcategory can
        // select its item.
        m_subcategory->addItems(subcategoryNames(m_context.db, form.category, form.mode));
    }
    setBoxText(m_item, form.item);
    setBoxText(m_merchant, form.merchant);
    setBoxText(m_member, form.member);
    setBoxText(m_category, form.category);
    setBoxText(m_subcategory, form.subcategory);
    setBoxText(m_account, form.account);
    m_amount->setText(form.amount);
    m_remark->setPlainText(form.remark);
    // An invalid stored date leaves the date box as it was.
    if (form.date.isValid())
        m_date->setDate(form.date);
    setBoxText(m_hour, form.hour);
    setBoxText(m_minute, form.minute);
    setBoxText(m_second, form.second);
    colourAmount();
    setWindowTitle(QStringLiteral("修改→") + form.modeText());
}

bool LedgerWindow::loadRow(int row)
{
    // Without a flow list, a data row, a valid key or a stored entry, the method gives false and
    // the boxes and m_editing stay as they were.
    if (!m_flow || !m_flow->gridModel()->isDataRow(row))
        return false;
    const EntryKey key = flowEntryKey(*m_flow->gridModel(), row);
    if (!key.isValid())
        return false;
    const LoadedEntry loaded = loadEntry(m_context.db, key);
    if (!loaded.found)
        return false;
    // m_editing is set before applyForm, so later saves go to this entry and colourAmount shows
    // 修改.
    m_editing = loaded.key;
    applyForm(loaded.form);
    updateInvestmentCursor();
    m_unsaved->markClean();
    return true;
}

bool LedgerWindow::startEdit()
{
    firstSetUp();
    if (!m_flow)
        return false;
    m_previous->setText(QStringLiteral("上单"));
    m_next->setText(QStringLiteral("下单"));
    for (QPushButton* b : {m_previous, m_next, m_transfer}) {
        b->setVisible(true);
        b->setEnabled(true);
    }
    // The buttons are renamed 上单 and 下单 and all three are enabled even when the load then fails;
    // the result is loadRow's.
    return loadRow(m_flow->currentDataRow());
}

void LedgerWindow::showPrevious()
{
    // The helpers move along the flow list, load each row through loadRow and update the two
    // buttons' state.
    showPreviousRecord(m_flow, m_previous, m_next, [this](int row) { loadRow(row); });
}

void LedgerWindow::showNext()
{
    showNextRecord(m_flow, m_previous, m_next, [this](int row) { loadRow(row); });
}

void LedgerWindow::reloadCategories()
{
    // Only income and expense have category lists; in a transfer the box holds account names.
    if (m_mode != EntryMode::Income && m_mode != EntryMode::Expense)
        return;
    const QString category = m_category->currentText();
    m_category->clear();
    m_category->addItems(categoryNames(m_context.db, m_mode));
    // The typed category survives the reload.
    m_category->setEditText(category);
}

void LedgerWindow::chooseCategory(const QString& category, const QString& subcategory)
{
    reloadCategories();
    m_category->setEditText(category);
    categoryChosen(category);
    m_subcategory->setEditText(subcategory);
}

void LedgerWindow::followRenamedCategory(const QString& oldCategory, const QString& oldSubcategory,
                                         const QString& category, const QString& subcategory)
{
    // A rename is followed only when both texts still match the old pair exactly; otherwise the
    // boxes keep what the user chose.
    if (m_category->currentText() != oldCategory || m_subcategory->currentText() != oldSubcategory)
        return;
    m_category->setEditText(category);
    m_subcategory->setEditText(subcategory);
}

void LedgerWindow::categoryChosen(const QString& category)
{
    if (m_mode != EntryMode::Income && m_mode != EntryMode::Expense)
        return;
    m_subcategory->clear();
    // The subcategories are looked up for the chosen category, and the box is left with no choice
    // and no text.
    m_subcategory->addItems(subcategoryNames(m_context.db, category));
    m_subcategory->setCurrentIndex(-1);
    m_subcategory->setEditText({});
}

void LedgerWindow::colourAmount()
{
    setReadableTextColour(m_amount, amountColour(m_mode, m_storedType));
    // The mode in words and in the colour of its rows: income and expense
    // windows look alike otherwise.
    const QString mode = modeText(m_mode, m_storedType);
    m_modeLabel->setText((m_editing ? QStringLiteral("修改") : QStringLiteral("新增")) + mode);
    // A transfer's label is blue, while the other modes take the colour their rows have in the
    // flow list.
    setReadableTextColour(m_modeLabel, m_mode == EntryMode::Transfer
                                           ? QColor(0, 0, 255)
                                           : amountColour(m_mode, m_storedType));
}

void LedgerWindow::updateInvestmentCursor()
{
    // m_investment also gates offerInvestmentIncome, so a click on the amount label does nothing
    // for other accounts.
    m_investment = isInvestmentAccount(m_context.db, m_account->currentText());
    m_amountLabel->setCursor(m_investment ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void LedgerWindow::offerInvestmentIncome()
{
    if (!m_investment)
        return;
    const QDate date = m_date->date();
    const QString account = m_account->currentText();
    // The sum covers the month of the date box: any day in month 3 sums month 3 of that year for
    // the chosen account.
    const double sum = monthInvestmentIncome(m_context.db, account, date.year(), date.month());
    const auto question = investmentIncomeQuestion(account, date.year(), date.month(), sum,
                                                   m_context.session.separatorLine);
    // The amount is replaced only when there is a question to ask and showNotice returns true.
    if (question && showNotice(m_context.prompter, *question))
        m_amount->setText(amountText(sum));
}

void LedgerWindow::addListEntry(LookupKind kind)
{
    QComboBox* box = kind == LookupKind::Item       ? m_item
                     : kind == LookupKind::Merchant ? m_merchant
                                                    : m_member;
    const QString text = box->currentText();
    // An empty result leaves the box untouched; otherwise the list is reloaded and the text that
    // was in the box is put back.
    if (addListEntries(m_context.db, m_context.prompter, m_context.session.separatorLine, kind)
            .isEmpty())
        return;
    box->clear();
    box->addItems(lookupNames(m_context.db, kind));
    setBoxText(box, text);
}

void LedgerWindow::reloadAccounts()
{
    const QString account = m_account->currentText();
    m_account->clear();
    m_account->addItems(entryAccountNames(m_context.db));
    setBoxText(m_account, account);
    // In a transfer the category box also holds accounts, so it is reloaded too, keeping the
    // paying account.
    if (m_mode == EntryMode::Transfer) {
        const QString paying = m_category->currentText();
        m_category->clear();
        m_category->addItems(entryAccountNames(m_context.db));
        setBoxText(m_category, paying);
    }
}

EntryForm LedgerWindow::form() const
{
    EntryForm form;
    form.mode = m_mode;
    form.storedType = m_storedType;
    form.item = m_item->currentText();
    form.merchant = m_merchant->currentText();
    form.member = m_member->currentText();
    form.category = m_category->currentText();
    // A transfer hides the subcategory box, so its subcategory is sent empty; the other modes send
    // the box's text.
    form.subcategory = m_subcategory->isVisible() || m_mode != EntryMode::Transfer
                           ? m_subcategory->currentText()
                           : QString();
    form.account = m_account->currentText();
    form.date = m_date->date();
    form.hour = m_hour->currentText();
    form.minute = m_minute->currentText();
    form.second = m_second->currentText();
    form.amount = m_amount->text();
    form.remark = m_remark->toPlainText();
    return form;
}

bool LedgerWindow::save()
{
    const EntryForm entry = form();
    const SavedEntry saved = saveEntry(m_context.db, entry, m_editing);
    if (!saved.ok) {
        showNotice(m_context.prompter, saved.notice);
        // The focus goes to the box named by saveEntry's refusal; EntryField::None matches no
        // entry and leaves the focus where it is.
        const std::array<std::pair<EntryField, QWidget*>, 8> focus{
            {{EntryField::Item, m_item},
             {EntryField::Merchant, m_merchant},
             {EntryField::Member, m_member},
             {EntryField::Category, m_category},
             {EntryField::Subcategory, m_subcategory},
             {EntryField::Account, m_account},
             {EntryField::Amount, m_amount},
             {EntryField::Remark, m_remark}}};
        for (const auto& [field, widget] : focus) {
            if (field == saved.focus)
                widget->setFocus();
        }
        return false;
    }
    // The boxes take the amount and time as they were written, so a typed amount shows in
    // saveEntry's normalised form.
    m_amount->setText(saved.amountText);
    setBoxText(m_hour, saved.when.hour);
    setBoxText(m_minute, saved.when.minute);
    setBoxText(m_second, saved.when.second);
    // The flow row gets the normalised amount, not the typed text.
    EntryForm written = entry;
    written.amount = saved.amountText;
    updateFlow(written, saved);
    emit m_context.changes.ledgerChanged();
    // A new entry clears the amount, and outside a transfer the subcategory, ready for the next
    // entry; an edit keeps every box.
    if (!isEditing()) {
        m_amount->clear();
        if (m_mode != EntryMode::Transfer)
            m_subcategory->setEditText({});
    }
    m_subcategory->setFocus();
    return true;
}

void LedgerWindow::updateFlow(const EntryForm& form, const SavedEntry& saved)
{
    if (!m_flow)
        return;
    GridModel& model = *m_flow->gridModel();
    const bool newEntry = !isEditing();
    const int current = m_flow->currentDataRow();
    // When the flow list shows a transfer as two rows (the current type cell is not 转账), each row
    // is found by its type and link and updated; a transfer shown as one 转账 row takes the
    // single-row path below.
    const bool bothRowsShown =
        !newEntry && form.mode == EntryMode::Transfer && current >= 0 &&
        flowValue(model, current, flowcolumn::Type).toString() != ledgertype::transfer;
    if (bothRowsShown) {
        for (const FlowTransferRow& t : flowTransferRows(form, saved)) {
            for (int row = 0; row < model.dataRowCount(); ++row) {
                if (flowValue(model, row, flowcolumn::Type).toString() != t.type ||
                    flowValue(model, row, flowcolumn::Link).toString() != t.link)
                    continue;
                for (auto it = t.cells.begin(); it != t.cells.end(); ++it)
                    setFlowValue(model, row, it.key(), it.value());
            }
        }
        return;
    }
    const FlowRowUpdate update = flowRowUpdate(form, saved, newEntry);
    int row = current;
    if (newEntry) {
        QVariantList values;
        for (int column = 0; column < model.columnCount(); ++column) {
            // When flow column 1 sits at model column 0, each model column is one flow column
            // further on; flow column 0 takes the next row number, 6 when there are 5 data rows.
            const int flowColumn = column + (flowModelColumn(model, 1) == 0 ? 1 : 0);
            values << (flowColumn == 0 ? QVariant(model.dataRowCount() + 1)
                                       : QVariant(update.cells.value(flowColumn)));
        }
        row = model.appendDataRow(values);
        // A new transfer's row has its category cell merged over two cells.
        if (update.transfer)
            m_flow->mergeCells(row, flowModelColumn(model, flowcolumn::Category), 1, 2);
    }
    // A failed append, or an edit with no current row, leaves the grid unchanged.
    if (row < 0)
        return;
    for (auto it = update.cells.begin(); it != update.cells.end(); ++it)
        setFlowValue(model, row, it.key(), it.value());
}

bool LedgerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A released click on the amount label offers the month's investment income; the event is
    // still passed on.
    if (watched == m_amountLabel && event->type() == QEvent::MouseButtonRelease)
        offerInvestmentIncome();
    // Enter in the remark goes on to saving, as Enter does everywhere else in
    // the window; Shift+Enter breaks the line.
    if (watched == m_remark && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            m_save->setFocus(Qt::TabFocusReason);
            // Consuming the key keeps the line break out of the remark.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LedgerWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter on 保存 saves through UnsavedChanges; anywhere else it moves the focus on as Tab
        // does.
        if (focusWidget() == m_save)
            m_unsaved->save();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tessaly::finance
