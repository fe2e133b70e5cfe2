#pragma once

#include "store/condition.h"

#include <QDate>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::home {

// Income and expense of one calendar month; transfers and balance changes do
// not count. `monthsBack` 0 is the month of `today`, 1 the month before.
struct MonthFigures
{
    bool ok = false;
    double income = 0;
    double expense = 0;
};
MonthFigures monthFigures(Database& db, const QDate& today, int monthsBack);
// Its statement: one row of the two sums.
Condition monthFiguresStatement(const QDate& today, int monthsBack);

// How many rows a dated table holds and the first and last of their dates, as
// stored. `last` is empty when there is none.
struct RecordSpan
{
    qint64 count = 0;
    QString first;
    QString last;
    bool isEmpty() const { return last.isEmpty(); }
};
RecordSpan callSpan(Database& db);
RecordSpan ledgerSpan(Database& db);

// "【共01年03个月】" from the months between two dates, both counted: over 12 as
// years and months of two digits each, else "【共1个月】".
QString spanText(const QDate& later, const QDate& earlier);

// The label texts of a span: "通话记录:2000条→【共05年01个月】".
QString callSpanCaption(const RecordSpan& span);
QString ledgerSpanCaption(const RecordSpan& span);

} // namespace tessaly::home
