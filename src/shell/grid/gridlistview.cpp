/*
 * A widget that fills its own GridModel from a query and shows it through a GridListModel, either
 * as a report tree or as an icon list, stacked in one layout. Both views share one proxy model and
 * one selection model, so switching modes keeps the current row and the selection. The report's
 * selection model drives currentRowChanged in either mode. fillListView runs the grid's fill
 * without totals, then either lays out the columns afresh or restores the widths the user had.
 */
#include "shell/grid/gridlistview.h"

#include "shell/grid/gridmodel.h"

#include <QHeaderView>
#include <QListView>
#include <QStackedLayout>
#include <QTreeView>

namespace tessaly {

GridListView::GridListView(QWidget* parent)
    : QWidget(parent), m_grid(new GridModel(this)), m_list(new GridListModel(this)),
      m_report(new QTreeView(this)), m_iconView(new QListView(this)),
      m_stack(new QStackedLayout(this))
{
    // The proxy must know the grid before any view asks it for widths or data.
    m_list->setGridModel(m_grid);
    m_grid->setRowNumbersShown(false);
    setFont(gridFont(kPointSize));

    m_report->setModel(m_list);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(true);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_iconView->setModel(m_list);
    m_iconView->setSelectionModel(m_report->selectionModel());
    m_iconView->setViewMode(QListView::IconMode);
    m_iconView->setMovement(QListView::Static);
    m_iconView->setResizeMode(QListView::Adjust);
    m_iconView->setIconSize(QSize(32, 32));
    m_iconView->setGridSize(QSize(96, 72));
    m_iconView->setWordWrap(true);
    m_iconView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_report);
    m_stack->addWidget(m_iconView);

    connect(m_report->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
    const auto activated = [this](const QModelIndex& index) { emit rowActivated(index.row()); };
    connect(m_report, &QAbstractItemView::activated, this, activated);
    connect(m_iconView, &QAbstractItemView::activated, this, activated);
}

bool GridListView::fillListView(Database& db, const QString& sql, const QVariantList& params,
                                const ListOptions& options)
{
    // Widths are read before the fill, because the fill may rebuild the columns.
    QList<int> widths;
    for (int c = 0; c < m_list->columnCount(); ++c)
        widths.append(m_report->columnWidth(c));
    m_list->setIconProvider(options.icons);
    m_list->setDiaryList(options.diaryList);

    GridOptions grid;
    grid.rebuildColumns = options.rebuildColumns;
    grid.noTotals = true;
    grid.progress = options.progress;
    // A failed query shows the grid's failure row here too.
    if (!m_grid->fill(db, sql, params, grid))
        return false;
    // Saved widths are reused only when the columns were not rebuilt and their count is unchanged;
    // otherwise every column gets its listColumnWidth.
    if (options.rebuildColumns || widths.size() != m_list->columnCount()) {
        layOutColumns();
    } else {
        for (int c = 0; c < widths.size(); ++c)
            m_report->setColumnWidth(c, widths.at(c));
    }
    return true;
}

void GridListView::layOutColumns()
{
    for (int c = 0; c < m_list->columnCount(); ++c) {
        const int width = m_list->listColumnWidth(c);
        // Width 0 hides a column, and a column with a width is shown again.
        m_report->setColumnHidden(c, width == 0);
        if (width > 0)
            m_report->setColumnWidth(c, width);
    }
}

void GridListView::fitTitledColumns()
{
    for (int c = 0; c < m_list->columnCount(); ++c) {
        const QString title = m_list->headerData(c, Qt::Horizontal).toString();
        // Columns with a blank title, such as those the list hides, keep their width.
        if (title.trimmed().isEmpty() || m_report->isColumnHidden(c))
            continue;
        // Wide enough for the contents and for the title.
        m_report->resizeColumnToContents(c);
    }
}

void GridListView::setIconMode(bool icons)
{
    // The cast gives both branches of the conditional the same type.
    m_stack->setCurrentWidget(icons ? static_cast<QWidget*>(m_iconView) : m_report);
}

bool GridListView::isIconMode() const
{
    return m_stack->currentWidget() == m_iconView;
}

int GridListView::currentRow() const
{
    const QModelIndex current = m_report->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void GridListView::setCurrentRow(int row)
{
    const QModelIndex index = m_list->index(row, 0);
    // Selects the whole row in the shared selection model, so the icon view follows.
    m_report->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
}

} // namespace tessaly
