/*
 * Prepares laid-out rows for the import grid. treatRow pads a row to the kind's column count and
 * greys a row of column titles as a header. Data rows are coloured: call rows by treatCall, which
 * also fills in minutes and price, and other rows by their type cell. Magenta overrides the colour
 * when a row's date matches the last stored record.
 */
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
    // Rounded to four decimals: 1.7 over 3 minutes gives 0.5667.
    return plainNumberText(std::round(amount / minutes * 10000.0) / 10000.0);
}

RowColour treatCall(QStringList& cells)
{
    RowColour colour = RowColour::Black;
    // Columns 5 and 6 (0-based) are summed into column 6, so "0.5" and "1.2" give "1.7"; only a
    // positive total rewrites the cell and turns the row blue.
    const double amount = numberOfText(cells.at(kMinutes)) + numberOfText(cells.at(kAmount));
    if (amount > 1e-7) {
        cells[kAmount] = plainNumberText(amount);
        colour = RowColour::Blue;
    }
    const calls::DurationMinutes d = calls::durationMinutes(cells.at(kDuration));
    // Column 5 becomes the minutes only when the duration reads as minutes; otherwise column 5 and
    // the price stay as they were.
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

bool namesColumn(const QString& text, const QStringList& columns)
{
    const QString t = text.trimmed();
    // One-character texts never count as titles.
    if (t.size() < 2)
        return false;
    for (const QString& column : columns)
        if (column.compare(t, Qt::CaseInsensitive) == 0 || column.contains(t) || t.contains(column))
            return true;
    return false;
}

} // namespace

bool looksLikeHeader(ImportKind kind, const QStringList& cells)
{
    const QStringList& columns = kindInfo(kind).columns;
    int filled = 0;
    int titles = 0;
    for (const QString& cell : cells) {
        if (cell.trimmed().isEmpty())
            continue;
        ++filled;
        if (namesColumn(cell, columns))
            ++titles;
    }
    // A header needs at least two titles making up at least half the filled cells: 3 titles of 5
    // filled cells is a header, 2 of 5 is not.
    return titles >= 2 && titles * 2 >= filled;
}

ImportRow treatRow(ImportKind kind, QStringList cells, const QString& lastRecordTime)
{
    const KindInfo& info = kindInfo(kind);
    while (cells.size() < info.columns.size())
        cells << QString();
    ImportRow row;
    if (looksLikeHeader(kind, cells)) {
        row.header = true;
        row.colour = RowColour::Grey;
        row.cells = std::move(cells);
        return row;
    }
    row.colour = kind == ImportKind::Calls ? treatCall(cells) : colourOfType(cells.at(0));
    if (!lastRecordTime.isEmpty()) {
        // dateColumn counts from 1; a date that does not normalize never matches.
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
