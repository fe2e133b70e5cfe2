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

// The search box: "0" lists every entry, a typed condition stands for itself,
// any other text (also none) is looked for in 主题, 内容 and 类别.
Condition searchCondition(const QString& text, bool typed);
// The date fields of the date-range query.
QStringList dateFields();
// `field` between the first and the last day, after the text's condition when
// the text is neither empty nor "0". Empty for a field that is none of ours.
Condition dateRangeCondition(const QString& field, const QDate& from, const QDate& to,
                             const QString& text);
// The entries of one day.
Condition dayCondition(const QDate& day);
// The entries of the 31 days up to the latest entry's day; none without entries.
Condition recentCondition(Database& db);

} // namespace tessaly::diary
