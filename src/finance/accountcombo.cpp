/*
 * Builds the item texts of an account drop-down from 财务_账户 through fillComboFromQuery. Only the
 * investment-account condition is passed on to the query. When that query returns nothing, the
 * list gets a single hint text and the result is flagged so the caller can disable the list.
 */
#include "finance/accountcombo.h"

#include "store/combofill.h"

namespace tessaly::finance {

namespace {

const QString kAccount = QStringLiteral("账户");
const QString kAccounts = QStringLiteral("财务_账户");

} // namespace

QString noInvestmentAccountText()
{
    return QStringLiteral("请在账户管理新增投资账户");
}

Condition investmentAccountCondition()
{
    return Condition::equals(QStringLiteral("类型"), QStringLiteral("投资"));
}

AccountComboItems accountComboItems(Database& db, const Condition& condition, bool useCondition,
                                    const QString& orderColumn)
{
    AccountComboItems items;
    // Any condition other than the investment one is dropped: the query runs with an empty
    // condition over every row.
    if (condition != investmentAccountCondition()) {
        items.texts = fillComboFromQuery(db, kAccount, kAccounts, {}, false, false, orderColumn,
                                         ComboRows::Every)
                          .texts;
        return items;
    }
    items.texts =
        fillComboFromQuery(db, kAccount, kAccounts, condition, useCondition, false, orderColumn)
            .texts;
    // The hint stands in for an empty investment list, so the caller never shows a blank list.
    if (items.texts.isEmpty()) {
        items.texts << noInvestmentAccountText();
        items.noInvestmentAccount = true;
    }
    return items;
}

} // namespace tessaly::finance
