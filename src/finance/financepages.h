#pragma once

#include "shell/grid/gridprinter.h"

namespace tessaly {

struct AppContext;
class MainWindow;

namespace finance {

class FlowPage;
class StatisticsPage;

// The finance flow and statistics pages, wired to each other: the shared
// search fields, the statistics drilling into the flow list, renames shown in
// both. The program adds them to the main window in tab order.
struct FinancePages
{
    FlowPage* flow = nullptr;
    StatisticsPage* statistics = nullptr;
};

// Their grids are printed through `print`.
FinancePages createFinancePages(AppContext& context, MainWindow& window,
                                GridPrintTarget print = &printGrid);

} // namespace finance
} // namespace tessaly
