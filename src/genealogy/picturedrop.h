#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QWidget;

namespace tessaly::genealogy {

// Makes a widget a drop target for files: each dropped local file is reported
// with the pointer's global position. Removed with the widget.
class PictureDrop : public QObject
{
    Q_OBJECT

public:
    explicit PictureDrop(QWidget* target);

signals:
    void fileDropped(const QString& path, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The balloon tip: rich text at the pointer, shifted by the offset.
void showBalloon(const QString& richText, const QPoint& globalPos, const QPoint& offset);

} // namespace tessaly::genealogy
