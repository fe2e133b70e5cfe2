#include "genealogy/carryovers.h"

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
    const QString column = QStringLiteral("对方号码");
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
    const Condition otherName = Condition(QStringLiteral("姓名 is null or 姓名<>?"), {name});
    return written(db, db.updateRows(QStringLiteral("家庭_通话明细"),
                                     {{QStringLiteral("姓名"), name}}, terms.andWith(otherName)));
}

Written moveGrowthRecords(Database& db, const QString& oldKey, const QString& newKey)
{
    if (oldKey == newKey)
        return {true, 0};
    return written(db, db.updateRows(QStringLiteral("家庭_成长历程"),
                                     {{QStringLiteral("编号"), newKey}},
                                     Condition::equals(QStringLiteral("编号"), oldKey)));
}

Written householdFollowsHead(Database& db, const QString& code, const QString& oldName,
                             const HeadValues& head)
{
    const Condition household = Condition::equals(QStringLiteral("编号"), code)
                                    .andWith(Condition::equals(QStringLiteral("姓名"), oldName));
    return written(db, db.updateRows(QStringLiteral("家庭主人"),
                                     {{QStringLiteral("姓名"), head.name},
                                      {QStringLiteral("性别"), head.sex},
                                      {QStringLiteral("生日"), storedDateTime(head.birthday)},
                                      {QStringLiteral("称呼"), head.kinship},
                                      {QStringLiteral("辈份"), head.generation},
                                      {QStringLiteral("辈份排名"), head.ordinal}},
                                     household));
}

} // namespace tessaly::genealogy
