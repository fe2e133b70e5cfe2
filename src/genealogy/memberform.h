#pragma once

#include "genealogy/outcome.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// The rules behind the member window's fields and the member toolbar.

// The relation drop-down's items, in order.
const QStringList& relationChoices();

// Relations that mean the member came into the household by marriage.
bool marriedOnInsert(const QString& relation);

// Choosing a relation proposes a sex, a generation and a form of address.
struct RelationEffect
{
    QString sex;
    int generationIndex = 0; // item of the generation drop-down (0 = the head's)
    QString kinship;         // 称呼; empty clears it
};
// householdKinship: the 称呼 of the household in the family window.
RelationEffect relationEffect(const QString& relation, const QString& householdKinship);

// "*与【张大】的关系", or "*与的关系" when the head is not known.
QString relationCaption(const std::optional<QString>& headName);
// "*与户主的关系": the member window opened from the person grid.
QString relationCaptionWithoutHousehold();

// The name of the household's head as the household row holds it.
std::optional<QString> householdHeadName(Database& db, const QString& code);
// The generation ordinal of the household a member (by 记录顺序) belongs to.
int startOrdinalOfMember(Database& db, qint64 id);

// The number proposed for a new member: the rows of the member list including
// the new member's row, as two digits.
QString proposedMemberNumber(int listedRows);

// "新增" on the member toolbar: not past 100 listed rows, not without household.
Outcome checkCanAddMember(int listedRows, const QString& householdCode);
Outcome householdNeededForMember();
// "修改" or "删除" with no member selected.
Outcome selectMemberFirst(const QString& buttonCaption);
QString deleteMemberQuestion(const QString& name);
// "查看大图" with no picture.
Outcome noPictureYet();

// The age field: whole years, or "未填生日" without a birthday.
QString ageText(const QDate& birthday, const QDate& today);

} // namespace tessaly::genealogy
