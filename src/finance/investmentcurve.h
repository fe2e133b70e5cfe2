#pragma once

#include "finance/financechart.h"
#include "finance/investmentrecords.h"

namespace tessaly::finance {

// The daily curve: at most 32 points (more days are cut to the first 31),
// labels by the number of days, the 万份收益 curve drawn in the Smooth style.
struct DailyCurve
{
    ChartPlan plan;
    CurveStyle style = CurveStyle::Lines;
};
// rows: the date, then one value per series; seriesNames: the accounts and the total.
DailyCurve dailyCurve(const QList<QVariantList>& rows, const QStringList& seriesNames,
                      const QString& field, InvestmentBook book);
// Every n-th label kept, the others empty, so that at most `most` are drawn
// (the first always); the points stay.
QStringList thinnedLabels(const QStringList& labels, int most);
// The label of a day's point for a result of `days` days.
QString dailyLabel(const QString& date, int days);

} // namespace tessaly::finance
