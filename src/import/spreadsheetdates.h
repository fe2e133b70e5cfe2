#pragma once

#include <QString>

namespace tessaly::importing {

enum class DateSystem { From1900, From1904 };

// The text of a date cell's serial number: "YYYY-MM-DD HH:MM:SS"; a serial
// below one day (a time of day or a duration) reads "HH:MM:SS". In the 1900
// system serial 60 is the day that never was (1900-02-29, kept for an old
// program's leap-year mistake); it reads 1900-02-28, and the serials below it
// count from 1899-12-31.
QString serialDateText(double serial, DateSystem system);

// Whether a number format shows a date or time: the built-in date formats and
// any format code with a year, month, day, hour or second outside quoted text,
// escaped characters and [colour] brackets.
bool isDateFormat(int numberFormatId, const QString& formatCode);

// A number cell's text: up to 15 significant digits, so 0.1 + 0.2 written by a
// spreadsheet program as 0.30000000000000004 reads 0.3.
QString numberCellText(double value);

} // namespace tessaly::importing
