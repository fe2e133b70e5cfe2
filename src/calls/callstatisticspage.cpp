/*
 * Shows call statistics in a grid, grouped by the field picked in a combo box that lies over the
 * first column's header cell. The constructor fills the selector, starts it on its last grouping
 * and connects the selector, double-clicks and header geometry changes. A query runs once on the
 * first activation over every call, or through search(), which joins the main window's search
 * input with the chosen grouping. runStatistics fills the grid from the grouped statement and lays
 * out the columns anew only when the number of key columns changes. A double-click or 全部展开 turns
 * the current row into a condition that drillRequested carries out.
 */
#include "calls/callstatisticspage.h"

#include "calls/callstatistics.h"
#include "search/searchconditions.h"
#include "shell/appcontext.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/typedsearch.h"
#include "store/clock.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tessaly::calls {

namespace {

constexpr int kGroupColumnWidth = 150;
constexpr int kYearWidth = 100;
constexpr int kMonthWidth = 50;

// The captions mark the three amount columns as currency and the count and minute columns as
// integers; firstFieldWidth gives the group column the same width placeGroupingBox falls back to
// before any column exists.
GridOptions statisticsOptions(MainWindow& window, bool rebuild)
{
    GridOptions options;
    options.rebuildColumns = rebuild;
    options.firstFieldWidth = kGroupColumnWidth;
    options.progress = window.progressSink();
    for (const char* caption : {"拨金额", "接金额", "总金额"})
        options.kinds.insert(QString::fromUtf8(caption), ColumnKind::Currency);
    for (const char* caption : {"拨次数", "拨分钟", "接次数", "接分钟", "总次数"})
        options.kinds.insert(QString::fromUtf8(caption), ColumnKind::Integer);
    return options;
}

} // namespace

CallStatisticsPage::CallStatisticsPage(AppContext& context, MainWindow& window,
                                       GridPrintTarget print, QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_print(std::move(print)),
      m_grid(new GridView(this))
{
    m_grid->setObjectName(QStringLiteral("高级表格_105"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grouping = new QComboBox(m_grid->horizontalHeader());
    m_grouping->setObjectName(QStringLiteral("组合框201"));
    for (int i = 0; i < callGroupings().size(); ++i)
        m_grouping->addItem(callGroupings().at(i), i + 1);
    // Starting on the last grouping, 年月, means the first query shows two key columns.
    m_grouping->setCurrentIndex(int(m_grouping->count()) - 1);
    m_menu = pagemenus::treeOperations(this, pagemenus::TreeKind::CallStatistics);
    m_menu->setHandler(QStringLiteral("全部展开"), [this] { drill(m_grid->currentDataRow()); });

    // Another grouping runs the search of the main window again.
    connect(m_grouping, &QComboBox::currentTextChanged, this, [this] {
        // Only the visible page reacts, so changing the selector while another page is current
        // runs no query.
        if (m_window.currentMainPage() == this)
            search();
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { drill(index.row()); });
    QHeaderView* header = m_grid->horizontalHeader();
    // Resizes, header geometry changes and horizontal scrolling all move the selector, so it keeps
    // covering the group column's header cell.
    connect(header, &QHeaderView::sectionResized, this, &CallStatisticsPage::placeGroupingBox);
    connect(header, &QHeaderView::geometriesChanged, this, &CallStatisticsPage::placeGroupingBox);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CallStatisticsPage::placeGroupingBox);
    placeGroupingBox();
}

ToolStripCaptions CallStatisticsPage::toolStripCaptions() const
{
    return ToolStripCaptions::withRefresh(QStringLiteral("返回"));
}

QMenu* CallStatisticsPage::contextMenu() const
{
    return m_menu;
}

std::optional<PrintTitle> CallStatisticsPage::printTitle() const
{
    return PrintTitle{QStringLiteral("通话统计分析"), 22};
}

bool CallStatisticsPage::print()
{
    // printTitle here always returns a title, so the optional is dereferenced directly.
    const PrintTitle title = *printTitle();
    m_print(*m_grid, title.title, title.size, &m_window);
    return true;
}

QString CallStatisticsPage::grouping() const
{
    return m_grouping->currentText();
}

void CallStatisticsPage::activated()
{
    // Later visits keep the last result; search() also sets m_shown, so a search made before the
    // first visit is not replaced by the all-calls query.
    if (m_shown)
        return;
    m_shown = true;
    runStatistics(Condition::all());
}

bool CallStatisticsPage::search()
{
    search::SearchInput input = m_window.searchInput();
    // The selector's grouping replaces whatever grouping the main window's input holds, so the
    // statement and the header agree.
    input.grouping = grouping();
    const search::PageCondition found = search::searchCondition(
        m_context.db, search::SearchPage::CallStatistics, input, m_context.clock.today());
    m_shown = true;
    runStatistics(found.condition, found.typed);
    return true;
}

void CallStatisticsPage::runStatistics(const Condition& condition, bool typed)
{
    // The columns are laid out anew only when the number of key columns changes.
    const int keys = keyColumnCount(grouping());
    // m_keyColumns starts at 0, so the first query always rebuilds; for example, going from 通话地 (1
    // key column) to 年月 (2) rebuilds, but going from 年份 to 通话地 (both 1) keeps the current widths.
    const bool rebuild = keys != m_keyColumns;
    m_keyColumns = keys;
    fillSearchedGrid(m_context, *m_grid, callStatisticsStatement(grouping(), condition),
                     statisticsOptions(m_window, rebuild), typed);
    if (rebuild)
        layOutKeyColumns();
    // Column 0 is renamed on every run because a kept layout still carries the previous grouping's
    // caption.
    m_grid->gridModel()->setHeaderData(0, Qt::Horizontal, grouping());
    placeGroupingBox();
}

void CallStatisticsPage::layOutKeyColumns()
{
    // Only a two-key result, that is 年月, gets the 月份 caption and the narrow year and month widths;
    // a result with fewer than two columns is left alone.
    if (m_keyColumns != 2 || m_grid->model()->columnCount() < 2)
        return;
    m_grid->gridModel()->setHeaderData(1, Qt::Horizontal, QStringLiteral("月份"));
    m_grid->setColumnWidth(0, kYearWidth);
    m_grid->setColumnWidth(1, kMonthWidth);
}

void CallStatisticsPage::placeGroupingBox()
{
    const QHeaderView* header = m_grid->horizontalHeader();
    // Before the first query the box keeps the place the group column will take.
    const bool hasColumn = header->count() > 0;
    // sectionViewportPosition follows horizontal scrolling, so x turns negative once column 0
    // scrolls partly out of view.
    const int x = hasColumn ? header->sectionViewportPosition(0) : 0;
    const int width = hasColumn ? header->sectionSize(0) : kGroupColumnWidth;
    // The box sits 2 pixels in from the cell's left edge and is 3 pixels narrower than the cell,
    // with the width clamped at 0; its height is at least GridView::kHeaderHeight.
    m_grouping->setGeometry(x + 2, 0, qMax(0, width - 3),
                            qMax(header->height(), GridView::kHeaderHeight));
    m_grouping->raise();
}

Condition CallStatisticsPage::drillCondition(int row) const
{
    const GridModel& model = *m_grid->gridModel();
    // Header rows, the 合计 row and row -1 give an empty condition, and drill ignores an empty
    // condition.
    if (!model.isDataRow(row))
        return {};
    const QVariant key = model.rawValue(row, 0);
    // The month is read only when there are two key columns; otherwise it stays a null QVariant,
    // as callDrillCondition's default.
    const QVariant month = m_keyColumns == 2 ? model.rawValue(row, 1) : QVariant();
    return callDrillCondition(grouping(), key, month);
}

void CallStatisticsPage::drill(int row)
{
    const Condition condition = drillCondition(row);
    if (!condition.isEmpty())
        emit drillRequested(condition);
}

} // namespace tessaly::calls
