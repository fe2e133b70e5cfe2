#pragma once

#include "genealogy/outcome.h"

#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// First-generation households are numbered L-001 … L-999.
inline constexpr int kMaxFirstGenerationNumber = 999;
inline constexpr int kFirstGenerationCodeLength = 5;

// Household code of the household a member founds by marrying.
QString childHouseholdCode(const QString& parentCode, const QString& memberNumber);
// The key that identifies a member across tables (growth records).
QString memberKey(const QString& parentCode, const QString& memberNumber);

// Generation of a household code: (length − 2) / 3.
int generationOfCode(const QString& code);
// Length of the codes of generation g: 5 + 3·(g − 1).
int codeLengthOfGeneration(int generation);
// The household the founder came from; empty for a first-generation code.
QString parentHouseholdCode(const QString& code);

// "L-" and the number with at least three digits.
QString firstGenerationCode(int number);

struct NextCode
{
    Outcome outcome;
    QString code; // set when outcome.ok
};

// The smallest free first-generation code; refused once L-001 … L-999 are all taken.
NextCode nextHouseholdCode(Database& db);
QString noFreeHouseholdCodeMessage();

} // namespace tessaly::genealogy
