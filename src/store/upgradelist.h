#pragma once

#include <QString>

namespace tessaly {

class Database;

// Brings a database of any older layout up to the current one. Runs at every
// open; each step that fails (the table or column is already there) is skipped
// silently, so running it again changes nothing.
void runUpgradeList(Database& db);

} // namespace tessaly
