/*
 * Builds the SQL conditions that household and member lists filter by, all on household-code
 * columns. A prefix match reaches a household's descendants, and a length test picks out one
 * generation, since every generation adds three characters.
 */
#include "genealogy/familyconditions.h"

#include "genealogy/familycodes.h"
#include "store/tables.h"

namespace tessaly::genealogy {

namespace {
namespace households = table::households;
namespace members = table::members;
} // namespace

Condition startsWith(const QString& column, const QString& text)
{
    // Backslashes are escaped first; otherwise the backslashes added for % and _ would be doubled
    // afterwards.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return Condition(column + QStringLiteral(" like ? escape '\\'"),
                     {QVariant(escaped + QLatin1Char('%'))});
}

Condition firstGenerationHouseholds()
{
    // Only codes of exactly the first-generation length, 5 characters, qualify.
    return Condition(QStringLiteral("len(%1)=?").arg(households::code),
                     {kFirstGenerationCodeLength});
}

Condition childHouseholdsOf(const QString& code)
{
    // The prefix plus exactly three more characters keeps direct children and excludes
    // grandchildren. For L-001 that means codes of length 8 that begin with L-001.
    return startsWith(households::code, code)
        .andWith(
            Condition(QStringLiteral("len(%1)=?").arg(households::code), {int(code.size()) + 3}));
}

Condition membersOf(const QString& code)
{
    return Condition::equals(members::householdCode, code);
}

Condition branchMembersOf(const QString& code)
{
    // A plain prefix match, so it covers the household itself and every longer code that begins
    // with it.
    return startsWith(members::householdCode, code);
}

Condition memberAt(const QString& code, const QString& number)
{
    return Condition::equals(members::householdCode, code)
        .andWith(Condition::equals(members::number, number));
}

} // namespace tessaly::genealogy
