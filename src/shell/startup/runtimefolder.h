#pragma once

#include <QString>

namespace tessaly {

// A folder only this user can enter, for the single-instance socket:
// $XDG_RUNTIME_DIR when it is such a folder, otherwise a 0700 folder of our own
// in the temporary folder. Empty when neither can be had (the folder exists but
// belongs to someone else, or others may enter it).
QString privateRuntimeFolder();

// A folder (not a link) owned by this user that nobody else may enter.
bool isPrivateFolder(const QString& folder);

} // namespace tessaly
