#pragma once

#include "demo/demoinvestments.h"
#include "demo/demoledger.h"
#include "demo/demorandom.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly::demo {

// Runs the household's money day by day from `first` to `last`: opening
// balances, salaries and bills, daily spending, top-ups of the wallets from the
// bank, repayments, and the daily income of the money funds, whose records for
// the last `fundDays` days go to `fundRecords` (book 0). `members` are the
// people the ledger names, "me" first.
bool simulateMoney(Ledger& ledger, Rng& rng, int scale, const QDate& first, const QDate& last,
                   const QStringList& members, int fundDays,
                   std::vector<InvestmentRecord>& fundRecords);

} // namespace tessaly::demo
