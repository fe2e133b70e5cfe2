/*
 * Implements lunar: it converts one Gregorian date, or each day of an inclusive range, to text
 * through lunar::format with a user pattern. Both ends must parse and lie within the supported
 * range before anything is printed.
 */
#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include "store/datetimetext.h"
#include "store/lunarcalendar.h"

namespace tessaly::cli {

namespace {

// Gives nullopt when datetimetext cannot parse the text; otherwise builds the QDate from the
// parsed year, month and day.
std::optional<QDate> dateArgument(const QString& text)
{
    const auto civil = datetimetext::parse(text);
    if (!civil)
        return std::nullopt;
    return QDate(civil->year, civil->month, civil->day);
}

QString rangeText()
{
    return QStringLiteral("%1 … %2").arg(lunar::firstSupportedDay().toString(Qt::ISODate),
                                         lunar::lastSupportedDay().toString(Qt::ISODate));
}

bool inRange(const QDate& d)
{
    return d >= lunar::firstSupportedDay() && d <= lunar::lastSupportedDay();
}

} // namespace

int runLunar(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("把公历日期换算成农历，例如 2024-02-10 → 甲辰年正月初一。"));
    const QCommandLineOption pattern(
        QStringLiteral("pattern"), QStringLiteral("格式：%Y 年干支，%M 月，%D 日，%y-%m-%d 公历。"),
        QStringLiteral("P"), QStringLiteral("%Y年%M%D"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("起始日期。"),
                                  QStringLiteral("DATE"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("结束日期。"),
                                QStringLiteral("DATE"));
    parser.addOptions({pattern, from, to});
    parser.addPositionalArgument(QStringLiteral("DATE"), QStringLiteral("公历日期 YYYY-MM-DD。"));
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;

    const QStringList positional = parser.positionalArguments();
    const bool ranged = parser.isSet(from) || parser.isSet(to);
    // Exactly one of a positional date or a range is required, and a range needs both ends: "lunar
    // 2024-02-10 --from X", "--from X" alone, or two dates are all rejected.
    if (ranged == !positional.isEmpty() || positional.size() > 1 ||
        (ranged && !(parser.isSet(from) && parser.isSet(to))))
        return fail(QStringLiteral("请给出一个日期，或者同时给出 --from 和 --to。"), Usage);

    // A single date is used for both ends, so the same checks apply to it.
    const QString first = ranged ? parser.value(from) : positional.first();
    const QString last = ranged ? parser.value(to) : positional.first();
    const auto a = dateArgument(first);
    const auto b = dateArgument(last);
    if (!a || !b)
        return fail(QStringLiteral("\"%1\" 不是有效的日期。").arg(!a ? first : last), Usage);
    // The range is checked before the order, so an out-of-range end is reported as such even when
    // it comes first.
    if (!inRange(*a) || !inRange(*b))
        return fail(QStringLiteral("日期超出农历换算范围（%1）。").arg(rangeText()));
    if (*b < *a)
        return fail(QStringLiteral("结束日期早于起始日期。"), Usage);

    const QString p = parser.value(pattern);
    if (!ranged) {
        printLine(lunar::format(*a, p));
        return Success;
    }
    QString block;
    // Output is gathered in one block and flushed once it passes 65536 characters, which keeps
    // memory bounded over long ranges.
    for (QDate d = *a; d <= *b; d = d.addDays(1)) {
        block +=
            d.toString(Qt::ISODate) + QLatin1Char('\t') + lunar::format(d, p) + QLatin1Char('\n');
        if (block.size() > 65536) {
            // The block's final newline is dropped before it is handed to printLine.
            block.chop(1);
            printLine(block);
            block.clear();
        }
    }
    if (!block.isEmpty()) {
        block.chop(1);
        printLine(block);
    }
    return Success;
}

} // namespace tessaly::cli
