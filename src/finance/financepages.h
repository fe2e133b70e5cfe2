#pragma once

namespace tessaly {

struct AppContext;
class MainWindow;

namespace finance {

// The finance flow and statistics pages of the main window.
void installFinancePages(AppContext& context, MainWindow& window);

} // namespace finance
} // namespace tessaly
