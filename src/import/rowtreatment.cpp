#include "import/rowtreatment.h"

#include "calls/callcharges.h"
#include "store/datetimetext.h"

#include <cmath>

namespace tessaly::importing {

namespace {

using calls::numberOfText;
using calls::plainNumberText;

constexpr int kMinutes = 5, kAmount = 6, kPrice = 7, kDuration = 4; // 0-based

// Charge ÷ minutes; "0" when there are no minutes to divide by (a charge
// without minutes has no price per minute).
QString priceText(double amount, double minutes)
{
    if (minutes <= 0)
        return QStringLiteral("0");
    return plainNumberText(std::round(amount / minutes * 10000.0) / 10000.0);
}

RowColour treatCall(QStringList& cells)
{
    RowColour colour = RowColour::Black;
    const double amount = numberOfText(cells.at(kMinutes)) + numberOfText(cells.at(kAmount));
    if (amount > 1e-7) {
        cells[kAmount] = plainNumberText(amount);
        colour = RowColour::Blue;
    }
    const calls::DurationMinutes d = calls::durationMinutes(cells.at(kDuration));
    if (d.outcome == calls::DurationMinutes::Outcome::Minutes) {
        cells[kMinutes] = QString::number(d.minutes);
        cells[kPrice] = priceText(numberOfText(cells.at(kAmount)), d.minutes);
    }
    return colour;
}

RowColour colourOfType(const QString& type)
{
    if (type == QStringLiteral("收入"))
        return RowColour::Blue;
    if (type == QStringLiteral("支出"))
        return RowColour::Green;
    return RowColour::Black;
}

} // namespace

ImportRow treatRow(ImportKind kind, QStringList cells, const QString& lastRecordTime)
{
    const KindInfo& info = kindInfo(kind);
    while (cells.size() < info.columns.size())
        cells << QString();
    ImportRow row;
    row.colour = kind == ImportKind::Calls ? treatCall(cells) : colourOfType(cells.at(0));
    if (!lastRecordTime.isEmpty()) {
        const auto when = datetimetext::normalize(cells.at(info.dateColumn - 1));
        if (when && *when == lastRecordTime)
            row.colour = RowColour::Magenta;
    }
    row.cells = std::move(cells);
    return row;
}

void recomputeCallPrice(QStringList& cells)
{
    cells[kPrice] = priceText(numberOfText(cells.at(kAmount)), numberOfText(cells.at(kMinutes)));
}

} // namespace tessaly::importing
