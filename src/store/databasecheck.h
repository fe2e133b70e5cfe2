#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

class Database;

// Checks of a database file that is open.
namespace databasecheck {

enum class Depth {
    Quick, // the pages and their structure, in one pass over the file (at every open)
    Full,  // also every index against its table (check, restore)
};

struct Integrity
{
    bool intact = false;
    // The engine's findings (at most a few), or why the check could not run.
    QStringList problems;
};

Integrity checkIntegrity(Database& db, Depth depth);
// Only whether the file was cut short: no read of the pages.
Integrity checkSize(Database& db);

// What the current layout needs and the file lacks: a missing table, a name
// that is a view instead of a table, a missing column. Empty when complete.
QStringList missingLayout(Database& db);

// "数据库文件已经损坏" with the first findings, for messages.
QString damageText(const QString& path, const Integrity& integrity);

} // namespace databasecheck
} // namespace tessaly
