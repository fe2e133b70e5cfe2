/*
 * Gives SQLite the date and helper functions the program's queries use, as scalar functions that
 * share one Clock passed as each function's user data. civilArg turns a text argument into a Civil
 * date, and the part, weekday, DateDiff and Format functions work on that result. Non-date or null
 * arguments give null. translateDateLiterals rewrites #date# literals in typed conditions into
 * quoted date text before they are run.
 */
#include "store/sqldialect.h"

#include "store/clock.h"
#include "store/datetimetext.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace tessaly {

namespace {

using datetimetext::Civil;

const Clock& clockOf(sqlite3_context* ctx)
{
    // The Clock pointer given to sqlite3_create_function_v2 in add comes back here and is
    // dereferenced on every call, so it must outlive the connection's use of these functions.
    return *static_cast<const Clock*>(sqlite3_user_data(ctx));
}

std::optional<Civil> civilArg(sqlite3_value* value)
{
    // Integers, reals, blobs and nulls never count as dates, so the functions below return null
    // for them.
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int length = sqlite3_value_bytes(value);
    // Tries the canonical form on the raw UTF-8 bytes first, and falls back to the general parser,
    // through a QString, only when that fails.
    if (auto c = datetimetext::parseCanonical(text, length))
        return c;
    return datetimetext::parse(QString::fromUtf8(text, length));
}

void resultText(sqlite3_context* ctx, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since the string is gone once this returns.
    sqlite3_result_text(ctx, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    resultText(ctx, text.toStdString());
}

void nowFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, datetimetext::canonical(clockOf(ctx).now()));
}

void dateFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, datetimetext::canonical(clockOf(ctx).today()));
}

// One instance is built per Civil field through a pointer to member, so Year through Second share
// this body.
template <int Civil::*Field> void partFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (const auto c = civilArg(argv[0]))
        sqlite3_result_int(ctx, (*c).*Field);
    else
        sqlite3_result_null(ctx);
}

void weekdayFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (const auto c = civilArg(argv[0]))
        sqlite3_result_int(ctx, datetimetext::weekday(*c));
    else
        sqlite3_result_null(ctx);
}

// Counts the unit boundaries crossed from a to b, as the old engine does.
std::optional<qint64> dateDiff(const std::string& unit, const Civil& a, const Civil& b)
{
    if (unit == "yyyy")
        return b.year - a.year;
    if (unit == "q")
        return (b.year * 4 + (b.month - 1) / 3) - (a.year * 4 + (a.month - 1) / 3);
    if (unit == "m")
        return (b.year * 12 + b.month) - (a.year * 12 + a.month);
    const qint64 days = datetimetext::dayNumber(b) - datetimetext::dayNumber(a);
    if (unit == "d" || unit == "y")
        return days;
    if (unit == "w")
        return days / 7; // whole weeks, truncated toward zero
    if (unit == "ww") {
        // Sundays passed: weeks that start on Sunday.
        const qint64 sa = datetimetext::dayNumber(a) - (datetimetext::weekday(a) - 1);
        const qint64 sb = datetimetext::dayNumber(b) - (datetimetext::weekday(b) - 1);
        return (sb - sa) / 7;
    }
    const auto seconds = [](const Civil& c) {
        return datetimetext::dayNumber(c) * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
    };
    // Counts hour boundaries crossed, so 23:59 to 00:00 the next day gives 1.
    if (unit == "h")
        return (datetimetext::dayNumber(b) * 24 + b.hour) -
               (datetimetext::dayNumber(a) * 24 + a.hour);
    if (unit == "n")
        return (seconds(b) / 60) - (seconds(a) / 60);
    if (unit == "s")
        return seconds(b) - seconds(a);
    // An unknown unit gives nullopt, which dateDiffFunction reports as an SQL error.
    return std::nullopt;
}

void dateDiffFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Lowercased so that 'YYYY' and 'yyyy' name the same unit.
    std::string unit = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    for (char& ch : unit)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    const auto a = civilArg(argv[1]);
    const auto b = civilArg(argv[2]);
    // Null or non-date arguments give null before the unit is checked, so an unknown unit with a
    // null date is not an error.
    if (!a || !b)
        return sqlite3_result_null(ctx);
    if (const auto n = dateDiff(unit, *a, *b))
        return sqlite3_result_int64(ctx, *n);
    sqlite3_result_error(ctx, "DateDiff: unknown interval", -1);
}

bool truthy(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) != 0.0;
    default:
        // Text and blobs count as true only when they read as a nonzero number: '1' is true, while
        // '0' and 'yes' are false.
        return sqlite3_value_numeric_type(v) != SQLITE_TEXT && sqlite3_value_double(v) != 0.0;
    }
}

void iifFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (truthy(argv[0]))
        sqlite3_result_value(ctx, argv[1]);
    else if (argc == 3)
        sqlite3_result_value(ctx, argv[2]);
    else
        sqlite3_result_null(ctx);
}

void lenFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // Counts UTF-16 code units, so a Chinese character counts 1, not the 3 bytes it takes in
    // UTF-8. A non-text value is counted as its text, so 123 gives 3.
    sqlite3_result_int64(ctx, QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).size());
}

// Date patterns of the old engine: yyyy yy m mm d dd h hh n nn s ss; a "m"
// right after an hour means minutes. Anything else is copied.
std::string formatDate(const Civil& c, const std::string& pattern)
{
    std::string out;
    bool afterHour = false;
    size_t i = 0;
    auto put = [&out](int value, int width) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%0*d", width, value);
        out += buf;
    };
    // With 2024-05-01 08:30:05, "yyyy-mm-dd hh:nn" gives "2024-05-01 08:30" and "d/m/yy" gives
    // "1/5/24".
    while (i < pattern.size()) {
        const char ch = char(std::tolower(static_cast<unsigned char>(pattern[i])));
        size_t run = 1;
        // Groups a run of the same letter, ignoring case, so "YYYY" is one token of four.
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == ch)
            ++run;
        switch (ch) {
        case 'y':
            // Fewer than four y's, even three, give the two-digit year.
            if (run >= 4)
                put(c.year, 4);
            else
                put(c.year % 100, 2);
            afterHour = false;
            break;
        case 'm':
            // Only 'h' sets afterHour, and copied text such as ':' leaves it as it was, so "hh:mm"
            // prints minutes while "mm/dd" prints the month.
            if (afterHour)
                put(c.minute, run >= 2 ? 2 : 1);
            else
                put(c.month, run >= 2 ? 2 : 1);
            afterHour = false;
            break;
        case 'd':
            put(c.day, run >= 2 ? 2 : 1);
            afterHour = false;
            break;
        case 'h':
            put(c.hour, run >= 2 ? 2 : 1);
            afterHour = true;
            break;
        case 'n':
            put(c.minute, run >= 2 ? 2 : 1);
            afterHour = false;
            break;
        case 's':
            put(c.second, run >= 2 ? 2 : 1);
            afterHour = false;
            break;
        default:
            // Any other character is copied as its whole run, for example "--".
            out.append(pattern, i, run);
            break;
        }
        i += run;
    }
    return out;
}

void formatFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto c = civilArg(argv[0]);
    if (!c || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_value(ctx, argv[0]);
    const std::string pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    resultText(ctx, formatDate(*c, pattern));
}

void add(sqlite3* db, const char* name, int argc, const Clock& clock,
         void (*fn)(sqlite3_context*, int, sqlite3_value**))
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // The const is cast away only because user data is a void pointer; every function gets the
    // same deterministic flags.
    sqlite3_create_function_v2(db, name, argc, flags, const_cast<Clock*>(&clock), fn, nullptr,
                               nullptr, nullptr);
}

} // namespace

void registerSqlDialect(sqlite3* db, const Clock& clock)
{
    // Declared deterministic so the engine reads the clock once per statement
    // rather than once per row; within one statement "now" stays the same.
    add(db, "Now", 0, clock, nowFunction);
    add(db, "Date", 0, clock, dateFunction);
    add(db, "Year", 1, clock, partFunction<&Civil::year>);
    add(db, "Month", 1, clock, partFunction<&Civil::month>);
    add(db, "Day", 1, clock, partFunction<&Civil::day>);
    add(db, "Hour", 1, clock, partFunction<&Civil::hour>);
    add(db, "Minute", 1, clock, partFunction<&Civil::minute>);
    add(db, "Second", 1, clock, partFunction<&Civil::second>);
    add(db, "Weekday", 1, clock, weekdayFunction);
    add(db, "DateDiff", 3, clock, dateDiffFunction);
    add(db, "IIf", 2, clock, iifFunction);
    // Registered for both two and three arguments; SQLite picks the definition by argument count.
    add(db, "IIf", 3, clock, iifFunction);
    add(db, "Len", 1, clock, lenFunction);
    add(db, "Format", 2, clock, formatFunction);
}

bool translateDateLiterals(const QString& typed, QString& translated, QString& error)
{
    translated.clear();
    QChar quote;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar ch = typed.at(i);
        // Inside quotes every character, '#' included, is copied until the closing character; a
        // doubled '' closes and reopens the quote, so the text stays quoted.
        if (!quote.isNull()) {
            translated += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('[')) {
            // A '[' name runs until the next ']'.
            quote = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
            translated += ch;
            continue;
        }
        if (ch != QLatin1Char('#')) {
            translated += ch;
            continue;
        }
        // The literal runs to the next '#'; a lone '#' with no partner fails the whole
        // translation.
        const qsizetype end = typed.indexOf(QLatin1Char('#'), i + 1);
        if (end < 0) {
            error = QStringLiteral("日期常量缺少结尾的 #");
            return false;
        }
        const QString literal = typed.mid(i + 1, end - i - 1);
        const auto text = datetimetext::normalize(literal);
        if (!text) {
            error = QStringLiteral("#%1# 不是有效的日期").arg(literal);
            return false;
        }
        // For example, "d > #2024-05-01#" becomes "d > '", then normalize's text, then "'".
        translated += QLatin1Char('\'') + *text + QLatin1Char('\'');
        i = end;
    }
    // An unclosed quote is not an error: the rest of the text is copied as it is.
    return true;
}

} // namespace tessaly
