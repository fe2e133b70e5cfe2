/*
 * Lists the investment records of the book chosen in InvestmentBookMenu, with a grid above a daily
 * curve. runInvestmentFlow is the single path for every query. It keeps the condition and typed
 * flag, writes the status total while the page is current, redraws the curve, fills the grid,
 * sizes two columns and merges same-day date cells. The change follower reruns the kept condition,
 * while the field box and check box redraw only the curve. setRecords and setQuickEntryOpener
 * supply the record commands and the quick-entry opener after construction.
 */
#include "finance/investmentflowpage.h"

#include "finance/financegridstyle.h"
#include "finance/investmentbookmenu.h"
#include "finance/investmentcurve.h"
#include "finance/investmentqueries.h"
#include "finance/moneytext.h"
#include "search/searchconditions.h"
#include "search/searchfields.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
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
#include "store/settingsstore.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly::finance {

namespace {

// The delete command reads the record key from column 0.
constexpr int kKeyColumn = 0; // 记录顺序: the row number is the grid's header
constexpr int kDateColumn = 1;
constexpr int kSummaryColumn = 2;
constexpr int kAccountColumn = 7;
// The most day labels drawn under the curve; the rest are thinned.
constexpr int kMostDayLabels = 11;

} // namespace

InvestmentFlowPage::InvestmentFlowPage(AppContext& context, MainWindow& window,
                                       InvestmentBookMenu& book, GridPrintTarget print,
                                       QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_book(book),
      m_print(std::move(print))
{
    // build creates m_grid, which the record menu's commands, the first run and the follower's
    // parent all rely on.
    build();
    m_records = pagemenus::recordOperations(this, pagemenus::RecordList::Investments);
    // Unchecks itself so the item acts as a command, then opens quick entry if an opener was set.
    m_records->setHandler(QStringLiteral("记录3"), [this] {
        m_records->item(QStringLiteral("记录3"))->setChecked(false);
        if (m_quickEntry)
            m_quickEntry();
    });
    // The detail items switch the book as the book menu does.
    m_records->setHandler(QStringLiteral("投资收益明细"),
                          [this] { m_book.choose(InvestmentBook::Income); });
    m_records->setHandler(QStringLiteral("商业记账明细"),
                          [this] { m_book.choose(InvestmentBook::Business); });
    // Laid out empty until the first search.
    runInvestmentFlow(Condition::none());
    // Records saved or imported anywhere and renamed accounts show in the list.
    auto* follower = new ChangeFollower(
        this,
        [this] {
            if (m_kept != Condition::none())
                runInvestmentFlow(m_kept, m_keptTyped);
        },
        m_grid);
    follower->follow(context.changes, &DataChanges::investmentsChanged);
    follower->follow(context.changes, &DataChanges::accountsChanged);
}

void InvestmentFlowPage::build()
{
    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("高级表格_106"));
    m_chartView = new QChartView(new QChart, this);
    m_chartView->setObjectName(QStringLiteral("曲线图1"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_valueLabels = new QCheckBox(QStringLiteral("显示标注数"), this);
    m_field = new QComboBox(this);
    m_field->setObjectName(QStringLiteral("组合框_投资字段"));
    m_field->addItems(investmentFields());
    // The stored index is per user; a value outside the list falls back to 0. It is set before the
    // currentIndexChanged connection, so reading it writes nothing back and draws nothing.
    const int stored =
        m_context.settings.read(uservalues::investmentField, m_context.session.userName);
    m_field->setCurrentIndex(stored >= 0 && stored < m_field->count() ? stored : 0);
    m_addIncome = new QPushButton(QStringLiteral("添加收益记录"), this);
    m_addIncome->setObjectName(QStringLiteral("按钮_添加收益"));
    m_total = new QLabel(QStringLiteral(":"), this);
    m_total->setObjectName(QStringLiteral("标签_曲线合计"));

    auto* side = new QVBoxLayout;
    side->addWidget(m_valueLabels);
    side->addWidget(new QLabel(QStringLiteral("曲线字段"), this));
    side->addWidget(m_field);
    side->addWidget(m_total);
    side->addStretch(1);
    side->addWidget(m_addIncome);
    auto* lower = new QWidget(this);
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(m_chartView, 1);
    lowerLayout->addLayout(side);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("分隔条_投资明细"));
    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(lower);
    // The grid takes three parts of the height and the chart area two.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    connect(m_valueLabels, &QCheckBox::toggled, this, &InvestmentFlowPage::drawDailyCurve);
    // Each choice is stored for the user and redraws only the curve; the grid is not requeried.
    connect(m_field, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_context.settings.write(uservalues::investmentField, index, m_context.session.userName);
        drawDailyCurve();
    });
    connect(m_addIncome, &QPushButton::clicked, this, [this] {
        if (m_quickEntry)
            m_quickEntry();
    });
}

ToolStripCaptions InvestmentFlowPage::toolStripCaptions() const
{
    return ToolStripCaptions::withRefresh(QStringLiteral("修改"));
}

QStringList InvestmentFlowPage::dateFields() const
{
    return search::dateEntries(search::SearchPage::Investments);
}

QMenu* InvestmentFlowPage::contextMenu() const
{
    return m_records;
}

QMenu* InvestmentFlowPage::queryLabelMenu() const
{
    return m_book.menu();
}

std::optional<PrintTitle> InvestmentFlowPage::printTitle() const
{
    return PrintTitle{m_book.book() == InvestmentBook::Income ? QStringLiteral("投资收益明细清单")
                                                              : QStringLiteral("记账明细清单"),
                      22};
}

bool InvestmentFlowPage::print()
{
    const PrintTitle title = *printTitle();
    m_print(*m_grid, title.title, title.size, &m_window);
    return true;
}

void InvestmentFlowPage::activated()
{
    // Only the first time: a book switch empties the list on purpose.
    if (m_defaultShown)
        return;
    // The flag is set before the checks, so a later activation never applies the default.
    m_defaultShown = true;
    // A search run before the first activation is kept instead of being replaced by the default.
    if (m_kept != Condition::none())
        return;
    search::SearchInput input = m_window.searchInput();
    input.text.clear();
    input.manual = false;
    runInvestmentFlow(search::searchCondition(m_context.db, search::SearchPage::Investments, input,
                                              m_context.clock.today())
                          .condition);
}

bool InvestmentFlowPage::search()
{
    // The window's input is used as is; no query-menu field replaces it here.
    const search::PageCondition found =
        search::searchCondition(m_context.db, search::SearchPage::Investments,
                                m_window.searchInput(), m_context.clock.today());
    runInvestmentFlow(found.condition, found.typed);
    return true;
}

bool InvestmentFlowPage::dateQuery()
{
    const Condition range =
        search::dateRangeCondition(search::SearchPage::Investments, m_window.searchInput());
    // An empty range runs nothing and keeps the current list.
    if (!range.isEmpty())
        runInvestmentFlow(range);
    return true;
}

bool InvestmentFlowPage::refresh()
{
    editRecord(m_context.prompter, m_recordList);
    return true;
}

bool InvestmentFlowPage::isCurrent() const
{
    return m_window.currentMainPage() == this;
}

RecordList InvestmentFlowPage::records(std::function<void()> edit) const
{
    AppContext& context = m_context;
    return keyedRecordList(caption(), m_grid, kKeyColumn, std::move(edit), [&context](qint64 key) {
        // A failed delete shows an error and returns false. A successful one emits
        // investmentsChanged, which the follower turns into a rerun of the kept query.
        if (!deleteInvestment(context.db, key)) {
            context.prompter.error(defaultCaption(), QStringLiteral("删除投资收益记录操作失败！"));
            return false;
        }
        emit context.changes.investmentsChanged();
        return true;
    });
}

void InvestmentFlowPage::setRecords(const RecordList& records)
{
    // refresh edits through this list, and the menu's record commands are connected to it here.
    m_recordList = records;
    connectRecordCommands(*m_records, m_context.prompter, records);
}

void InvestmentFlowPage::setQuickEntryOpener(std::function<void()> open)
{
    m_quickEntry = std::move(open);
}

void InvestmentFlowPage::runInvestmentFlow(const Condition& condition, bool typed)
{
    // The condition is stored first, because drawDailyCurve reads m_kept and m_keptTyped.
    m_kept = condition;
    m_keptTyped = typed;
    // The status panes are written only while this page is current.
    if (isCurrent())
        showTotal(condition, typed);
    drawDailyCurve();
    GridOptions options;
    options.style = financeGridStyle();
    options.progress = m_window.progressSink();
    // Unit prices get four decimals only in the 投资收益 book.
    options.fourDecimalUnitPrice = m_book.book() == InvestmentBook::Income;
    options.kinds.insert(QStringLiteral("金额"), ColumnKind::Currency);
    fillSearchedGrid(m_context, *m_grid, investmentFlowStatement(condition, m_book.book()), options,
                     typed);
    // The summary takes the room the other columns leave.
    m_grid->setColumnWidth(kSummaryColumn, std::max(120, m_grid->viewport()->width() - 640));
    m_grid->setColumnWidth(kAccountColumn, 70);
    // Runs after the fill, because it reads the model the fill produced.
    mergeDays();
}

void InvestmentFlowPage::mergeDays()
{
    // Groups consecutive rows by the first ten characters of the date. row == dataRowCount acts as
    // a sentinel that closes the last run. Example: days A, A, A, B merge rows 0 to 2, and B stays
    // alone. An empty model skips the loop.
    const GridModel& model = *m_grid->gridModel();
    int first = 0;
    const auto dayOf = [&model](int row) {
        return model.rawValue(row, kDateColumn).toString().left(10);
    };
    for (int row = 1; row <= model.dataRowCount(); ++row) {
        if (row < model.dataRowCount() && dayOf(row) == dayOf(first))
            continue;
        if (row - first > 1)
            m_grid->mergeCells(first, kDateColumn, row - first, 1);
        first = row;
    }
}

// Every status-bar write of this page.
void InvestmentFlowPage::showTotal(const Condition& condition, bool typed)
{
    const Condition statement = investmentTotalStatement(condition, m_book.book());
    // A typed condition is summed read-only; a failure or empty result shows 0.
    const QueryResult r = typed ? m_context.db.queryReadOnly(statement.sql(), statement.values())
                                : m_context.db.query(statement);
    const double total = r.ok && !r.rows.isEmpty() ? r.value(0, 0).toDouble() : 0;
    status().setText(11, balancePaneCaption());
    status().setText(12, moneyText(total));
}

void InvestmentFlowPage::drawDailyCurve()
{
    const InvestmentBook book = m_book.book();
    const QString field = checkedInvestmentField(m_field->currentText());
    // A typed condition is not read again here: the curve follows the whole book then.
    const Condition condition = m_keptTyped ? Condition::all() : m_kept;
    const QStringList accounts = investmentChartAccounts(m_context.db, book, condition);
    const Condition statement = dailyCurveStatement(accounts, field, condition, book);
    const QueryResult r = m_context.db.query(statement);
    const QueryResult total =
        m_context.db.query(investmentFieldTotalStatement(field, condition, book));
    m_total->setText(QStringLiteral(":") +
                     moneyText(total.rows.isEmpty() ? 0 : total.value(0, 0).toDouble()));
    QStringList names = accountCaptions(accounts);
    // The total series comes last, after one name per account, matching the value columns
    // dailyCurve reads after each date.
    names << QStringLiteral("总") + field;
    DailyCurve curve = dailyCurve(r.rows, names, field, book);
    // A month of "MMDD" labels does not fit under the chart side by side.
    curve.plan.labels = thinnedLabels(curve.plan.labels, kMostDayLabels);
    drawChart(*m_chartView->chart(), curve.plan, m_valueLabels->isChecked(), curve.style);
}

void InvestmentFlowPage::clearList()
{
    // Keeping Condition::none() also stops the follower from rerunning. Since m_defaultShown is
    // already set, the list stays empty until the next search.
    runInvestmentFlow(Condition::none());
}

} // namespace tessaly::finance
