/*
 * Test helper that inserts family-member rows carrying the date fields the home reminders read.
 * All rows go into one household, and empty texts become nulls.
 */
#pragma once

#include "store/database.h"

#include <QTest>

namespace tessaly::test {

// A family member with the dates the reminders read; empty texts are null.
struct MemberDates
{
    QString name;
    QString birthday;
    QString lunarBirthday;
    QString married;
    QString lunarMarried;
    QString died;
    QString lunarDied;
};

inline QVariant orNull(const QString& text)
{
    // An empty text gives an invalid QVariant, which is what the struct's comment treats as null.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

inline void addMember(Database& db, const MemberDates& m)
{
    // The counter is static and shared by every call in the process, so member codes do not repeat
    // within a run. Codes are padded to two digits, and counts above 99 give three digits.
    static int number = 0;
    ++number;
    QVERIFY2(db.insertRow(QStringLiteral("家庭成员"),
                          {QStringLiteral("父编号"), QStringLiteral("编号"), QStringLiteral("姓名"),
                           QStringLiteral("生日"), QStringLiteral("农历生日"),
                           QStringLiteral("成家日期"), QStringLiteral("农历成家"),
                           QStringLiteral("去世日期"), QStringLiteral("农历祭日")},
                          {QStringLiteral("L-001"), QString::number(number).rightJustified(2, u'0'),
                           m.name, orNull(m.birthday), orNull(m.lunarBirthday), orNull(m.married),
                           orNull(m.lunarMarried), orNull(m.died), orNull(m.lunarDied)}),
             qPrintable(db.lastError()));
}

} // namespace tessaly::test
