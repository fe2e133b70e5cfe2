/*
 * Carries out the follow-up to a committed save, and only for finance imports. Accounts the ledger
 * names but the account table lacks are offered through `adopt` and added if it agrees. Balances
 * are then recomputed, either for the given accounts alone or by the stale-mark pass.
 */
#include "import/importaftermath.h"

#include "finance/balances.h"
#include "finance/ledgeraccounts.h"

namespace tessaly::importing {

Aftermath afterImportSave(Database& db, ImportKind kind,
                          const std::function<bool(const finance::Notice& question)>& adopt,
                          const QStringList* onlyAccounts)
{
    Aftermath after;
    if (kind != ImportKind::Finance)
        return after;
    const finance::LedgerAccountOffer offer = finance::offerLedgerAccounts(db);
    if (offer.ok && !offer.names.isEmpty() && adopt && adopt(offer.question)) {
        const finance::AdoptResult adopted = finance::adoptLedgerAccounts(db, true);
        // A failed adoption counts as no accounts added, so the narrow recompute below stays open.
        after.accountsAdded = adopted.ok ? adopted.added : 0;
        after.adoption = adopted.notice;
    }
    // The narrow path is taken only when no account was added. Because of the short-circuit, the
    // stale mark is written only after the recompute succeeded, and the balances count as current
    // only if both steps succeed.
    if (onlyAccounts && after.accountsAdded == 0) {
        const finance::RecalcResult r =
            finance::recalcBalances(db, finance::accountsAmong(*onlyAccounts));
        after.balancesCurrent = r.ok && finance::markBalancesStale(db, 0);
        return after;
    }
    // Reading marked the balances stale; this recomputes them and clears the mark.
    const finance::RecalcResult r = finance::recalcBalances(db, finance::accountsIfStale());
    after.balancesCurrent = r.ok;
    return after;
}

} // namespace tessaly::importing
