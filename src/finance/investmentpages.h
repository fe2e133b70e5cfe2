#pragma once

#include "shell/grid/gridprinter.h"

namespace tessaly {

struct AppContext;
class MainWindow;

namespace finance {

class InvestmentFlowPage;
class InvestmentStatisticsPage;

// The investment flow and statistics pages. Which book they show (investment
// income or business bookkeeping) is chosen in their shared menu and kept for
// the run of the program; the side bar and the finance menu name the book.
// The entry window opens from the finance menu, the flow page and its edit command.
struct InvestmentPages
{
    InvestmentFlowPage* flow = nullptr;
    InvestmentStatisticsPage* statistics = nullptr;
};

InvestmentPages createInvestmentPages(AppContext& context, MainWindow& window,
                                      GridPrintTarget print = &printGrid);

} // namespace finance
} // namespace tessaly
