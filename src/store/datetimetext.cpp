/*
 * Converts dates between the stored canonical text, a Civil record of six fields, and Qt's date
 * types. Input text goes through parse. It tries the fixed 19-character layout with parseCanonical
 * first and falls back to a regular expression for looser forms. Both paths must pass isValid
 * before format writes the result back as canonical text. normalize joins parse and format, and
 * dayNumber turns a Civil date into a day count that weekday builds on.
 */
#include "store/datetimetext.h"

#include <QRegularExpression>

#include <cstdio>

namespace tessaly::datetimetext {

namespace {

// Reads `count` decimal digits starting at `from`; on any non-digit it returns false and leaves
// `out` untouched.
bool digitsAt(const char* s, int from, int count, int& out)
{
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12 because the table is indexed by m - 1; isValid tests the
    // month before it gets here.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

} // namespace

bool isValid(const Civil& c)
{
    // Years are kept to 100..9999 so that the %04d in format always writes four digits, and the &&
    // chain stops before daysInMonth when the month is out of range.
    return c.year >= 100 && c.year <= 9999 && c.month >= 1 && c.month <= 12 && c.day >= 1 &&
           c.day <= daysInMonth(c.year, c.month) && c.hour >= 0 && c.hour <= 23 && c.minute >= 0 &&
           c.minute <= 59 && c.second >= 0 && c.second <= 59;
}

QString format(const Civil& c)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return QString::fromLatin1(buf);
}

QString canonical(const QDateTime& dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return format({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}

QString canonical(const QDate& date)
{
    return format({date.year(), date.month(), date.day(), 0, 0, 0});
}

std::optional<Civil> parseCanonical(const char* s, int length)
{
    if (length != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    Civil c;
    if (!digitsAt(s, 0, 4, c.year) || !digitsAt(s, 5, 2, c.month) || !digitsAt(s, 8, 2, c.day) ||
        !digitsAt(s, 11, 2, c.hour) || !digitsAt(s, 14, 2, c.minute) ||
        !digitsAt(s, 17, 2, c.second))
        return std::nullopt;
    if (!isValid(c))
        return std::nullopt;
    return c;
}

std::optional<Civil> parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QByteArray latin = trimmed.toLatin1();
    // Text already in stored form takes the fast path; anything else, such as "2024/3/7 9:05",
    // goes on to the regular expression.
    if (auto c = parseCanonical(latin.constData(), int(latin.size())))
        return c;
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})([-/.])(\d{1,2})\2(\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)?$)"));
    const auto m = re.match(trimmed);
    if (!m.hasMatch())
        return std::nullopt;
    Civil c;
    c.year = m.captured(1).toInt();
    c.month = m.captured(3).toInt();
    c.day = m.captured(4).toInt();
    c.hour = m.captured(5).toInt();
    c.minute = m.captured(6).toInt();
    c.second = m.captured(7).toInt();
    if (!isValid(c))
        return std::nullopt;
    return c;
}

std::optional<QString> normalize(const QString& text)
{
    if (auto c = parse(text))
        return format(*c);
    return std::nullopt;
}

std::optional<QString> normalize(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (!value.toDate().isValid())
            return std::nullopt;
        return canonical(value.toDate());
    case QMetaType::QDateTime:
        if (!value.toDateTime().isValid())
            return std::nullopt;
        return canonical(value.toDateTime());
    case QMetaType::QString:
        return normalize(value.toString());
    default:
        return std::nullopt;
    }
}

std::optional<QDateTime> toDateTime(const QString& text)
{
    const auto c = parse(text);
    if (!c)
        return std::nullopt;
    const QDate date(c->year, c->month, c->day);
    const QTime time(c->hour, c->minute, c->second);
    const QDateTime local(date, time);
    if (local.isValid())
        return local;
    // The local clocks skipped this time (China's summer time of 1986–1991 began
    // at 02:00), so there is no such local QDateTime; the same date and time at the
    // day's own offset still read back as stored.
    return QDateTime(date, time, Qt::OffsetFromUTC, QDateTime(date, QTime(0, 0)).offsetFromUtc());
}

qint64 dayNumber(const Civil& c)
{
    // Howard Hinnant's days_from_civil.
    const qint64 y = c.month <= 2 ? c.year - 1 : c.year;
    // For 1970-01-01, January counts in the previous year, so y = 1969, era 4, yoe 369, mp 10, doy
    // 306, doe 135080, and 4 × 146097 + 135080 − 719468 = 0.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 mp = (c.month + 9) % 12;
    const qint64 doy = (153 * mp + 2) / 5 + c.day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int weekday(const Civil& c)
{
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    const qint64 n = dayNumber(c);
    // Before 1970 n is negative and % gives a negative remainder, so the second modulo brings it
    // into 0..6; day 0 gives 4 + 1 = 5.
    return int(((n + 4) % 7 + 7) % 7) + 1;
}

} // namespace tessaly::datetimetext
