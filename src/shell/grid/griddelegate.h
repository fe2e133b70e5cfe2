#pragma once

#include <QStyledItemDelegate>

namespace tessaly {

// Paints what the stock delegate puts in the wrong place: yes/no check boxes
// centred in their cell and pictures fitted to the cell. Everything else is the
// stock painting of the model's text, colours and alignment.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    void paintCheck(QPainter* painter, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const;
    void paintPicture(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const;
    // Background and selection of the cell without its own content.
    void paintEmptyCell(QPainter* painter, QStyleOptionViewItem& option,
                        const QModelIndex& index) const;
};

} // namespace tessaly
