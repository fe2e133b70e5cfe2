#pragma once

#include <QString>

#include <optional>

struct sqlite3;

namespace tessaly {

class Database;

// A number kept in the file that grows whenever the family's data changes, so a
// backup can tell whether it still holds what the file holds. Every write
// transaction that changes rows bumps it once, inside the same transaction:
// temporary triggers of this connection call back into the program, which
// keeps the "already counted in this transaction" flag and forgets it at
// commit and rollback.
namespace dataversion {

// The program's own one-row table that holds the number (not part of the
// family's layout, so no list of the family's data shows it).
inline const QString kTable = QStringLiteral("tessaly_data_version");

// Registers the callbacks on a new connection (the Database does this).
void registerCounting(sqlite3* db);
// Adds the triggers to every table of a file that is open for writing and
// current, and makes sure the number exists.
bool startCounting(Database& db);
// The number stored in a file; nullopt when it has none (or cannot be read).
std::optional<qint64> read(Database& db);
std::optional<qint64> read(sqlite3* db);

// Writes in this scope are housekeeping (who is logged on where) and do not
// count as changes of the data.
class UncountedWrites
{
public:
    explicit UncountedWrites(Database& db);
    ~UncountedWrites();
    UncountedWrites(const UncountedWrites&) = delete;
    UncountedWrites& operator=(const UncountedWrites&) = delete;

private:
    Database& m_db;
};

} // namespace dataversion
} // namespace tessaly
