#pragma once

// The compact lunar year table; lunartable.cpp is written by scripts/generate-lunar-table.

#include <array>
#include <bit>
#include <cstdint>

namespace tessaly::lunar::table {

inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;
inline constexpr int kYearCount = kLastYear - kFirstYear + 1;

// One word per lunar year:
//   bits  0-12  month lengths in calendar order (leap month included): 1 = 30 days, 0 = 29
//   bits 13-16  leap month number, 0 when the year has none
//   bits 17-22  day of the Gregorian year (0 = 1 January) on which 正月初一 falls
extern const std::array<std::uint32_t, kYearCount> kYears;

// Julian day of 正月初一 of each lunar year, plus the day after the last one.
extern const std::array<std::int32_t, kYearCount + 1> kNewYearJulianDays;

constexpr std::uint32_t longMonths(std::uint32_t word)
{
    return word & 0x1fffu;
}

constexpr int leapMonth(std::uint32_t word)
{
    return static_cast<int>((word >> 13) & 0xfu);
}

constexpr int newYearOffset(std::uint32_t word)
{
    return static_cast<int>((word >> 17) & 0x3fu);
}

constexpr int monthCount(std::uint32_t word)
{
    return leapMonth(word) == 0 ? 12 : 13;
}

// Days from 正月初一 to the first day of the month at `position` (0-based, leap included).
constexpr int daysBeforePosition(std::uint32_t word, int position)
{
    return 29 * position + std::popcount(longMonths(word) & ((1u << position) - 1u));
}

constexpr int yearLength(std::uint32_t word)
{
    return daysBeforePosition(word, monthCount(word));
}

} // namespace tessaly::lunar::table
