#pragma once

#include <QString>

namespace tessaly::calls {

// Billed minutes of a duration as the bill writes it: "1时2分3秒", "2分30秒",
// "45秒" or "00:01:05"; a started minute counts whole.
struct DurationMinutes
{
    enum class Outcome {
        Minutes,
        // Not three parts ("1:05"): the boxes stay as they are, silently.
        NotThreeParts,
        // Three parts that are no time ("abc", "99:99:99", "-5秒"): the boxes
        // stay as they are and the user is told.
        Unreadable,
    };
    Outcome outcome = Outcome::Unreadable;
    int minutes = 0;
};
DurationMinutes durationMinutes(const QString& text);
// The message for an unreadable duration.
QString unreadableDurationText(const QString& text);

// A number typed into a box: the text's value, 0 for an empty or non-numeric
// text.
double numberOfText(const QString& text);
// Plain decimal text without fixed decimals: 0.45, 3, 0.4.
QString plainNumberText(double value);

// Minutes, price and charge of a call as the window's boxes hold them.
struct Charges
{
    double minutes = 0;
    double price = 0;
    double amount = 0;
};

// New minutes (from the duration): a price gives the charge; without a price
// the charge gives the price per minute.
Charges withMinutes(Charges charges, double minutes);
// The charge follows minutes × price.
Charges amountFromPrice(Charges charges);
// The price follows the charge over the minutes (none for no minutes).
Charges priceFromAmount(Charges charges);

} // namespace tessaly::calls
