/*
 * Adds to 辈份表 the values the ledger used but the table lacks. For the item, merchant and member
 * kinds it inserts the missing names in sorted order. Categories are then compared by name and
 * sub-category and inserted with their income or expense direction. Values already present are
 * skipped, so repeated runs add nothing new.
 */
#include "demo/demolookups.h"

#include "demo/democontext.h"

#include <algorithm>

namespace tessaly::demo {

bool addLookups(DemoContext& ctx)
{
    QueryResult r;
    // ctx.used.names holds items, merchants and members in the order of their kinds.
    const LookupKind kinds[] = {LookupKind::Item, LookupKind::Merchant, LookupKind::Member};
    // Index i matches the lists Ledger::write fills: 0 items, 1 merchants, 2 members.
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const int kind = int(kinds[i]);
        if (!ctx.query(QStringLiteral("select 辈份 from 辈份表 where 功能=?"), r, {kind}))
            return false;
        QSet<QString> present;
        for (const QVariantList& row : r.rows)
            present.insert(row.at(0).toString());
        // A sorted copy makes the insert order alphabetical by QString comparison.
        std::vector<QString> names = ctx.used.names[i];
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            if (present.contains(name))
                continue;
            if (!ctx.writer.run(QStringLiteral("insert into 辈份表 (辈份,功能,收支,排名) "
                                               "values(?,?,0,null)"),
                                {name, kind}))
                return false;
        }
    }
    const int categoryKind = int(LookupKind::Category);
    if (!ctx.query(QStringLiteral("select 辈份,子类别 from 辈份表 where 功能=?"), r,
                   {categoryKind}))
        return false;
    QSet<QString> present;
    // The 0x1f separator keeps, for example, ("ab","c") and ("a","bc") apart.
    for (const QVariantList& row : r.rows)
        present.insert(UsedValues::categoryKey(row.at(0).toString(), row.at(1).toString()));
    std::vector<UsedValues::Category> categories = ctx.used.categories;
    std::sort(categories.begin(), categories.end());
    for (const UsedValues::Category& c : categories) {
        // Direction is not part of the key, so a category already present for either direction is
        // not added again.
        if (present.contains(UsedValues::categoryKey(c.name, c.sub)))
            continue;
        if (!ctx.writer.run(QStringLiteral("insert into 辈份表 (辈份,子类别,收支,功能) "
                                           "values(?,?,?,?)"),
                            {c.name, c.sub, c.direction, categoryKind}))
            return false;
    }
    return true;
}

} // namespace tessaly::demo
