/*
 * A QTableView built around its own GridModel. fillGrid saves the current column widths and hidden
 * flags, lets the model run the query, and then either restores that layout or lays the columns
 * out from captions and kinds. After that it sets the row and header heights. A failed or refused
 * query is shown as one merged row, and every merge is recorded for printing. The corner button is
 * drawn as the "行" header, and an empty result paints "暂无记录" over the grid.
 */
#include "shell/grid/gridview.h"

#include "shell/grid/gridcolours.h"
#include "shell/grid/griddelegate.h"
#include "shell/waitcursor.h"
#include "store/condition.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>

namespace tessaly {

namespace {

// The widest two-line date text: what a row must fit.
const QString kTwoLineSample = QStringLiteral("2026年12月\n13日(丙午年闰十二月廿五)");

// The grid lines of the old grid, whatever colour the style would choose.
class GridLineStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only the grid-line colour is replaced; every other hint goes to the base style.
        if (hint == QStyle::SH_Table_GridLineColor)
            return int(gridcolours::kGridLines.rgba());
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

GridView::GridView(QWidget* parent) : QTableView(parent), m_model(new GridModel(this))
{
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setFont(gridFont(kGridPointSize));
    auto* lines = new GridLineStyle;
    // setStyle does not take ownership of the style, so parenting it to the view ties its lifetime
    // to the view's.
    lines->setParent(this);
    setStyle(lines);

    verticalHeader()->setFixedWidth(kRowNumberWidth);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);

    // The first QAbstractButton child is taken as the corner button. Filtering its events lets
    // paintCorner draw it; if there is none, nothing is installed.
    m_corner = findChild<QAbstractButton*>();
    if (m_corner)
        m_corner->installEventFilter(this);
}

bool GridView::fillGrid(Database& db, const Condition& statement, const GridOptions& options)
{
    return fillGrid(db, statement.sql(), statement.values(), options);
}

bool GridView::fillGrid(Database& db, const QString& sql, const QVariantList& params,
                        const GridOptions& options)
{
    const WaitCursor wait;
    // A failed grid reports -1 so that its single failure column is never saved as the layout. The
    // layout is saved before the model refills, while it still describes the old columns.
    const int previousColumns = m_model->failed() ? -1 : m_model->columnCount();
    if (previousColumns > 0)
        m_layout = currentLayout();
    // Spans and merges refer to the old rows, so they are dropped before the fill.
    clearSpans();
    m_merges.clear();
    m_tallRows = options.tallRows;
    setFont(gridFont(m_tallRows ? kTallGridPointSize : kGridPointSize));
    setWordWrap(m_tallRows);
    m_model->setRowNumbersShown(!verticalHeader()->isHidden());

    if (!m_model->fill(db, sql, params, options)) {
        showFailure();
        return false;
    }
    // The old widths are kept only when the column count matches: 5 old and 5 new columns keep
    // their widths, while 6 new ones are laid out afresh.
    const bool keep = !options.rebuildColumns && m_layout.size() == m_model->columnCount();
    if (keep)
        restoreLayout(m_layout);
    else
        layOutColumns(options);
    if (options.equalWidths)
        applyEqualWidths();
    applyRows(options);
    // Saved again so the next fill compares against this grid.
    m_layout = currentLayout();
    return true;
}

QList<GridView::ColumnLayout> GridView::currentLayout() const
{
    QList<ColumnLayout> layout;
    for (int c = 0; c < m_model->columnCount(); ++c)
        layout.append({columnWidth(c), isColumnHidden(c)});
    return layout;
}

void GridView::restoreLayout(const QList<ColumnLayout>& layout)
{
    for (int c = 0; c < layout.size(); ++c) {
        setColumnHidden(c, layout.at(c).hidden);
        // Hidden columns keep whatever width they had.
        if (!layout.at(c).hidden)
            setColumnWidth(c, layout.at(c).width);
    }
}

void GridView::layOutColumns(const GridOptions& options)
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // The first column takes firstFieldWidth when it is positive; a width of 0 from
        // gridcolumns::columnWidth hides the column.
        const int width = c == 0 && options.firstFieldWidth > 0
                              ? options.firstFieldWidth
                              : gridcolumns::columnWidth(m_model->caption(c), m_model->kind(c),
                                                         options.defaultWidth, options.tallRows);
        setColumnHidden(c, width == 0);
        if (width > 0)
            setColumnWidth(c, width);
    }
}

void GridView::applyEqualWidths()
{
    const int columns = m_model->columnCount() + 1; // with the row-number column
    // The row-number column counts in the divisor. For example, a 760-pixel view with 4 columns
    // gives (760 + 40) / 5 = 160 per visible column.
    const int width = (this->width() + 40) / columns;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c))
            setColumnWidth(c, width);
    }
}

int GridView::twoLineHeight() const
{
    const QFontMetrics metrics(font());
    // A 1000 by 1000 box is used so that only the sample's own newline breaks lines; 6 pixels are
    // added as margin.
    return metrics
               .boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, kTwoLineSample)
               .height() +
           6;
}

int GridView::rowHeightFor(const GridOptions& options) const
{
    int height = options.tallRows ? options.tallRowHeight : kRowHeight;
    bool twoLineDates = false;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString caption = m_model->caption(c);
        // Later columns override earlier ones, so with both a notes column and a picture column,
        // the one further right decides the height.
        if (caption == u"成长记事")
            height = kNotesRowHeight;
        else if (gridcolumns::isPictureCaption(caption))
            height = options.pictureRowHeight;
        if (m_model->isTwoLineDateColumn(c) && !isColumnHidden(c))
            twoLineDates = true;
    }
    // Two-line dates are never cut: a short row grows to hold both lines.
    return twoLineDates ? qMax(height, twoLineHeight()) : height;
}

void GridView::applyRows(const GridOptions& options)
{
    verticalHeader()->setDefaultSectionSize(rowHeightFor(options));
    bool picture = false;
    for (int c = 0; c < m_model->columnCount(); ++c)
        picture = picture || gridcolumns::isPictureCaption(m_model->caption(c));
    // The taller header is used for tall rows or when any column holds pictures.
    horizontalHeader()->setFixedHeight(options.tallRows || picture ? kHeaderHeight : kRowHeight);
}

void GridView::showRefusedQuery(const QString& reason)
{
    m_merges.clear();
    clearSpans();
    m_model->setFailed(reason);
    showFailure();
}

void GridView::showFailure()
{
    // With several columns, the failure row is merged across all of them; a single column is
    // widened to at least the viewport's width instead.
    if (m_model->columnCount() > 1)
        mergeCells(0, 0, 1, m_model->columnCount());
    else
        setColumnWidth(0, qMax(columnWidth(0), viewport()->width()));
    verticalHeader()->setDefaultSectionSize(kFailureRowHeight);
    horizontalHeader()->setFixedHeight(kRowHeight);
}

void GridView::mergeCells(int row, int column, int rowSpan, int columnSpan)
{
    setSpan(row, column, rowSpan, columnSpan);
    m_merges.append({row, column, rowSpan, columnSpan});
}

int GridView::currentDataRow() const
{
    const int row = currentIndex().row();
    // Rows the model does not count as data, such as the 合计 row, give -1.
    return m_model->isDataRow(row) ? row : -1;
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The base paint runs first. The placeholder is drawn only when the query succeeded and has
    // columns but no data rows.
    if (m_model->failed() || m_model->columnCount() == 0 || m_model->dataRowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect(), Qt::AlignCenter, QStringLiteral("暂无记录"));
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_corner && event->type() == QEvent::Paint)
        return paintCorner(m_corner);
    return QTableView::eventFilter(watched, event);
}

// The corner above the row numbers is the header of the row-number column.
bool GridView::paintCorner(QWidget* corner)
{
    // Draws a raised single-section header in the grid's font, and always reports the event as
    // handled.
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = QStringLiteral("行");
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Raised;
    painter.setFont(font());
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    return true;
}

} // namespace tessaly
