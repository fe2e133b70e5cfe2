#pragma once

#include <QString>

#include <optional>

namespace tessaly::finance {

// Money is kept to 4 decimals, as the money columns store it.
double roundMoney(double amount);

// Reads an amount as typed: a number, optionally with group commas; otherwise the
// number the text begins with; text that holds no number is 0.
double amountFromText(const QString& text);

// An amount typed as a whole number (group commas allowed); empty when the text
// is not one number.
std::optional<double> typedAmount(const QString& text);

// The shortest text of an amount rounded to 4 decimals: 12.5, -50, 0.0001.
// For boxes that take an amount as typed.
QString amountText(double amount);

// Money as every list and total shows it: two decimals, no grouping (-7.50).
QString moneyText(double amount);

} // namespace tessaly::finance
