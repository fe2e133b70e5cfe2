/*
 * The finance statistics page: a grouped grid with its curve chart on the left and a year-month
 * grid on the right, both filled from one search condition. runAll keeps the condition in m_kept
 * and fills the grouped grid first. runYearMonth then reads the grouped grid's current row to
 * decide whether to limit itself to the current year. Choosing a year in the tool strip, or
 * drilling a group, refills only the year-month grid, and each fill redraws the chart from the
 * year-month model. Column widths follow the year-month grid's resizes, and the grouping combo box
 * floats over the grouped grid's first header cell.
 */
#include "finance/statisticspage.h"

#include "finance/financegridstyle.h"
#include "finance/financequerymenu.h"
#include "finance/financestatistics.h"
#include "finance/statisticsgrids.h"
#include "search/searchconditions.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/typedsearch.h"
#include "store/clock.h"
#include "store/database.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tessaly::finance {

namespace {

GridView* statisticsGrid(const char* name, QWidget* parent)
{
    auto* grid = new GridView(parent);
    grid->setObjectName(QString::fromUtf8(name));
    return grid;
}

// The question before printing, and the title of the list chosen.
QString statisticsPrintQuestion(const QString& separatorLine)
{
    // OK picks the year-month list and Cancel the grouped one; the session's separator line frames
    // the two choices.
    return QStringLiteral("您确定打印财务年月统计表吗？\r\n") + separatorLine +
           QStringLiteral("\r\n点【确定】打印年月统计清单\r\n") + separatorLine +
           QStringLiteral("\r\n点【取消】打印分组统计清单");
}

PrintTitle statisticsPrintTitle(bool yearMonth)
{
    return {yearMonth ? QStringLiteral("财务收支年月统计表") : QStringLiteral("财务收支分组统计表"),
            18};
}

GridOptions moneyColumns()
{
    GridOptions options;
    options.style = financeGridStyle();
    // These three captions are shown as currency in both grids.
    for (const char* caption : {"收入", "支出", "余额"})
        options.kinds.insert(QString::fromUtf8(caption), ColumnKind::Currency);
    return options;
}

constexpr int kGroupColumnWidth = 80;

void setWidths(GridView* grid, const QList<int>& widths)
{
    // Stops at the model's column count, so an empty grid before its first query is left alone.
    for (int c = 0; c < widths.size() && c < grid->model()->columnCount(); ++c)
        grid->setColumnWidth(c, widths.at(c));
}

} // namespace

StatisticsPage::StatisticsPage(AppContext& context, MainWindow& window, FinanceQueryMenu& query,
                               GridPrintTarget print, QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_query(query),
      m_print(std::move(print))
{
    m_groupBox = new QGroupBox(QStringLiteral("分组统计"), this);
    m_yearMonthBox = new QGroupBox(QStringLiteral("年月分析"), this);
    m_grouped = statisticsGrid("高级表格_501", m_groupBox);
    m_yearMonth = statisticsGrid("高级表格_502", m_yearMonthBox);
    connect(&m_query, &FinanceQueryMenu::fieldChanged, this, &StatisticsPage::showSearchHint);
    // Parented to the header so it scrolls and paints with it; placeGroupingBox gives it its
    // place.
    m_grouping = new QComboBox(m_grouped->horizontalHeader());
    m_grouping->setObjectName(QStringLiteral("组合框202"));
    m_grouping->addItems(statisticsGroupings());
    // The last grouping in the list is the starting one.
    m_grouping->setCurrentIndex(int(m_grouping->count()) - 1);
    m_chartView = new QChartView(new QChart, m_groupBox);
    m_chartView->setObjectName(QStringLiteral("曲线图401"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_valueLabels = new QCheckBox(QStringLiteral("显示金额"), m_groupBox);

    auto* groupLayout = new QVBoxLayout(m_groupBox);
    groupLayout->addWidget(m_grouped, 1);
    groupLayout->addWidget(m_valueLabels);
    groupLayout->addWidget(m_chartView, 1);
    auto* yearMonthLayout = new QVBoxLayout(m_yearMonthBox);
    yearMonthLayout->addWidget(m_yearMonth);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The two frames share the width equally.
    layout->addWidget(m_groupBox, 1);
    layout->addWidget(m_yearMonthBox, 1);
    // Called before the signal is connected, so the starting grouping's layout shows without a
    // change event.
    applyGroupingLayout();

    connect(m_grouping, &QComboBox::currentTextChanged, this, [this] {
        applyGroupingLayout();
        emit groupingChanged();
    });
    connect(m_valueLabels, &QCheckBox::toggled, this, [this] { drawCurrentChart(); });
    connect(m_grouped, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { renameRow(index.row()); });
    // The filter sees the year-month grid's resizes and resizes the value columns of both grids.
    m_yearMonth->installEventFilter(this);
    QHeaderView* header = m_grouped->horizontalHeader();
    // A resized section, a changed header geometry or a horizontal scroll each move the box back
    // onto the first column's cell.
    connect(header, &QHeaderView::sectionResized, this, &StatisticsPage::placeGroupingBox);
    connect(header, &QHeaderView::geometriesChanged, this, &StatisticsPage::placeGroupingBox);
    connect(m_grouped->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &StatisticsPage::placeGroupingBox);
    placeGroupingBox();
    // Choosing another year drills the selected group anew.
    connect(m_window.toolStrip()->dateFieldBox(), &QComboBox::currentTextChanged, this, [this] {
        // The year box belongs to the shared tool strip, so only the current, visible statistics
        // page reacts.
        if (m_window.currentMainPage() == this && isVisible())
            drillYearMonth(m_query.searchPrefix(m_window.toolStrip()->searchBox()->text()));
    });
}

ToolStripCaptions StatisticsPage::toolStripCaptions() const
{
    return ToolStripCaptions::withRefresh(QStringLiteral("返回"));
}

// The search box tells which field it searches.
void StatisticsPage::showSearchHint()
{
    // The search box is shared by every page, so another page's hint is not overwritten.
    if (m_window.currentMainPage() != this)
        return;
    QLineEdit* box = m_window.toolStrip()->searchBox();
    const QString hint = m_query.searchHint();
    // An empty hint restores the placeholder kept in the box's defaultPlaceholder property.
    box->setPlaceholderText(hint.isEmpty() ? box->property("defaultPlaceholder").toString() : hint);
}

QStringList StatisticsPage::dateFields() const
{
    return statisticsYears(m_context.db) << QStringLiteral("全部年份");
}

QMenu* StatisticsPage::contextMenu() const
{
    return m_query.menu();
}

void StatisticsPage::activated()
{
    showSearchHint();
    // Here "10." opens the flow list of the selected rows.
    m_query.menu()->setItemCaption(QStringLiteral("查询10"), QStringLiteral("10.查询记账流水"));
    // Only the first activation queries every row; later visits keep whatever the grids show.
    if (m_shown)
        return;
    m_shown = true;
    runAll(Condition::all());
}

bool StatisticsPage::search()
{
    search::SearchInput input = m_window.searchInput();
    input.field = int(m_query.tickedField());
    const search::PageCondition found = search::searchCondition(
        m_context.db, search::SearchPage::Statistics, input, m_context.clock.today());
    // The condition is kept even when it is refused below.
    setKeptCondition(found.condition);
    // A typed condition must pass the read-only check before the grids run it.
    if (found.typed && !conditionReadsOnly(m_context.db, found.condition)) {
        showQueryFailure();
        return true;
    }
    if (found.typed)
        runTypedSearch(m_context, [&] { runAll(found.condition); });
    else
        runAll(found.condition);
    // Returns true on every path, including a refused condition.
    return true;
}

bool StatisticsPage::print()
{
    const bool yearMonth = m_context.prompter.confirm(
        defaultCaption(), statisticsPrintQuestion(m_context.session.separatorLine));
    const PrintTitle title = statisticsPrintTitle(yearMonth);
    // The grid matching the answer is handed to the print target with the title and size chosen
    // above.
    m_print(yearMonth ? *m_yearMonth : *m_grouped, title.title, title.size, &m_window);
    return true;
}

void StatisticsPage::runAll(const Condition& condition)
{
    setKeptCondition(condition);
    runGrouped(condition);
    runYearMonth(condition);
}

void StatisticsPage::showQueryFailure()
{
    for (GridView* grid : {m_grouped, m_yearMonth})
        grid->showRefusedQuery(QStringLiteral("只能查询"));
}

void StatisticsPage::placeGroupingBox()
{
    placeOverGroupColumn(*m_grouping, *m_grouped, kGroupColumnWidth);
}

bool StatisticsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Passes on to the base filter so the resize still reaches the grid.
    if (watched == m_yearMonth && event->type() == QEvent::Resize)
        applyColumnWidths();
    return QWidget::eventFilter(watched, event);
}

void StatisticsPage::applyColumnWidths()
{
    applyStatisticsWidths(*m_grouped, *m_yearMonth);
}

QString StatisticsPage::grouping() const
{
    return m_grouping->currentText();
}

QString StatisticsPage::yearBoxText() const
{
    return m_window.toolStrip()->dateFieldBox()->currentText();
}

void StatisticsPage::applyGroupingLayout()
{
    // Totals by year have no months to draw: the grid takes the whole box.
    const bool byYear = grouping() == u"年份";
    m_chartView->setVisible(!byYear);
    m_valueLabels->setVisible(!byYear);
}

void StatisticsPage::recomputeBalance(GridView* grid)
{
    GridModel* model = grid->gridModel();
    // The balance column is last, with income and expense the two before it; fewer than three
    // columns leave nothing to compute.
    const int last = model->columnCount() - 1;
    if (last < 2)
        return;
    for (int row = 0; row < model->dataRowCount(); ++row)
        model->setRawValue(
            row, last, balanceOf(model->rawValue(row, last - 2), model->rawValue(row, last - 1)));
}

void StatisticsPage::runGrouped(const Condition& condition)
{
    const QString g = grouping();
    // The groups sum every year the search finds; only the year-month side
    // follows the year box.
    m_groupBox->setTitle(
        g + (g == u"年份" ? QStringLiteral("统计") : QStringLiteral("统计（全部年份）")));
    GridOptions options = moneyColumns();
    // Replaces only the style, so the currency kinds from moneyColumns stay.
    options.style = std::make_shared<const GroupedStatisticsStyle>(g);
    m_grouped->fillGrid(m_context.db, groupedStatement(g, condition), options);
    // The first header shows the grouping name instead of the query's column name.
    m_grouped->gridModel()->setHeaderData(0, Qt::Horizontal, g);
    // Once there are value columns, applyColumnWidths resets them, so of these widths only the
    // group column's stays.
    setWidths(m_grouped, {kGroupColumnWidth, 85, 85, 80});
    applyColumnWidths();
    // Placed after the widths change, since the box follows the group column's size.
    placeGroupingBox();
    // The balance is recomputed from each row's income and expense after the fill.
    recomputeBalance(m_grouped);
}

void StatisticsPage::runYearMonth(Condition condition)
{
    // Without a selected group, the year-month grid is limited to the clock's current year, and
    // the title names that year.
    if (m_grouped->currentDataRow() < 0) {
        const int year = m_context.clock.now().date().year();
        condition = currentYearCondition(condition, year);
        m_yearMonthBox->setTitle(QString::number(year) + QStringLiteral("年月分析"));
    }
    m_yearMonth->fillGrid(m_context.db, yearMonthStatement(condition), moneyColumns());
    // As for the grouped grid, the value columns are reset right after; the year (45) and month
    // (35) widths stay.
    setWidths(m_yearMonth, {45, 35, 85, 85, 80});
    applyColumnWidths();
    recomputeBalance(m_yearMonth);
    GridModel* model = m_yearMonth->gridModel();
    // The totals row's year and month cells are merged into one.
    if (model->hasTotalsRow())
        m_yearMonth->mergeCells(model->totalsRow(), 0, 1, 2);
    drawCurrentChart();
}

void StatisticsPage::drawCurrentChart()
{
    // The plan is kept in m_plan so chartPlan() returns what was drawn.
    m_plan = finance::chartPlan(*m_yearMonth->gridModel(), QStringLiteral("收支"));
    drawChart(*m_chartView->chart(), m_plan, m_valueLabels->isChecked());
}

void StatisticsPage::drillYearMonth(const Condition& search)
{
    const int row = m_grouped->currentDataRow();
    if (row < 0)
        return;
    const QString value = m_grouped->gridModel()->rawValue(row, 0).toString();
    const Drill drill = yearMonthDrill(grouping(), value, yearBoxText());
    m_yearMonthBox->setTitle(drill.caption);
    // The search goes in front and the drill condition is anded to it; an empty search uses the
    // drill alone. m_kept is replaced, so flowDrillCondition later works within this narrowed
    // condition.
    m_kept = search.isEmpty() ? drill.condition : search.andWith(drill.condition);
    runYearMonth(m_kept);
}

Condition StatisticsPage::flowDrillCondition() const
{
    return flowDrillOf(*m_grouped, *m_yearMonth, grouping(), m_kept);
}

void StatisticsPage::renameRow(int row)
{
    const QString g = grouping();
    GridModel* model = m_grouped->gridModel();
    // Only groupings that isRenamable accepts, and only data rows, can be renamed; empty values
    // are skipped.
    if (!isRenamable(g) || !model->isDataRow(row))
        return;
    const QString from = model->rawValue(row, 0).toString();
    if (from.isEmpty())
        return;
    std::optional<QString> to;
    // An empty answer asks again; Cancel leaves without a change.
    do {
        to = m_context.prompter.textInput(defaultCaption(),
                                          QStringLiteral("请输入") + g + QStringLiteral("【") +
                                              from + QStringLiteral("】修改为..."),
                                          from);
        if (!to)
            return;
    } while (to->isEmpty());
    // The grid and the renamed signal follow only when the database rename succeeds.
    if (!renameGroupValue(m_context.db, g, from, *to))
        return;
    model->setRawValue(row, 0, *to);
    emit renamed(g, from, *to);
}

} // namespace tessaly::finance
