#include "finance/financepages.h"

#include "finance/financequerymenu.h"
#include "finance/flowpage.h"
#include "finance/flowquery.h"
#include "finance/statisticspage.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace tessaly::finance {

namespace {

// "10." of the shared query menu: on the statistics page it opens the flow
// list of the selected rows; on the flow page it mirrors the transfer display.
void connectQuery10(MainWindow& window, FinanceQueryMenu& query, FlowPage* flow,
                    StatisticsPage* statistics)
{
    PageMenu* menu = query.menu();
    QAction* query10 = menu->item(QStringLiteral("查询10"));
    QAction* transfers = flow->recordMenu()->item(QStringLiteral("记录3"));
    menu->setHandler(QStringLiteral("查询10"), [&window, flow, statistics, query10, transfers] {
        if (window.currentMainPage() == statistics) {
            // Here the item is a command, not a tick: it keeps mirroring 03.
            query10->setChecked(transfers->isChecked());
            const Condition condition = statistics->flowDrillCondition();
            if (condition.isEmpty())
                return;
            window.showPage(flow);
            flow->runFlowQuery(condition, false);
            return;
        }
        transfers->setChecked(query10->isChecked());
        flow->toggleTransferDisplay();
    });
}

void connectStatistics(MainWindow& window, FinanceQueryMenu& query, FlowPage* flow,
                       StatisticsPage* statistics)
{
    const auto drill = [&window, &query, statistics] {
        statistics->drillYearMonth(query.searchPrefix(window.toolStrip()->searchBox()->text()));
    };
    QObject::connect(statistics, &StatisticsPage::groupingChanged, statistics,
                     [&window, &query, statistics] {
                         query.tick(searchFieldOfGrouping(statistics->grouping()));
                         if (window.currentMainPage() == statistics)
                             statistics->search();
                     });
    QObject::connect(statistics->groupedGrid()->selectionModel(),
                     &QItemSelectionModel::currentRowChanged, statistics, drill);
    QObject::connect(statistics->groupedGrid(), &GridView::clicked, statistics, drill);
    QObject::connect(statistics, &StatisticsPage::renamed, flow, &FlowPage::renameCells);
    QObject::connect(flow, &FlowPage::searched, statistics, &StatisticsPage::setKeptCondition);
}

} // namespace

FinancePages createFinancePages(AppContext& context, MainWindow& window, GridPrintTarget print)
{
    // The query menu lives with the window: both pages show it.
    auto* query = new FinanceQueryMenu(&window);
    auto* flow = new FlowPage(context, window, *query, print);
    auto* statistics = new StatisticsPage(context, window, *query, std::move(print));
    connectQuery10(window, *query, flow, statistics);
    connectStatistics(window, *query, flow, statistics);
    return {flow, statistics};
}

} // namespace tessaly::finance
