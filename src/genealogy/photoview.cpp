/*
 * Loads and shows person pictures. loadPicture decodes a file no larger than kLargestSide on its
 * longer side. showPhoto and showPhotoOrPortrait choose between a file, stored portrait bytes and
 * the built-in text images, and return the PictureState they showed; showScaled fits a pixmap into
 * a label. PhotoView is a dialog that sizes itself through pictureViewSize from the file's
 * dimensions. It centres on the primary screen and shows the file's picture or, failing that, the
 * picture it was given.
 */
#include "genealogy/photoview.h"

#include "genealogy/growthrecords.h"
#include "store/outputtarget.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace tessaly::genealogy {

namespace {

QPixmap textImage(const QString& text, const QColor& colour)
{
    // A 120 × 150 light-grey card with the text centred and a one-pixel border in the given
    // colour. The rectangle is shrunk by one so that its right and bottom edges fall inside the
    // pixmap.
    QPixmap image(120, 150);
    image.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter painter(&image);
    painter.setPen(colour);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace

QPixmap loadPicture(const QString& path, int largestSide)
{
    // Any problem that inputSourceProblem reports gives a null pixmap before the file is opened.
    if (!inputSourceProblem(path).isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Only ever shrinks: with largestSide 2048, an 8000 × 4000 file decodes at 2048 × 1024, while
    // a 1000 × 800 file is read at full size. An unknown size skips scaling.
    if (size.isValid() && (size.width() > largestSide || size.height() > largestSide))
        reader.setScaledSize(size.scaled(largestSide, largestSide, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

QString unreadablePictureMessage(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return path + QStringLiteral("\n文件不存在或不能读取。");
    if (const QString problem = inputSourceProblem(path); !problem.isEmpty())
        return problem;
    QImageReader reader(path);
    const QSize size = reader.size();
    // A file that the reader recognises and can size, but that still failed to load, is reported
    // as too large; anything else is reported as not a picture.
    if (reader.canRead() && size.isValid())
        return path + QStringLiteral("\n图片太大（%1×%2），不能打开。")
                          .arg(size.width())
                          .arg(size.height());
    return path + QStringLiteral("\n不是能打开的图片文件。");
}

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
        const QPixmap photo = loadPicture(path);
        if (!photo.isNull()) {
            showScaled(box, photo);
            return PictureState::Photo;
        }
    }
    // Reached with an empty path, a path naming no file, or a file that does not decode; only the
    // empty path counts as no picture.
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
    // showPhoto is called only for an existing file, so a missing file falls through to the
    // portrait instead of leaving the missing-picture image.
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

PhotoView::PhotoView(const QString& path, const QString& name, const QPixmap& picture,
                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("相片查看"));
    setModal(true);
    const QString file = !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
    setWindowTitle(captionFor(name, file));
    // The size of the file decides; an unreadable file counts as none.
    const QImageReader reader(file);
    // An empty file name skips the reader, and an invalid size is passed on as an empty size to
    // pictureViewSize.
    const QSize fileSize = file.isEmpty() ? QSize() : reader.size();
    const QSize size = pictureViewSize(fileSize.isValid() ? fileSize : QSize());
    auto* box = new QLabel(this);
    box->setObjectName(QStringLiteral("图片框"));
    box->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(box);
    resize(size);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Centred in the primary screen's full geometry, or in a 1024 × 768 area when there is no
    // screen.
    move((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    if (area.height() < kSmallScreenHeight)
        setWindowState(Qt::WindowMaximized);
    // The label is sized before the picture is scaled, so showScaled fits the picture into the
    // window less the 3-pixel margin on each side.
    box->resize(size - QSize(6, 6));
    QPixmap shown;
    if (!file.isEmpty())
        shown = loadPicture(file, kLargestSide);
    // A file that fails to decode falls back to the picture that was passed in; with neither, the
    // box stays empty.
    if (shown.isNull())
        shown = picture;
    if (!shown.isNull())
        showScaled(box, shown);
}

QString PhotoView::captionFor(const QString& name, const QString& existingPath)
{
    // The path is appended directly after the caption with no separator; an empty path leaves only
    // the name part.
    return QStringLiteral("【") + name + QStringLiteral("】的相片") + existingPath;
}

} // namespace tessaly::genealogy
