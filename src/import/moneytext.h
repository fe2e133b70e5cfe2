#pragma once

#include <QString>

#include <optional>

namespace tessaly::importing {

// How a numeric date without the year first is read: 05/03/2024 is the 5th of
// March day-first and the 3rd of May month-first.
enum class DateOrder { YearFirst, DayFirst, MonthFirst };

// Full-width digits, letters and signs as their ASCII twins; blanks of every
// width trimmed.
QString halfWidth(const QString& text);

// An amount as people and programs write it: "1,234.50", "¥88.00", "￥88",
// "１２３", "88.00元", "-12.5", "+3", "(12.50)" for a negative amount. Nothing
// for a text that is no amount.
std::optional<double> parseAmount(const QString& text);

// A date and time as "YYYY-MM-DD HH:MM:SS": "2024年3月5日", "2024年3月5日 14:05",
// "2024/3/5 14:05", "2024-3-5 9:05:07", "20240305", a spreadsheet serial number
// (45356.5), and "05/03/2024" or "5.3.24" in the given order. Nothing for a
// text that is no date or an impossible one.
std::optional<QString> parseDateTime(const QString& text, DateOrder order = DateOrder::YearFirst);

} // namespace tessaly::importing
