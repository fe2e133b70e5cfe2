/*
 * Reads and deletes the finance category rows of the lookup table 辈份表, always filtered to the
 * category lookup kind and to one direction (收支 1 for expense, 0 for income). categories reads
 * distinct names through a prepared statement, while subcategories and find run queries whose rows
 * subcategoryOf turns into Subcategory values.
 */
#include "shell/options/categorylists.h"

#include "store/database.h"
#include "store/tables.h"

namespace tessaly::categorylists {

namespace {

namespace lookup = table::lookup;

constexpr int kCategoryKind = int(LookupKind::Category);

// The column order must match the select lists in subcategories and find: 0 is the row id, 1 the
// category, 2 the subcategory.
Subcategory subcategoryOf(const QueryResult& r, int row)
{
    return {r.value(row, 0).toLongLong(), r.value(row, 1).toString(), r.value(row, 2).toString()};
}

} // namespace

QStringList categories(Database& db, bool expense)
{
    QStringList out;
    // Rows with a null 辈份 are skipped, and distinct lists a category once however many
    // subcategories it has.
    Statement st = db.prepare(QStringLiteral("select distinct 辈份 from 辈份表 where 功能=? and "
                                             "收支=? and 辈份 is not null order by 辈份"),
                              {kCategoryKind, expense ? 1 : 0});
    while (st.next())
        out << st.text(0);
    return out;
}

QList<Subcategory> subcategories(Database& db, bool expense, const std::optional<QString>& category)
{
    // Without a category every row of the direction is returned; with one, the label condition
    // narrows it to that category.
    Condition where = Condition::equals(lookup::kind, kCategoryKind)
                          .andWith(Condition::equals(lookup::direction, expense ? 1 : 0));
    if (category)
        where = where.andWith(Condition::equals(lookup::label, *category));
    // where.sql() fills %1 and where.values() binds its placeholders in the same order.
    const QueryResult r = db.query(
        QStringLiteral("select 记录顺序,辈份,子类别 from 辈份表 where %1 order by 辈份,子类别")
            .arg(where.sql()),
        where.values());
    QList<Subcategory> out;
    // A failed query yields an empty list rather than an error, because r.ok is part of the loop
    // condition.
    for (int row = 0; r.ok && row < r.rowCount(); ++row)
        out << subcategoryOf(r, row);
    return out;
}

std::optional<Subcategory> find(Database& db, qint64 id)
{
    const QueryResult r = db.query(
        QStringLiteral("select 记录顺序,辈份,子类别 from 辈份表 where 记录顺序=? and 功能=?"),
        {id, kCategoryKind});
    if (!r.ok || r.rowCount() == 0)
        return std::nullopt;
    return subcategoryOf(r, 0);
}

bool remove(Database& db, qint64 id)
{
    // The kind is matched as well, so an id belonging to another lookup kind is never deleted
    // here.
    return db.deleteRows(
        lookup::name,
        Condition::equals(lookup::id, id).andWith(Condition::equals(lookup::kind, kCategoryKind)));
}

} // namespace tessaly::categorylists
