#pragma once

#include "finance/ledgertypes.h"
#include "finance/notice.h"

#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

struct DeletedEntry
{
    // False with an empty notice when the key names no entry: nothing happens.
    bool ok = false;
    Notice notice;
    QStringList recomputed;
    bool balancesCurrent = true;
};

// Deletes the entry (both rows of a transfer) and recomputes the accounts it used.
DeletedEntry deleteEntry(Database& db, const EntryKey& key);

} // namespace tessaly::finance
