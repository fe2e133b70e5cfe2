#pragma once

#include "store/condition.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// The groupings of 组合框202, in their order.
const QStringList& statisticsGroupings();
bool isGrouping(const QString& grouping);

// The years that hold ledger rows, newest first.
QStringList statisticsYears(Database& db);

// Income, expense and balance per value of the grouping (kind 1).
Condition groupedStatement(const QString& grouping, const Condition& condition);
// Income, expense and balance per year and month (kind 2).
Condition yearMonthStatement(const Condition& condition);

// Income − expense, an empty side counting 0.
QVariant balanceOf(const QVariant& income, const QVariant& expense);

// Kind 2 without a selected group: the current year only.
Condition currentYearCondition(const Condition& condition, int year);

// The year-month drill of the group value x; `year` is the year box's text.
struct Drill
{
    Condition condition;
    QString caption;
};
Drill yearMonthDrill(const QString& grouping, const QString& value, const QString& year);

// The flow list condition of a grouped row (年份: of the year-month row), joined
// with the kept statistics condition unless that already holds it.
Condition flowDrill(const QString& grouping, const QString& value, int year, int month,
                    const Condition& kept);

// Only these groupings can be renamed from the statistics grid.
bool isRenamable(const QString& grouping);
// Renames the list entry and every ledger row in one transaction. The list
// entry's outcome does not matter; false when the ledger could not be changed.
bool renameGroupValue(Database& db, const QString& grouping, const QString& from,
                      const QString& to);

} // namespace tessaly::finance
