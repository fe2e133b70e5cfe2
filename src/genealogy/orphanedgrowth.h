#pragma once

#include "store/condition.h"

#include <QList>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// Growth records outlive their member and household: they stay under the old
// member key until they are given to another member. A key that still has
// records is not handed to a new member, who would otherwise inherit them.

// Records under one member key.
qint64 growthRecordsOf(Database& db, const QString& memberKey);
// Records of every member of a household.
qint64 growthRecordsOfHousehold(Database& db, const QString& householdCode);
// Whether any record lies under a key of this household code ("L-003.…").
bool householdCodeHasGrowthRecords(Database& db, const QString& householdCode);

// The sentence a deletion message ends with; empty without records.
QString growthRecordsStayText(qint64 records);

// Records whose key names no member: 记录顺序, 原编号, 日期, 身高, 体重, 成长记事.
Condition orphanedGrowthQuery();
qint64 orphanedGrowthRecords(Database& db);
// A member a record can be given to: its key and "姓名 (L-001.02)".
struct GrowthOwner
{
    QString key;
    QString caption;
};
QList<GrowthOwner> growthOwners(Database& db);
// Moves the records to the member key, all or none.
bool reassignGrowthRecords(Database& db, const QList<qint64>& ids, const QString& memberKey);

} // namespace tessaly::genealogy
