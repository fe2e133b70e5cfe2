/*
 * Reads and edits the lookup rows in 辈份表 that back the option lists, and carries renamed names
 * into the tables that copy them. Callers run checkName before add or rename, because add and
 * rename do not look for duplicates themselves. rename and rebuildFromLedger each run inside a
 * Transaction and return before commit() when any step fails. ledgerColumn decides which kinds
 * touch 财务_明细 at all.
 */
#include "shell/options/lookupnames.h"

#include "store/textwidth.h"

#include "store/database.h"
#include "store/tablerow.h"
#include "store/transaction.h"

namespace tessaly::lookupnames {

namespace {

namespace lookup = table::lookup;
namespace ledger = table::ledger;

Condition ofKind(LookupKind kind)
{
    return Condition::equals(lookup::kind, int(kind));
}

Condition named(LookupKind kind, const QString& name)
{
    // Matches one label within one kind only; the same text under another kind is a different row.
    return ofKind(kind).andWith(Condition::equals(lookup::label, name));
}

// A name's rows in another table take the new name.
template <typename Table>
bool carry(Database& db, const table::ColumnOf<Table>& column, const QString& from,
           const QString& to)
{
    // Sets the column to `to` on every row where it holds `from`.
    return db.updateRows(Row<Table>().set(column, to), Condition::equals(column, from));
}

std::optional<int> changes(const ExecResult& r)
{
    // Gives the number of rows the statement changed, so 0 means nothing was missing; a failed
    // statement gives nothing.
    return r.ok ? std::optional<int>(int(r.changes)) : std::nullopt;
}

// Names the ledger uses that the list of the kind lacks; a rebuilt row has no
// rank and 收支 0.
std::optional<int> rebuildNames(Database& db, LookupKind kind)
{
    const QString column = ledgerColumn(kind);
    // The kind is bound twice, once as the 功能 of the new rows and once in the not-exists test.
    // distinct keeps a name used by many ledger rows to one new row. The column is spliced in with
    // arg() because it comes from ledgerColumn().
    return changes(db.exec(QStringLiteral("insert into 辈份表 (辈份,功能,收支) select distinct "
                                          "l.%1, ?, 0 from 财务_明细 l where l.%1 <> '' and not "
                                          "exists (select 1 from 辈份表 t where t.功能=? and "
                                          "t.辈份=l.%1)")
                               .arg(column),
                           {int(kind), int(kind)}));
}

// Category pairs of the ledger's rows of one direction that are missing. An
// empty subcategory is kept as null, as the category window stores it.
std::optional<int> rebuildCategories(Database& db, int direction, const QString& type)
{
    // coalesce makes null and '' equal on both sides, so a ledger pair (A, '') matches a stored
    // (A, null) and is not added again. Rows with both parts empty are skipped.
    return changes(db.exec(
        QStringLiteral(
            "insert into 辈份表 (辈份,子类别,功能,收支) select distinct l.类别, "
            "nullif(l.子类别,''), ?, ? from 财务_明细 l where l.交易类型=? and "
            "coalesce(l.类别,'')||coalesce(l.子类别,'') <> '' and not exists (select 1 from "
            "辈份表 t where t.功能=? and t.收支=? and coalesce(t.辈份,'')=coalesce(l.类别,'') "
            "and coalesce(t.子类别,'')=coalesce(l.子类别,''))"),
        {int(LookupKind::Category), direction, type, int(LookupKind::Category), direction}));
}

} // namespace

NameProblem checkName(Database& db, LookupKind kind, const QString& name)
{
    if (name.isEmpty())
        return NameProblem::Empty;
    // The limit is doubled into bytes: a limit of 10 allows 20 bytes as codePageBytes counts them,
    // and a name measuring 22 is TooLong.
    if (textwidth::codePageBytes(name) > 2 * textwidth::lookupNameLimit(kind))
        return NameProblem::TooLong;
    if (db.countRows(lookup::label, lookup::name, named(kind, name)) > 0)
        return NameProblem::Exists;
    return NameProblem::None;
}

QStringList names(Database& db, LookupKind kind)
{
    QStringList out;
    Statement st = db.prepare(
        QStringLiteral("select 辈份 from 辈份表 where 功能=? and 辈份 is not null order by 排名"),
        {int(kind)});
    while (st.next())
        out << st.text(0);
    return out;
}

qint64 count(Database& db, LookupKind kind)
{
    return db.countRows(lookup::label, lookup::name, ofKind(kind));
}

std::optional<int> add(Database& db, LookupKind kind, const QString& name)
{
    // The new rank is one past the kind's highest: ranks 1 to 4 give 5, and a kind whose maximum
    // reads as 0 starts at 1.
    const int rank = db.maxValue(lookup::rank, lookup::name, ofKind(kind)).toInt() + 1;
    Row<lookup::Table> row;
    row.set(lookup::kind, int(kind)).set(lookup::label, name).set(lookup::rank, rank);
    if (!db.insertRow(row))
        return std::nullopt;
    return rank;
}

bool rename(Database& db, LookupKind kind, const QString& from, const QString& to)
{
    // Empty names are refused before the transaction opens, so nothing is written.
    if (from.isEmpty() || to.isEmpty())
        return false;
    Transaction tx(db);
    if (!db.updateRows(Row<lookup::Table>().set(lookup::label, to), named(kind, from)))
        return false;
    // A generation name is copied into two tables and a ledger kind into its 财务_明细 column; any
    // other kind only renames the list row.
    if (kind == LookupKind::GenerationName) {
        if (!carry(db, table::members::generation, from, to) ||
            !carry(db, table::households::generation, from, to))
            return false;
    } else if (const QString column = ledgerColumn(kind); !column.isEmpty()) {
        // The column comes from ledgerColumn(), never from typed text.
        if (!db.updateRows(ledger::name, {{column, to}}, Condition::equals(column, from)))
            return false;
    }
    return tx.commit();
}

bool remove(Database& db, LookupKind kind, const QString& name)
{
    return db.deleteRows(lookup::name, named(kind, name));
}

QString ledgerColumn(LookupKind kind)
{
    switch (kind) {
    case LookupKind::Item:
        return ledger::item;
    case LookupKind::Merchant:
        return ledger::merchant;
    case LookupKind::Member:
        return ledger::member;
    default:
        // Every other kind, generation names and categories among them, gets the empty string,
        // which makes rename and rebuildFromLedger skip the ledger.
        return {};
    }
}

std::optional<int> rebuildFromLedger(Database& db, LookupKind kind)
{
    Transaction tx(db);
    std::optional<int> added;
    // Direction 0 takes the 收入 rows and 1 the 支出 rows. The sum counts only when both inserts
    // succeed: 3 income pairs and 2 expense pairs give 5.
    if (kind == LookupKind::Category) {
        const auto income = rebuildCategories(db, 0, QStringLiteral("收入"));
        const auto expense = rebuildCategories(db, 1, QStringLiteral("支出"));
        if (income && expense)
            added = *income + *expense;
    } else if (!ledgerColumn(kind).isEmpty()) {
        added = rebuildNames(db, kind);
    }
    // A kind with no ledger column leaves added empty and so also returns nothing.
    if (!added || !tx.commit())
        return std::nullopt;
    return added;
}

} // namespace tessaly::lookupnames
