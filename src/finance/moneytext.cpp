/*
 * Converts between amounts and text: rounding to four decimals, parsing typed text leniently or
 * strictly, and formatting for editing or two-decimal display.
 */
#include "finance/moneytext.h"

#include <QRegularExpression>

#include <cmath>

namespace tessaly::finance {

double roundMoney(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    // For example, 1.23456 times 10000 rounds to 12346, so the result is 1.2346.
    const double rounded = std::round(amount * 10000.0) / 10000.0;
    return rounded == 0 ? 0.0 : rounded; // no "-0"
}

double amountFromText(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(',')).remove(QChar(0xFF0C)); // 1,000 and 1，000 are a thousand
    bool ok = false;
    const double whole = plain.toDouble(&ok);
    if (ok)
        return std::isfinite(whole) ? whole : 0.0;
    // If the whole text is not a number, the leading numeric part is used, so "12.5元" gives 12.5;
    // text without a leading number gives 0.
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(plain);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

std::optional<double> typedAmount(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(',')).remove(QChar(0xFF0C));
    bool ok = false;
    const double amount = plain.toDouble(&ok);
    // Unlike amountFromText, trailing text or an infinite value yields no amount rather than a
    // number.
    if (!ok || !std::isfinite(amount))
        return std::nullopt;
    return amount;
}

QString amountText(double amount)
{
    QString text = QString::number(roundMoney(amount), 'f', 4);
    // Trailing zeros are dropped first and then a bare point, so 2.5000 becomes 2.5 and 3.0000
    // becomes 3.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString moneyText(double amount)
{
    // Always two decimals, and the amount is not passed through roundMoney.
    return QString::number(amount, 'f', 2);
}

} // namespace tessaly::finance
