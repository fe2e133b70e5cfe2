#pragma once

#include <QList>

namespace tessaly {

class Database;

namespace finance {

// The years the ledger holds rows of, oldest first: one seek in the year index
// per year, never a pass over every row.
QList<int> ledgerYearList(Database& db);

} // namespace finance
} // namespace tessaly
