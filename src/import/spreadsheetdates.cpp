/*
 * Turns spreadsheet cell values into the import's text forms. serialDateText renders a day-count
 * serial as date and time. isDateFormat decides from a cell's number format whether its number is
 * such a serial. numberCellText gives the plain text of any other number.
 */
#include "import/spreadsheetdates.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace tessaly::importing {

QString serialDateText(double serial, DateSystem system)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466.0)
        return numberCellText(serial);
    // Rounding to whole seconds first means 1.25 gives day 1 at 06:00:00.
    const qint64 seconds = qint64(std::llround(serial * 86400.0));
    const qint64 days = seconds / 86400;
    const QTime time = QTime(0, 0).addSecs(int(seconds % 86400));
    // Values under one day give a time alone: 0.5 gives "12:00:00".
    if (days == 0)
        return time.toString(QStringLiteral("HH:mm:ss"));
    QDate base;
    if (system == DateSystem::From1904)
        base = QDate(1904, 1, 1);
    else
        base = days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // In the 1900 system the base is one day later below day 60: 59 gives 1900-02-28 and 61 gives
    // 1900-03-01. In the 1904 system, 1 gives 1904-01-02.
    const QDate day = base.addDays(days);
    return day.toString(QStringLiteral("yyyy-MM-dd ")) + time.toString(QStringLiteral("HH:mm:ss"));
}

bool isDateFormat(int numberFormatId, const QString& formatCode)
{
    if ((numberFormatId >= 14 && numberFormatId <= 22) ||
        (numberFormatId >= 27 && numberFormatId <= 36) ||
        (numberFormatId >= 45 && numberFormatId <= 47) ||
        (numberFormatId >= 50 && numberFormatId <= 58))
        return true;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode.at(i);
        // Quoted literal text and bracketed sections such as colours are skipped.
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (bracket) {
            bracket = c != u']';
            // [h], [mm], [ss]: elapsed time.
            if (bracket && (c == u'h' || c == u'H' || c == u's' || c == u'S') &&
                formatCode.at(i - 1) == u'[')
                return true;
            continue;
        }
        if (c == u'"')
            quoted = true;
        else if (c == u'[')
            bracket = true;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (QStringLiteral("yYdDhHsS").contains(c))
            return true;
        else if ((c == u'm' || c == u'M') && !formatCode.contains(QLatin1Char('0')) &&
                 !formatCode.contains(QLatin1Char('#')))
            return true;
    }
    return false;
}

QString numberCellText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace tessaly::importing
