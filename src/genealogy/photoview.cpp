#include "genealogy/photoview.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tessaly::genealogy {

namespace {

QPixmap textImage(const QString& text, const QColor& colour)
{
    QPixmap image(120, 150);
    image.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter painter(&image);
    painter.setPen(colour);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace

QPixmap noPictureImage()
{
    return textImage(QStringLiteral("暂无相片"), Qt::darkGray);
}

QPixmap missingPictureImage()
{
    return textImage(QStringLiteral("相片已丢失"), Qt::darkRed);
}

PictureState showPhoto(QLabel* box, const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const QPixmap photo(path);
        if (!photo.isNull()) {
            showScaled(box, photo);
            return PictureState::Photo;
        }
    }
    const bool missing = !path.isEmpty();
    box->setPixmap(missing ? missingPictureImage() : noPictureImage());
    return missing ? PictureState::Missing : PictureState::NoPicture;
}

void showScaled(QLabel* box, const QPixmap& picture)
{
    box->setPixmap(picture.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

PictureState showPhotoOrPortrait(QLabel* box, const QString& path, const QByteArray& portrait)
{
    if (!path.isEmpty() && QFileInfo::exists(path) && showPhoto(box, path) == PictureState::Photo)
        return PictureState::Photo;
    QPixmap stored;
    if (!portrait.isEmpty() && stored.loadFromData(portrait)) {
        showScaled(box, stored);
        return PictureState::Portrait;
    }
    box->setPixmap(noPictureImage());
    return PictureState::NoPicture;
}

PhotoView::PhotoView(const QString& path, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("相片查看"));
    setWindowTitle(QFileInfo(path).fileName());
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(path));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(picture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    resize(800, 600);
}

} // namespace tessaly::genealogy
