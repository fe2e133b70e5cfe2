/*
 * Deletes one ledger entry inside a transaction, then recomputes the balances of each account the
 * entry's rows named, so both accounts of a transfer are brought up to date.
 */
#include "finance/entrydelete.h"

#include "finance/balances.h"
#include "store/database.h"
#include "store/transaction.h"

namespace tessaly::finance {

namespace {

QStringList entryAccounts(Database& db, const Condition& entry)
{
    QStringList accounts;
    Statement st = db.prepare(QStringLiteral("select %1 from %2 where %3")
                                  .arg(table::ledger::account, table::ledger::name, entry.sql()),
                              entry.values());
    while (st.next()) {
        const QString account = st.text(0);
        // Empty accounts are skipped, and each account is listed once, in the order its rows come
        // back.
        if (!account.isEmpty() && !accounts.contains(account))
            accounts << account;
    }
    return accounts;
}

} // namespace

DeletedEntry deleteEntry(Database& db, const EntryKey& key)
{
    DeletedEntry deleted;
    if (!key.isValid())
        return deleted;
    const Condition entry = key.condition();
    Transaction tx(db);
    // Read before the delete, since the rows that name the accounts are gone afterwards.
    const QStringList accounts = entryAccounts(db, entry);
    if (!tx.isActive() || !db.deleteRows(table::ledger::name, entry) || !tx.commit()) {
        deleted.notice = Notice::error(QStringLiteral("删除财务流水记录操作失败！"));
        return deleted;
    }
    deleted.ok = true;
    deleted.notice = Notice::information(QStringLiteral("删除财务流水记录操作成功！"));
    // Each account is recomputed on its own after the commit. A failure does not undo the delete;
    // it sets the stale flag so that a later "1=1" recalculation covers all accounts.
    for (const QString& account : accounts) {
        deleted.recomputed << account;
        if (!recalcBalances(db, accountNamed(account)).ok) {
            deleted.balancesCurrent = false;
            markBalancesStale(db, 1);
        }
    }
    return deleted;
}

} // namespace tessaly::finance
