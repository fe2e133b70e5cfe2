/*
 * Turns daily query rows into a ChartPlan for a line chart. The title comes from the book and
 * field, and there is one coloured series per name and one label per day. The axis top is derived
 * from the largest value, and labels can later be thinned without dropping points.
 */
#include "finance/investmentcurve.h"

#include "finance/axismaximum.h"

#include <algorithm>

namespace tessaly::finance {

// Expects "YYYY-MM-DD" text. More than 19 days give MMDD; 9 to 14 give MM月DD日; 15 to 19 give
// MM月DD; fewer than 9 give the first ten characters.
QString dailyLabel(const QString& date, int days)
{
    const QString month = date.mid(5, 2);
    const QString day = date.mid(8, 2);
    if (days > 19)
        return month + day;
    if (days >= 9)
        return month + QStringLiteral("月") + day + (days < 15 ? QStringLiteral("日") : QString());
    return date.left(10);
}

QStringList thinnedLabels(const QStringList& labels, int most)
{
    // The step is the label count divided by most, rounded up. Example: 31 labels with most 11
    // give step 3, keeping indices 0, 3, …, 30, which is 11 labels. A most of zero or less keeps
    // every label.
    const int step = most > 0 ? (int(labels.size()) + most - 1) / most : 1;
    QStringList out;
    for (int i = 0; i < labels.size(); ++i)
        out << (i % std::max(1, step) == 0 ? labels.at(i) : QString());
    return out;
}

DailyCurve dailyCurve(const QList<QVariantList>& rows, const QStringList& seriesNames,
                      const QString& field, InvestmentBook book)
{
    DailyCurve curve;
    ChartPlan& plan = curve.plan;
    plan.unit = fieldUnit(field);
    const int days = int(rows.size());
    // Example: 40 rows become 31 points, the first 31 rows. Exactly 32 rows keep all 32.
    const int points = days > 32 ? 31 : days;
    const QString pointsText = QString::number(points);
    if (book == InvestmentBook::Business)
        plan.title = field + pointsText + QStringLiteral("天曲线图");
    else if (field == u"单价")
        plan.title = QStringLiteral("万份收益") + pointsText + QStringLiteral("天曲线图");
    else
        plan.title = QStringLiteral("投资") + field + pointsText + QStringLiteral("天曲线图");
    if (book == InvestmentBook::Income && field == u"单价")
        curve.style = CurveStyle::Smooth;
    for (int j = 0; j < seriesNames.size(); ++j) {
        QString name = seriesNames.at(j);
        // A trailing 数 is dropped from the series name.
        if (name.endsWith(QStringLiteral("数")))
            name.chop(1);
        plan.seriesNames << name;
        // Colours are taken from index 1 upward.
        plan.colours << seriesColour(j + 1);
        plan.values << QList<double>();
    }
    // Starting at 0 means negative values never lower the axis top below 0.
    double largest = 0;
    for (int i = 0; i < points; ++i) {
        plan.labels << dailyLabel(rows.at(i).value(0).toString(), days);
        for (int j = 0; j < seriesNames.size(); ++j) {
            // A missing value column reads as 0.
            const double v = rows.at(i).value(j + 1).toDouble();
            plan.values[j] << v;
            largest = std::max(largest, v);
        }
    }
    // With no rows, each series gets one zero point with an empty label and zero divisions; the
    // axis top is left as it was.
    if (points == 0) {
        for (QList<double>& values : plan.values)
            values << 0;
        plan.labels << QString();
        plan.divisions = 0;
        return curve;
    }
    plan.axisTop = axisMaximum(largest);
    // Example: an axis top of 4 gives 4 divisions and 0.5 gives 1; a top of 6 or more gives 10.
    plan.divisions = plan.axisTop < 6 ? std::max(1, int(plan.axisTop)) : 10;
    return curve;
}

} // namespace tessaly::finance
