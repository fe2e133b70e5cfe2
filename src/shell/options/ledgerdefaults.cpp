/*
 * Keeps ledger default texts as lookup-table rows of kind LedgerDefault, one per entry kind
 * (stored in rank) and field (stored in direction), with the text in label. ensureRow creates a
 * missing row with an empty label, so load and save both work on a database that lacks them.
 */
#include "shell/options/ledgerdefaults.h"

#include "store/database.h"
#include "store/tablerow.h"
#include "store/tables.h"
#include "store/transaction.h"

namespace tessaly::ledgerdefaults {

namespace {

namespace lookup = table::lookup;

Condition rowOf(int entryKind, int field)
{
    return Condition::equals(lookup::kind, int(LookupKind::LedgerDefault))
        .andWith(Condition::equals(lookup::rank, entryKind))
        .andWith(Condition::equals(lookup::direction, field));
}

bool ensureRow(Database& db, int entryKind, int field)
{
    if (db.countRows(lookup::id, lookup::name, rowOf(entryKind, field)) > 0)
        return true;
    Row<lookup::Table> row;
    row.set(lookup::kind, int(LookupKind::LedgerDefault))
        .set(lookup::rank, entryKind)
        .set(lookup::direction, field)
        .set(lookup::label, QString());
    return db.insertRow(row);
}

} // namespace

QMap<int, QString> load(Database& db)
{
    QMap<int, QString> texts;
    Transaction tx(db);
    // Every kind and field pair is visited inside one transaction; a failed ensureRow is ignored
    // here and that box simply reads no text. Kind 2, field 4 goes under key 204.
    for (int kind = 1; kind <= kEntryKinds; ++kind) {
        for (int field = 1; field <= kFields; ++field) {
            ensureRow(db, kind, field);
            texts.insert(boxNumber(kind, field),
                         db.firstValue(lookup::label, lookup::name, rowOf(kind, field)).text());
        }
    }
    tx.commit();
    return texts;
}

bool save(Database& db, const QMap<int, QString>& texts)
{
    Transaction tx(db);
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        // The key is split back: 204 gives kind 2, field 4; keys outside the ranges are skipped.
        const int kind = it.key() / 100;
        const int field = it.key() % 100;
        if (kind < 1 || kind > kEntryKinds || field < 1 || field > kFields)
            continue;
        // The first failure returns false before commit is reached.
        if (!ensureRow(db, kind, field) ||
            !db.updateRows(Row<lookup::Table>().set(lookup::label, it.value()), rowOf(kind, field)))
            return false;
    }
    return tx.commit();
}

} // namespace tessaly::ledgerdefaults
