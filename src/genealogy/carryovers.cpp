/*
 * Carries a saved member's changes into other tables: call records found through the member's two
 * phones take his name, growth records move to a changed member key, and the household row he
 * heads takes his new values. Each write returns a Written pair of a success flag and a row count.
 */
#include "genealogy/carryovers.h"

#include "calls/callnumbers.h"
#include "calls/callrecords.h"
#include "genealogy/memberrows.h"
#include "genealogy/personfields.h"
#include "store/database.h"

namespace tessaly::genealogy {

namespace {

// Asks the database for the changed-row count only when the update succeeded; a failed update
// reports zero rows.
Written written(Database& db, bool ok)
{
    return {ok, ok ? changedRows(db) : 0};
}

} // namespace

Condition callNumberTerms(const QString& phone1, const QString& phone2)
{
    return calls::phonesCondition({phone1, phone2}, calls::PhoneRule::Contained);
}

Written nameCallRecords(Database& db, const QString& name, const QString& phone1,
                        const QString& phone2)
{
    // An empty optional means the rename failed, giving ok false and zero rows.
    const std::optional<qint64> renamed =
        calls::nameCallsOfNumbers(db, name, {phone1, phone2}, calls::PhoneRule::Contained);
    return {renamed.has_value(), renamed.value_or(0)};
}

Written moveGrowthRecords(Database& db, const QString& oldKey, const QString& newKey)
{
    // An unchanged key needs no move: reported as success with zero rows, without touching the
    // database.
    if (oldKey == newKey)
        return {true, 0};
    namespace growth = table::growth;
    return written(db, db.updateRows(Row<growth::Table>().set(growth::memberKey, newKey),
                                     Condition::equals(growth::memberKey, oldKey)));
}

Written householdFollowsHead(Database& db, const QString& code, const QString& oldName,
                             const HeadValues& head)
{
    namespace households = table::households;
    // Matching on the code and the old name together limits the update to the head's own row, so a
    // member who is not the head changes zero rows.
    const Condition household = Condition::equals(households::code, code)
                                    .andWith(Condition::equals(households::person, oldName));
    return written(db, db.updateRows(householdPersonRow(head), household));
}

} // namespace tessaly::genealogy
