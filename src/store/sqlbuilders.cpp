/*
 * Builds SQL conditions and date-time text for the query layer. It produces a whole-day range
 * bound as canonical date text, a DateDiff call whose date operand is bound as a parameter, and
 * date-time text composed from a date and the hour, minute and second boxes.
 */
#include "store/sqlbuilders.h"

#include "store/datetimetext.h"

namespace tessaly {

Condition betweenDays(const QString& column, const QDate& first, const QDate& last)
{
    // The last day counts up to its final second, not only to 23:59:00.
    return Condition(column + QStringLiteral(" between ? and ?"),
                     {datetimetext::canonical(first),
                      datetimetext::canonical(QDateTime(last, QTime(23, 59, 59)))});
}

Condition dateDiff(DateUnit unit, const QString& column, const QVariant& value)
{
    static const char* const units[] = {"'yyyy'", "'m'", "'d'", "'q'", "'w'"};
    // Indexes by the enum value less one, so Years (1) picks 'yyyy' and Weeks (5) picks 'w'; the
    // quotes make the unit an SQL string literal.
    const QString head =
        QStringLiteral("DATEDIFF(%1,%2,").arg(QLatin1String(units[int(unit) - 1]), column);
    // Any text containing '-' takes the date branch; when normalize cannot read it, its plain text
    // is bound instead.
    const bool isDate = value.typeId() == QMetaType::QDate ||
                        value.typeId() == QMetaType::QDateTime ||
                        value.toString().contains(QLatin1Char('-'));
    if (isDate) {
        const QVariant bound = datetimetext::normalize(value).value_or(value.toString());
        return Condition(head + QStringLiteral("?)"), {bound});
    }
    // Other values are written into the SQL text as they are, so Now() with Days gives
    // "DATEDIFF('d',col,Now())".
    return Condition(head + value.toString() + QLatin1Char(')'));
}

namespace {

QString twoDigits(const QString& boxText)
{
    bool ok = false;
    const int n = boxText.trimmed().toInt(&ok);
    // Empty, non-numeric or zero box text all give "00".
    if (!ok || n == 0)
        return QStringLiteral("00");
    // Pads to two digits, so "7" gives "07", while "123" stays "123".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

ComposedDateTime composeDateTime(const QDate& date, const QString& hour, const QString& minute,
                                 const QString& second, bool withSeconds)
{
    ComposedDateTime out;
    out.hour = twoDigits(hour);
    out.minute = twoDigits(minute);
    // Without seconds the box keeps its own text, while the composed text still ends in ":00".
    out.second = withSeconds ? twoDigits(second) : second;
    out.text = date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + out.hour +
               QLatin1Char(':') + out.minute + QLatin1Char(':') +
               (withSeconds ? out.second : QStringLiteral("00"));
    return out;
}

} // namespace tessaly
