#pragma once

#include "genealogy/carryovers.h"
#include "genealogy/households.h"
#include "genealogy/members.h"
#include "store/tablerow.h"

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

using MemberRow = Row<table::members::Table>;
using HouseholdRow = Row<table::households::Table>;

// The person a household row shares with its head's member row.
HeadValues headValues(const MemberFields& fields);
HeadValues headValues(const HouseholdFields& fields);

// 姓名, 性别, 生日 (with its lunar text on a member), 称呼, 辈份 and 辈份排名.
MemberRow memberPersonRow(const HeadValues& person);
HouseholdRow householdPersonRow(const HeadValues& person);

// Everything the member form edits but the member's key (父编号, 编号).
MemberRow memberFieldsRow(const MemberFields& fields);
// Everything the household form edits but the household's code.
HouseholdRow householdFieldsRow(const HouseholdFields& fields);

// Inserts one 家庭成员 row from the member fields (alive; married as given).
bool insertMemberRow(Database& db, const MemberFields& fields, const QString& number, bool married);

} // namespace tessaly::genealogy
