#pragma once

#include "shell/grid/gridprinter.h"

namespace tessaly {

struct AppContext;
class MainWindow;

namespace finance {

// The finance flow and statistics pages of the main window. Their grids are
// printed through `print`.
void installFinancePages(AppContext& context, MainWindow& window,
                         GridPrintTarget print = &printGrid);

} // namespace finance
} // namespace tessaly
