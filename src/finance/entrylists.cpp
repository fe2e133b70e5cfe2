/*
 * Builds the drop-down lists of the entry window from the lookup table and picks the default
 * selections of a new entry. Each list function joins its conditions on kind, direction or
 * category and passes them through distinctOf, keeping only the texts of the fill result.
 * ledgerDefaults reads the stored defaults of one entry mode and keeps a default only where the
 * field's current items still contain it. Field 5 is checked instead against the subcategories of
 * the default category.
 */
#include "finance/entrylists.h"

#include "finance/accountcombo.h"
#include "store/combofill.h"
#include "store/database.h"

namespace tessaly::finance {

namespace {

// Fields are numbered from 1, the same numbers the defaults store in 收支; fields 4 and 5 are the
// category and subcategory.
constexpr int kFields = 6;
constexpr int kCategoryField = 4;
constexpr int kSubcategoryField = 5;

namespace lookup = table::lookup;

Condition kindIs(LookupKind kind)
{
    return Condition::equals(lookup::kind, int(kind));
}

QStringList distinctOf(Database& db, const QString& column, const Condition& condition)
{
    return fillComboFromQuery(db, column, lookup::name, condition, true, false).texts;
}

} // namespace

QStringList lookupNames(Database& db, LookupKind kind)
{
    return distinctOf(db, lookup::label, kindIs(kind));
}

QStringList categoryNames(Database& db, EntryMode mode)
{
    // The direction is compared with int(mode), so the EntryMode values must match the direction
    // numbers stored in the lookup rows.
    return distinctOf(
        db, lookup::label,
        kindIs(LookupKind::Category).andWith(Condition::equals(lookup::direction, int(mode))));
}

QStringList subcategoryNames(Database& db, const QString& category)
{
    return distinctOf(
        db, lookup::subcategory,
        kindIs(LookupKind::Category).andWith(Condition::equals(lookup::label, category)));
}

QStringList subcategoryNames(Database& db, const QString& category, EntryMode mode)
{
    return distinctOf(db, lookup::subcategory,
                      kindIs(LookupKind::Category)
                          .andWith(Condition::equals(lookup::label, category))
                          .andWith(Condition::equals(lookup::direction, int(mode))));
}

QStringList entryAccountNames(Database& db)
{
    return accountComboItems(db, {}, false, QStringLiteral("类型,账户")).texts;
}

LedgerDefaults ledgerDefaults(Database& db, EntryMode mode, const std::array<QStringList, 6>& items)
{
    // 收支 is the field number of each default, 排名 the entry kind (1 to 3).
    std::array<QString, kFields> texts;
    // The rank is the mode's integer plus one. Ordering by 收支 keeps the rows of one field
    // together.
    Statement st = db.prepare(
        QStringLiteral("select 辈份, 收支 from 辈份表 where 功能=? and 排名=? order by 收支"),
        {int(LookupKind::LedgerDefault), int(mode) + 1});
    while (st.next()) {
        const qint64 field = st.integer(1);
        // Field numbers outside 1 to 6 are ignored. For a field the first non-empty text wins:
        // rows (A, 4) then (B, 4) give field 4 the text A.
        if (field >= 1 && field <= kFields && texts[field - 1].isEmpty())
            texts[field - 1] = st.text(0);
    }

    LedgerDefaults defaults;
    const QString& category = texts[kCategoryField - 1];
    // Without a default category, subcategories stays empty, so field 5 is checked against an
    // empty list and never gets a selection.
    if (!category.isEmpty())
        defaults.subcategories = subcategoryNames(db, category, mode);
    for (int field = 1; field <= kFields; ++field) {
        const QString& text = texts[field - 1];
        const QStringList& list = field == kSubcategoryField
                                      ? defaults.subcategories.value_or(QStringList())
                                      : items[field - 1];
        // A default that is no longer among the items, for example a removed merchant, selects
        // nothing.
        if (!text.isEmpty() && list.contains(text))
            defaults.selection[field - 1] = text;
    }
    return defaults;
}

} // namespace tessaly::finance
