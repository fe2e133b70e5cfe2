#pragma once

#include "store/condition.h"

#include <QDateTime>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// What a saved member carries into other tables.

struct Written
{
    bool ok = false;
    qint64 rows = 0;
};

// The call records a member's phone 1 and phone 2 identify: a number of 7 or
// more digits wherever it appears in 对方号码, one of 4 to 6 digits only as the
// whole number; shorter ones identify nothing. Blanks and "-" do not count.
// Empty when neither phone identifies anything.
Condition callNumberTerms(const QString& phone1, const QString& phone2);

// Those call records take the member's name.
Written nameCallRecords(Database& db, const QString& name, const QString& phone1,
                        const QString& phone2);

// Growth records are stored under the member key; they follow a key that changes.
Written moveGrowthRecords(Database& db, const QString& oldKey, const QString& newKey);

// The household row follows its head: the row of household `code` whose name is
// the head's old name takes the head's new values. Changes nothing for a member
// who is not the head.
struct HeadValues
{
    QString name;
    QString sex;
    QDateTime birthday;
    QString kinship;
    QString generation;
    int ordinal = 0;
};
Written householdFollowsHead(Database& db, const QString& code, const QString& oldName,
                             const HeadValues& head);

} // namespace tessaly::genealogy
