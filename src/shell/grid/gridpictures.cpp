/*
 * Loads the pictures that grid cells show, from files, from pictures stored in the database or
 * from raw bytes, and keeps each one shrunk so its larger side is at most kBound pixels. Every
 * lookup goes through cached(), which keys one QCache by the picture's source and charges each
 * entry its size in kilobytes. reset() sets the database and folder that later lookups use, and
 * empties the cache.
 */
#include "shell/grid/gridpictures.h"

#include "store/outputtarget.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace tessaly {

namespace {

// Decodes straight into the bounded size: a camera photo is never held whole.
QPixmap readScaled(QImageReader& reader)
{
    // reader.size() is invalid for formats that do not report it before decoding, and the check
    // after read() covers those. For example, 4000×3000 is decoded straight to 256×192.
    QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > GridPictures::kBound || size.height() > GridPictures::kBound)) {
        size.scale(GridPictures::kBound, GridPictures::kBound, Qt::KeepAspectRatio);
        reader.setScaledSize(size);
    }
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() > GridPictures::kBound || image.height() > GridPictures::kBound)
        return QPixmap::fromImage(image.scaled(GridPictures::kBound, GridPictures::kBound,
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return QPixmap::fromImage(image);
}

QPixmap decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readScaled(reader);
}

} // namespace

GridPictures::GridPictures()
{
    // About 150 pictures at the bound; costs are in kilobytes.
    m_cache.setMaxCost(40 * 1024);
}

void GridPictures::reset(Database* db, const QString& folder)
{
    m_db = db;
    m_folder = folder;
    // Cached entries were found through the old folder and database, so they are dropped.
    m_cache.clear();
}

QPixmap GridPictures::cached(const QString& key, const std::function<QPixmap()>& load)
{
    if (const QPixmap* hit = m_cache.object(key))
        return *hit;
    // A null picture is cached too, at cost 1, so a file that fails is not tried again until
    // reset().
    auto* pixmap = new QPixmap(load());
    // For example, 256×192×4/1024 gives a cost of 192.
    const qint64 cost = qMax<qint64>(1, qint64(pixmap->width()) * pixmap->height() * 4 / 1024);
    // The copy is taken first because QCache may delete the object at once when its cost is above
    // the maximum, or later when it is evicted.
    const QPixmap result = *pixmap;
    m_cache.insert(key, pixmap, cost);
    return result;
}

QPixmap GridPictures::fromFile(const QString& fileName, const std::optional<StoredPicture>& stored)
{
    const QString name = fileName.trimmed();
    // The stored picture's key is part of the key, so one file name with different fallbacks is
    // cached under separate keys.
    const QString key =
        QStringLiteral("f:") + name + QLatin1Char('|') + (stored ? stored->key : QString());
    return cached(key, [&] {
        if (!name.isEmpty()) {
            const QString path = QFileInfo(name).isRelative() && !m_folder.isEmpty()
                                     ? QDir(m_folder).filePath(name)
                                     : name;
            // A stored name may point at the database itself (see heldfiles.h).
            if (inputSourceProblem(path).isEmpty()) {
                QImageReader reader(path);
                const QPixmap file = readScaled(reader);
                if (!file.isNull())
                    return file;
            }
        }
        // Reached when the name is empty, the path is refused, or the file gives no picture.
        return stored && stored->read && m_db ? decode(stored->read(*m_db)) : QPixmap();
    });
}

QPixmap GridPictures::fromBlob(const QByteArray& bytes)
{
    // The MD5 of the bytes is the key, so equal blobs share one entry whichever cell shows them.
    const QString key =
        QStringLiteral("b:") +
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    return cached(key, [&] { return decode(bytes); });
}

} // namespace tessaly
