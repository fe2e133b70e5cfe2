#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;

namespace tessaly::genealogy {

// What a picture box shows.
enum class PictureState { NoPicture, Missing, Photo, Portrait };

// The built-in images for no photo and for a photo whose file is gone.
QPixmap noPictureImage();
QPixmap missingPictureImage();

// Shows the photo file, the missing-picture image for a path that names no
// file, or the no-picture image for an empty path.
PictureState showPhoto(QLabel* box, const QString& path);
// The photo file when it can be shown, else the stored portrait (image file
// bytes), else the no-picture image.
PictureState showPhotoOrPortrait(QLabel* box, const QString& path, const QByteArray& portrait);
// A picture scaled into the box, keeping its proportions.
void showScaled(QLabel* box, const QPixmap& picture);

// "查看大图": the photo at its own size.
class PhotoView : public QDialog
{
    Q_OBJECT

public:
    explicit PhotoView(const QString& path, QWidget* parent = nullptr);
};

} // namespace tessaly::genealogy
