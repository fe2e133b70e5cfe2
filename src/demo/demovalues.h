#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace tessaly::demo {

// Date text, written straight into the stored form "YYYY-MM-DD HH:MM:SS".
class DayText
{
public:
    void setDay(const QDate& day)
    {
        int y = 0, m = 0, d = 0;
        day.getDate(&y, &m, &d);
        put(0, y, 4);
        m_buf[4] = '-';
        put(5, m, 2);
        m_buf[7] = '-';
        put(8, d, 2);
        m_buf[10] = ' ';
        m_buf[13] = ':';
        m_buf[16] = ':';
    }
    QString at(int secondOfDay)
    {
        put(11, secondOfDay / 3600, 2);
        put(14, secondOfDay / 60 % 60, 2);
        put(17, secondOfDay % 60, 2);
        return QString::fromLatin1(m_buf, 19);
    }

private:
    void put(int at, int value, int width)
    {
        for (int i = width - 1; i >= 0; --i) {
            m_buf[at + i] = char('0' + value % 10);
            value /= 10;
        }
    }
    char m_buf[19] = {};
};

QString dateTimeText(const QDate& day, int secondOfDay);
// Null for an invalid day.
QVariant dateValue(const QDate& day, int secondOfDay);
// A moment counted in seconds from the start of `first`.
QString momentText(const QDate& first, qint64 moment);
QString twoDigits(int n);
double money(qint64 cents);

} // namespace tessaly::demo
