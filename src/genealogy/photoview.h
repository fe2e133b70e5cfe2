#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;

namespace tessaly::genealogy {

// What a picture box shows.
enum class PictureState { NoPicture, Missing, Photo, Portrait };

// Pictures are decoded at most this large on their longer side, so that a huge
// file (8000 × 8000) costs neither the memory nor the time of its full size.
inline constexpr int kLargestSide = 2048;
// Below this screen height picture windows open maximized.
inline constexpr int kSmallScreenHeight = 650;
// The picture of a file, scaled down while decoding; null when the file is
// missing or no picture.
QPixmap loadPicture(const QString& path, int largestSide = kLargestSide);

// Why a picture file could not be loaded: missing, no picture, or too large
// to decode.
QString unreadablePictureMessage(const QString& path);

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

// The picture view: a person's or household's picture in a window sized to
// the picture file (see pictureViewSize), centred, maximized on a small
// screen. A path that names no file counts as empty; the picture shown is the
// file's, else the one given.
class PhotoView : public QDialog
{
    Q_OBJECT

public:
    PhotoView(const QString& path, const QString& name, const QPixmap& picture,
              QWidget* parent = nullptr);

    static QString captionFor(const QString& name, const QString& existingPath);
};

} // namespace tessaly::genealogy
