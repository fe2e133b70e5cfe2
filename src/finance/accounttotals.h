#pragma once

#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// Over all accounts, hidden ones included. An account whose type is null counts
// in the net assets only; an empty type counts as an asset.
struct AccountTotals
{
    bool ok = false;
    double totalAssets = 0;    // 总资产: every type but 债务
    double negativeAssets = 0; // 负资产: 债务 accounts
    double netAssets = 0;      // 净资产: all balances
};

AccountTotals accountTotals(Database& db);

// The net assets pane: "3000【大写:叁仟元整】".
QString netAssetsText(double netAssets);

} // namespace tessaly::finance
