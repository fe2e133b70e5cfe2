#pragma once

#include "genealogy/members.h"

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// Inserts one 家庭成员 row from the member fields (alive; married as given).
bool insertMemberRow(Database& db, const MemberFields& fields, const QString& number, bool married);

} // namespace tessaly::genealogy
