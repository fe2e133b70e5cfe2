#pragma once

#include "finance/financechart.h"
#include "shell/grid/gridprinter.h"
#include "shell/mainpage.h"
#include "store/condition.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QChartView;

namespace tessaly {
struct AppContext;
class GridView;
class MainWindow;
} // namespace tessaly

namespace tessaly::finance {

// Page 6 "收支统计": the grouped statistics, the year-month analysis of the
// selected group and its curve chart.
class FinanceQueryMenu;

class StatisticsPage : public MainPage
{
    Q_OBJECT

public:
    StatisticsPage(AppContext& context, MainWindow& window, FinanceQueryMenu& query,
                   GridPrintTarget print, QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("收支统计"); }
    ToolStripCaptions toolStripCaptions() const override;
    DateControls dateControls() const override { return DateControls::FieldBoxOnly; }
    // The years that hold ledger rows, newest first, then "全部年份".
    QStringList dateFields() const override;
    QMenu* contextMenu() const override;
    QMenu* queryLabelMenu() const override { return contextMenu(); }
    bool search() override;
    // Asks which of the two lists to print.
    bool print() override;
    // The first visit shows the statistics of every row.
    void activated() override;

    GridView* groupedGrid() const { return m_grouped; }
    GridView* yearMonthGrid() const { return m_yearMonth; }
    QComboBox* groupingBox() const { return m_grouping; }
    QCheckBox* valueLabelsBox() const { return m_valueLabels; }
    QChartView* chartView() const { return m_chartView; }
    const ChartPlan& chartPlan() const { return m_plan; }
    QString grouping() const;
    const Condition& keptCondition() const { return m_kept; }
    void setKeptCondition(const Condition& condition) { m_kept = condition; }

    // Keeps the condition and runs both grids with it.
    void runAll(const Condition& condition);
    void runGrouped(const Condition& condition);
    void runYearMonth(Condition condition);
    // Both grids show the failure row (a typed condition was refused).
    void showQueryFailure();
    // The year-month analysis of the selected group; `search` is put in front.
    void drillYearMonth(const Condition& search);
    // The flow list condition of the selected rows; empty when a row is missing.
    Condition flowDrillCondition() const;
    // Asks for the new name of the double-clicked group value.
    void renameRow(int row);

signals:
    void groupingChanged();
    void renamed(const QString& column, const QString& from, const QString& to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSearchHint();
    QString yearBoxText() const;
    void applyGroupingLayout();
    // The value columns of both grids share the year-month grid's width.
    void applyColumnWidths();
    // The grouping box lies over the group column's header cell.
    void placeGroupingBox();
    void recomputeBalance(GridView* grid);
    void drawCurrentChart();

    AppContext& m_context;
    MainWindow& m_window;
    FinanceQueryMenu& m_query;
    GridPrintTarget m_print;
    bool m_shown = false;
    QGroupBox* m_groupBox = nullptr;
    QGroupBox* m_yearMonthBox = nullptr;
    GridView* m_grouped = nullptr;
    GridView* m_yearMonth = nullptr;
    QComboBox* m_grouping = nullptr;
    QChartView* m_chartView = nullptr;
    QCheckBox* m_valueLabels = nullptr;
    ChartPlan m_plan;
    Condition m_kept = Condition::none();
};

} // namespace tessaly::finance
