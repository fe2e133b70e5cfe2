#pragma once

#include "finance/ledgertypes.h"
#include "finance/notice.h"
#include "store/sqlbuilders.h"

#include <QStringList>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

struct SavedEntry
{
    bool ok = false;
    // Why nothing was saved, and where the focus goes.
    Notice notice;
    EntryField focus = EntryField::None;

    // The date-time text written, and the time boxes' texts as they should read.
    ComposedDateTime when;
    // The amount as written; the amount box shows it from now on.
    QString amountText;
    // The link shared by both rows of a transfer.
    QString link;
    // 记录顺序 of the last row inserted (a new entry only).
    qint64 recordId = 0;
    // The accounts whose balances were recomputed after the save.
    QStringList recomputed;
    // False when a recomputation failed: the balances are then marked stale, so
    // the account window recomputes them when it opens.
    bool balancesCurrent = true;
};

// Saves the window's entry: a new one when `editing` is empty, otherwise the entry
// of the flow list's current row. Income and expense write one row, a transfer
// two (转入 on the receiving, 转出 on the paying account) sharing a new link; an
// edit rewrites the rows in place and never their type. All rows or none are
// written; the balances of the accounts written, and in an edit of those the entry
// used before, are recomputed after the commit.
SavedEntry saveEntry(Database& db, const EntryForm& form, const std::optional<EntryKey>& editing);

// 账户币种 of the account; 人民币 when it has none or is not in 财务_账户.
QString accountCurrency(Database& db, const QString& account);

} // namespace tessaly::finance
