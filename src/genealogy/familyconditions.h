#pragma once

#include "store/condition.h"

namespace tessaly::genealogy {

// The standard conditions on household codes that lists and trees are built from.

// Households of the first generation (家庭主人).
Condition firstGenerationHouseholds();
// The households founded by members of household `code` (家庭主人).
Condition childHouseholdsOf(const QString& code);
// The members of household `code` (家庭成员): an equality.
Condition membersOf(const QString& code);
// The members of household `code` and of every household descended from it.
Condition branchMembersOf(const QString& code);
// One member (家庭成员) by household code and number.
Condition memberAt(const QString& code, const QString& number);
// column like 'text%', with % and _ in the text matching themselves.
Condition startsWith(const QString& column, const QString& text);

} // namespace tessaly::genealogy
