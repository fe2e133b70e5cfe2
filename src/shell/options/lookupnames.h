#pragma once

#include "store/tables.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

class Database;

// The four name lists of the options window: generation names, and the items,
// merchants and members of the ledger (lookup kinds 0 to 3).
namespace lookupnames {

inline constexpr int kMaxGenerationNames = 20;

enum class NameProblem { None, Empty, TooLong, Exists };
// Why a typed name cannot be added (or a rename cannot take it).
NameProblem checkName(Database& db, LookupKind kind, const QString& name);

// The names of a kind in 排名 order.
QStringList names(Database& db, LookupKind kind);
qint64 count(Database& db, LookupKind kind);

// Adds the name at the end of its list; its 排名, or nothing when it failed.
std::optional<int> add(Database& db, LookupKind kind, const QString& name);

// Renames a list entry and carries the new name into the rows that use it —
// the members and household heads of a generation, the ledger rows of an item,
// merchant or member — all or nothing.
bool rename(Database& db, LookupKind kind, const QString& from, const QString& to);

// Removes a list entry; rows that use the name keep it.
bool remove(Database& db, LookupKind kind, const QString& name);

// The ledger column that holds names of the kind (项目, 商家, 成员).
QString ledgerColumn(LookupKind kind);

// Adds every name the ledger uses that the list lacks (kinds 1 to 3), or every
// category pair of the ledger's income and expense rows that is missing (kind
// 4). Returns how many rows were added, or nothing when it failed.
std::optional<int> rebuildFromLedger(Database& db, LookupKind kind);

} // namespace lookupnames
} // namespace tessaly
