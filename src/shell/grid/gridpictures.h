#pragma once

#include "shell/grid/gridstyle.h"

#include <QByteArray>
#include <QCache>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

namespace tessaly {

class Database;

// Pictures of grid cells, loaded when a cell is first painted and kept scaled
// down to a bounded size, so that scrolling never reads or scales a file twice.
class GridPictures
{
public:
    GridPictures();

    // Relative file names are looked up in `folder`; stored pictures are read from `db`.
    void reset(Database* db, const QString& folder);

    // A file's picture; when it cannot be loaded, the stored picture if one is
    // given. Null when neither gives a picture.
    QPixmap fromFile(const QString& fileName, const std::optional<StoredPicture>& stored);
    QPixmap fromBlob(const QByteArray& bytes);

    // The largest side a cached picture keeps.
    static constexpr int kBound = 256;

private:
    QPixmap cached(const QString& key, const std::function<QPixmap()>& load);

    Database* m_db = nullptr;
    QString m_folder;
    QCache<QString, QPixmap> m_cache;
};

} // namespace tessaly
