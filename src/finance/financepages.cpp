/*
 * Creates the flow and statistics pages inside the main window's two page containers and wires
 * them to the window's popup items, tool strip, page changes and printing. One FinancePages
 * object, parented to the window so it is deleted with it, holds both pages and routes every
 * command. Flow-row commands act only while the flow page is current. The search box and the
 * ticked search field build one condition that runs on whichever of the two pages is current and
 * is also kept by the statistics page for later drills. Selections in the statistics grids drill
 * into the flow list, and the statistics run first when their page is first shown.
 */
#include "finance/financepages.h"

#include "finance/financewindows.h"
#include "finance/flowpage.h"
#include "finance/flowquery.h"
#include "finance/ledgerwindow.h"
#include "finance/ledgerwindowdelete.h"
#include "finance/statisticspage.h"
#include "shell/appcontext.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagerules.h"
#include "shell/frame/popupmenus.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/typedsearch.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly::finance {

namespace {

constexpr int kFlow = int(Page::FinanceFlow);
constexpr int kStatistics = int(Page::FinanceStatistics);
// An empty search on the flow page lists only the rows of the last 31 days instead of the whole
// ledger.
constexpr int kRecentDays = 31;

// Wires the two pages to the main window's menus, tool strip and printing.
class FinancePages : public QObject
{
public:
    // Both pages must exist before the wiring below, because every handler it installs
    // dereferences m_flow or m_statistics.
    FinancePages(AppContext& context, MainWindow& window, GridPrintTarget print)
        : QObject(&window), m_context(context), m_window(window), m_print(std::move(print)),
          m_flow(new FlowPage(context, window, window.pageContainer(kFlow))),
          m_statistics(new StatisticsPage(context, window, window.pageContainer(kStatistics)))
    {
        window.pageContainer(kFlow)->layout()->addWidget(m_flow);
        window.pageContainer(kStatistics)->layout()->addWidget(m_statistics);
        makeSearchFieldsExclusive();
        connectMenus();
        connectToolStrip();
        connectStatistics();
        installPrinters();
    }

private:
    PopupMenus* menus() const { return m_window.popupMenus(); }
    ToolStrip* strip() const { return m_window.toolStrip(); }

    // Loops over every SearchField value from 0 to Remark, so that enum must run contiguously up
    // to Remark. Items the menu lacks are skipped. A QActionGroup is exclusive by default, so
    // ticking one field unticks the others, and All starts ticked.
    void makeSearchFieldsExclusive()
    {
        auto* group = new QActionGroup(this);
        for (int i = 0; i <= int(SearchField::Remark); ++i) {
            QAction* item = menus()->action(itemOfSearchField(SearchField(i)));
            if (!item)
                continue;
            item->setCheckable(true);
            group->addAction(item);
        }
        tickSearchField(SearchField::All);
    }

    void tickSearchField(SearchField field)
    {
        if (QAction* item = menus()->action(itemOfSearchField(field)))
            item->setChecked(true);
    }

    // Returns the first ticked field in enum order, or All when no item is ticked or none exists.
    SearchField tickedSearchField() const
    {
        for (int i = 0; i <= int(SearchField::Remark); ++i) {
            QAction* item = menus()->action(itemOfSearchField(SearchField(i)));
            if (item && item->isChecked())
                return SearchField(i);
        }
        return SearchField::All;
    }

    bool manualMode() const { return m_window.manualQueryMode(); }

    void connectMenus()
    {
        // Wraps a member command into a popup handler that returns false without running the
        // command unless the flow page is current.
        const auto onFlowPage = [this](void (FinancePages::*command)()) {
            return [this, command] {
                if (m_window.currentPage() != kFlow)
                    return false;
                (this->*command)();
                return true;
            };
        };
        m_window.addPopupHandler(QStringLiteral("记录3"),
                                 onFlowPage(&FinancePages::toggleTransfers));
        m_window.addPopupHandler(QStringLiteral("修改记录"),
                                 onFlowPage(&FinancePages::editFlowRow));
        m_window.addPopupHandler(QStringLiteral("删除记录"),
                                 onFlowPage(&FinancePages::deleteFlowRow));
        // Unlike the items above, this one works on any page.
        m_window.addPopupHandler(QStringLiteral("不查转账记录"), [this] {
            m_flow->toggleNoTransfers();
            return true;
        });
        m_window.addPopupHandler(QStringLiteral("查询10"), [this] {
            onQuery10();
            return true;
        });
        // Ticking a search field is all these items do.
        for (int i = 0; i <= int(SearchField::Remark); ++i)
            m_window.addPopupHandler(itemOfSearchField(SearchField(i)), [] { return true; });
        // The main window's edit command of the page, and a double click on a row.
        m_window.setPageRefresher(kFlow, [this] { editFlowRow(); });
        // A double click on a flow row opens the same edit as the main window's edit command.
        connect(m_flow->grid(), &QAbstractItemView::doubleClicked, this, [this] { editFlowRow(); });
    }

    void toggleTransfers() { m_flow->toggleTransferDisplay(); }

    // Without a current row: "请选择要修改的【收支流水】记录。"
    bool flowRowChosen(const QString& command)
    {
        // A negative currentDataRow means no data row is current. For example, with the command
        // "删除", the prompt reads "请选择要删除的【…】记录。" using the flow page's caption.
        if (m_flow->grid()->currentDataRow() >= 0)
            return true;
        m_context.prompter.information(
            defaultCaption(), QStringLiteral("请选择要") + command + QStringLiteral("的【") +
                                  pagerules::caption(kFlow) + QStringLiteral("】记录。"));
        return false;
    }

    void editFlowRow()
    {
        if (flowRowChosen(QStringLiteral("修改")))
            openLedgerEdit(m_context, m_flow->grid(), &m_window);
    }

    void deleteFlowRow()
    {
        if (flowRowChosen(QStringLiteral("删除")))
            deleteFlowEntry(m_context, *m_flow->grid());
    }

    // On the statistics page this item drills the selected statistics row into the flow list,
    // switching to the flow page first. An empty drill condition leaves the pages as they are. On
    // other pages it copies its tick onto 记录3 and toggles the flow grid's transfer display, so
    // both items show the same state.
    void onQuery10()
    {
        if (m_window.currentPage() == kStatistics) {
            // Here the item is a command, not a tick: it keeps mirroring 03.
            menus()
                ->action(QStringLiteral("查询10"))
                ->setChecked(menus()->action(QStringLiteral("记录3"))->isChecked());
            const Condition condition = m_statistics->flowDrillCondition();
            if (condition.isEmpty())
                return;
            m_window.setCurrentPage(kFlow);
            m_flow->runFlowQuery(condition, false);
            return;
        }
        // Elsewhere the item mirrors the flow grid's transfer display.
        QAction* mirror = menus()->action(QStringLiteral("记录3"));
        mirror->setChecked(menus()->action(QStringLiteral("查询10"))->isChecked());
        m_flow->toggleTransferDisplay();
    }

    void connectToolStrip()
    {
        m_window.setPageSearch(kFlow, [this] { runMainQuery(); });
        m_window.setPageSearch(kStatistics, [this] { runMainQuery(); });
        // The range is built from the chosen date column, both dates, the ticked field and the
        // search text. An empty range runs nothing.
        m_window.setPageDateQuery(kFlow, [this] {
            const Condition range = dateRangeCondition(
                strip()->dateFieldBox()->currentText(), strip()->fromDate()->date(),
                strip()->toDate()->date(), tickedSearchField(), strip()->searchBox()->text());
            if (!range.isEmpty())
                m_flow->runFlowQuery(range, false);
        });
        connect(strip()->dateFieldBox(), &QComboBox::currentTextChanged, this, [this] {
            // Changing the date column redraws the year-month drill only while the statistics page
            // is current and visible.
            if (m_window.currentPage() == kStatistics && m_statistics->isVisible())
                m_statistics->drillYearMonth(searchPrefix());
        });
        connect(&m_window, &MainWindow::pageChanged, this, [this](int page, int) {
            // The statistics run over all rows only on the first visit. Later visits keep whatever
            // they last showed.
            if (page == kStatistics && !m_statisticsShown) {
                m_statisticsShown = true;
                runStatistics(Condition::all());
            }
        });
    }

    void connectStatistics()
    {
        connect(m_statistics, &StatisticsPage::groupingChanged, this, [this] {
            // A new grouping ticks its matching search field, but reruns the search only while the
            // statistics page is on screen.
            tickSearchField(searchFieldOfGrouping(m_statistics->grouping()));
            if (m_window.currentPage() == kStatistics)
                runMainQuery();
        });
        connect(m_statistics->groupedGrid()->selectionModel(),
                &QItemSelectionModel::currentRowChanged, this,
                [this] { m_statistics->drillYearMonth(searchPrefix()); });
        connect(m_statistics->groupedGrid(), &GridView::clicked, this,
                [this] { m_statistics->drillYearMonth(searchPrefix()); });
        // A rename made from the statistics grid also updates the matching cells of the flow list.
        connect(m_statistics, &StatisticsPage::renamed, m_flow, &FlowPage::renameCells);
    }

    // The search condition put in front of a drill while the search box holds one.
    Condition searchPrefix() const
    {
        const QString text = strip()->searchBox()->text();
        // "0" in the search box counts as no search, like empty text.
        if (text.isEmpty() || text == u"0")
            return {};
        // The ticked field's condition, also while conditions are typed by hand.
        return mainQueryCondition(tickedSearchField(), text, false);
    }

    void runStatistics(const Condition& condition)
    {
        // The condition is kept before either grid runs, so later flow drills can join it.
        m_statistics->setKeptCondition(condition);
        m_statistics->runGrouped(condition);
        m_statistics->runYearMonth(condition);
    }

    void runMainQuery()
    {
        const int page = m_window.currentPage();
        if (page != kFlow && page != kStatistics)
            return;
        const QString text = strip()->searchBox()->text();
        const bool manual = manualMode();
        Condition condition = mainQueryCondition(tickedSearchField(), text, manual);
        // The kept condition is updated even for a flow-page search, so a later statistics drill
        // joins the latest search.
        m_statistics->setKeptCondition(condition);
        if (page == kFlow) {
            if (text.isEmpty())
                condition = lastDays(kRecentDays);
            // The third argument is true only for a hand-typed condition that has text.
            m_flow->runFlowQuery(condition, false, manual && !text.isEmpty());
            return;
        }
        // A typed condition must pass the read-only check before the grids run it.
        if (manual && !conditionReadsOnly(m_context.db, condition)) {
            m_statistics->showQueryFailure();
            return;
        }
        if (manual)
            runTypedSearch(m_context, [&] { runStatistics(condition); });
        else
            runStatistics(condition);
    }

    // The main window has asked its question and chosen the title; the page
    // says which grid.
    void installPrinters()
    {
        // The window supplies the title and title size; each page only picks the grid to print.
        m_window.setPagePrinter(kFlow, [this](const MainWindow::PrintRequest& request) {
            m_print(*m_flow->grid(), request.title, request.titleSize, &m_window);
        });
        m_window.setPagePrinter(kStatistics, [this](const MainWindow::PrintRequest& request) {
            // The grouped list is the alternative to the year-month list.
            const GridView* grid =
                request.alternative ? m_statistics->groupedGrid() : m_statistics->yearMonthGrid();
            m_print(*grid, request.title, request.titleSize, &m_window);
        });
    }

    AppContext& m_context;
    MainWindow& m_window;
    GridPrintTarget m_print;
    FlowPage* m_flow;
    StatisticsPage* m_statistics;
    // Set on the first switch to the statistics page and never cleared.
    bool m_statisticsShown = false;
};

} // namespace

void installFinancePages(AppContext& context, MainWindow& window, GridPrintTarget print)
{
    // The object is owned by the window through its QObject parent, so the pointer is not kept.
    new FinancePages(context, window, std::move(print));
}

} // namespace tessaly::finance
