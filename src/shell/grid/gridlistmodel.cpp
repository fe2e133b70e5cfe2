/*
 * Presents a GridModel's rows for the report and icon lists through an identity proxy, replacing
 * the grid's text, alignment, colours and decorations for data rows only. For each role, data
 * picks a source: display text comes from displayText over the raw values, and alignment from
 * gridcolumns::listAlignment. The first cell's icon comes from listIconIndex fed through the icon
 * provider, and grey text comes from the 去世 field. setGridModel must be called first, because
 * widths, text and icons read the stored GridModel directly.
 */
#include "shell/grid/gridlistmodel.h"

#include <QColor>

#include "shell/grid/gridcolumns.h"
#include "shell/grid/gridmodel.h"

namespace tessaly {

namespace {

// The first cell of a row that stands for a record being added.
const QString kPlaceholderMarker = QStringLiteral("-1");

bool isPlaceholderRow(const GridModel& grid, int row)
{
    // A row is a placeholder when its first raw value reads as the text "-1"; a grid with no
    // columns has no placeholder row.
    return grid.columnCount() > 0 && grid.rawValue(row, 0).toString() == kPlaceholderMarker;
}

} // namespace

namespace {

int diaryCategoryIcon(const QString& category)
{
    const int found = int(diaryCategories().indexOf(category));
    // A category that is not in diaryCategories, an empty one included, gets icon 7.
    return found >= 0 ? found : 7;
}

} // namespace

const QStringList& diaryCategories()
{
    static const QStringList kCategories = {QStringLiteral("一般记事"), QStringLiteral("重要记事"),
                                            QStringLiteral("工作"),     QStringLiteral("心情类"),
                                            QStringLiteral("情感类"),   QStringLiteral("娱乐类"),
                                            QStringLiteral("随笔")};
    return kCategories;
}

std::optional<int> listIconIndex(const QStringList& captions, const QVariantList& values,
                                 bool diaryList)
{
    std::optional<int> icon;
    // Looks a field up by its caption; a missing field gives an invalid QVariant, whose toInt is
    // 0.
    const auto valueOf = [&](const QString& caption) {
        const int i = int(captions.indexOf(caption));
        return i >= 0 && i < values.size() ? values.at(i) : QVariant();
    };
    // Walks only as far as the shorter list. For example, 性别 男, 关系 户主 and 排名 1 give 0 and then 1 +
    // 2 = 3; without a 排名 field, the 户主 rule gives 2.
    for (int i = 0; i < captions.size() && i < values.size(); ++i) {
        const QString& caption = captions.at(i);
        const QString value = values.at(i).toString();
        if (caption == u"性别")
            icon = value == u"男" ? 0 : 1;
        else if (diaryList && caption == u"类别")
            icon = diaryCategoryIcon(value);
        else if (caption == u"关系" && value == u"户主")
            icon = valueOf(QStringLiteral("排名")).toInt() + 2;
    }
    return icon;
}

GridListModel::GridListModel(QObject* parent) : QIdentityProxyModel(parent) {}

void GridListModel::setGridModel(GridModel* model)
{
    m_grid = model;
    setSourceModel(model);
}

int GridListModel::listColumnWidth(int column) const
{
    const int width =
        gridcolumns::columnWidth(m_grid->caption(column), m_grid->kind(column), 80, false);
    // Integer arithmetic rounds down: 80 becomes 100 and 75 becomes 93, while 0 stays 0, so
    // columns hidden in the grid stay hidden in the list.
    return width * 5 / 4;
}

QVariant GridListModel::data(const QModelIndex& index, int role) const
{
    // Non-data rows, invalid indexes and a proxy without a grid get the source model's data
    // unchanged.
    if (!index.isValid() || !m_grid || !m_grid->isDataRow(index.row()))
        return QIdentityProxyModel::data(index, role);
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, column);
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a =
            gridcolumns::listAlignment(m_grid->caption(column), m_grid->kind(column));
        return int((a | Qt::AlignVCenter).toInt());
    }
    case Qt::DecorationRole:
        return column == 0 ? icon(row) : QVariant();
    case Qt::ForegroundRole:
        return deceased(row) ? QVariant(QColor(128, 128, 128)) : QVariant();
    case Qt::BackgroundRole:
    case Qt::CheckStateRole:
    case Qt::FontRole:
        // The grid's backgrounds, check boxes and fonts are dropped, so the list shows plain
        // cells.
        return {};
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

bool GridListModel::deceased(int row) const
{
    const int column = m_grid->columnOf(QStringLiteral("去世"));
    return column >= 0 && m_grid->rawValue(row, column).toInt() != 0;
}

QString GridListModel::displayText(int row, int column) const
{
    const QVariant value = m_grid->rawValue(row, column);
    if (value.isNull())
        return {};
    // The row of a record being added carries the marker "-1"; people see
    // what the row is, not the marker.
    if (isPlaceholderRow(*m_grid, row))
        return column == 0                              ? QStringLiteral("（新增）")
               : value.toString() == kPlaceholderMarker ? QString()
                                                        : value.toString();
    switch (m_grid->kind(column)) {
    case ColumnKind::Double:
        // The 'g' format with 15 significant digits drops trailing zeros, so 2.50 shows as 2.5.
        return QString::number(value.toDouble(), 'g', 15);
    case ColumnKind::Currency:
        // Money always shows four decimals, so 12.5 becomes 12.5000.
        return QString::number(value.toDouble(), 'f', 4);
    case ColumnKind::YesNo:
        return value.toLongLong() != 0 ? QStringLiteral("√") : QString();
    case ColumnKind::DateTime: {
        // As the old engine turned a date into text: no time part at midnight.
        const QString text = value.toString();
        // A text ending in " 00:00:00" keeps only its first ten characters; any other time stays
        // in full.
        return text.endsWith(u" 00:00:00") ? text.left(10) : text;
    }
    case ColumnKind::Picture:
        // Picture data held as bytes shows no text, while a stored file name shows as it is.
        return value.typeId() == QMetaType::QByteArray ? QString() : value.toString();
    default:
        return value.toString();
    }
}

QVariant GridListModel::icon(int row) const
{
    if (!m_icons)
        return {};
    QStringList captions;
    QVariantList values;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        captions << m_grid->caption(c);
        values << m_grid->rawValue(row, c);
    }
    const std::optional<int> index = listIconIndex(captions, values, m_diaryList);
    return index ? QVariant(m_icons(*index)) : QVariant();
}

QVariant GridListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && m_grid && section < m_grid->columnCount()) {
        // A column the list hides gets an empty title, which fitTitledColumns also skips.
        if (role == Qt::DisplayRole && listColumnWidth(section) == 0)
            return QString();
        // The header uses the list alignment without the vertical centring that data cells get.
        if (role == Qt::TextAlignmentRole)
            return int(gridcolumns::listAlignment(m_grid->caption(section), m_grid->kind(section))
                           .toInt());
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

} // namespace tessaly
