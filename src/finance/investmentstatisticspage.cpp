/*
 * Shows two grids for the chosen book and a chart. The grouped grid sums the chosen field for each
 * value of the chosen grouping and for each account. The year-month grid and its curve break down
 * either the current year or the group picked in the grouped grid. runAll stores its condition in
 * m_kept and fills both grids. Changes to the grouping or field, date-field changes and
 * data-change notifications all re-run against m_kept, but only while this page is current or has
 * been shown. The grouping combo box floats over the grouped grid's first header section and is
 * moved again whenever that header resizes or scrolls.
 */
#include "finance/investmentstatisticspage.h"

#include "finance/financegridstyle.h"
#include "finance/financestatistics.h"
#include "finance/investmentbookmenu.h"
#include "finance/investmentqueries.h"
#include "finance/statisticsgrids.h"
#include "search/searchconditions.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/changefollower.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/typedsearch.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/settingsstore.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tessaly::finance {

namespace {

// Width of the grouped grid's category column. placeGroupingBox uses the same value, so the
// floating combo box covers exactly that column.
constexpr int kGroupColumnWidth = 90;

GridView* statisticsGrid(const char* name, QWidget* parent)
{
    auto* grid = new GridView(parent);
    grid->setObjectName(QString::fromUtf8(name));
    return grid;
}

// Sets only as many columns as there are widths, capped at the model's column count. For example,
// {50, 40} sets columns 0 and 1, and a grid with one column gets only the 50.
void setWidths(GridView* grid, const QList<int>& widths)
{
    for (int c = 0; c < widths.size() && c < grid->model()->columnCount(); ++c)
        grid->setColumnWidth(c, widths.at(c));
}

GridOptions valueColumns()
{
    GridOptions options;
    options.style = financeGridStyle();
    return options;
}

} // namespace

InvestmentStatisticsPage::InvestmentStatisticsPage(AppContext& context, MainWindow& window,
                                                   InvestmentBookMenu& book, QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_book(book)
{
    m_groupBox = new QGroupBox(QStringLiteral("账户统计"), this);
    m_yearMonthBox = new QGroupBox(QStringLiteral("年月分析"), this);
    m_grouped = statisticsGrid("高级表格_503", m_groupBox);
    m_yearMonth = statisticsGrid("高级表格_504", m_yearMonthBox);
    // Parented to the header rather than the group box, so placeGroupingBox can position it over
    // section 0.
    m_grouping = new QComboBox(m_grouped->horizontalHeader());
    m_grouping->setObjectName(QStringLiteral("组合框203"));
    m_grouping->addItems(investmentGroupings());
    m_field = new QComboBox(m_groupBox);
    m_field->setObjectName(QStringLiteral("组合框_投资字段1"));
    m_field->addItems(investmentFields());
    // The stored index is checked against the list. A negative index, or one past the end because
    // the list is shorter, falls back to the first field.
    const int stored =
        m_context.settings.read(uservalues::investmentStatisticsField, m_context.session.userName);
    m_field->setCurrentIndex(stored >= 0 && stored < m_field->count() ? stored : 0);
    m_chartView = new QChartView(new QChart, m_yearMonthBox);
    m_chartView->setObjectName(QStringLiteral("曲线图404"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_valueLabels = new QCheckBox(QStringLiteral("显示标数"), m_yearMonthBox);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(new QLabel(QStringLiteral("统计字段"), m_groupBox));
    fieldRow->addWidget(m_field);
    fieldRow->addStretch(1);
    auto* groupLayout = new QVBoxLayout(m_groupBox);
    groupLayout->addLayout(fieldRow);
    groupLayout->addWidget(m_grouped, 1);
    auto* yearMonthLayout = new QVBoxLayout(m_yearMonthBox);
    yearMonthLayout->addWidget(m_yearMonth, 1);
    yearMonthLayout->addWidget(m_valueLabels);
    yearMonthLayout->addWidget(m_chartView, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_groupBox, 1);
    layout->addWidget(m_yearMonthBox, 1);

    // While another page is current, the new grouping is not run here.
    connect(m_grouping, &QComboBox::currentTextChanged, this, [this] {
        if (m_window.currentMainPage() == this)
            runAll(m_kept);
    });
    // The index is written before the page check, so the user's choice is stored even when the
    // page is not current.
    connect(m_field, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_context.settings.write(uservalues::investmentStatisticsField, index,
                                 m_context.session.userName);
        if (m_window.currentMainPage() == this)
            runAll(m_kept);
    });
    // Toggling value labels only redraws the chart from the grid already filled; no query runs.
    connect(m_valueLabels, &QCheckBox::toggled, this, [this] { drawCurrentChart(); });
    connect(m_grouped, &GridView::clicked, this, [this] { drillYearMonth(); });
    // Resizes of the year-month grid are caught in eventFilter to reapply the column widths.
    m_yearMonth->installEventFilter(this);
    QHeaderView* header = m_grouped->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this,
            &InvestmentStatisticsPage::placeGroupingBox);
    connect(header, &QHeaderView::geometriesChanged, this,
            &InvestmentStatisticsPage::placeGroupingBox);
    connect(m_grouped->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &InvestmentStatisticsPage::placeGroupingBox);
    placeGroupingBox();
    // drillYearMonth returns at once when no grouped row is selected, so this only matters after a
    // drill.
    connect(m_window.toolStrip()->dateFieldBox(), &QComboBox::currentTextChanged, this, [this] {
        if (m_window.currentMainPage() == this && isVisible())
            drillYearMonth();
    });
    // Records saved anywhere and renamed accounts show in the statistics.
    auto* follower = new ChangeFollower(this, [this] {
        // Notifications before the first activation are ignored; activated will run the full query
        // later.
        if (!m_shown)
            return;
        // An untyped kept condition is re-run directly. A typed one goes through runTypedSearch
        // again, and it is captured by value so the re-run uses the condition as it stood when the
        // change arrived.
        if (!m_keptTyped)
            return runAll(m_kept);
        const Condition kept = m_kept;
        runTypedSearch(m_context, [this, kept] { runAll(kept); });
    });
    follower->follow(context.changes, &DataChanges::investmentsChanged);
    follower->follow(context.changes, &DataChanges::accountsChanged);
}

ToolStripCaptions InvestmentStatisticsPage::toolStripCaptions() const
{
    return ToolStripCaptions::withRefresh(QStringLiteral("返回"));
}

QStringList InvestmentStatisticsPage::dateFields() const
{
    // The sentinel "全部年份" is always appended last, after the book's years.
    return investmentYears(m_context.db, m_book.book()) << QStringLiteral("全部年份");
}

QMenu* InvestmentStatisticsPage::contextMenu() const
{
    return m_book.menu();
}

void InvestmentStatisticsPage::activated()
{
    // Only the first activation (or the first after a reset that left the page hidden) queries;
    // later visits keep the grids as they are.
    if (m_shown)
        return;
    m_shown = true;
    runAll(Condition::all());
}

bool InvestmentStatisticsPage::search()
{
    const search::PageCondition found =
        search::searchCondition(m_context.db, search::SearchPage::InvestmentStatistics,
                                m_window.searchInput(), m_context.clock.today());
    placeGroupingBox();
    m_keptTyped = found.typed;
    // Untyped conditions run straight away. Every path returns true.
    if (!found.typed) {
        runAll(found.condition);
        return true;
    }
    // A typed condition must pass the read-only check before the grids run it.
    if (!statementReadsOnly(m_context.db,
                            investmentTotalStatement(found.condition, m_book.book()))) {
        // The refused condition is still kept, and both grids show the refusal notice instead of
        // results.
        m_kept = found.condition;
        for (GridView* grid : {m_grouped, m_yearMonth})
            grid->showRefusedQuery(QStringLiteral("只能查询"));
        return true;
    }
    runTypedSearch(m_context, [&] { runAll(found.condition); });
    return true;
}

QString InvestmentStatisticsPage::grouping() const
{
    return m_grouping->currentText();
}

void InvestmentStatisticsPage::reset()
{
    // If the page is not current, the grids are emptied with Condition::none() and m_shown drops
    // to false. The next activation then runs every record again.
    m_shown = m_window.currentMainPage() == this;
    runAll(m_shown ? m_kept : Condition::none());
}

void InvestmentStatisticsPage::runAll(const Condition& condition)
{
    // Stored before running, so later reruns from combo boxes, drills and notifications start from
    // this condition.
    m_kept = condition;
    runGrouped(condition);
    runYearMonth(condition);
}

bool InvestmentStatisticsPage::splitAccounts(QStringList& accounts)
{
    // Accounts always come from Condition::all(), not from the search condition, so the column set
    // does not shrink with a filter. The business book is accepted even with no accounts.
    accounts = investmentChartAccounts(m_context.db, m_book.book(), Condition::all());
    if (m_book.book() == InvestmentBook::Business || !accounts.isEmpty())
        return true;
    for (GridView* grid : {m_grouped, m_yearMonth})
        grid->showRefusedQuery(QStringLiteral("请在账户管理新建投资账户！"));
    return false;
}

// Account captions start at firstColumn, and the last column gets the total caption for the field.
// For example, with accounts A and B from column 1: column 1 is A, column 2 is B, and the last
// column is the total.
void InvestmentStatisticsPage::nameAccountColumns(GridView* grid, const QStringList& accounts,
                                                  int firstColumn)
{
    GridModel* model = grid->gridModel();
    const QStringList captions = accountCaptions(accounts);
    for (int i = 0; i < captions.size(); ++i)
        model->setHeaderData(firstColumn + i, Qt::Horizontal, captions.at(i));
    model->setHeaderData(model->columnCount() - 1, Qt::Horizontal,
                         investmentTotalCaption(m_field->currentText()));
}

void InvestmentStatisticsPage::runGrouped(const Condition& condition)
{
    const QString g = grouping();
    m_groupBox->setTitle(g + QStringLiteral("统计"));
    QStringList accounts;
    if (!splitAccounts(accounts))
        return;
    m_grouped->fillGrid(
        m_context.db,
        investmentGroupedStatement(g, accounts, m_field->currentText(), condition, m_book.book()),
        valueColumns());
    // Set after fillGrid because the fill lays out the header from the statement.
    m_grouped->gridModel()->setHeaderData(0, Qt::Horizontal, QStringLiteral("类别"));
    nameAccountColumns(m_grouped, accounts, 1);
    setWidths(m_grouped, {kGroupColumnWidth});
    applyColumnWidths();
    // Column widths have just changed, so the floating combo box is placed again.
    placeGroupingBox();
}

void InvestmentStatisticsPage::runYearMonth(Condition condition)
{
    // With no grouped row selected, the analysis is limited to today's year and the title shows
    // it. When a row is selected, the condition is used as given and drillYearMonth has already
    // set the title.
    if (m_grouped->currentDataRow() < 0) {
        const int year = m_context.clock.today().year();
        condition = currentYearCondition(condition, year);
        m_yearMonthBox->setTitle(QString::number(year) + QStringLiteral("年月分析"));
    }
    QStringList accounts;
    if (!splitAccounts(accounts))
        return;
    m_yearMonth->fillGrid(
        m_context.db,
        investmentYearMonthStatement(accounts, m_field->currentText(), condition, m_book.book()),
        valueColumns());
    // The year-month grid has two leading columns before the accounts, sized 50 and 40 below.
    nameAccountColumns(m_yearMonth, accounts, 2);
    setWidths(m_yearMonth, {50, 40});
    applyColumnWidths();
    GridModel* model = m_yearMonth->gridModel();
    // On the totals row, the first two cells are merged into one.
    if (model->hasTotalsRow())
        m_yearMonth->mergeCells(model->totalsRow(), 0, 1, 2);
    drawCurrentChart();
}

void InvestmentStatisticsPage::drawCurrentChart()
{
    // The income book passes "收益" to chartPlan; the business book passes an empty word.
    const QString word =
        m_book.book() == InvestmentBook::Income ? QStringLiteral("收益") : QString();
    ChartPlan plan = chartPlan(*m_yearMonth->gridModel(), word);
    plan.unit = fieldUnit(m_field->currentText());
    drawChart(*m_chartView->chart(), plan, m_valueLabels->isChecked());
}

void InvestmentStatisticsPage::drillYearMonth()
{
    const int row = m_grouped->currentDataRow();
    if (row < 0)
        return;
    QString g = grouping();
    // The selected row's raw value in column 0, together with the grouping and the date field
    // text, gives the drill. Its condition is ANDed with m_kept, so the search filter still
    // applies.
    const QString value = m_grouped->gridModel()->rawValue(row, 0).toString();
    const Drill drill =
        yearMonthDrill(g, value, m_window.toolStrip()->dateFieldBox()->currentText());
    m_yearMonthBox->setTitle(drill.caption);
    runYearMonth(m_kept.andWith(drill.condition));
}

Condition InvestmentStatisticsPage::flowDrillCondition() const
{
    return flowDrillOf(*m_grouped, *m_yearMonth, grouping(), m_kept);
}

void InvestmentStatisticsPage::placeGroupingBox()
{
    placeOverGroupColumn(*m_grouping, *m_grouped, kGroupColumnWidth);
}

// The event is always passed on; only resize events trigger a width update.
bool InvestmentStatisticsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_yearMonth && event->type() == QEvent::Resize)
        applyColumnWidths();
    return QWidget::eventFilter(watched, event);
}

void InvestmentStatisticsPage::applyColumnWidths()
{
    // Here the grouped grid's columns are 3 wider and the year-month grid's 3 narrower.
    applyStatisticsWidths(*m_grouped, *m_yearMonth, 3);
}

} // namespace tessaly::finance
