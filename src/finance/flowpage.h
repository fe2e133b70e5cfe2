#pragma once

#include "search/searchinput.h"

#include "shell/grid/gridprinter.h"
#include "shell/mainpage.h"
#include "store/condition.h"

namespace tessaly {
struct AppContext;
class GridView;
class MainWindow;
class PageMenu;
} // namespace tessaly

namespace tessaly::finance {

// Merges the category and subcategory cells of every row shown as "转账".
void markTransferRows(GridView& grid);

// Page 5 "收支流水": the ledger rows of the last query, newest first, with the
// income and expense totals in the main window's status bar.
class FinanceQueryMenu;
class FlowTotalsDelegate;

class FlowPage : public MainPage
{
    Q_OBJECT

public:
    FlowPage(AppContext& context, MainWindow& window, FinanceQueryMenu& query,
             GridPrintTarget print, QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("收支流水"); }
    ToolStripCaptions toolStripCaptions() const override;
    DateControls dateControls() const override { return DateControls::Range; }
    QMenu* contextMenu() const override;
    QMenu* queryLabelMenu() const override;
    std::optional<PrintTitle> printTitle() const override;
    bool search() override;
    bool dateQuery() override;
    // The refresh button reads "修改" here.
    bool refresh() override;
    bool print() override;
    void activated() override;

    GridView* grid() const { return m_grid; }
    PageMenu* recordMenu() const { return m_records; }
    const Condition& keptCondition() const { return m_kept; }

    // Plain: both rows of every transfer. A typed condition runs read-only.
    void runFlowQuery(const Condition& condition, bool plain, bool typed = false);
    // The display toggles of the flow grid's menu.
    void toggleTransferDisplay();
    void toggleNoTransfers();
    // A renamed group value: every row whose column shows `from` shows `to`; a
    // renamed account also where a transfer row shows it as the paying account.
    void renameCells(const QString& column, const QString& from, const QString& to);

signals:
    // The search ran with this condition (before the last-31-days default).
    void searched(const Condition& condition);

private:
    void showSearchHint();
    bool queried() const { return m_kept != Condition::none(); }
    bool isCurrent() const;
    // The tool strip's input with the ticked field of the menu "收支查询".
    search::SearchInput searchInput() const;
    void fillFlowList(const Condition& condition, bool plain, bool typed);
    void showTotals(const Condition& condition, bool typed);
    void connectMenu();

    AppContext& m_context;
    MainWindow& m_window;
    FinanceQueryMenu& m_query;
    GridPrintTarget m_print;
    PageMenu* m_records = nullptr;
    GridView* m_grid = nullptr;
    Condition m_kept = Condition::none();
    bool m_keptTyped = false;
    FlowTotalsDelegate* m_totalsDelegate = nullptr;
};

} // namespace tessaly::finance
