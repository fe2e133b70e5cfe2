#include "finance/financechart.h"

#include "finance/axismaximum.h"
#include "shell/grid/gridmodel.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QRandomGenerator>
#include <QSplineSeries>
#include <QValueAxis>

#include <algorithm>

namespace tessaly::finance {

namespace {

int pointCount(int dataRows, bool hasTotals)
{
    const int n = dataRows + (hasTotals ? 1 : 0);
    if (n > 13)
        return 12;
    return hasTotals ? n - 1 : n;
}

QString seriesName(QString header)
{
    const qsizetype last = header.lastIndexOf(QStringLiteral("数"));
    if (last >= 0)
        header.remove(last, 1);
    return header;
}

} // namespace

QColor seriesColour(int series)
{
    static const QList<QColor> palette = {
        QColor(255, 0, 0),   QColor(0, 128, 0),    QColor(0, 0, 255),   QColor(255, 0, 255),
        QColor(255, 128, 0), QColor(216, 216, 0),  QColor(144, 0, 255), QColor(0, 96, 192),
        QColor(255, 128, 0), QColor(255, 128, 192)};
    if (series >= 1 && series <= palette.size())
        return palette.at(series - 1);
    static QRandomGenerator random{quint32(QDateTime::currentMSecsSinceEpoch())};
    return QColor(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)));
}

ChartPlan chartPlan(const QStringList& headers, const QList<QVariantList>& rows, bool hasTotals,
                    const QString& titleWord)
{
    ChartPlan plan;
    const int seriesCount = std::max(0, int(headers.size()) - 2);
    const int points = std::min(pointCount(int(rows.size()), hasTotals), int(rows.size()));
    if (!rows.isEmpty())
        plan.title = rows.first().value(0).toString() + QStringLiteral("年") + titleWord +
                     QStringLiteral("曲线图");
    for (int j = 0; j < seriesCount; ++j) {
        plan.seriesNames << seriesName(headers.at(j + 2));
        plan.colours << seriesColour(j + 1);
        plan.values << QList<double>();
    }
    double largest = 0;
    double smallest = 0;
    for (int i = 0; i < points && i < 12; ++i) {
        const QVariant month = rows.at(i).value(1);
        if (month.toString().isEmpty() || month.toInt() == 0)
            break;
        plan.labels << month.toString() + QStringLiteral("月");
        for (int j = 0; j < seriesCount; ++j) {
            const double v = rows.at(i).value(j + 2).toDouble();
            plan.values[j] << v;
            largest = std::max(largest, v);
            smallest = std::min(smallest, v);
        }
    }
    plan.axisTop = axisMaximum(largest);
    // A negative balance would fall below an axis that starts at 0.
    plan.axisBottom = smallest < 0 ? -axisMaximum(-smallest) : 0;
    const double span = plan.axisTop - plan.axisBottom;
    plan.divisions = span > 10 ? 10 : std::max(1, int(span));
    return plan;
}

ChartPlan chartPlan(const GridModel& model, const QString& titleWord)
{
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    QList<QVariantList> rows;
    for (int r = 0; r < model.dataRowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < model.columnCount(); ++c)
            row << model.rawValue(r, c);
        rows << row;
    }
    return chartPlan(headers, rows, model.hasTotalsRow(), titleWord);
}

namespace {

QFont smallFont(const QChart& chart)
{
    QFont font = chart.font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    return font;
}

// Title, legend and margins take as little of the plot's room as they can.
void fitChartToSmallFrame(QChart& chart)
{
    chart.setMargins(QMargins(2, 2, 2, 2));
    QFont title = chart.font();
    title.setBold(true);
    chart.setTitleFont(title);
    chart.legend()->setFont(smallFont(chart));
    chart.legend()->setAlignment(Qt::AlignRight);
}

} // namespace

namespace {

// The axes live as long as the chart: axes deleted and made anew between two
// paints leave their labels behind on some engines.
template <typename Axis> Axis* chartAxis(QChart& chart, Qt::Alignment side)
{
    const Qt::Orientation orientation = side == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical;
    for (QAbstractAxis* axis : chart.axes(orientation)) {
        if (auto* typed = qobject_cast<Axis*>(axis))
            return typed;
    }
    auto* axis = new Axis;
    // Month labels sit on their points; the engine would elide every one of them
    // to "..." for lack of room between two categories.
    axis->setTruncateLabels(false);
    axis->setLabelsFont(smallFont(chart));
    chart.addAxis(axis, side);
    return axis;
}

void setMonthLabels(QCategoryAxis& months, const QStringList& labels)
{
    for (const QString& old : months.categoriesLabels())
        months.remove(old);
    months.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QStringList used;
    for (int i = 0; i < labels.size(); ++i) {
        // The axis takes each label once; a month of the next year is told apart
        // by an invisible mark.
        QString label = labels.at(i);
        while (used.contains(label))
            label += QChar(0x200B);
        used << label;
        months.append(label, i);
    }
    months.setRange(0, std::max(1, int(labels.size()) - 1));
}

void setAmountScale(QValueAxis& amounts, const ChartPlan& plan)
{
    amounts.setRange(plan.axisBottom, plan.axisTop);
    amounts.setLabelFormat(QStringLiteral("%.0f"));
    // Every division gets its line, but an even count labels every second one:
    // eleven labels do not fit the half-page frame the chart lives in.
    const bool halve = plan.divisions > 5 && plan.divisions % 2 == 0;
    // No divisions (nothing to draw) still needs the two ends of the axis.
    amounts.setTickCount(std::max(2, halve ? plan.divisions / 2 + 1 : plan.divisions + 1));
    amounts.setMinorTickCount(halve ? 1 : 0);
}

// Twelve month labels do not fit a narrow chart side by side: they slant
// until the plot is wide enough again.
void keepMonthLabelsApart(QChart& chart, QCategoryAxis& months)
{
    const auto slant = [&months](const QRectF& plot) {
        const int labels = std::max<int>(1, int(months.categoriesLabels().size()));
        const qreal needed =
            QFontMetricsF(months.labelsFont()).horizontalAdvance(QStringLiteral("12月  ")) * labels;
        months.setLabelsAngle(plot.width() < needed ? -45 : 0);
    };
    slant(chart.plotArea());
    if (!chart.property("slantConnected").toBool()) {
        QObject::connect(&chart, &QChart::plotAreaChanged, &months, slant);
        chart.setProperty("slantConnected", true);
    }
}

// Where amounts turn negative the zero line is drawn, out of the legend.
void addZeroLine(QChart& chart, QCategoryAxis& months, QValueAxis& amounts, int points)
{
    auto* zero = new QLineSeries;
    zero->setPen(QPen(QColor(128, 128, 128), 1));
    zero->append(0, 0);
    zero->append(std::max(1, points - 1), 0);
    chart.addSeries(zero);
    zero->attachAxis(&months);
    zero->attachAxis(&amounts);
    for (QLegendMarker* marker : chart.legend()->markers(zero))
        marker->setVisible(false);
}

QLineSeries* newSeries(CurveStyle style, const QColor& colour)
{
    if (style == CurveStyle::Lines) {
        auto* series = new QLineSeries;
        series->setColor(colour);
        return series;
    }
    auto* series = new QSplineSeries;
    QPen pen(colour);
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    series->setPen(pen);
    return series;
}

} // namespace

QString fieldUnit(const QString& field)
{
    return field == u"金额" ? QStringLiteral("元") : QString();
}

void drawChart(QChart& chart, const ChartPlan& plan, bool valueLabels, CurveStyle style)
{
    chart.removeAllSeries();
    fitChartToSmallFrame(chart);
    auto* months = chartAxis<QCategoryAxis>(chart, Qt::AlignBottom);
    auto* amounts = chartAxis<QValueAxis>(chart, Qt::AlignLeft);
    // Nothing to draw shows nothing, not a bare 0–1 frame.
    const bool empty = plan.labels.isEmpty() || plan.values.isEmpty();
    chart.setTitle(empty ? QString() : plan.title);
    months->setVisible(!empty);
    amounts->setVisible(!empty);
    chart.legend()->setVisible(!empty);
    if (empty)
        return;
    setMonthLabels(*months, plan.labels);
    setAmountScale(*amounts, plan);
    amounts->setTitleText(plan.unit);
    amounts->setTitleFont(smallFont(chart));
    keepMonthLabelsApart(chart, *months);
    if (plan.axisBottom < 0)
        addZeroLine(chart, *months, *amounts, int(plan.labels.size()));
    for (int j = 0; j < plan.values.size(); ++j) {
        QLineSeries* series = newSeries(style, plan.colours.at(j));
        series->setName(plan.seriesNames.at(j));
        series->setPointsVisible(true);
        series->setPointLabelsVisible(valueLabels);
        series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        const QList<double>& values = plan.values.at(j);
        // A series of zeros would pass for the axis: it is drawn dashed.
        if (std::all_of(values.begin(), values.end(), [](double v) { return v == 0; })) {
            QPen pen = series->pen();
            pen.setStyle(Qt::DashLine);
            series->setPen(pen);
        }
        for (int i = 0; i < values.size(); ++i)
            series->append(i, values.at(i));
        chart.addSeries(series);
        series->attachAxis(months);
        series->attachAxis(amounts);
    }
}

} // namespace tessaly::finance
