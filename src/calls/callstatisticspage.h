#pragma once

#include "shell/grid/gridprinter.h"
#include "shell/mainpage.h"
#include "store/condition.h"

class QComboBox;

namespace tessaly {
struct AppContext;
class GridView;
class MainWindow;
class PageMenu;
} // namespace tessaly

namespace tessaly::calls {

// Page 8 "通话统计": the calls grouped by the field of the selector that lies
// over the group column's header cell.
class CallStatisticsPage : public MainPage
{
    Q_OBJECT

public:
    CallStatisticsPage(AppContext& context, MainWindow& window, GridPrintTarget print,
                       QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("通话统计"); }
    ToolStripCaptions toolStripCaptions() const override;
    QMenu* contextMenu() const override;
    std::optional<PrintTitle> printTitle() const override;
    bool search() override;
    bool print() override;
    // The first visit shows the statistics of every call.
    void activated() override;

    GridView* grid() const { return m_grid; }
    QComboBox* groupingBox() const { return m_grouping; }
    QString grouping() const;
    // Key columns of the last query (0 before the first).
    int keyColumns() const { return m_keyColumns; }

    // Groups the calls of the condition by the chosen field.
    void runStatistics(const Condition& condition, bool typed = false);
    // The calls behind a data row; empty for the header, the 合计 row or no row.
    Condition drillCondition(int row) const;

signals:
    // The calls of a result row are asked for.
    void drillRequested(const Condition& condition);

private:
    void layOutKeyColumns();
    // The selector lies over the header cell of the group column.
    void placeGroupingBox();
    void drill(int row);

    AppContext& m_context;
    MainWindow& m_window;
    GridPrintTarget m_print;
    PageMenu* m_menu = nullptr;
    GridView* m_grid = nullptr;
    QComboBox* m_grouping = nullptr;
    int m_keyColumns = 0;
    bool m_shown = false;
};

} // namespace tessaly::calls
