#pragma once

#include "store/condition.h"

#include <QDate>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// The ledger column the main search box searches (menu "收支查询").
enum class SearchField {
    All,
    Category,
    Subcategory,
    Item,
    Merchant,
    Member,
    Account,
    Type,
    Remark
};

// The field of a menu item by its object name ("综合查询", "查询2" … "查询9").
SearchField searchFieldOfItem(const QString& objectName);
// The menu item's object name of a field.
QString itemOfSearchField(SearchField field);
// A typed condition only reads the ledger (one statement, no writes).
bool conditionReadsOnly(Database& db, const Condition& condition);
// The field a grouping ticks: its own column, otherwise All.
SearchField searchFieldOfGrouping(const QString& grouping);

// The condition with the transfers and balance changes filtered out.
Condition withoutTransfers(const Condition& condition);

// Every ledger row, expenses and outgoing transfers negative.
Condition flowStatement(const Condition& condition);
// Each transfer once, by its incoming row: type "转账", the paying account and
// "→" in the category column.
Condition transferOnceStatement(const Condition& condition);
// The category cell of such a row.
QString payingAccountText(const QString& account);
// Income and expense sums of the rows.
Condition flowTotalsStatement(const Condition& condition);

} // namespace tessaly::finance
