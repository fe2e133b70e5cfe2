#pragma once

#include "genealogy/lifeevents.h"
#include "store/condition.h"

#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// The family window's registration modes, one per event kind.

// The members the mode starts with: unmarried men, unmarried women, the living.
Condition registrationBaseCondition(EventKind kind);
// "只显示未成家人" / "只显示在世人"
QString registrationCheckCaption(EventKind kind);
// "只查已成家"
QString registrationFilterCaption(EventKind kind);
// "成家登记操作"
QString registrationWindowCaption(EventKind kind);

// "查询" in a registration mode: the member search, limited to members without
// the event when the check box is ticked. The sex of the base is not applied.
Condition registrationSearchCondition(EventKind kind, const QString& text, bool onlyOpen);
// The filter button: the members with the event registered.
Condition registeredCondition(EventKind kind);

struct RegistrationCounts
{
    qint64 members = 0; // members with a household code
    qint64 open = 0;    // of them, those the base condition lists
    QString caption;    // "系统一共收录成员共 12 人，其中 3 人未去世"
};
RegistrationCounts registrationCounts(Database& db, EventKind kind);

// The query drop-down: distinct names the base condition lists, by name.
QStringList registrationNames(Database& db, EventKind kind);

} // namespace tessaly::genealogy
