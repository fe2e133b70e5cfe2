#pragma once

#include "finance/ledgertypes.h"
#include "store/tables.h"

#include <QStringList>

#include <array>
#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// The lists of the entry window's drop-down fields.
// Items, merchants or members.
QStringList lookupNames(Database& db, LookupKind kind);
// The categories of income (mode Income) or expense (mode Expense).
QStringList categoryNames(Database& db, EntryMode mode);
// The subcategories of a chosen category, of both directions.
QStringList subcategoryNames(Database& db, const QString& category);
// The subcategories of a category of one direction.
QStringList subcategoryNames(Database& db, const QString& category, EntryMode mode);
// Every named account, hidden ones too, ordered by type and name.
QStringList entryAccountNames(Database& db);

// What the ledger defaults (LookupKind::LedgerDefault) select in a new entry.
struct LedgerDefaults
{
    // Index 0 to 5 for fields 1 to 6: the text to select, or nothing where the
    // default is empty or no longer among the field's items.
    std::array<std::optional<QString>, 6> selection;
    // The subcategory list of the default category, which replaces field 5's list.
    std::optional<QStringList> subcategories;
};

// items: the current items of fields 1 to 6 (field 5's are not used: its list
// comes from the default category).
LedgerDefaults ledgerDefaults(Database& db, EntryMode mode,
                              const std::array<QStringList, 6>& items);

} // namespace tessaly::finance
