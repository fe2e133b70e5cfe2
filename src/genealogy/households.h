#pragma once

#include "genealogy/outcome.h"

#include <QDateTime>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// The detail fields of a household as the family window holds them.
struct HouseholdFields
{
    QString name;
    QString sex;
    QDateTime birthday; // date box, hour and minute; seconds are dropped
    QString generation;
    int ordinal = 0;
    QString kinship; // 称呼
    QString address;
    QString phone1;
    QString phone2;
    QString phone3;
    QString phone4;
    QString photo;
    QString remark;
};

// Name, sex, and a generation for a man, in that order.
Outcome validateHousehold(const HouseholdFields& fields);

// Writes the household under `code` and its head member ("01", 户主, married,
// alive) together: when either insert fails nothing is written.
Outcome addHousehold(Database& db, const QString& code, const HouseholdFields& fields);

// Updates the household and renames its head member with it, together.
Outcome updateHousehold(Database& db, const QString& code, const HouseholdFields& fields);

// Deletes the household, its own members and their growth records. Households
// founded by its members stay.
Outcome deleteHousehold(Database& db, const QString& code, const QString& name);

// The photo chosen while the household is not being edited is saved at once.
bool saveHouseholdPhoto(Database& db, const QString& code, const QString& path);

// "修改" or "删除" without a selected household.
Outcome selectHouseholdFirst(const QString& buttonCaption);
QString deleteHouseholdQuestion(const QString& name);
QString deleteHouseholdQuestionCaption();
// "新增" begins a household with this balloon at the mouse pointer.
QString newHouseholdBalloon();

} // namespace tessaly::genealogy
