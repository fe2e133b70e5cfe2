#pragma once

#include "finance/financechart.h"
#include "shell/mainpage.h"
#include "store/condition.h"

class QCheckBox;
class QChartView;
class QComboBox;
class QGroupBox;

namespace tessaly {
struct AppContext;
class GridView;
class MainWindow;
} // namespace tessaly

namespace tessaly::finance {

class InvestmentBookMenu;

// Page 10 "投资统计": the chosen field of the chosen book summed per group
// value and account, the year-month analysis of the selected group and its curve.
class InvestmentStatisticsPage : public MainPage
{
    Q_OBJECT

public:
    InvestmentStatisticsPage(AppContext& context, MainWindow& window, InvestmentBookMenu& book,
                             QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("投资统计"); }
    ToolStripCaptions toolStripCaptions() const override;
    DateControls dateControls() const override { return DateControls::FieldBoxOnly; }
    // The years of the chosen book, newest first, then "全部年份".
    QStringList dateFields() const override;
    QMenu* contextMenu() const override;
    QMenu* queryLabelMenu() const override { return contextMenu(); }
    bool search() override;
    // The page prints nothing, silently.
    bool print() override { return true; }
    // The first visit shows the statistics of every record.
    void activated() override;

    GridView* groupedGrid() const { return m_grouped; }
    GridView* yearMonthGrid() const { return m_yearMonth; }
    QComboBox* groupingBox() const { return m_grouping; }
    QComboBox* fieldBox() const { return m_field; }
    QChartView* chartView() const { return m_chartView; }
    QString grouping() const;

    void runAll(const Condition& condition);
    // The year-month analysis of the selected group.
    void drillYearMonth();
    // The flow list condition of the selected rows; empty when a row is missing.
    Condition flowDrillCondition() const;
    // The book changed: both grids are laid out anew and the query runs again.
    void reset();

private:
    void runGrouped(const Condition& condition);
    void runYearMonth(Condition condition);
    void placeGroupingBox();
    void applyColumnWidths();
    void drawCurrentChart();
    // The accounts split into columns; false (and the notice shown) when book 0 has none.
    bool splitAccounts(QStringList& accounts);
    void nameAccountColumns(GridView* grid, const QStringList& accounts, int firstColumn);
    bool eventFilter(QObject* watched, QEvent* event) override;

    AppContext& m_context;
    MainWindow& m_window;
    InvestmentBookMenu& m_book;
    bool m_shown = false;
    QGroupBox* m_groupBox = nullptr;
    QGroupBox* m_yearMonthBox = nullptr;
    GridView* m_grouped = nullptr;
    GridView* m_yearMonth = nullptr;
    QComboBox* m_grouping = nullptr;
    QComboBox* m_field = nullptr;
    QChartView* m_chartView = nullptr;
    QCheckBox* m_valueLabels = nullptr;
    Condition m_kept = Condition::all();
    bool m_keptTyped = false;
};

} // namespace tessaly::finance
