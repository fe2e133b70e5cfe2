#pragma once

#include "finance/notice.h"
#include "import/importkinds.h"

#include <QStringList>

#include <functional>

namespace tessaly {
class Database;
}

namespace tessaly::importing {

struct Aftermath
{
    int accountsAdded = 0;
    bool balancesCurrent = true;
    // The announcement of added accounts; empty when none were added.
    finance::Notice adoption;
};

// What follows a committed finance save: accounts the ledger now names but the
// account table lacks are added when `adopt` answers the question with yes;
// then the balances are recomputed (or left marked stale when that fails).
// With `onlyAccounts`, the balances were current before the save and only these
// accounts are recomputed (unless new accounts were added): a small import
// into a large ledger does not sum every account again.
Aftermath afterImportSave(Database& db, ImportKind kind,
                          const std::function<bool(const finance::Notice& question)>& adopt,
                          const QStringList* onlyAccounts = nullptr);

} // namespace tessaly::importing
