/*
 * Keeps the ordered list of generation names, where a name's 1-based position is its ordinal. The
 * list is read from the lookup table or set directly, and it turns names into ordinals and back.
 * fillGenerationChoices builds drop-down items from the list.
 */
#include "genealogy/generationlist.h"

#include "store/database.h"

namespace tessaly::genealogy {

// Before any load, nameAt returns an empty string for ordinals 1 to 20 and size() is 20.
GenerationList::GenerationList() : m_names(kMaxGenerations, QString()) {}

bool GenerationList::load(Database& db)
{
    namespace lookup = table::lookup;
    const QueryResult r =
        db.query(QStringLiteral("select %1 from %2 where %3=? order by %4")
                     .arg(lookup::label, lookup::name, lookup::kind, lookup::rank),
                 {int(LookupKind::GenerationName)});
    // A failed or empty read keeps the previous names, whether those are the defaults or an
    // earlier load.
    if (!r.ok || r.rows.isEmpty())
        return false;
    QStringList names;
    for (const QVariantList& row : r.rows)
        names << row.at(0).toString();
    // The loaded list replaces the old one whole, so size() becomes the number of rows read rather
    // than 20.
    m_names = names;
    return true;
}

void GenerationList::setNames(const QStringList& names)
{
    m_names = names;
}

QString GenerationList::nameAt(int ordinal) const
{
    if (ordinal < 1 || ordinal > size())
        return {};
    return m_names.at(ordinal - 1);
}

int GenerationList::ordinalOf(const QString& name) const
{
    // Without this check an empty name would match the empty default entries and give ordinal 1.
    if (name.isEmpty())
        return 0;
    // indexOf gives -1 for a missing name, so the +1 turns it into 0.
    return int(m_names.indexOf(name)) + 1;
}

QList<GenerationChoice> fillGenerationChoices(const GenerationList& list, int startOrdinal)
{
    QList<GenerationChoice> choices;
    // For example, start 3 with five names gives ordinals 3, 4 and 5; a start past the size gives
    // no items.
    for (int ordinal = qMax(startOrdinal, 1); ordinal <= list.size(); ++ordinal)
        choices.append({list.nameAt(ordinal), ordinal});
    return choices;
}

} // namespace tessaly::genealogy
