#pragma once

#include "export/sheetsource.h"

#include <QList>

class QAbstractItemModel;
class QAbstractItemView;
class QHeaderView;

namespace tessaly {

class GridModel;

// What a list view shows, as rows to write: its visible columns in their
// order and widths, the 合计 row included. Over a GridModel (directly or
// through the report list) numbers stay numbers with the grid's decimals and
// dates become dates; any other model gives its display texts.
class ItemViewSheetSource : public exporting::SheetSource
{
public:
    explicit ItemViewSheetSource(const QAbstractItemView& view);

    QList<exporting::SheetColumn> columns() const override { return m_columns; }
    qint64 rowCount() const override;
    bool nextRow(QVariantList& cells) override;

private:
    QVariant cell(int row, int column) const;
    QVariant gridCell(int row, int column) const;

    const QAbstractItemModel* m_model = nullptr;
    const GridModel* m_grid = nullptr;
    QList<int> m_order; // model columns in the order shown
    QList<exporting::SheetColumn> m_columns;
    int m_next = 0;
};

} // namespace tessaly
