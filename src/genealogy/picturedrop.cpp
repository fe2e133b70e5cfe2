/*
 * Turns a widget into a file drop target through an event filter, and shows rich-text balloon
 * tips. Any drag carrying URLs is accepted, and a drop emits fileDropped once per local file, all
 * with the same global point.
 */
#include "genealogy/picturedrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QToolTip>
#include <QUrl>
#include <QWidget>

namespace tessaly::genealogy {

PictureDrop::PictureDrop(QWidget* target) : QObject(target)
{
    // Without this the widget never receives the drag events the filter watches.
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool PictureDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // The drop position is relative to the widget, so it is mapped to screen coordinates
        // before being emitted.
        const QPoint global = widget->mapToGlobal(drop->position().toPoint());
        for (const QUrl& url : drop->mimeData()->urls()) {
            if (url.isLocalFile())
                emit fileDropped(url.toLocalFile(), global);
        }
        // A drop that holds no local file emits nothing but is still accepted.
        drop->acceptProposedAction();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void showBalloon(const QString& richText, const QPoint& globalPos, const QPoint& offset)
{
    // The <qt> wrapper makes QToolTip render the text as rich text.
    QToolTip::showText(globalPos + offset, QStringLiteral("<qt>%1</qt>").arg(richText));
}

} // namespace tessaly::genealogy
