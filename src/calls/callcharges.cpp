/*
 * Turns a call's duration text into billed minutes and keeps minutes, price per minute and charge
 * consistent. durationMinutes rewrites unit forms into colon form with colonForm, splits on colons
 * and checks each part with partValue. Seconds above zero round up to one more minute. withMinutes
 * chooses between amountFromPrice and priceFromAmount depending on whether a price is set.
 * numberOfText and plainNumberText convert box texts to numbers and back.
 */
#include "calls/callcharges.h"

#include <QStringList>

#include <cmath>

namespace tessaly::calls {

namespace {

constexpr double kZero = 1e-7;
constexpr double kLongestHours = 999;

// The unit words become ":" so that every form splits the same way.
QString colonForm(QString text)
{
    // Text that already holds a colon is left alone, so "1:05" stays two parts and is refused
    // later.
    if (text.contains(QLatin1Char(':')))
        return text;
    text.remove(QStringLiteral("秒"));
    // For example, "1时2分3秒" becomes "1时2分3" and then "1:2:3".
    if (text.contains(QStringLiteral("时")))
        return text.replace(QStringLiteral("时"), QStringLiteral(":"))
            .replace(QStringLiteral("分"), QStringLiteral(":"));
    // For example, "2分30秒" becomes "0:2:30", and "2分" becomes "0:2:" with an empty last part.
    if (text.contains(QStringLiteral("分")))
        return QStringLiteral("0:") + text.replace(QStringLiteral("分"), QStringLiteral(":"));
    // Only seconds are left: "45秒" becomes "45" and then "0:0:45".
    return QStringLiteral("0:0:") + text;
}

std::optional<double> partValue(const QString& part)
{
    // An empty part ("2分" leaves no seconds) counts as nothing.
    if (part.trimmed().isEmpty())
        return 0.0;
    bool ok = false;
    const double value = part.trimmed().toDouble(&ok);
    // Non-numeric, negative or infinite parts are refused; fractions are accepted here.
    if (!ok || value < 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

DurationMinutes durationMinutes(const QString& text)
{
    using Outcome = DurationMinutes::Outcome;
    const QStringList parts = colonForm(text.trimmed()).split(QLatin1Char(':'));
    if (parts.size() != 3)
        return {Outcome::NotThreeParts, 0};
    const auto hours = partValue(parts.at(0));
    const auto minutes = partValue(parts.at(1));
    const auto seconds = partValue(parts.at(2));
    // Minutes and seconds past 59 are a typing error, not a long call.
    if (!hours || !minutes || !seconds || *minutes >= 60 || *seconds >= 60 ||
        *hours > kLongestHours)
        return {Outcome::Unreadable, 0};
    // Fractional hours and minutes are truncated. For example, "1:2:3" gives 60 + 2 + 1 = 63,
    // while "0:2:0" gives 2.
    return {Outcome::Minutes, int(*hours) * 60 + int(*minutes) + (*seconds > kZero ? 1 : 0)};
}

QString unreadableDurationText(const QString& text)
{
    return QStringLiteral("通话时长【") + text +
           QStringLiteral("】无法识别，请按1时2分3秒、2分30秒、45秒或00:01:05的形式输入。");
}

double numberOfText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that reads as infinity or NaN also gives 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString plainNumberText(double value)
{
    // Money has four decimals at most; the rest is binary noise (0.15 × 3).
    QString text = QString::number(std::round(value * 10000.0) / 10000.0, 'f', 4);
    // Trailing zeros are removed, then a bare point: 0.4500 becomes 0.45, and 3.0000 becomes 3.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative value rounds to "-0", which is shown as 0.
    return text == u"-0" ? QStringLiteral("0") : text;
}

Charges withMinutes(Charges charges, double minutes)
{
    charges.minutes = minutes;
    // A price within 1e-7 of zero counts as no price, so the charge gives the price instead.
    if (std::abs(charges.price) > kZero)
        return amountFromPrice(charges);
    return priceFromAmount(charges);
}

Charges amountFromPrice(Charges charges)
{
    charges.amount = charges.minutes * charges.price;
    return charges;
}

Charges priceFromAmount(Charges charges)
{
    // With no minutes, the price keeps its old value and no division by zero happens.
    if (std::abs(charges.minutes) > kZero)
        charges.price = charges.amount / charges.minutes;
    return charges;
}

} // namespace tessaly::calls
