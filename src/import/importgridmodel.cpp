/*
 * Holds the import window's rows in two parallel lists, m_rows and m_titles, which must stay the
 * same length. Every change is wrapped in the matching reset, insert or remove notification so
 * that attached views stay in step. Column 0 shows the row's title, and column c shows cell c-1 of
 * the row, drawn in the row's colour. Editing a cell clears the row's refusal and, for calls,
 * recomputes the price before the whole row is announced as changed. markRow rewrites a title and
 * colour after a save.
 */
#include "import/importgridmodel.h"

#include <algorithm>

#include <QColor>

namespace tessaly::importing {

ImportGridModel::ImportGridModel(ImportKind kind, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind)
{}

int ImportGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ImportGridModel::columnCount(const QModelIndex& parent) const
{
    // One more than the kind's columns, for the title column; the eight call columns give 9.
    return parent.isValid() ? 0 : int(kindInfo(m_kind).columns.size()) + 1;
}

int ImportGridModel::dataRowCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(),
                             [](const ImportRow& row) { return !row.header; }));
}

QColor ImportGridModel::colourOf(RowColour colour)
{
    switch (colour) {
    case RowColour::Blue:
        return QColor(0, 0, 255);
    case RowColour::Green:
        return QColor(0, 128, 0);
    case RowColour::Magenta:
        return QColor(255, 0, 255);
    case RowColour::Red:
        return QColor(255, 0, 0);
    case RowColour::Purple:
        return QColor(128, 0, 128);
    case RowColour::Orange:
        return QColor(255, 128, 0);
    case RowColour::Grey:
        return QColor(110, 110, 110);
    case RowColour::Black:
        break;
    }
    // Black, like anything that falls out of the switch, is drawn in plain black.
    return QColor(0, 0, 0);
}

QVariant ImportGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ImportRow& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return index.column() == 0 ? m_titles.at(index.row()) : row.cells.value(index.column() - 1);
    if (role == Qt::ForegroundRole)
        return colourOf(row.colour);
    return {};
}

bool ImportGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() == 0 || role != Qt::EditRole)
        return false;
    ImportRow& row = m_rows[index.row()];
    row.cells[index.column() - 1] = value.toString();
    row.refusal.clear(); // corrected by hand: the save decides again
    // For calls the price is recomputed from the edited cells, which is one reason the whole row,
    // not only the edited cell, is announced as changed below.
    if (m_kind == ImportKind::Calls)
        recomputeCallPrice(row.cells);
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

QVariant ImportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("行");
    // Finance column 1 gets a short heading in place of its column name 交易类型.
    if (m_kind == ImportKind::Finance && section == 1)
        return QStringLiteral("类型");
    return kindInfo(m_kind).columns.value(section - 1);
}

Qt::ItemFlags ImportGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Column 0, the row title, stays read-only; setData refuses it as well.
    if (index.column() > 0)
        f |= Qt::ItemIsEditable;
    return f;
}

void ImportGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_titles.clear();
    endResetModel();
}

void ImportGridModel::appendRows(QList<ImportRow> rows, QList<QString> titles)
{
    if (rows.isEmpty())
        return;
    // The new rows take the indices after the last existing one: with 10 rows and 3 arriving, rows
    // 10 to 12 are inserted.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows += std::move(rows);
    // titles must match rows in length, because data() indexes m_titles by the row number it takes
    // from m_rows.
    m_titles += std::move(titles);
    endInsertRows();
}

void ImportGridModel::removeRowAt(int row)
{
    // row must be a valid index; both lists drop the same position, so they stay aligned.
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    m_titles.removeAt(row);
    endRemoveRows();
}

void ImportGridModel::markRow(int row, const QString& title, RowColour colour)
{
    m_titles[row] = title;
    m_rows[row].colour = colour;
    // Every column is announced because the colour applies to all the cells of the row.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace tessaly::importing
