#pragma once

#include "export/familytree.h"

#include <QString>
#include <QStringList>

namespace tessaly::exporting {

// A stored picture path as a GEDCOM file reference: forward slashes, so that
// a Windows path keeps its drive and folders on any reader.
QString portablePath(const QString& stored);

struct MediaCopyResult
{
    int copied = 0;
    QStringList missing; // stored paths of photos that were not found
    QString error;       // set when the folder or a copy could not be written
};

// Copies the tree's photos, portraits and growth photos into `folder` (made
// when missing) and points the tree at the copies, as paths relative to
// `gedcomFolder`. Relative stored paths are read against `databaseFolder`.
// Copies are readable by their owner only, like every export.
MediaCopyResult copyTreeMedia(FamilyTree& tree, const QString& folder, const QString& gedcomFolder,
                              const QString& databaseFolder);

} // namespace tessaly::exporting
