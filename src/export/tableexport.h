#pragma once

#include "store/statement.h"

#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::exporting {

// A read-only statement over every row of one table of the file. The name is
// checked against the file's own tables before it goes into the SQL, quoted.
Statement tableStatement(Database& db, const QString& table, QString& error);

} // namespace tessaly::exporting
