/*
 * Recomputes the stored entry count, totals, initial amount and balance of account rows from their
 * ledger rows. recalcBalances reads the selected accounts and one grouped sum per account and
 * type, then writes each account inside one transaction. Called with accountsIfStale it runs only
 * when the stale flag is set, and clears the flag within the same transaction; markBalancesStale
 * sets that flag, which lives in the lookup table as a Setting row.
 */
#include "finance/balances.h"

#include "finance/ledgertypes.h"
#include "finance/moneytext.h"
#include "store/database.h"
#include "store/dbsettings.h"
#include "store/transaction.h"

#include <QHash>

namespace tessaly::finance {

namespace {

namespace accounts = table::accounts;

// The sums of one account's ledger rows by kind of row.
struct LedgerSums
{
    qint64 rows = 0;
    double income = 0;
    double expense = 0;
    double transferIn = 0;
    double transferOut = 0;
    double change = 0;

    // Every row counts towards rows, but only the five known kinds add to a sum; other types are
    // counted and otherwise ignored.
    void add(const QString& type, qint64 count, double sum)
    {
        rows += count;
        if (type == ledgertype::income)
            income += sum;
        else if (type == ledgertype::expense)
            expense += sum;
        else if (type == ledgertype::transferIn)
            transferIn += sum;
        else if (type == ledgertype::transferOut)
            transferOut += sum;
        else if (isBalanceChangeType(type))
            change += sum;
    }
    AccountFlows flows() const
    {
        // Income 500, change 1000, expense 200 and transfer out 300 give inflow 1500 and outflow
        // 500, so storeSums writes a balance of 1000.
        return {roundMoney(income + transferIn + change), roundMoney(expense + transferOut)};
    }
};

// Only the exact text "1=1" with no values marks the flag condition; everyAccount's "1 = 1" fails
// this test and so always recomputes.
bool isFlagCondition(const Condition& condition)
{
    return condition.sql() == QLatin1String("1=1") && condition.values().isEmpty();
}

// The stale flag, created as 1 when missing.
int staleFlag(Database& db)
{
    // A missing flag reads as 1, so a database without the setting recomputes on its first
    // flag-condition call.
    return intSetting(db, settingkeys::balancesStale, SettingAccess::Read, 1);
}

// One grouped pass over the ledger rows of the selected accounts; the covering
// index (账户, 交易类型, 金额) answers it without reading the table.
bool readLedgerSums(Database& db, const Condition& condition, QHash<QString, LedgerSums>& sums,
                    QString& error)
{
    // The condition filters 财务_账户 in a subquery, so it must be written against the account table's
    // columns.
    Statement st = db.prepare(
        QStringLiteral("select 账户, 交易类型, count(*), sum(金额) from 财务_明细 where 账户 in "
                       "(select 账户 from 财务_账户 where (%1)) group by 账户, 交易类型")
            .arg(condition.sql()),
        condition.values());
    while (st.next())
        sums[st.text(0)].add(st.text(1), st.integer(2), st.real(3));
    error = st.error();
    return st.ok();
}

struct AccountRow
{
    qint64 id = 0;
    QString name;
};

bool readAccounts(Database& db, const Condition& condition, QList<AccountRow>& accounts,
                  QString& error)
{
    Statement st =
        db.prepare(QStringLiteral("select %1, %2 from %3 where (%4) order by %1")
                       .arg(accounts::id, accounts::account, accounts::name, condition.sql()),
                   condition.values());
    while (st.next())
        accounts.append({st.integer(0), st.text(1)});
    error = st.error();
    return st.ok();
}

bool storeSums(Database& db, qint64 id, const LedgerSums& s)
{
    const AccountFlows flows = s.flows();
    Row<accounts::Table> row;
    row.set(accounts::entries, s.rows)
        .set(accounts::totalIncome, roundMoney(s.income))
        .set(accounts::totalExpense, roundMoney(s.expense))
        .set(accounts::initialBalance, roundMoney(s.change))
        .set(accounts::balance, roundMoney(flows.inflow - flows.outflow));
    return db.updateRows(row, Condition::equals(accounts::id, id));
}

RecalcResult failed(const QString& error)
{
    RecalcResult r;
    r.error = error;
    return r;
}

} // namespace

// Its text is what isFlagCondition recognises, which turns the stale flag check on.
Condition accountsIfStale()
{
    return Condition(QStringLiteral("1=1"));
}

Condition everyAccount()
{
    return Condition(QStringLiteral("1 = 1"));
}

Condition accountNamed(const QString& account)
{
    return Condition::equals(accounts::account, account);
}

Condition accountsAmong(const QStringList& names)
{
    QStringList marks;
    QVariantList values;
    for (const QString& name : names) {
        marks << QStringLiteral("?");
        values << name;
    }
    // An empty name list gives Condition::none() rather than an empty "in ()".
    if (marks.isEmpty())
        return Condition::none();
    return Condition(QStringLiteral("%1 in (%2)").arg(accounts::account, marks.join(u',')), values);
}

bool balancesMarkedStale(Database& db)
{
    return staleFlag(db) != 0;
}

RecalcResult recalcBalances(Database& db, const Condition& condition)
{
    Transaction tx(db);
    if (!tx.isActive())
        return failed(tx.error());
    // When the flag is 0 the call reports ok with recomputed false and zero accounts, and touches
    // nothing.
    if (isFlagCondition(condition)) {
        if (staleFlag(db) == 0)
            return {true, false, 0, {}, {}};
        // Cleared inside the transaction: a failed recomputation keeps it set.
        if (!markBalancesStale(db, 0))
            return failed(db.lastError());
    }

    QList<AccountRow> accounts;
    QHash<QString, LedgerSums> sums;
    QString error;
    if (!readAccounts(db, condition, accounts, error) ||
        !readLedgerSums(db, condition, sums, error))
        return failed(error);

    RecalcResult result;
    for (const AccountRow& account : accounts) {
        // An account without ledger rows gets default sums, so its count, totals and balance are
        // written as 0.
        const LedgerSums s = sums.value(account.name);
        if (!storeSums(db, account.id, s))
            return failed(db.lastError());
        // last keeps the flows of the final account in id order, which for accountNamed is the
        // named account.
        result.last = s.flows();
        ++result.accounts;
    }
    if (!tx.commit())
        return failed(tx.error());
    result.ok = true;
    result.recomputed = true;
    return result;
}

// The flag is stored in the rank column of the Setting lookup row whose label is the key.
bool markBalancesStale(Database& db, int value)
{
    return db
        .exec(QStringLiteral("update %1 set %2=? where %3=? and %4=?")
                  .arg(table::lookup::name, table::lookup::rank, table::lookup::label,
                       table::lookup::kind),
              {value, settingkeys::balancesStale, int(LookupKind::Setting)})
        .ok;
}

} // namespace tessaly::finance
