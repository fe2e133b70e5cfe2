#pragma once

#include "store/condition.h"

#include <QStringList>

namespace tessaly {

class Database;

// The items of a drop-down list read from one column.
struct ComboItems
{
    QStringList texts;
    // No investment account exists yet: the list holds only the hint item
    // (item data kNoInvestmentAccountData) and should be disabled.
    bool noInvestmentAccount = false;
};

inline constexpr int kNoInvestmentAccountData = 99;
QString noInvestmentAccountText();

// The condition that picks investment accounts (类型='投资').
Condition investmentAccountCondition();

// Distinct non-empty values of `column` in `table`, ordered by `orderColumn`
// (the column itself when empty). The account list of 财务_账户 keeps every row
// unless it is the investment-account list. With twoDigits a one-character
// value gets a leading "0".
ComboItems fillComboFromQuery(Database& db, const QString& column, const QString& table,
                              const Condition& condition, bool useCondition, bool twoDigits,
                              const QString& orderColumn = {});

} // namespace tessaly
