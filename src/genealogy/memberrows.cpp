/*
 * Turns the member and household form fields into typed table rows. Each full-row builder starts
 * from the matching person-row builder, so the name, sex, birthday, kinship, generation and
 * ordinal columns are filled in one place for both tables. Through headValues, a head's household
 * row is built from the same six values as his member row. Only the member row also stores the
 * birthday's lunar month-day text. insertMemberRow adds the key and status columns and writes the
 * row.
 */
#include "genealogy/memberrows.h"

#include "genealogy/personfields.h"
#include "store/database.h"

namespace tessaly::genealogy {

namespace members = table::members;
namespace households = table::households;

HeadValues headValues(const MemberFields& f)
{
    // Both overloads take the same six fields, so either form can feed the shared person row.
    return {f.name, f.sex, f.birthday, f.kinship, f.generation, f.ordinal};
}

HeadValues headValues(const HouseholdFields& f)
{
    return {f.name, f.sex, f.birthday, f.kinship, f.generation, f.ordinal};
}

MemberRow memberPersonRow(const HeadValues& p)
{
    MemberRow row;
    row.set(members::person, p.name)
        .set(members::sex, p.sex)
        .set(members::birthday, storedDateTime(p.birthday))
        .set(members::lunarBirthday, lunarMonthDayText(p.birthday))
        .set(members::kinship, p.kinship)
        .set(members::generation, p.generation)
        .set(members::ordinal, p.ordinal);
    return row;
}

HouseholdRow householdPersonRow(const HeadValues& p)
{
    HouseholdRow row;
    row.set(households::person, p.name)
        .set(households::sex, p.sex)
        .set(households::birthday, storedDateTime(p.birthday))
        .set(households::kinship, p.kinship)
        .set(households::generation, p.generation)
        .set(households::ordinal, p.ordinal);
    return row;
}

MemberRow memberFieldsRow(const MemberFields& f)
{
    // Starts with the person columns and then adds the columns only the member form has.
    MemberRow row = memberPersonRow(headValues(f));
    row.set(members::relation, f.relation)
        .set(members::phone1, f.phone1)
        .set(members::phone2, f.phone2)
        .set(members::phone3, f.phone3)
        .set(members::phone4, f.phone4)
        .set(members::photo, f.photo)
        .set(members::remark, f.remark);
    return row;
}

HouseholdRow householdFieldsRow(const HouseholdFields& f)
{
    // Same pattern as the member row, with the address in place of the relation.
    HouseholdRow row = householdPersonRow(headValues(f));
    row.set(households::address, f.address)
        .set(households::phone1, f.phone1)
        .set(households::phone2, f.phone2)
        .set(households::phone3, f.phone3)
        .set(households::phone4, f.phone4)
        .set(households::photo, f.photo)
        .set(households::remark, f.remark);
    return row;
}

bool insertMemberRow(Database& db, const MemberFields& f, const QString& number, bool married)
{
    MemberRow row = memberFieldsRow(f);
    // The number comes from the caller, not f.number, so what is stored is the normalized
    // two-digit form. A new member is always stored as alive.
    row.set(members::householdCode, f.code)
        .set(members::number, number)
        .set(members::dead, kNo)
        .set(members::married, married ? kYes : kNo);
    return db.insertRow(row);
}

} // namespace tessaly::genealogy
