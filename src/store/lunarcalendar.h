#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace tessaly {

// A day of the Chinese lunisolar calendar. `year` is the Gregorian year in which
// 正月初一 of that lunar year falls; `month` is 1–12, `leap` marks a 闰 month.
struct LunarDate
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool leap = false;

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

namespace lunar {

// The days the built-in table covers (lunar years 1900–2100).
QDate firstSupportedDay();
QDate lastSupportedDay();

// Solar → lunar; empty outside the supported range or for an invalid date.
std::optional<LunarDate> fromSolar(const QDate& date);

// Lunar → solar; empty when that lunar day does not exist (no such leap month,
// day 30 of a short month, outside the range).
std::optional<QDate> toSolar(const LunarDate& date);

// Number of days of a lunar month (29 or 30); 0 when the month does not exist.
int monthLength(int year, int month, bool leap);

// The leap month of a lunar year (1–12), 0 when the year has none.
int leapMonth(int year);

// 甲子 … 癸亥 of a lunar year.
QString yearName(int lunarYear);
// 正月 … 十月, 冬月, 腊月, with 闰 in front for a leap month.
QString monthName(int month, bool leap);
// 初一 … 初十, 十一 … 二十, 廿一 … 廿九, 三十.
QString dayName(int day);

// Formats a solar date with a pattern: %Y %M %D lunar year name, month name and
// day name; %y %m %d the solar year and the zero-padded month and day.
// Lunar codes outside the supported range give an empty text for that code.
QString format(const QDate& date, const QString& pattern);

// The lunar month and day text that is stored with a person ("%M%D" with every
// 闰 removed), compared as text by the reminders. Empty outside the range.
QString storedMonthDayText(const QDate& date);

// 一 … 六 for Monday to Saturday, 天 for Sunday, as captions say "星期:天".
QString weekdayName(const QDate& date);

} // namespace lunar
} // namespace tessaly
