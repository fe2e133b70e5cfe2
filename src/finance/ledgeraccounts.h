#pragma once

#include "finance/notice.h"

#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// Account names the ledger uses but 财务_账户 lacks (empty names left out).
struct LedgerAccountOffer
{
    bool ok = false;
    QStringList names;
    // The question to ask before adoptLedgerAccounts; empty when there is nothing to offer.
    Notice question;
};

LedgerAccountOffer offerLedgerAccounts(Database& db);

struct AdoptResult
{
    bool ok = false;
    int added = 0;
    // The success message, only when announced.
    Notice notice;
    QString error;
};

// Adds every offered name as an account: remark 导入数据账户, opening date the
// date of its oldest ledger row, type, currency and hidden left empty; then marks
// the balances stale. All or nothing.
AdoptResult adoptLedgerAccounts(Database& db, bool announce);

} // namespace tessaly::finance
