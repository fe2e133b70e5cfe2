#pragma once

namespace tessaly {

class Database;

// What a new family file starts with so that the first entry can be made at
// once: the yuan as currency and a small set of everyday finance categories.
// Runs inside the caller's transaction; existing files never get these rows.
bool writeStarterData(Database& db);

} // namespace tessaly
