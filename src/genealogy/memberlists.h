#pragma once

#include "store/condition.h"

#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// Positions of the household list's cells.
enum HouseholdListColumn {
    HouseholdName = 0,
    HouseholdSex,
    HouseholdBirthday,
    HouseholdAge,
    HouseholdGeneration,
    HouseholdOrdinal,
    HouseholdKinship,
    HouseholdAddress,
    HouseholdPhone1,
    HouseholdPhone2,
    HouseholdPhone3,
    HouseholdPhone4,
    HouseholdPhoto,
    HouseholdRemark,
    HouseholdCode,
};

// Positions of the member list's cells.
enum MemberListColumn {
    MemberName = 0,
    MemberSex,
    MemberBirthday,
    MemberAge,
    MemberGeneration,
    MemberOrdinal,
    MemberRelation,
    MemberKinship,
    MemberPhone,
    MemberMobile,
    MemberQQ,
    MemberEmail,
    MemberRemark,
    MemberCode,
    MemberNumber,
    MemberPhoto,
    MemberMarried,
    MemberMarriedDate,
    MemberMarriedPlace,
    MemberDied,
    MemberDiedDate,
    MemberHeavenPlace,
};

// The name (and, for members, number) of the row that stands for a household or
// member being added.
inline const QString kPlaceholderRow = QStringLiteral("-1");

// The orders outside Browse.
inline const QString kHouseholdOrder = QStringLiteral("编号");
inline const QString kMemberOrder = QStringLiteral("父编号,编号");

// The three sort orders of Browse and of the person grid.
enum class MemberSort { SameGeneration = 0, SameRoot = 1, EntryOrder = 2 };
// "辈份排名,编号", "编号", "记录顺序".
// The 年龄 column of a 家庭成员 query: whole years to today, or to the day of
// death for the dead.
QString memberAgeColumn();

QString householdSortOrder(MemberSort sort);
// "辈份排名,父编号,编号", "父编号,编号", "记录顺序".
QString memberSortOrder(MemberSort sort);

// The household list's statement for a condition; `order` is one of the
// program's own orders.
Condition householdListQuery(const Condition& condition, const QString& order = kHouseholdOrder);
// "家庭信息共【3】家"
QString householdListCaption(int rows);
// "查询" with 家庭信息查询: name, address or phone 1 containing the text.
Condition householdSearchCondition(const QString& text);

Condition memberListQuery(const Condition& condition, const QString& order = kMemberOrder);
// "查询" with 家庭成员查询: name or phone 1 to 3 containing the text.
Condition memberSearchCondition(const QString& text);

// The person grid of page 1: 记录顺序 first, the photo as 相 片.
Condition personGridQuery(const Condition& condition, const QString& order);

// Where the member of a person grid row lives, for the member window.
struct PersonPlace
{
    QString code;
    QString number;
    int startOrdinal = 1; // the household head's ordinal
    bool found = false;
};
PersonPlace personPlace(Database& db, qint64 id);

// Members of the condition whose 成家 is 0 (null does not count).
qint64 unmarriedMembers(Database& db, const Condition& condition);
// "【张大】家庭成员共 4 人，其中 2 人未成家"
QString memberGroupCaption(Database& db, const QString& householdName, const Condition& condition,
                           int rows);

} // namespace tessaly::genealogy
