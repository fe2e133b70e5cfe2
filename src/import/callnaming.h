#pragma once

namespace tessaly {
class Database;
}

namespace tessaly::importing {

// Every call without a name whose number some named call has takes that name;
// when several names share a number, the first in name order wins. False when
// the engine refused the update.
bool nameImportedCalls(Database& db);

} // namespace tessaly::importing
