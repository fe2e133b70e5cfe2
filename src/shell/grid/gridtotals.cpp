/*
 * Builds the 合计 row from a GridTable. Each column whose caption isTotalledCaption accepts gets the
 * sum of what GridTable::number yields for it, formatted by the column's kind, or an average for
 * averaged captions. The first text is the row count or "合计", and the share and right-align flags
 * follow from the caption.
 */
#include "shell/grid/gridtotals.h"

#include "shell/grid/gridtable.h"

namespace tessaly {

namespace {

// Shown with the column's decimals; empty when that shows as zero, so that
// cents that cancel out do not print as 0.00 or -0.00.
QString sumText(double sum, int decimals)
{
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The zero test uses the same rounding as the text, for example 0.004 with 2 decimals scales
    // to 0.4, rounds to 0, and gives an empty text.
    if (qRound64(sum * scale) == 0)
        return {};
    return QString::number(sum, 'f', decimals);
}

double columnSum(const GridTable& table, int column)
{
    double sum = 0;
    for (int r = 0; r < table.rowCount(); ++r) {
        if (const auto v = table.number(r, column))
            sum += *v;
    }
    return sum;
}

QString totalText(const GridTable& table, int column, const TotalsColumn& c)
{
    const double sum = columnSum(table, column);
    if (gridcolumns::isAveragedCaption(c.caption))
        return QString::number(sum / table.rowCount(), 'f', 2);
    if (c.kind == ColumnKind::Double || c.kind == ColumnKind::Currency)
        return sumText(sum, c.decimals);
    // Other kinds print whole sums without decimals and the rest with two, so 7.0 gives "7" and
    // 7.25 gives "7.25".
    const bool whole = qAbs(sum - double(qRound64(sum))) < 1e-9;
    return sumText(sum, whole ? 0 : 2);
}

} // namespace

std::optional<TotalsRow> computeTotalsRow(const GridTable& table,
                                          const QList<TotalsColumn>& columns, bool rowNumbersShown)
{
    const int count = int(columns.size());
    if (count == 0 || table.rowCount() == 0)
        return std::nullopt;
    TotalsRow row;
    row.texts = QStringList(count);
    row.share = QList<bool>(count, false);
    row.rightAlign = QList<bool>(count, false);
    // The first text is set before the loop, and a totalled first column overwrites it.
    row.texts[0] = rowNumbersShown ? QString::number(table.rowCount()) : QStringLiteral("合计");
    bool any = false;
    for (int c = 0; c < count; ++c) {
        const TotalsColumn& column = columns.at(c);
        if (!gridcolumns::isTotalledCaption(column.caption))
            continue;
        any = true;
        row.texts[c] = totalText(table, c, column);
        row.share[c] = column.caption.contains(u"份");
        row.rightAlign[c] = column.caption == u"总金额";
    }
    if (!any)
        return std::nullopt;
    return row;
}

} // namespace tessaly
