/*
 * Paints grid cells whose kind, read through GridModel::KindRole, is YesNo with a check state, or
 * Picture; every other cell goes to the stock QStyledItemDelegate. Both custom paths first draw an
 * empty cell, so the background, selection and focus come from the current style. Only then do
 * they draw their own content, centred in the cell.
 */
#include "shell/grid/griddelegate.h"

#include "shell/grid/gridcolumns.h"
#include "shell/grid/gridmodel.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace tessaly {

namespace {

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    const QVariant kind = index.data(GridModel::KindRole);
    const QVariant check = index.data(Qt::CheckStateRole);
    // A YesNo cell without a check state takes the stock path. A Picture cell is custom-painted
    // whatever data it holds.
    if (kind.isValid() && ColumnKind(kind.toInt()) == ColumnKind::YesNo && check.isValid()) {
        paintCheck(painter, option, index);
        return;
    }
    if (kind.isValid() && ColumnKind(kind.toInt()) == ColumnKind::Picture) {
        paintPicture(painter, option, index);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

void GridDelegate::paintEmptyCell(QPainter* painter, QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // initStyleOption first fills in the model's colours and state. Removing the check, decoration
    // and text features afterwards leaves CE_ItemViewItem drawing only the panel.
    initStyleOption(&option, index);
    option.features &= ~(QStyleOptionViewItem::HasCheckIndicator |
                         QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay);
    option.text.clear();
    option.icon = QIcon();
    styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
}

void GridDelegate::paintCheck(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    paintEmptyCell(painter, cell, index);

    QStyle* style = styleOf(option);
    QStyleOptionViewItem box = option;
    box.features |= QStyleOptionViewItem::HasCheckIndicator;
    // Asking for the indicator rectangle with HasCheckIndicator set gives the style's box size,
    // and that size is then centred in the whole cell.
    const QRect indicator =
        style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, option.widget);
    box.rect =
        QStyle::alignedRect(option.direction, Qt::AlignCenter, indicator.size(), option.rect);
    // Old check bits are cleared before one is set, so any state other than Checked, partly
    // checked included, draws as off.
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    const auto state = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    box.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

void GridDelegate::paintPicture(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    paintEmptyCell(painter, cell, index);

    const QVariant decoration = index.data(Qt::DecorationRole);
    if (!decoration.canConvert<QPixmap>())
        return;
    const QPixmap picture = decoration.value<QPixmap>();
    if (picture.isNull())
        return;
    const QRect area = option.rect.adjusted(2, 2, -2, -2);
    QSize size = picture.size();
    // Scales up as well as down to fill the 2-pixel-inset area while keeping the aspect ratio; for
    // example, 400×200 fitted into 60×20 gives 40×20.
    size.scale(area.size(), Qt::KeepAspectRatio);
    const QRect target = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, area);
    // save and restore keep the smooth-scaling hint from reaching cells painted later.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, picture);
    painter->restore();
}

} // namespace tessaly
