#pragma once

#include "store/condition.h"

#include <QDate>
#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::diary {

// Icon view lists the subject first, report view the date.
enum class ListMode { Report, Icons };

// The list's query in the column order of the mode: subject and date (by mode),
// 类别, 内容, 记录顺序; by date, then in the order the entries were written.
Condition listStatement(ListMode mode, const Condition& where);
// One entry in the list's columns, to show it again after a save.
Condition entryStatement(ListMode mode, qint64 id);

// The entries of one day.
Condition dayCondition(const QDate& day);
// The entries of the 31 days up to the latest entry's day; none without entries.
Condition recentCondition(Database& db);

} // namespace tessaly::diary
