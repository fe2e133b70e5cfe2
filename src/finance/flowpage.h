#pragma once

#include "store/condition.h"

#include <QWidget>

namespace tessaly {
struct AppContext;
class GridView;
class MainWindow;
} // namespace tessaly

namespace tessaly::finance {

// Merges the category and subcategory cells of every row shown as "转账".
void markTransferRows(GridView& grid);

// Page 5 "收支流水": the ledger rows of the last query, newest first, with the
// income and expense totals in the main window's status bar.
class FlowPage : public QWidget
{
    Q_OBJECT

public:
    FlowPage(AppContext& context, MainWindow& window, QWidget* parent = nullptr);

    GridView* grid() const { return m_grid; }
    const Condition& keptCondition() const { return m_kept; }

    // Plain: both rows of every transfer. A typed condition runs read-only.
    void runFlowQuery(const Condition& condition, bool plain, bool typed = false);
    // The display toggles of the flow grid's menu.
    void toggleTransferDisplay();
    void toggleNoTransfers();
    // A renamed group value: every row whose column shows `from` shows `to`; a
    // renamed account also where a transfer row shows it as the paying account.
    void renameCells(const QString& column, const QString& from, const QString& to);

private:
    bool queried() const { return m_kept != Condition::none(); }
    bool isCurrent() const;
    void fillFlowList(const Condition& condition, bool plain, bool typed);
    void showTotals(const Condition& condition, bool typed);

    AppContext& m_context;
    MainWindow& m_window;
    GridView* m_grid = nullptr;
    Condition m_kept = Condition::none();
    bool m_keptTyped = false;
};

} // namespace tessaly::finance
