#pragma once

#include "calls/callnumbers.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::calls {

// One call as the call window holds it.
struct CallForm
{
    QDateTime start;
    bool outgoing = false; // 主叫; otherwise 被叫
    QString place;
    QString number;
    QString duration; // as the bill writes it
    QString name;
    double minutes = 0;
    double price = 0;
    double amount = 0;
    QString remark;

    QString typeText() const;
};

// The call stored under the key, if any.
std::optional<CallForm> loadCall(Database& db, qint64 id);

// The name of a number when the number box is left: an earlier call's first,
// then the member whose phone 2, then phone 1, is the number. Empty when none.
QString nameForNumber(Database& db, const QString& number);

// Writes a new call; its key, or nothing when the engine refused it.
std::optional<qint64> insertCall(Database& db, const CallForm& form);
// Rewrites the call `id`; false when refused.
bool updateCall(Database& db, qint64 id, const CallForm& form);
// The edit of a call with a name carries the name to the other calls of its
// number; both or neither are written.
bool updateCallCarryingName(Database& db, qint64 id, const CallForm& form);
// Removes the call `id`; false when refused.
bool deleteCall(Database& db, qint64 id);

// The other calls of the number take the name (suffix rule); the count
// renamed, or nothing when refused.
std::optional<qint64> carryNameOver(Database& db, const QString& number, const QString& name);

// The calls of a member's or contact's phones (by the rule) take the name.
// The count renamed, or nothing when refused; 0 when no phone counts.
std::optional<qint64> nameCallsOfNumbers(Database& db, const QString& name,
                                         const QStringList& numbers, PhoneRule rule);

// Calls whose name contains the text.
qint64 countCallsNamed(Database& db, const QString& name);

// The name and number the call window starts with for a family member (the
// household code and member number joined): phone 2, else phone 1.
struct MemberPreset
{
    QString name;
    QString number;
};
std::optional<MemberPreset> memberPreset(Database& db, const QString& memberKey);

} // namespace tessaly::calls
