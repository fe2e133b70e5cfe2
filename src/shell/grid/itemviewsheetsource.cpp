/*
 * Turns any item view into an exporting::SheetSource. The constructor walks the header in visual
 * order, skips hidden sections, and records the model column order and a SheetColumn for each:
 * caption and width, plus kind and decimals when a GridModel is behind the view. nextRow then
 * yields one row per call until rowCount. Each cell is read from the grid's raw values where
 * possible, or as display text otherwise. A failed grid gives no rows.
 */
#include "shell/grid/itemviewsheetsource.h"

#include "shell/grid/gridlistmodel.h"
#include "shell/grid/gridmodel.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace tessaly {

namespace {

using exporting::CellKind;

const QHeaderView* columnHeaderOf(const QAbstractItemView& view)
{
    if (const auto* table = qobject_cast<const QTableView*>(&view))
        return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->header();
    // Views other than tables and trees get no header, so the constructor falls back to model
    // order with no widths.
    return nullptr;
}

const GridModel* gridModelOf(const QAbstractItemModel* model)
{
    if (const auto* grid = qobject_cast<const GridModel*>(model))
        return grid;
    // A GridListModel is read through its GridModel, using the view's own row and column numbers.
    if (const auto* list = qobject_cast<const GridListModel*>(model))
        return list->gridModel();
    return nullptr;
}

CellKind cellKindOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Double:
    case ColumnKind::Currency:
        return CellKind::Number;
    case ColumnKind::DateTime:
        return CellKind::Date;
    default:
        return CellKind::Text;
    }
}

// A 合计 cell such as "1,234.50" as a number; the text itself otherwise.
QVariant totalsCell(const QString& text)
{
    // Thousands separators are removed before parsing, so "1,234.50" gives 1234.5. Text that does
    // not parse is kept, and empty text becomes null.
    QString plain = text;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double number = plain.toDouble(&ok);
    if (ok)
        return number;
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

ItemViewSheetSource::ItemViewSheetSource(const QAbstractItemView& view)
    : m_model(view.model()), m_grid(gridModelOf(m_model))
{
    if (!m_model)
        return;
    const QHeaderView* header = columnHeaderOf(view);
    for (int visual = 0; visual < m_model->columnCount(); ++visual) {
        // logicalIndex maps each visual position back to a model column; -1 is skipped.
        const int column = header ? header->logicalIndex(visual) : visual;
        if (column < 0 || (header && header->isSectionHidden(column)))
            continue;
        exporting::SheetColumn c;
        c.caption = m_model->headerData(column, Qt::Horizontal).toString();
        if (m_grid) {
            c.kind = cellKindOf(m_grid->kind(column));
            c.decimals = m_grid->decimals(column);
        }
        if (header)
            c.widthPixels = header->sectionSize(column);
        m_order << column;
        m_columns << c;
    }
}

qint64 ItemViewSheetSource::rowCount() const
{
    if (!m_model || (m_grid && m_grid->failed()))
        return 0;
    return m_model->rowCount();
}

bool ItemViewSheetSource::nextRow(QVariantList& cells)
{
    // m_next only ever grows, so a source can be read through once.
    if (m_next >= rowCount())
        return false;
    cells.resize(m_order.size());
    for (int i = 0; i < m_order.size(); ++i)
        cells[i] = cell(m_next, m_order.at(i));
    ++m_next;
    return true;
}

QVariant ItemViewSheetSource::cell(int row, int column) const
{
    if (m_grid)
        return gridCell(row, column);
    const QString text = m_model->index(row, column).data().toString();
    // Empty display text becomes a null cell, not an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant ItemViewSheetSource::gridCell(int row, int column) const
{
    // The shown text is asked only where it is written: formatting a date
    // column's two-line lunar text for a million rows would cost more than the file.
    auto shown = [this, row, column] { return m_grid->index(row, column).data().toString(); };
    auto shownOrNull = [&shown] {
        const QString text = shown();
        return text.isEmpty() ? QVariant() : QVariant(text);
    };
    // Non-data rows such as 合计 carry formatted texts, so numeric columns parse the shown total and
    // other columns keep the shown text.
    if (!m_grid->isDataRow(row)) {
        if (cellKindOf(m_grid->kind(column)) == CellKind::Number) {
            const QString text = shown();
            return text.isEmpty() ? QVariant() : totalsCell(text);
        }
        return shownOrNull();
    }
    const QVariant raw = m_grid->rawValue(row, column);
    if (raw.isNull())
        return {};
    switch (m_grid->kind(column)) {
    case ColumnKind::Integer:
    case ColumnKind::Double:
    case ColumnKind::Currency: {
        bool ok = false;
        const double number = raw.toDouble(&ok);
        if (!ok)
            return shownOrNull();
        // LongLong values stay integers; every other numeric value becomes a double. A value that
        // does not convert falls back to the shown text.
        return raw.typeId() == QMetaType::LongLong ? raw : QVariant(number);
    }
    case ColumnKind::DateTime: {
        const QDateTime at = exporting::parseStoredDateTime(raw.toString());
        return at.isValid() ? QVariant(at) : shownOrNull();
    }
    case ColumnKind::YesNo:
        // Any non-zero value, including the -1 stored for yes, becomes "√"; zero gives an empty
        // cell.
        return raw.toLongLong() != 0 ? QVariant(QStringLiteral("√")) : QVariant();
    case ColumnKind::Picture:
        // Picture cells export the raw stored text, not what the grid shows.
        return raw.toString();
    case ColumnKind::Text:
    case ColumnKind::Memo:
        break;
    }
    // The shown text: a masked password stays masked, a group without a value
    // keeps its "(无类别)".
    return shownOrNull();
}

} // namespace tessaly
