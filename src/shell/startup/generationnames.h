#pragma once

#include <QStringList>

namespace tessaly {

class Database;

// The generation names (lookup kind 0) in rank order; position 1 is the oldest.
QStringList loadGenerationNames(Database& db);
bool hasGenerationNames(Database& db);
// 第01辈 … 第20辈 with ranks 1–20, all or nothing; returns the names written.
QStringList writeDefaultGenerationNames(Database& db, bool* ok = nullptr);

} // namespace tessaly
