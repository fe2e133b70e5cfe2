/*
 * Shows the accounts of 财务_账户 in a grid in one of two views. Management adds a form to add, edit,
 * delete and hide accounts. Detail query adds a lower grid of entries for the selected account.
 * reload keeps the last query in m_condition and reapplies the type and hidden filters each time.
 * Selecting a row fills the form and status panes through rowSelected. setMode locks the query bar
 * and grid while editing, and saveRecord writes saved values straight into the grid row instead of
 * reloading.
 */
#include "finance/accountpage.h"

#include "finance/accountstore.h"
#include "finance/accounttotals.h"
#include "finance/balancechange.h"
#include "finance/balances.h"
#include "finance/currencydialog.h"
#include "finance/currencystore.h"
#include "finance/financegridstyle.h"
#include "finance/ledgeraccounts.h"
#include "finance/ledgerwindownotice.h"
#include "finance/moneytext.h"
#include "shell/appcontext.h"
#include "shell/changefollower.h"
#include "shell/columnwidthlimit.h"
#include "shell/datachanges.h"
#include "shell/grid/gridexport.h"
#include "shell/grid/gridprinter.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/waitcursor.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/dbsettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly::finance {

namespace {

const QString kId = QStringLiteral("记录顺序");
const QString kName = QStringLiteral("账户");
const QString kAccounts = QStringLiteral("财务_账户");
constexpr int kPrintTitleSize = 20;
constexpr int kListHeight = 154;
constexpr int kMinDetailHeight = 31;

// Grid column (0 is the row number) and width.
using ColumnWidths = QList<std::pair<int, int>>;
// The widths apply to the account list only in the detail query view; kDetailWidths apply to the
// detail grid.
const ColumnWidths kDetailQueryListWidths{{5, 100}, {6, 60}, {9, 140}};
const ColumnWidths kDetailWidths{{2, 70}, {3, 170}};

// The row numbers are the vertical header, so grid column n is model column n - 1.
void setGridWidths(GridView* grid, const ColumnWidths& widths)
{
    for (const auto& [column, width] : widths) {
        // A width for a column the model lacks is skipped: column 9 is set on model column 8 only
        // when the model has at least 9 columns.
        if (column - 1 < grid->model()->columnCount())
            grid->setColumnWidth(column - 1, width);
    }
}

// Account rows coloured by type, detail rows by transaction type.
GridOptions financeGrid()
{
    GridOptions options;
    options.style = financeGridStyle();
    return options;
}

// The detail's amount is computed, so its kind is named: money, as in every list.
GridOptions detailGrid()
{
    GridOptions options = financeGrid();
    options.kinds.insert(QStringLiteral("金额"), ColumnKind::Currency);
    return options;
}

// Indexes into m_panes, in the order the status bar shows them; PaneCount is the number of panes.
enum Pane { Count, Inflow, Outflow, Balance, Initial, Assets, Debts, Net, PaneCount };

QString hideText(bool hidden)
{
    // The "02." prefix keeps the menu's numbering. A hidden account gets the unhide text.
    return QStringLiteral("02.") +
           (hidden ? QStringLiteral("取消账户隐藏") : QStringLiteral("隐藏账户"));
}

} // namespace

AccountPage::AccountPage(AppContext& context, AccountView view, QWidget* parent)
    : RecordPage(parent), m_context(context), m_view(view), m_printer(&printGrid)
{
    setObjectName(view == AccountView::Management ? QStringLiteral("账户管理页")
                                                  : QStringLiteral("账户明细查询页"));
    // The steps run in this order because fillFilters, showTotals and reload use widgets that
    // build creates. Balances are recalculated before anything is shown.
    adoptAndRecalc();
    build();
    fillFilters();
    showTotals();
    reload(Condition::all());
    // Entries saved from this window (a transfer) or elsewhere move the balances.
    auto* follower = new ChangeFollower(
        this,
        [this] {
            // Skipped while a record is being edited so the ledger change does not overwrite the
            // form or the grid row being added.
            if (isEditing())
                return;
            reload(m_condition);
            showTotals();
        },
        m_grid);
    follower->follow(context.changes, &DataChanges::ledgerChanged);
}

QString AccountPage::pageCaption() const
{
    return m_view == AccountView::Management ? QStringLiteral("账户管理")
                                             : QStringLiteral("账户明细查询");
}

void AccountPage::adoptAndRecalc()
{
    const LedgerAccountOffer offer = offerLedgerAccounts(m_context.db);
    // Adopting runs only when the offer was read, has names, and the user agrees to the question.
    if (offer.ok && !offer.names.isEmpty() && showNotice(m_context.prompter, offer.question))
        adoptLedgerAccounts(m_context.db, false);
    const WaitCursor wait;
    recalcBalances(m_context.db, accountsIfStale());
}

void AccountPage::build()
{
    const bool management = m_view == AccountView::Management;
    auto* queryBar = new QHBoxLayout;
    queryBar->addWidget(new QLabel(QStringLiteral("账户查询"), this));
    m_query = new QComboBox(this);
    m_query->setObjectName(QStringLiteral("组合框1"));
    m_query->setEditable(true);
    m_query->setInsertPolicy(QComboBox::NoInsert);
    queryBar->addWidget(m_query, 1);
    m_queryKind = new QComboBox(this);
    m_queryKind->setObjectName(QStringLiteral("组合框4"));
    m_queryKind->addItems({QStringLiteral("账户查询"), QStringLiteral("明细查询")});
    m_queryKind->setVisible(!management);
    queryBar->addWidget(m_queryKind);
    m_queryButton = new QPushButton(QStringLiteral("查询"), this);
    m_queryButton->setObjectName(QStringLiteral("按钮_查询"));
    queryBar->addWidget(m_queryButton);
    queryBar->addWidget(new QLabel(QStringLiteral("账户类型"), this));
    m_types = new QComboBox(this);
    m_types->setObjectName(QStringLiteral("组合框2"));
    queryBar->addWidget(m_types);
    m_hidden = new QComboBox(this);
    m_hidden->setObjectName(QStringLiteral("组合框3"));
    m_hidden->addItems(hiddenFilterItems());
    // The stored filter index is clamped into the item range: a stored 5 with three items gives 2,
    // and a negative value gives 0.
    m_hidden->setCurrentIndex(std::clamp(
        intSetting(m_context.db, settingkeys::hiddenAccountFilter, SettingAccess::Read, 0), 0,
        int(hiddenFilterItems().size()) - 1));
    queryBar->addWidget(m_hidden);

    m_editor = new QGroupBox(QStringLiteral("账户编辑"), this);
    m_editor->setObjectName(QStringLiteral("分组框_账户编辑"));
    m_editor->setVisible(management);
    m_editor->setEnabled(false);
    auto* form = new QGridLayout(m_editor);
    m_name = new QLineEdit(m_editor);
    m_name->setObjectName(QStringLiteral("编辑框_账户"));
    limitToColumn(m_name, kAccounts, kName);
    m_type = new QComboBox(m_editor);
    m_type->setObjectName(QStringLiteral("组合框_类型"));
    m_type->addItems(accountTypes());
    m_currency = new QComboBox(m_editor);
    m_currency->setObjectName(QStringLiteral("组合框_币种"));
    m_currency->setEditable(true);
    auto* currencyButton = new QToolButton(m_editor);
    currencyButton->setObjectName(QStringLiteral("按钮_币种"));
    currencyButton->setText(QStringLiteral("+"));
    m_card = new QLineEdit(m_editor);
    m_card->setObjectName(QStringLiteral("编辑框_卡号"));
    limitToColumn(m_card, kAccounts, QStringLiteral("卡号"));
    m_balance = new QLineEdit(m_editor);
    m_balance->setObjectName(QStringLiteral("编辑框_余额"));
    m_opened = new QDateEdit(m_editor);
    m_opened->setObjectName(QStringLiteral("日期框_开户"));
    m_opened->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_hiddenBox = new QCheckBox(QStringLiteral("隐藏"), m_editor);
    m_hiddenBox->setObjectName(QStringLiteral("选择框_隐藏"));
    m_remark = new QLineEdit(m_editor);
    m_remark->setObjectName(QStringLiteral("编辑框_备注"));
    limitToColumn(m_remark, kAccounts, QStringLiteral("备注"));
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(m_currency, 1);
    currencyRow->addWidget(currencyButton);
    // Two fields a line: the account list below keeps most of the window.
    const auto field = [this, form](int row, int column, const char* label, QWidget* box) {
        form->addWidget(new QLabel(QString::fromUtf8(label), m_editor), row, column);
        form->addWidget(box, row, column + 1);
    };
    field(0, 0, "账户名", m_name);
    field(0, 2, "类型", m_type);
    form->addWidget(new QLabel(QStringLiteral("币种"), m_editor), 1, 0);
    form->addLayout(currencyRow, 1, 1);
    field(1, 2, "卡号", m_card);
    field(2, 0, "余额", m_balance);
    field(2, 2, "开户日期", m_opened);
    field(3, 0, "备注", m_remark);
    form->addWidget(m_hiddenBox, 3, 2, 1, 2);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("高级表格1"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* list = new QWidget(this);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addLayout(queryBar);
    listLayout->addWidget(m_grid, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editor);
    if (management) {
        layout->addWidget(list, 1);
    } else {
        list->setMinimumHeight(kListHeight);
        m_detail = new GridView(this);
        m_detail->setObjectName(QStringLiteral("高级表格2"));
        m_years = new QComboBox(this);
        m_years->setObjectName(QStringLiteral("组合框5"));
        // The last year in the list is selected, and its change reloads the detail.
        m_years->addItems(ledgerYears(m_context.db));
        m_years->setCurrentIndex(m_years->count() - 1);
        const TransferCaptions captions = transferCaptions({});
        m_pays = new QPushButton(captions.pays, this);
        m_pays->setObjectName(QStringLiteral("按钮_7"));
        m_receives = new QPushButton(captions.receives, this);
        m_receives->setObjectName(QStringLiteral("按钮_9"));
        auto* detailBar = new QHBoxLayout;
        m_detailCaption = new QLabel(this);
        m_detailCaption->setObjectName(QStringLiteral("标签_明细"));
        detailBar->addWidget(m_detailCaption);
        detailBar->addWidget(m_years);
        detailBar->addStretch();
        detailBar->addWidget(m_pays);
        detailBar->addWidget(m_receives);
        auto* lower = new QWidget(this);
        auto* lowerLayout = new QVBoxLayout(lower);
        lowerLayout->setContentsMargins(0, 0, 0, 0);
        lowerLayout->addLayout(detailBar);
        lowerLayout->addWidget(m_detail, 1);
        auto* splitter = new QSplitter(Qt::Vertical, this);
        splitter->setObjectName(QStringLiteral("分隔条_明细"));
        splitter->addWidget(list);
        splitter->addWidget(lower);
        layout->addWidget(splitter, 1);
        // Before any account is selected, the detail shows the recent entries of all accounts.
        fillDetail(detailQuery(recentDetailCondition(m_context.clock.today()), {}, 0,
                               DetailAccounts::Several),
                   QStringLiteral("明细：最近15天，全部账户"));
        connect(m_years, &QComboBox::currentTextChanged, this, &AccountPage::reloadDetail);
        connect(m_pays, &QPushButton::clicked, this, [this] {
            // Both buttons need a row and an installed callback. They pass the account name, with
            // true for the pays button and false for the receives button.
            if (m_openTransfer && currentRow() >= 0)
                m_openTransfer(cell(currentRow(), kName).toString(), true);
        });
        connect(m_receives, &QPushButton::clicked, this, [this] {
            if (m_openTransfer && currentRow() >= 0)
                m_openTransfer(cell(currentRow(), kName).toString(), false);
        });
    }

    const QStringList captions{QString(),
                               QStringLiteral("流入额"),
                               QStringLiteral("流出额"),
                               QStringLiteral("余额"),
                               QStringLiteral("初始额"),
                               QStringLiteral("总资产"),
                               QStringLiteral("负资产"),
                               QStringLiteral("净资产")};
    auto* status = new QHBoxLayout;
    for (int i = 0; i < PaneCount; ++i) {
        // In the detail query view the inflow, outflow and balance panes are hidden. The count
        // pane has no caption label in either view.
        const bool shown = management || (i != Inflow && i != Outflow && i != Balance);
        if (!captions.at(i).isEmpty() && shown)
            status->addWidget(new QLabel(captions.at(i), this));
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("状态_") + QString::number(i));
        // A long total in words is cut at the window's edge; it never widens the window.
        if (i == Net)
            pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        pane->setVisible(shown);
        status->addWidget(pane, i == Net ? 1 : 0);
        m_panes << pane;
    }
    layout->addLayout(status);

    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("01.计算账户金额"), this, &AccountPage::recalcAll);
    // The initial text follows the hidden filter: index 1 gives the unhide text.
    m_hideAction = m_menu->addAction(hideText(m_hidden->currentIndex() == 1), this,
                                     &AccountPage::toggleHidden);
    m_menu->addAction(QStringLiteral("03.计算收益"), this, [this] {
        if (currentRow() < 0)
            m_context.prompter.information(defaultCaption(),
                                           QStringLiteral("请选择要计算收益的账户。"));
        else if (m_openYield)
            m_openYield(cell(currentRow(), kName).toString());
    });

    addExportItems(m_menu, m_context, m_grid, pageCaption());
    if (m_detail) {
        // The detail grid shows its export items as its own context menu. The account grid uses
        // the custom menu built here.
        m_detail->setContextMenuPolicy(Qt::ActionsContextMenu);
        addExportItems(m_detail, m_context, m_detail, QStringLiteral("账户明细"));
    }
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(m_queryButton, &QPushButton::clicked, this, &AccountPage::search);
    connect(m_query->lineEdit(), &QLineEdit::returnPressed, this, &AccountPage::search);
    // The type filter is not part of m_condition, so reloading with the stored condition picks up
    // the new type.
    connect(m_types, &QComboBox::textActivated, this, [this] { reload(m_condition); });
    connect(m_hidden, &QComboBox::currentIndexChanged, this, [this](int item) {
        // The hidden filter choice is saved to the database settings, so the next page opens with
        // it.
        intSetting(m_context.db, settingkeys::hiddenAccountFilter, SettingAccess::Write, item);
        m_hideAction->setText(hideText(item == 1));
        reload(m_condition);
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_view == AccountView::Management && !isEditing())
            editRecord();
    });
    connect(currencyButton, &QToolButton::clicked, this, [this] {
        // The typed currency is kept across the editor dialog, because refilling the list clears
        // the edit text.
        const QString typed = m_currency->currentText();
        showCurrencyEditor(m_context, this);
        m_currency->clear();
        m_currency->addItems(currencyNames(m_context.db));
        m_currency->setEditText(typed);
    });
}

void AccountPage::fillFilters()
{
    m_currency->clear();
    m_currency->addItems(currencyNames(m_context.db));
    m_types->clear();
    m_types->addItem(QStringLiteral("全部类型"));
    // Only non-empty types are listed, distinct and sorted, after the fixed "all types" item at
    // index 0.
    const QueryResult r = m_context.db.query(
        QStringLiteral("select distinct 类型 from 财务_账户 where 类型<>'' order by 类型"));
    for (const QVariantList& row : r.rows)
        m_types->addItem(row.at(0).toString());
    m_types->setCurrentIndex(0);
}

void AccountPage::showTotals()
{
    // The three totals come from the whole table, not from the rows the filters show.
    const AccountTotals totals = accountTotals(m_context.db);
    m_panes[Assets]->setText(moneyText(totals.totalAssets));
    m_panes[Debts]->setText(moneyText(totals.negativeAssets));
    m_panes[Net]->setText(netAssetsText(totals.netAssets));
}

void AccountPage::reload(const Condition& condition)
{
    // m_condition holds the query without the type filter. The type is added to a copy each time,
    // so changing type never piles conditions up.
    m_condition = condition;
    Condition where = condition;
    if (m_types->currentIndex() > 0)
        where = where.andWith(Condition::equals(QStringLiteral("类型"), m_types->currentText()));
    m_grid->fillGrid(m_context.db, accountListQuery(m_view, where, m_hidden->currentIndex()),
                     financeGrid());
    applyListWidths();
    // reload runs many times; UniqueConnection keeps repeated calls from connecting rowSelected
    // more than once to the same selection model.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AccountPage::rowSelected, Qt::UniqueConnection);
    // With no rows the editor is cleared, so it never shows an account that is no longer listed.
    if (m_grid->gridModel()->dataRowCount() > 0)
        m_grid->selectRow(0);
    else
        clearEditor();
}

QVariant AccountPage::cell(int row, const QString& caption) const
{
    return m_grid->gridModel()->rawValue(row, caption);
}

int AccountPage::currentRow() const
{
    return m_grid->currentDataRow();
}

void AccountPage::applyListWidths()
{
    if (m_view == AccountView::DetailQuery)
        setGridWidths(m_grid, kDetailQueryListWidths);
}

void AccountPage::fillDetail(const Condition& statement, const QString& caption)
{
    m_detailCaption->setText(caption);
    m_detail->fillGrid(m_context.db, statement, detailGrid());
    setGridWidths(m_detail, kDetailWidths);
}

void AccountPage::clearEditor()
{
    m_name->clear();
    m_card->clear();
    m_type->setCurrentIndex(0);
    m_currency->setEditText({});
    m_balance->clear();
    m_opened->setDate(m_context.clock.today());
    m_hiddenBox->setChecked(false);
    m_remark->clear();
}

void AccountPage::rowSelected()
{
    const int row = currentRow();
    // Selection changes are ignored while editing so the typed values in the form survive.
    if (row < 0 || isEditing())
        return;
    const QString name = cell(row, kName).toString();
    const bool hidden = cell(row, QStringLiteral("隐藏")).toInt() != 0;
    m_hideAction->setText(hideText(hidden));
    m_name->setText(name);
    m_card->setText(cell(row, QStringLiteral("卡号")).toString());
    // A type outside the fixed list (adopted accounts have none) shows as no type.
    m_type->setCurrentIndex(m_type->findText(cell(row, QStringLiteral("类型")).toString()));
    m_currency->setEditText(cell(row, QStringLiteral("币种")).toString());
    m_balance->setText(moneyText(cell(row, QStringLiteral("余额")).toDouble()));
    m_opened->setDate(cell(row, QStringLiteral("开户日期")).toDate());
    m_hiddenBox->setChecked(hidden);
    m_remark->setText(cell(row, QStringLiteral("备注")).toString());
    m_panes[Count]->setText(
        QStringLiteral("共%1笔").arg(cell(row, QStringLiteral("笔数")).toLongLong()));
    // Only the management view recalculates this account to show its inflow and outflow. The
    // balance pane is read back from the form text, which already holds the cell's value.
    if (m_view == AccountView::Management) {
        const WaitCursor wait;
        const RecalcResult flows = recalcBalances(m_context.db, accountNamed(name));
        m_panes[Inflow]->setText(moneyText(flows.last.inflow));
        m_panes[Outflow]->setText(moneyText(flows.last.outflow));
        m_panes[Balance]->setText(moneyText(amountFromText(m_balance->text())));
    } else {
        const TransferCaptions captions =
            transferCaptions(cell(row, QStringLiteral("类型")).toString());
        m_pays->setText(captions.pays);
        m_receives->setText(captions.receives);
        reloadDetail();
    }
    m_panes[Initial]->setText(moneyText(cell(row, QStringLiteral("初始金额")).toDouble()));
}

void AccountPage::reloadDetail()
{
    const int row = currentRow();
    // Nothing is queried when there is no detail grid, no selected row, or the splitter has
    // squeezed the detail under 31 pixels.
    if (!m_detail || row < 0 || m_detail->height() < kMinDetailHeight)
        return;
    const QString name = cell(row, kName).toString();
    fillDetail(detailQuery(accountNamed(name), m_years->currentText(),
                           cell(row, QStringLiteral("笔数")).toLongLong()),
               QStringLiteral("明细：【%1】").arg(name));
}

void AccountPage::search()
{
    if (isEditing())
        return;
    const QString text = m_query->currentText();
    // Item 1 of the kind combo is the detail search, which searches entries of all accounts and
    // leaves the account list as it is.
    if (m_view == AccountView::DetailQuery && m_queryKind->currentIndex() == 1) {
        fillDetail(detailQuery(detailSearch(text), {}, 0, DetailAccounts::Several),
                   QStringLiteral("明细：查询结果，全部账户"));
        return;
    }
    reload(accountSearch(text, QString()));
}

void AccountPage::setMode(Mode mode)
{
    m_mode = mode;
    // Any mode other than browsing enables the form and disables the query widgets and the grid,
    // so the selection cannot move mid-edit.
    const bool editing = mode != Mode::Browsing;
    m_editor->setEnabled(editing);
    for (QWidget* w : {static_cast<QWidget*>(m_query), static_cast<QWidget*>(m_queryButton),
                       static_cast<QWidget*>(m_types), static_cast<QWidget*>(m_hidden),
                       static_cast<QWidget*>(m_grid)})
        w->setEnabled(!editing);
    emit editingChanged(editing);
    // The caption names the edit mode while editing and returns to the page caption when browsing.
    emit captionChanged(mode == Mode::Adding    ? QStringLiteral("新增")
                        : mode == Mode::Editing ? QStringLiteral("修改")
                                                : pageCaption());
}

void AccountPage::addRecord()
{
    if (m_view != AccountView::Management)
        return;
    // The empty row is selected before the mode changes, so rowSelected fills the form from it.
    // clearEditor then resets the form to defaults.
    const int row = m_grid->gridModel()->appendDataRow({});
    m_grid->selectRow(row);
    startEdit(Mode::Adding, row);
    clearEditor();
    // A new account has no earlier balance, so saveAccount compares against 0.
    m_balanceBefore = 0;
    m_name->setFocus();
}

void AccountPage::startEdit(Mode mode, int row)
{
    m_editRow = row;
    // An edited record is found again by its id, since the row index may not last. An added row
    // has no id and is tracked by its index.
    m_editId.reset();
    if (mode == Mode::Editing)
        m_editId = cell(row, kId).toLongLong();
    setMode(mode);
}

int AccountPage::editedRow() const
{
    return m_editId ? m_grid->gridModel()->findRow(kId, *m_editId) : m_editRow;
}

void AccountPage::editRecord()
{
    if (m_view != AccountView::Management)
        return;
    const int row = currentRow();
    // An empty name field is treated as no account selected, like a missing row.
    if (m_name->text().isEmpty() || row < 0) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请选择要修改的账户！"));
        return;
    }
    // The balance before the edit is passed to saveAccount, to compare with the balance typed.
    m_balanceBefore = amountFromText(m_balance->text());
    startEdit(Mode::Editing, row);
    m_name->setFocus();
}

void AccountPage::saveRecord()
{
    if (!isEditing())
        return;
    AccountEdit edit;
    edit.name = m_name->text().trimmed();
    edit.type = m_type->currentText();
    edit.currency = m_currency->currentText().trimmed();
    edit.card = m_card->text();
    edit.remark = m_remark->text();
    edit.opened = m_opened->date();
    edit.hidden = m_hiddenBox->isChecked();
    edit.balance = amountFromText(m_balance->text());
    // The lambda scopes the wait cursor to the save alone, so it is gone before any notice is
    // shown.
    const AccountSaved saved = [&] {
        const WaitCursor wait;
        return saveAccount(m_context.db, edit, m_editId, m_balanceBefore);
    }();
    if (!saved.ok) {
        showNotice(m_context.prompter, saved.notice);
        // On failure focus moves to the field the save rejected: currency, type, or else the name.
        QWidget* focus = saved.focus == AccountFocus::Currency ? static_cast<QWidget*>(m_currency)
                         : saved.focus == AccountFocus::Type   ? static_cast<QWidget*>(m_type)
                                                               : static_cast<QWidget*>(m_name);
        focus->setFocus();
        return;
    }
    GridModel& model = *m_grid->gridModel();
    const int row = editedRow();
    // The saved values go straight into the grid row, keyed by caption. Hidden is stored as -1 or
    // 0.
    const QList<std::pair<QString, QVariant>> cells{
        {kId, saved.recordId},
        {kName, edit.name},
        {QStringLiteral("开户日期"), edit.opened},
        {QStringLiteral("卡号"), edit.card},
        {QStringLiteral("类型"), edit.type},
        {QStringLiteral("币种"), edit.currency},
        {QStringLiteral("余额"), saved.balance},
        {QStringLiteral("初始金额"), saved.initialAmount},
        {QStringLiteral("隐藏"), edit.hidden ? -1 : 0},
        {QStringLiteral("备注"), edit.remark}};
    for (const auto& [caption, value] : cells) {
        const int column = model.columnOf(caption);
        // A caption the grid lacks, or a row no longer found, is skipped.
        if (column >= 0 && row >= 0)
            model.setRawValue(row, column, value);
    }
    m_panes[Initial]->setText(moneyText(saved.initialAmount));
    // Filters are refilled because the save may have added a new type or currency.
    fillFilters();
    setMode(Mode::Browsing);
    showTotals();
    emit m_context.changes.accountsChanged();
}

void AccountPage::cancelEdit()
{
    // The mode is read before setMode switches it to browsing, which would lose that the row was
    // new.
    const bool adding = m_mode == Mode::Adding;
    setMode(Mode::Browsing);
    if (adding) {
        // The placeholder row of an unsaved new account is dropped.
        m_grid->gridModel()->removeDataRow(m_editRow);
        // Selecting the first row shows it; the editor is cleared after that.
        if (m_grid->gridModel()->dataRowCount() > 0)
            m_grid->selectRow(0);
        clearEditor();
    }
}

void AccountPage::deleteRecord()
{
    if (m_view != AccountView::Management)
        return;
    const int row = currentRow();
    // A row without an id gives 0, so it is refused as no selection.
    const qint64 id = row >= 0 ? cell(row, kId).toLongLong() : 0;
    if (id <= 0) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请选择要删除的记录！"));
        return;
    }
    const QString name = cell(row, kName).toString();
    // Order: a refusal from the data ends it, then the user must confirm. The result notice is
    // shown whether the delete worked or not.
    if (const Notice refusal = deleteAccountRefusal(m_context.db, id); !refusal.isEmpty()) {
        showNotice(m_context.prompter, refusal);
        return;
    }
    if (!showNotice(m_context.prompter, deleteAccountQuestion(name)))
        return;
    const AccountDeleted deleted = deleteAccount(m_context.db, id, name);
    showNotice(m_context.prompter, deleted.notice);
    if (!deleted.ok)
        return;
    // Only on success is the row removed from the grid and the totals refreshed.
    m_grid->gridModel()->removeDataRow(row);
    showTotals();
    emit m_context.changes.accountsChanged();
}

void AccountPage::printRecords()
{
    if (m_view == AccountView::Management) {
        // Management prints the account list; the detail view prints the selected account's detail
        // grid.
        m_printer(*m_grid, QStringLiteral("账户清单"), kPrintTitleSize, window());
        return;
    }
    const int row = currentRow();
    if (row < 0) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请选择打印明细的账户。"));
        return;
    }
    m_printer(*m_detail, QStringLiteral("账户【%1】明细清单").arg(cell(row, kName).toString()),
              kPrintTitleSize, window());
}

void AccountPage::recalcAll()
{
    if (isEditing())
        return;
    {
        // The inner scope keeps the wait cursor only for the recalculation, not for the reload.
        const WaitCursor wait;
        recalcBalances(m_context.db, everyAccount());
    }
    reload(m_condition);
}

void AccountPage::toggleHidden()
{
    if (isEditing())
        return;
    const int row = currentRow();
    if (row < 0) {
        m_context.prompter.information(defaultCaption(),
                                       QStringLiteral("请选择要隐藏的账户名称！"));
        return;
    }
    // A hidden value of 0 means shown, so the action hides it; any other value unhides it.
    const bool hide = cell(row, QStringLiteral("隐藏")).toInt() == 0;
    if (!showNotice(m_context.prompter, hideQuestion(cell(row, kName).toString(), hide)))
        return;
    setAccountHidden(m_context.db, cell(row, kId).toLongLong(), hide);
    // Reloading applies the hidden filter, so a newly hidden account may drop out of the list.
    reload(m_condition);
    showTotals();
    emit m_context.changes.accountsChanged();
}

} // namespace tessaly::finance
