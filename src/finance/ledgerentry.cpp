/*
 * Writes a ledger entry window's form to 财务_明细 as one or two rows inside one transaction, then
 * recomputes account balances. saveEntry validates the form, composes the date-time and normalises
 * the amount. It then asks rowPlans which rows to write and passes each one through writeRow.
 * writeRow inserts for a new entry; for an edit it first collects the accounts the entry used and
 * then updates the matching rows. After the commit, recalcAccounts recomputes each touched account
 * once and marks the balances stale when a recomputation fails.
 */
#include "finance/ledgerentry.h"

#include "finance/balances.h"
#include "finance/entryvalidation.h"
#include "finance/moneytext.h"
#include "finance/prefixedcode.h"
#include "store/database.h"
#include "store/transaction.h"

namespace tessaly::finance {

namespace {

namespace ledger = table::ledger;

// One ledger row to write: its type and the account it goes to.
struct RowPlan
{
    QString type;
    QString account;
};

// A transfer gives two plans: 转入 to the account in field 6 and 转出 to the paying account in field
// 4; every other mode gives one.
QList<RowPlan> rowPlans(const EntryForm& form)
{
    switch (form.mode) {
    case EntryMode::Income:
        return {{ledgertype::income, form.account}};
    case EntryMode::Expense:
        return {{ledgertype::expense, form.account}};
    case EntryMode::Other: // an edit only, which never rewrites the type
        // The stored type is kept; when it is empty the row is written as 支出.
        return {{form.storedType.isEmpty() ? ledgertype::expense : form.storedType, form.account}};
    case EntryMode::Transfer:
        return {{ledgertype::transferIn, form.account}, {ledgertype::transferOut, form.category}};
    }
    return {};
}

// The values every row of the entry shares.
struct RowValues
{
    QString date;
    QString category;
    QString subcategory;
    double amount = 0;
    QString link;
};

SavedEntry failure(const QString& text)
{
    SavedEntry saved;
    saved.notice = Notice::error(text);
    return saved;
}

QString insertFailure(const QString& type)
{
    return QStringLiteral("财务新增记账【%1】操作失败！").arg(type);
}

QString updateFailure(const QString& type)
{
    return QStringLiteral("财务修改记账【%1】操作失败！").arg(type);
}

// The columns a new entry and an edit both write.
Row<ledger::Table> entryRow(Database& db, const EntryForm& form, const RowValues& v,
                            const RowPlan& row)
{
    Row<ledger::Table> r;
    // The currency is looked up per row's own account, so the two rows of a transfer can carry
    // different currencies.
    r.set(ledger::date, v.date)
        .set(ledger::category, v.category)
        .set(ledger::subcategory, v.subcategory)
        .set(ledger::account, row.account)
        .set(ledger::currency, accountCurrency(db, row.account))
        .set(ledger::item, form.item)
        .set(ledger::merchant, form.merchant)
        .set(ledger::member, form.member)
        .set(ledger::remark, form.remark)
        .set(ledger::amount, v.amount);
    return r;
}

bool insertRow(Database& db, const EntryForm& form, const RowValues& v, const RowPlan& row)
{
    Row<ledger::Table> r = entryRow(db, form, v, row);
    // Only an insert sets the recorded time, the link and the type; entryRow leaves them out, so
    // an edit never changes them.
    r.set(ledger::recorded, db.nowText()).set(ledger::link, v.link).set(ledger::type, row.type);
    return db.insertRow(r);
}

// The rows an edit rewrites: the two rows of a transfer are told apart by type.
Condition editCondition(const EntryKey& key, const RowPlan& row, bool twoRows)
{
    const Condition entry = key.condition();
    // Both rows of a transfer share the link, so without the type filter the write of the 转入 row
    // would also overwrite the 转出 row with the receiving account.
    return twoRows ? entry.andWith(Condition::equals(ledger::type, row.type)) : entry;
}

// Accounts the entry used before the edit that differ from the one being written.
void rememberOldAccounts(Database& db, const EntryKey& key, const QString& account,
                         QStringList& accounts)
{
    const Condition c = key.condition();
    Statement st = db.prepare(
        QStringLiteral("select %1 from %2 where %3").arg(ledger::account, ledger::name, c.sql()),
        c.values());
    while (st.next()) {
        const QString old = st.text(0);
        // Empty names, the account about to be written and names already noted are skipped, so
        // each old account is listed once.
        if (!old.isEmpty() && old != account && !accounts.contains(old))
            accounts << old;
    }
}

// An edit of a row that is no longer there is a failure, not a silent success.
bool updateRow(Database& db, const EntryForm& form, const RowValues& v, const RowPlan& row,
               const EntryKey& key)
{
    const Condition c = editCondition(key, row, form.mode == EntryMode::Transfer);
    if (db.countRows(ledger::id, ledger::name, c) == 0)
        return false;
    Row<ledger::Table> r = entryRow(db, form, v, row);
    r.set(ledger::modified, db.nowText());
    return db.updateRows(r, c);
}

// An edit first notes the accounts the entry used, for their recomputation.
bool writeRow(Database& db, const EntryForm& form, const RowValues& values, const RowPlan& row,
              const std::optional<EntryKey>& editing, QStringList& oldAccounts)
{
    if (!editing)
        return insertRow(db, form, values, row);
    // This runs before updateRow, so it reads the accounts as stored before the rewrite.
    rememberOldAccounts(db, *editing, row.account, oldAccounts);
    return updateRow(db, form, values, row, *editing);
}

void recalcAccounts(Database& db, const QStringList& accounts, SavedEntry& saved)
{
    for (const QString& account : accounts) {
        // An account named both by a written row and as an old account is recomputed only once.
        if (saved.recomputed.contains(account))
            continue;
        saved.recomputed << account;
        if (!recalcBalances(db, accountNamed(account)).ok) {
            saved.balancesCurrent = false;
            // A failed recomputation does not fail the save, because the rows are already
            // committed; the stale mark is set instead.
            markBalancesStale(db, 1);
        }
    }
}

RowValues rowValues(const EntryForm& form, const SavedEntry& saved)
{
    RowValues v;
    v.date = saved.when.text;
    v.amount = amountFromText(saved.amountText);
    // A transfer writes no category or subcategory, because field 4 holds the paying account.
    if (form.mode != EntryMode::Transfer) {
        v.category = form.category;
        v.subcategory = form.subcategory;
    }
    return v;
}

} // namespace

QString accountCurrency(Database& db, const QString& account)
{
    const FirstValue v =
        db.firstValue(table::accounts::currency, table::accounts::name, accountNamed(account));
    const QString currency = v.text();
    return currency.isEmpty() ? QStringLiteral("人民币") : currency;
}

SavedEntry saveEntry(Database& db, const EntryForm& form, const std::optional<EntryKey>& editing)
{
    if (const auto problem = validateEntry(form, editing.has_value())) {
        SavedEntry refused;
        refused.notice = problem->notice;
        refused.focus = problem->focus;
        return refused;
    }
    SavedEntry saved;
    saved.when = composeDateTime(form.date, form.hour, form.minute, form.second, true);
    saved.amountText = amountText(amountFromText(form.amount));
    RowValues values = rowValues(form, saved);
    const QList<RowPlan> rows = rowPlans(form);
    const auto failureText = [&](const RowPlan& row) {
        return editing ? updateFailure(row.type) : insertFailure(row.type);
    };

    Transaction tx(db);
    if (!tx.isActive())
        return failure(failureText(rows.first()));
    if (form.mode == EntryMode::Transfer) {
        // An edit keeps the entry's existing link and a new transfer draws the next one; without a
        // link the save stops before any row is written.
        const std::optional<QString> link = editing ? editing->link : nextTransferLink(db);
        if (!link)
            return failure(failureText(rows.first()));
        values.link = *link;
    }
    QStringList oldAccounts;
    for (const RowPlan& row : rows) {
        if (!writeRow(db, form, values, row, editing, oldAccounts))
            return failure(failureText(row));
        // For a new transfer this ends as the id of the second row written, the 转出 row.
        if (!editing)
            saved.recordId = db.lastInsertId();
    }
    if (!tx.commit())
        return failure(failureText(rows.last()));

    saved.ok = true;
    saved.link = values.link;
    QStringList accounts;
    for (const RowPlan& row : rows)
        accounts << row.account;
    // An edit that moves a row from account A to B recomputes both: B from the plans, A from
    // oldAccounts.
    recalcAccounts(db, accounts + oldAccounts, saved);
    return saved;
}

} // namespace tessaly::finance
