#pragma once

#include "finance/investmentrecords.h"
#include "shell/frame/recordcommands.h"
#include "shell/grid/gridprinter.h"
#include "shell/mainpage.h"
#include "store/condition.h"

#include <functional>

class QCheckBox;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;

namespace tessaly {
struct AppContext;
class GridView;
class MainWindow;
class PageMenu;
} // namespace tessaly

namespace tessaly::finance {

class InvestmentBookMenu;

// Page 9 "投资流水": the records of the chosen book, newest day first with the
// day's cells merged, the amount total in the status bar and the daily curve
// of the chosen field below.
class InvestmentFlowPage : public MainPage
{
    Q_OBJECT

public:
    InvestmentFlowPage(AppContext& context, MainWindow& window, InvestmentBookMenu& book,
                       GridPrintTarget print, QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("投资流水"); }
    ToolStripCaptions toolStripCaptions() const override;
    DateControls dateControls() const override { return DateControls::Range; }
    QStringList dateFields() const override;
    QString balancePaneCaption() const override { return QStringLiteral("合计"); }
    QMenu* contextMenu() const override;
    QMenu* queryLabelMenu() const override;
    std::optional<PrintTitle> printTitle() const override;
    bool search() override;
    bool dateQuery() override;
    // The refresh button reads "修改" here.
    bool refresh() override;
    bool print() override;
    // Shown for the first time: the records an empty search lists.
    void activated() override;

    GridView* grid() const { return m_grid; }
    PageMenu* recordMenu() const { return m_records; }
    QChartView* chartView() const { return m_chartView; }
    QComboBox* fieldBox() const { return m_field; }
    QLabel* totalLabel() const { return m_total; }
    const Condition& keptCondition() const { return m_kept; }

    // The rows to the shared edit and delete commands; `edit` opens the entry window.
    RecordList records(std::function<void()> edit) const;
    void setRecords(const RecordList& records);
    // "添加收益记录" and "03.记录今天的收益".
    void setQuickEntryOpener(std::function<void()> open);

    // Fills the list, the status-bar total and the curve. A typed condition runs read-only.
    void runInvestmentFlow(const Condition& condition, bool typed = false);
    void drawDailyCurve();
    // The book changed: the list is emptied.
    void clearList();
    // Consecutive rows of one day show one date cell.
    void mergeDays();

private:
    void build();
    void showTotal(const Condition& condition, bool typed);
    bool isCurrent() const;

    AppContext& m_context;
    MainWindow& m_window;
    InvestmentBookMenu& m_book;
    GridPrintTarget m_print;
    PageMenu* m_records = nullptr;
    GridView* m_grid = nullptr;
    QSplitter* m_splitter = nullptr;
    QChartView* m_chartView = nullptr;
    QCheckBox* m_valueLabels = nullptr;
    QComboBox* m_field = nullptr;
    QPushButton* m_addIncome = nullptr;
    QLabel* m_total = nullptr;
    Condition m_kept = Condition::none();
    bool m_keptTyped = false;
    bool m_defaultShown = false;
    RecordList m_recordList;
    std::function<void()> m_quickEntry;
};

} // namespace tessaly::finance
