/*
 * Converts between Gregorian and Chinese lunisolar dates through a per-year table of packed words
 * and new-year Julian days, and writes lunar year, month and day names. fromSolar finds the lunar
 * year with a mean-year estimate corrected against the new-year days, then finds the month from
 * the packed month lengths. toSolar and monthLength go the other way through monthPosition. format
 * converts a date only for the codes its pattern holds.
 */
#include "store/lunarcalendar.h"

#include "store/lunartable.h"

#include <algorithm>

namespace tessaly::lunar {

namespace {

using table::kFirstYear;
using table::kLastYear;
using table::kNewYearJulianDays;
using table::kYearCount;
using table::kYears;

constexpr char16_t kStems[] = u"甲乙丙丁戊己庚辛壬癸";
constexpr char16_t kBranches[] = u"子丑寅卯辰巳午未申酉戌亥";
constexpr char16_t kMonthDigits[] = u"正二三四五六七八九十冬腊";
constexpr char16_t kDigits[] = u"一二三四五六七八九十";
constexpr char16_t kLeap = u'闰';

// Calendar position (0-based, leap month included) of a month, -1 when the year lacks it.
int monthPosition(std::uint32_t word, int month, bool leap)
{
    if (month < 1 || month > 12)
        return -1;
    const int leapOf = table::leapMonth(word);
    if (leap && leapOf != month)
        return -1;
    // Months after the leap month shift one place. With leap month 4, month 4 is position 3, 闰4 is
    // position 4 and month 5 is position 5.
    return month - 1 + ((leap || (leapOf != 0 && month > leapOf)) ? 1 : 0);
}

void appendYearName(QString& out, int lunarYear)
{
    // Year 4 of the Common Era begins the sixty-year cycle, so 1984 gives cycle 0, the first stem
    // and the first branch. The double modulo keeps the result non-negative for years before 4.
    const int cycle = ((lunarYear - 4) % 60 + 60) % 60;
    out.append(QChar(kStems[cycle % 10]));
    out.append(QChar(kBranches[cycle % 12]));
}

void appendMonthName(QString& out, int month, bool leap)
{
    if (month < 1 || month > 12)
        return;
    if (leap)
        out.append(QChar(kLeap));
    out.append(QChar(kMonthDigits[month - 1]));
    out.append(QChar(u'月'));
}

void appendDayName(QString& out, int day)
{
    if (day < 1 || day > 30)
        return;
    // For example, 5 gives 初五, 15 gives 十五, 20 and 30 give 二十 and 三十, and 25 gives 廿五.
    if (day <= 10) {
        out.append(QChar(u'初'));
        out.append(QChar(kDigits[day - 1]));
    } else if (day < 20) {
        out.append(QChar(u'十'));
        out.append(QChar(kDigits[day - 11]));
    } else if (day == 20 || day == 30) {
        out.append(QChar(kDigits[day / 10 - 1]));
        out.append(QChar(u'十'));
    } else {
        out.append(QChar(u'廿'));
        out.append(QChar(kDigits[day - 21]));
    }
}

// The sign goes before the zero padding, so -5 with width 2 becomes -05. Digits are collected
// least significant first and written back in reverse.
void appendPadded(QString& out, int value, int width)
{
    if (value < 0) {
        out.append(QChar(u'-'));
        value = -value;
    }
    char16_t digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i)
        out.append(QChar(u'0'));
    while (count > 0)
        out.append(QChar(digits[--count]));
}

} // namespace

QDate firstSupportedDay()
{
    return QDate::fromJulianDay(kNewYearJulianDays.front());
}

QDate lastSupportedDay()
{
    // The last new-year day is the one after the final lunar year, so the range ends the day
    // before it.
    return QDate::fromJulianDay(kNewYearJulianDays.back() - 1);
}

std::optional<LunarDate> fromSolar(const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    const qint64 jd = date.toJulianDay();
    if (jd < kNewYearJulianDays.front() || jd >= kNewYearJulianDays.back())
        return std::nullopt;

    // New years stay within 21 Jan – 20 Feb, so the mean solar year lands on the
    // right lunar year or its neighbour.
    const auto sinceFirst = static_cast<int>(jd - kNewYearJulianDays.front());
    // 146097 days make 400 Gregorian years, so this divides by the mean year length: 1000 days
    // past the first new year give 400000/146097 = 2. The clamp keeps index + 1 inside
    // kNewYearJulianDays, which has one entry more than kYears.
    int index = std::min(sinceFirst * 400 / 146097, kYearCount - 1);
    while (jd < kNewYearJulianDays[index])
        --index;
    while (jd >= kNewYearJulianDays[index + 1])
        ++index;

    // Months are 29 or 30 days long, so the month is offset/30 or the one after it.
    const std::uint32_t word = kYears[index];
    const int offset = static_cast<int>(jd - kNewYearJulianDays[index]);
    int position = offset / 30;
    // A month at position p starts between 29p and 30p days in, so offset/30 is p or p - 1. Take a
    // year whose months all have 29 days: offset 58 gives 1, but position 2 starts at 58, so the
    // position becomes 2 and the day 1.
    if (offset >= table::daysBeforePosition(word, position + 1))
        ++position;

    LunarDate lunar;
    lunar.year = kFirstYear + index;
    lunar.day = offset - table::daysBeforePosition(word, position) + 1;
    const int leapOf = table::leapMonth(word);
    // With leap month 4, positions 0 to 3 are months 1 to 4, position 4 is 闰4 and position 5 is
    // month 5.
    if (leapOf == 0 || position < leapOf) {
        lunar.month = position + 1;
    } else {
        lunar.month = position;
        lunar.leap = position == leapOf;
    }
    return lunar;
}

std::optional<QDate> toSolar(const LunarDate& date)
{
    // monthLength gives 0 for a year outside the table or a missing month, so this day check also
    // guards the table lookups below.
    const int length = monthLength(date.year, date.month, date.leap);
    if (date.day < 1 || date.day > length)
        return std::nullopt;
    const int index = date.year - kFirstYear;
    const std::uint32_t word = kYears[index];
    const int position = monthPosition(word, date.month, date.leap);
    return QDate::fromJulianDay(kNewYearJulianDays[index] +
                                table::daysBeforePosition(word, position) + date.day - 1);
}

int monthLength(int year, int month, bool leap)
{
    if (year < kFirstYear || year > kLastYear)
        return 0;
    const std::uint32_t word = kYears[year - kFirstYear];
    const int position = monthPosition(word, month, leap);
    if (position < 0)
        return 0;
    // The month's bit in the month-length bits is 1 for a 30-day month.
    return 29 + static_cast<int>((table::longMonths(word) >> position) & 1u);
}

int leapMonth(int year)
{
    if (year < kFirstYear || year > kLastYear)
        return 0;
    return table::leapMonth(kYears[year - kFirstYear]);
}

QString yearName(int lunarYear)
{
    QString out;
    appendYearName(out, lunarYear);
    return out;
}

QString monthName(int month, bool leap)
{
    QString out;
    appendMonthName(out, month, leap);
    return out;
}

QString dayName(int day)
{
    QString out;
    appendDayName(out, day);
    return out;
}

QString format(const QDate& date, const QString& pattern)
{
    QString out;
    out.reserve(pattern.size() + 8);

    // Each conversion is done at most once and only when the pattern asks for it.
    std::optional<LunarDate> lunar;
    bool lunarDone = false;
    // Each lambda converts on first use and keeps the result, so a pattern with several lunar
    // codes calls fromSolar only once.
    const auto lunarDate = [&]() -> const std::optional<LunarDate>& {
        if (!lunarDone) {
            lunar = fromSolar(date);
            lunarDone = true;
        }
        return lunar;
    };
    int solarYear = 0;
    int solarMonth = 0;
    int solarDay = 0;
    bool solarDone = false;
    const auto solar = [&] {
        if (!solarDone) {
            date.getDate(&solarYear, &solarMonth, &solarDay);
            solarDone = true;
        }
    };

    const qsizetype size = pattern.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = pattern.at(i);
        // A lone % at the end of the pattern is copied as it stands.
        if (c != u'%' || i + 1 == size) {
            out.append(c);
            continue;
        }
        const QChar code = pattern.at(++i);
        switch (code.unicode()) {
        case u'Y':
            if (const auto& l = lunarDate())
                appendYearName(out, l->year);
            break;
        case u'M':
            if (const auto& l = lunarDate())
                appendMonthName(out, l->month, l->leap);
            break;
        case u'D':
            if (const auto& l = lunarDate())
                appendDayName(out, l->day);
            break;
        case u'y':
            solar();
            if (date.isValid())
                appendPadded(out, solarYear, 4);
            break;
        case u'm':
            solar();
            if (date.isValid())
                appendPadded(out, solarMonth, 2);
            break;
        case u'd':
            solar();
            if (date.isValid())
                appendPadded(out, solarDay, 2);
            break;
        // %% writes one %. Any other unknown code, below, is copied unchanged with its %.
        case u'%':
            out.append(c);
            break;
        default:
            out.append(c);
            out.append(code);
            break;
        }
    }
    return out;
}

QString storedMonthDayText(const QDate& date)
{
    QString out;
    if (const auto lunar = fromSolar(date)) {
        // Passing false drops 闰, so a leap month and its ordinary month give the same text.
        appendMonthName(out, lunar->month, false);
        appendDayName(out, lunar->day);
    }
    return out;
}

QString weekdayName(const QDate& date)
{
    // Monday … Sunday, as QDate::dayOfWeek counts them.
    constexpr char16_t kWeekdays[] = u"一二三四五六天";
    // dayOfWeek counts 1 for Monday up to 7 for Sunday, hence the - 1.
    return date.isValid() ? QString(QChar(kWeekdays[date.dayOfWeek() - 1])) : QString();
}

} // namespace tessaly::lunar
