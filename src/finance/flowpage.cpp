/*
 * Shows ledger rows as a grid page. A search, a date query or the first activation builds a
 * Condition. runFlowQuery sends it either straight to fillFlowList or through runTypedSearch.
 * fillFlowList stores the condition and typed flag in m_kept and m_keptTyped, writes the
 * status-bar totals, uses the two menu ticks to pick the every-row or one-row-per-transfer
 * statement, and fills the grid. The change follower and both menu toggles rerun the kept
 * condition, but only once m_kept is no longer Condition::none(). Two delegates colour the paying
 * account of transfer rows and replace the totals row's amount with separate income and expense
 * sums.
 */
#include "finance/flowpage.h"

#include "finance/financegridstyle.h"
#include "finance/financequerymenu.h"
#include "finance/flowquery.h"
#include "finance/flowtotalsdelegate.h"
#include "finance/ledgerwindowdelete.h"
#include "finance/moneytext.h"
#include "search/searchconditions.h"
#include "shell/appcontext.h"
#include "shell/changefollower.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/typedsearch.h"
#include "store/clock.h"
#include "store/database.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tessaly::finance {

namespace {

// Both statements in flowquery select 记录顺序, 关联ID and 日期 first, so 交易类型 is model column 3 and 类别 is
// column 4. These are one less than flowcolumn::Type and flowcolumn::Category, which count the
// row-number column.
constexpr int kTypeColumn = 3;     // model columns: the row-number column is the header
constexpr int kCategoryColumn = 4; // the paying account of a transfer

// The paying account of a transfer row: blue and right-aligned.
class TransferDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call fills the text first; only the styling changes afterwards. A 转账 type comes
    // from transferOnceStatement, which relabels each 转入 row.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.siblingAtColumn(kTypeColumn).data().toString() != u"转账")
            return;
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        // HighlightedText is set too, so a selected transfer row keeps its blue text.
        option->palette.setColor(QPalette::Text, QColor(0, 0, 255));
        option->palette.setColor(QPalette::HighlightedText, QColor(0, 0, 255));
    }
};

} // namespace

// The TransferDelegate is installed once because column 4 is fixed. The totals delegate is only
// created here; fillFlowList attaches it after each fill, because 金额 and 备注 are found by caption.
FlowPage::FlowPage(AppContext& context, MainWindow& window, FinanceQueryMenu& query,
                   GridPrintTarget print, QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_query(query),
      m_print(std::move(print)), m_grid(new GridView(this))
{
    m_grid->setObjectName(QStringLiteral("高级表格_103"));
    m_grid->setItemDelegateForColumn(kCategoryColumn, new TransferDelegate(m_grid));
    m_totalsDelegate = new FlowTotalsDelegate(m_grid);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // connectMenu reads m_records, so the menu must exist before the call.
    m_records = pagemenus::recordOperations(this, pagemenus::RecordList::Finance);
    connectMenu();
    // Ledger rows saved anywhere (a transfer in the account window, an import)
    // and renamed accounts show in the list.
    auto* follower = new ChangeFollower(
        this,
        [this] {
            // Reruns with the kept typed flag and plain false, so the current menu ticks choose
            // the layout again.
            if (queried())
                runFlowQuery(m_kept, false, m_keptTyped);
        },
        m_grid);
    follower->follow(context.changes, &DataChanges::ledgerChanged);
    follower->follow(context.changes, &DataChanges::accountsChanged);
    // A new tick in the query menu changes the search box's placeholder at once.
    connect(&m_query, &FinanceQueryMenu::fieldChanged, this, &FlowPage::showSearchHint);
}

void FlowPage::connectMenu()
{
    // The 记录3 handler switches between both rows per transfer and one row per transfer.
    m_records->setHandler(QStringLiteral("记录3"), [this] { toggleTransferDisplay(); });
    m_records->setHandler(QStringLiteral("不查转账记录"), [this] { toggleNoTransfers(); });
    // Edit, delete and a double click go through the commands all list pages share.
    connectRecordCommands(*m_records, m_context.prompter,
                          flowRecords(m_context, *m_grid, &m_window));
}

ToolStripCaptions FlowPage::toolStripCaptions() const
{
    return ToolStripCaptions::withRefresh(QStringLiteral("修改"));
}

// The search box tells which field it searches.
void FlowPage::showSearchHint()
{
    // Only the visible page writes the shared search box; activated calls this again when the page
    // comes up.
    if (m_window.currentMainPage() != this)
        return;
    QLineEdit* box = m_window.toolStrip()->searchBox();
    const QString hint = m_query.searchHint();
    // An empty hint restores the placeholder kept in the box's defaultPlaceholder property.
    box->setPlaceholderText(hint.isEmpty() ? box->property("defaultPlaceholder").toString() : hint);
}

void FlowPage::activated()
{
    // The item caption is set again on each activation.
    m_query.menu()->setItemCaption(QStringLiteral("查询10"), QStringLiteral("10.转账流水显示"));
    // Shown for the first time: the rows an empty search lists.
    if (!queried()) {
        // The default list is the Flow condition of an empty, non-manual input. It runs untyped,
        // so it skips the read-only check.
        search::SearchInput input = searchInput();
        input.text.clear();
        input.manual = false;
        runFlowQuery(search::searchCondition(m_context.db, search::SearchPage::Flow, input,
                                             m_context.clock.today())
                         .condition,
                     false);
    }
    showSearchHint();
}

QMenu* FlowPage::contextMenu() const
{
    return m_records;
}

QMenu* FlowPage::queryLabelMenu() const
{
    return m_query.menu();
}

std::optional<PrintTitle> FlowPage::printTitle() const
{
    return PrintTitle{QStringLiteral("财务收支流水清单"), 30};
}

bool FlowPage::print()
{
    // printTitle here always returns a value, so the dereference holds.
    const PrintTitle title = *printTitle();
    m_print(*m_grid, title.title, title.size, &m_window);
    return true;
}

bool FlowPage::search()
{
    // searched is emitted before the flow query runs. It carries the condition the Statistics page
    // would build from the same input, not the Flow one.
    const search::SearchInput input = searchInput();
    const QDate today = m_context.clock.today();
    // The statistics keep what their own search of this text would run.
    emit searched(
        search::searchCondition(m_context.db, search::SearchPage::Statistics, input, today)
            .condition);
    const search::PageCondition found =
        search::searchCondition(m_context.db, search::SearchPage::Flow, input, today);
    // found.typed decides whether the grid and totals take the read-only path.
    runFlowQuery(found.condition, false, found.typed);
    return true;
}

bool FlowPage::dateQuery()
{
    const Condition range = search::dateRangeCondition(search::SearchPage::Flow, searchInput());
    // An empty range runs nothing and keeps the previous list, but the call still reports success.
    if (!range.isEmpty())
        runFlowQuery(range, false);
    return true;
}

search::SearchInput FlowPage::searchInput() const
{
    search::SearchInput input = m_window.searchInput();
    // The window's input carries no field of its own here; the tick of the query menu replaces it.
    input.field = int(m_query.tickedField());
    return input;
}

bool FlowPage::refresh()
{
    editRecord(m_context.prompter, flowRecords(m_context, *m_grid, &m_window));
    return true;
}

bool FlowPage::isCurrent() const
{
    return m_window.currentMainPage() == this;
}

void FlowPage::runFlowQuery(const Condition& condition, bool plain, bool typed)
{
    // A typed condition goes through runTypedSearch, and fillFlowList is told it is typed.
    if (typed)
        runTypedSearch(m_context, [&] { fillFlowList(condition, plain, true); });
    else
        fillFlowList(condition, plain, false);
}

void FlowPage::fillFlowList(const Condition& condition, bool plain, bool typed)
{
    // The condition is kept before the read-only check. A refused typed query therefore still
    // updates m_kept, and the follower and toggles rerun it.
    m_kept = condition;
    m_keptTyped = typed;
    // Totals are written before the grid, from the unfiltered condition. They only sum 收入 and 支出,
    // so the 不查转账记录 filter would not change them.
    showTotals(condition, typed);
    const bool noTransfers = m_records->item(QStringLiteral("不查转账记录"))->isChecked();
    const Condition used = noTransfers ? withoutTransfers(condition) : condition;
    const bool bothRows = plain || m_records->item(QStringLiteral("记录3"))->isChecked();
    // Example: with 记录3 unticked and plain false, transferOnceStatement runs and each transfer
    // shows once. If plain is true or 记录3 is ticked, flowStatement lists every row.
    const Condition statement = bothRows ? flowStatement(used) : transferOnceStatement(used);
    // A typed condition must pass the read-only check before the grid runs it.
    if (typed &&
        !m_context.db
             .queryReadOnly(statement.sql() + QStringLiteral(" limit 0"), statement.values())
             .ok) {
        m_grid->showRefusedQuery(QStringLiteral("只能查询"));
        return;
    }
    GridOptions options;
    options.style = financeGridStyle();
    options.kinds.insert(QStringLiteral("金额"), ColumnKind::Currency);
    options.progress = m_window.progressSink();
    // One row per transfer: texts centred, only the account and remark left.
    if (!bothRows) {
        for (const char* caption : {"关联ID", "交易类型", "类别", "子类别", "项目", "商家", "成员"})
            options.alignments.insert(QString::fromUtf8(caption), Qt::AlignCenter);
    }
    m_grid->fillGrid(m_context.db, statement, options);
    // The header of column 3 is renamed after each fill, because fillGrid sets headers from the
    // statement.
    m_grid->gridModel()->setHeaderData(kTypeColumn, Qt::Horizontal, QStringLiteral("类型"));
    for (const QString& column : {QStringLiteral("金额"), QStringLiteral("备注")})
        if (const int c = m_grid->gridModel()->columnOf(column); c >= 0)
            m_grid->setItemDelegateForColumn(c, m_totalsDelegate);
    // Merging is done only in the one-row layout, because only there are rows typed 转账.
    if (!bothRows)
        markTransferRows(*m_grid);
}

// Each data row whose type reads 转账 has its cell in column 4 merged with the next column, one row
// tall and two columns wide.
void markTransferRows(GridView& grid)
{
    const GridModel* model = grid.gridModel();
    for (int row = 0; row < model->dataRowCount(); ++row) {
        if (model->rawValue(row, kTypeColumn).toString() == u"转账")
            grid.mergeCells(row, kCategoryColumn, 1, 2);
    }
}

// Typed conditions are summed read-only. A failed query reads as zero. Example: income 500 and
// expense 120 put moneyText(380) in pane 12 under the 余额 caption.
void FlowPage::showTotals(const Condition& condition, bool typed)
{
    const Condition statement = flowTotalsStatement(condition);
    const QueryResult r = typed ? m_context.db.queryReadOnly(statement.sql(), statement.values())
                                : m_context.db.query(statement);
    const bool found = r.ok && !r.rows.isEmpty();
    const double income = found ? r.value(0, 0).toDouble() : 0;
    const double expense = found ? r.value(0, 1).toDouble() : 0;
    PageStatus& panes = status();
    panes.setText(5, QStringLiteral("查询合计"));
    panes.setText(6, moneyText(income));
    panes.setText(9, moneyText(expense));
    panes.setText(11, QStringLiteral("余额"));
    panes.setText(12, moneyText(income - expense));
}

void FlowPage::toggleTransferDisplay()
{
    // The tick is mirrored onto 查询10 in the query menu. The list is rerun only if 不查转账记录 is
    // unticked: with transfers filtered out, both statements list the same 收入 and 支出 rows.
    const bool ticked = m_records->item(QStringLiteral("记录3"))->isChecked();
    m_query.menu()->item(QStringLiteral("查询10"))->setChecked(ticked);
    if (isCurrent() && queried() && !m_records->item(QStringLiteral("不查转账记录"))->isChecked())
        runFlowQuery(m_kept, false, m_keptTyped);
}

void FlowPage::toggleNoTransfers()
{
    // A hidden or never-queried page does not rerun; the tick takes effect at its next fill.
    if (isCurrent() && queried())
        runFlowQuery(m_kept, false, m_keptTyped);
}

// Shown cells are edited in place without a query. A column caption not in the grid changes
// nothing.
void FlowPage::renameCells(const QString& column, const QString& from, const QString& to)
{
    GridModel* model = m_grid->gridModel();
    const int c = model->columnOf(column);
    if (c < 0)
        return;
    // A renamed account is also the paying account shown by a transfer row.
    const bool account = column == u"账户";
    for (int row = 0; row < model->dataRowCount(); ++row) {
        if (model->rawValue(row, c).toString() == from)
            model->setRawValue(row, c, to);
        if (account && model->rawValue(row, kTypeColumn).toString() == u"转账" &&
            model->rawValue(row, kCategoryColumn).toString() == payingAccountText(from))
            model->setRawValue(row, kCategoryColumn, payingAccountText(to));
    }
}

} // namespace tessaly::finance
