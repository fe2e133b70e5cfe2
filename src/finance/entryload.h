#pragma once

#include "finance/ledgertypes.h"

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// An entry of the ledger as the entry window shows it for editing.
struct LoadedEntry
{
    bool found = false;
    EntryKey key;
    EntryForm form;
    // The account of field 6 is an investment account: the amount label then
    // offers the month's investment income.
    bool investmentAccount = false;
};

// Reads the entry of the flow list's current row: for a transfer the paying
// account goes to field 4 and the receiving account to field 6; the mode follows
// the stored type (收入, 支出, 转入/转出, any other type edits as mode Other).
LoadedEntry loadEntry(Database& db, const EntryKey& key);

// 类型 of the account is 投资.
bool isInvestmentAccount(Database& db, const QString& account);

} // namespace tessaly::finance
