/*
 * Turns amounts and dates, as people and spreadsheets write them, into a double or the canonical
 * date-time text. Both readers first pass the text through halfWidth, so full-width digits and
 * signs behave as ASCII. Dates are tried from the strictest form down: the canonical reader, eight
 * bare digits, a spreadsheet serial, the 年月日 form, then numbers split by one separator, where
 * DateOrder settles day against month. Every built date goes through civilText, so an impossible
 * day such as the 30th of February gives nothing.
 */
#include "import/moneytext.h"

#include "import/spreadsheetdates.h"
#include "store/datetimetext.h"

#include <QRegularExpression>

#include <cmath>

namespace tessaly::importing {

namespace {

bool isDigits(const QString& text)
{
    // An empty text is no run of digits, so an empty cell never passes as an eight-digit date.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::optional<QString> civilText(int year, int month, int day, int hour, int minute, int second)
{
    datetimetext::Civil c{year, month, day, hour, minute, second};
    if (!datetimetext::isValid(c))
        return std::nullopt;
    return datetimetext::format(c);
}

// "H:MM", "H:MM:SS" or "14时05分07秒" after the day; an empty tail is midnight.
bool parseTime(const QString& tail, int& hour, int& minute, int& second)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2})[:时点](\d{1,2})(?:[:分](\d{1,2})(?:\.\d+)?秒?)?分?$)"));
    // The fields are zeroed first, so an empty tail means midnight and missing seconds read as 0:
    // "9:05" gives 9, 5, 0.
    hour = minute = second = 0;
    if (tail.isEmpty())
        return true;
    const auto m = re.match(tail);
    if (!m.hasMatch())
        return false;
    hour = m.captured(1).toInt();
    minute = m.captured(2).toInt();
    second = m.captured(3).toInt();
    return true;
}

int fullYear(const QString& digits)
{
    const int year = digits.toInt();
    // Only a two-digit year is moved into this century: "24" becomes 2024, while "1999" stays as
    // it is.
    return digits.size() == 2 ? 2000 + year : year;
}

} // namespace

QString halfWidth(const QString& text)
{
    QString half = text;
    for (QChar& c : half) {
        const char16_t u = c.unicode();
        // The full-width block U+FF01–U+FF5E lies 0xFEE0 above ASCII 0x21–0x7E, so U+FF11 becomes
        // '1'. The ideographic space becomes a plain space.
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(u - 0xFEE0);
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return half.trimmed();
}

std::optional<double> parseAmount(const QString& text)
{
    QString t = halfWidth(text);
    bool negative = false;
    // The parentheses and each minus sign toggle the sign, so "(-5)" reads as 5.
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QChar(0x2212))) {
        negative = !negative;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    for (const QString& mark : {QStringLiteral("¥"), QStringLiteral("￥"), QStringLiteral("RMB"),
                                QStringLiteral("CNY")}) {
        if (t.startsWith(mark, Qt::CaseInsensitive))
            t = t.mid(mark.size()).trimmed();
    }
    if (t.endsWith(QStringLiteral("元")))
        t.chop(1);
    // A minus may also follow the currency sign: "¥-12.50".
    if (t.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        t = t.mid(1);
    }
    static const QRegularExpression shape(
        QStringLiteral(R"(^(?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d+)?$|^\.\d+$)"));
    // A grouped number needs groups of exactly three digits after a head of one to three digits:
    // "1,234.5" passes, while "1,23" and "12,34" do not. A bare ".5" is also allowed.
    if (!shape.match(t).hasMatch())
        return std::nullopt;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<QString> parseDateTime(const QString& text, DateOrder order)
{
    const QString t = halfWidth(text);
    if (t.isEmpty())
        return std::nullopt;
    if (auto canonical = datetimetext::normalize(t))
        return canonical;
    if (isDigits(t) && t.size() == 8) // 20240305
        return civilText(t.left(4).toInt(), t.mid(4, 2).toInt(), t.right(2).toInt(), 0, 0, 0);
    bool isNumber = false;
    const double serial = t.toDouble(&isNumber);
    // A serial number of a spreadsheet's day count: 1 (1900-01-01) to 2958465
    // (9999-12-31); a date before 1910 is more likely a plain number.
    if (isNumber && serial >= 3653 && serial < 2958466) {
        const QString day = serialDateText(serial, DateSystem::From1900);
        return datetimetext::normalize(day);
    }
    static const QRegularExpression chinese(
        QStringLiteral(R"(^(\d{4})\s*年\s*(\d{1,2})\s*月\s*(\d{1,2})\s*[日号]?\s*(.*)$)"));
    static const QRegularExpression numeric(
        QStringLiteral(R"(^(\d{1,4})([-/.])(\d{1,2})\2(\d{1,4})(?:[ T]+(.*))?$)"));
    int hour = 0, minute = 0, second = 0;
    if (const auto m = chinese.match(t); m.hasMatch()) {
        if (!parseTime(m.captured(4).trimmed(), hour, minute, second))
            return std::nullopt;
        return civilText(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), hour,
                         minute, second);
    }
    // The back-reference makes both separators the same, so "2024-3/5" is no date.
    const auto m = numeric.match(t);
    if (!m.hasMatch() || !parseTime(m.captured(5).trimmed(), hour, minute, second))
        return std::nullopt;
    const QString a = m.captured(1), b = m.captured(3), c = m.captured(4);
    if (a.size() == 4) // year first, with a time the canonical reader refused
        return civilText(a.toInt(), b.toInt(), c.toInt(), hour, minute, second);
    // When the year comes last it must have two or four digits, so "5/3/124" gives nothing.
    if (c.size() != 4 && c.size() != 2)
        return std::nullopt;
    int day = a.toInt(), month = b.toInt();
    const bool monthFirst = order == DateOrder::MonthFirst ||
                            // Unambiguous either way: a first part above 12 is a day,
                            // a second part above 12 is one.
                            (order == DateOrder::YearFirst && b.toInt() > 12 && a.toInt() <= 12);
    if (order == DateOrder::YearFirst && a.toInt() <= 12 && b.toInt() <= 12)
        return std::nullopt; // 05/03/2024 without knowing which comes first
    if (monthFirst)
        std::swap(day, month);
    // Traced with YearFirst: "13/03/2024" keeps day 13 and month 3, and "03/13/2024" swaps to the
    // same day. With MonthFirst, "05/03/2024" becomes the 3rd of May.
    return civilText(fullYear(c), month, day, hour, minute, second);
}

} // namespace tessaly::importing
