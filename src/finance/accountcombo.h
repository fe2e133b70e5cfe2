#pragma once

#include "store/condition.h"

#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// Item data of the hint item of an empty investment-account list.
inline constexpr int kNoInvestmentAccountData = 99;
// The hint item of an investment-account list while there is no such account.
QString noInvestmentAccountText();

// The condition that picks investment accounts (类型='投资').
Condition investmentAccountCondition();

// The items of an account drop-down list.
struct AccountComboItems
{
    QStringList texts;
    // No investment account exists yet: the list holds only the hint item
    // (item data kNoInvestmentAccountData) and should be disabled.
    bool noInvestmentAccount = false;
};

// The accounts of 财务_账户 for a drop-down list, ordered by `orderColumn`
// (账户 when empty). The investment-account condition lists the investment
// accounts, or the hint alone when there are none; any other condition is not
// applied: every named account is listed, one item per row.
AccountComboItems accountComboItems(Database& db, const Condition& condition, bool useCondition,
                                    const QString& orderColumn = {});

} // namespace tessaly::finance
