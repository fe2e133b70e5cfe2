#pragma once

#include "store/condition.h"

#include <QStringList>

namespace tessaly {

class Database;

// The items of a drop-down list read from one column.
struct ComboItems
{
    QStringList texts;
};

// Which rows a list takes: each value once, or every row in its order.
enum class ComboRows { Distinct, Every };

// Values of `column` in `table`, ordered by `orderColumn` (the column itself
// when empty). With useCondition and a non-empty condition: the rows the
// condition picks; otherwise every non-empty value. With twoDigits a
// one-character value gets a leading "0".
ComboItems fillComboFromQuery(Database& db, const QString& column, const QString& table,
                              const Condition& condition, bool useCondition, bool twoDigits,
                              const QString& orderColumn = {},
                              ComboRows rows = ComboRows::Distinct);

} // namespace tessaly
