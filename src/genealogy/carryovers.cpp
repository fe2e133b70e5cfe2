#include "genealogy/carryovers.h"

#include "genealogy/memberrows.h"
#include "genealogy/personfields.h"
#include "store/database.h"

namespace tessaly::genealogy {

namespace {

constexpr int kShortestPartNumber = 4;
constexpr int kShortestWholeNumber = 7;

QString digitsOnly(const QString& phone)
{
    QString out;
    for (const QChar c : phone) {
        if (!c.isSpace() && c != QLatin1Char('-'))
            out += c;
    }
    return out;
}

// The phone's length as typed chooses the kind of match; the number compared
// leaves out blanks and dashes.
Condition callNumberTerm(const QString& phone)
{
    const QString number = digitsOnly(phone);
    const QString& column = table::calls::number;
    if (number.isEmpty())
        return {}; // a phone of dashes and blanks would match every empty number
    if (phone.size() >= kShortestWholeNumber)
        return Condition::contains(column, number);
    if (phone.size() >= kShortestPartNumber)
        return Condition::equals(column, number);
    return {};
}

Written written(Database& db, bool ok)
{
    return {ok, ok ? changedRows(db) : 0};
}

} // namespace

Condition callNumberTerms(const QString& phone1, const QString& phone2)
{
    return callNumberTerm(phone1).orWith(callNumberTerm(phone2));
}

Written nameCallRecords(Database& db, const QString& name, const QString& phone1,
                        const QString& phone2)
{
    const Condition terms = callNumberTerms(phone1, phone2);
    if (terms.isEmpty())
        return {true, 0};
    // A record without a name is the one that most needs it.
    namespace calls = table::calls;
    const Condition otherName =
        Condition(QStringLiteral("%1 is null or %1<>?").arg(calls::person), {name});
    return written(
        db, db.updateRows(Row<calls::Table>().set(calls::person, name), terms.andWith(otherName)));
}

Written moveGrowthRecords(Database& db, const QString& oldKey, const QString& newKey)
{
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
    const Condition household = Condition::equals(households::code, code)
                                    .andWith(Condition::equals(households::person, oldName));
    return written(db, db.updateRows(householdPersonRow(head), household));
}

} // namespace tessaly::genealogy
