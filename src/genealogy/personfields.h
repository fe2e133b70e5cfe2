#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

inline const QString kMale = QStringLiteral("男");
inline const QString kFemale = QStringLiteral("女");
inline const QString kHeadRelation = QStringLiteral("户主");
inline const QString kHeadNumber = QStringLiteral("01");

// Yes/no as stored.
inline constexpr int kYes = -1;
inline constexpr int kNo = 0;

bool isMale(const QString& sex);

// A person's date and time as stored: to the minute, seconds "00"; null when
// there is none.
QVariant storedDateTime(const QDateTime& when);
QString dateTimeText(const QDateTime& when);
// The stored lunar month-and-day text (农历生日, 农历成家, 农历祭日); empty
// without a date.
QString lunarMonthDayText(const QDateTime& when);

// Whole years from the birthday to today (the age fields).
int wholeYears(const QDate& birthday, const QDate& today);

// "07", "10": a number as at least two digits.
QString twoDigits(int number);

// Rows changed by the last insert, update or delete on this connection.
qint64 changedRows(Database& db);

} // namespace tessaly::genealogy
