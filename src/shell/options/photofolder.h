#pragma once

#include <QString>

namespace tessaly {

// Whether photos can be kept in `path`: the folder exists (missing levels are
// created) and a file can be written in it.
bool usablePhotoFolder(const QString& path);

} // namespace tessaly
