#pragma once

#include "finance/notice.h"

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// The investment income (财务_投资 rows of 功能 0) of an account in one month; 0 when none.
double monthInvestmentIncome(Database& db, const QString& account, int year, int month);

// The question that offers the month's income as the amount; nothing when the
// sum is not above 0. separator is the session's separator line.
std::optional<Notice> investmentIncomeQuestion(const QString& account, int year, int month,
                                               double sum, const QString& separator);

} // namespace tessaly::finance
