#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace tessaly {
class GridModel;
}

namespace tessaly::finance {

// What a year-month grid draws: one series per value column after 月份.
struct ChartPlan
{
    QString title;
    QStringList seriesNames;
    QList<QColor> colours;
    QStringList labels;          // month + "月", one per point
    QList<QList<double>> values; // per series, one per point
    double axisTop = 1;
    double axisBottom = 0; // below 0 only for negative values
    int divisions = 1;
    QString unit = QStringLiteral("元"); // the amount axis' title; empty for no unit
};

// The unit of a summed investment field: money for 金额, none for 单价 and 数量.
QString fieldUnit(const QString& field);

// headers: the grid's columns without the row-number column (年份, 月份, …);
// rows: its data rows; hasTotals: a 合计 row follows them.
ChartPlan chartPlan(const QStringList& headers, const QList<QVariantList>& rows, bool hasTotals,
                    const QString& titleWord);
ChartPlan chartPlan(const GridModel& model, const QString& titleWord);

// Series 1 to 10 have fixed colours; later ones a random colour.
QColor seriesColour(int series);

// Lines join the points; Smooth draws thick dashed curves through them, for a
// curve that must not be read as the plain one.
enum class CurveStyle { Lines, Smooth };

// Replaces the chart's series and axes by the plan.
void drawChart(QChart& chart, const ChartPlan& plan, bool valueLabels,
               CurveStyle style = CurveStyle::Lines);

} // namespace tessaly::finance
