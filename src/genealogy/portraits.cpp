/*
 * Reads and writes a member's portrait column. Both directions select the row by household code
 * plus member number through one shared condition.
 */
#include "genealogy/portraits.h"

#include "store/database.h"
#include "store/tablerow.h"
#include "store/tables.h"

namespace tessaly::genealogy {

namespace members = table::members;

namespace {

Condition memberCondition(const QString& code, const QString& number)
{
    return Condition::equals(members::householdCode, code)
        .andWith(Condition::equals(members::number, number));
}

} // namespace

QByteArray storedPortrait(Database& db, const QString& code, const QString& number)
{
    // An invalid or null value converts to an empty array, which is the "no portrait" result.
    const FirstValue value =
        db.firstValue(members::portrait, members::name, memberCondition(code, number));
    return value.value.toByteArray();
}

bool saveStoredPortrait(Database& db, const QString& code, const QString& number,
                        const QByteArray& image)
{
    Row<members::Table> row;
    // An empty image is written as null, so a cleared portrait reads back the same as one never
    // set.
    row.set(members::portrait, image.isEmpty() ? QVariant() : QVariant(image));
    return db.updateRows(row, memberCondition(code, number));
}

} // namespace tessaly::genealogy
