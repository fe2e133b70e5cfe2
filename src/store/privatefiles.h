#pragma once

#include <QString>

namespace tessaly {

// Files and folders of the family's data: readable by their owner only, whatever
// the umask says.
namespace privatefiles {

// Creates every missing folder of the path with mode 0700; folders that exist are
// left as they are.
bool makeFolders(const QString& folder);
// Creates a new, empty file with mode 0600; fails when the path exists.
bool createFile(const QString& path);
// Makes sure what was written to a file or to a folder's entries is on the disk.
bool syncFile(const QString& path);
bool syncFolder(const QString& folder);
// Renames within one folder and never replaces an existing file.
bool renameWithoutReplacing(const QString& from, const QString& to);

} // namespace privatefiles
} // namespace tessaly
