#pragma once

namespace tessaly {

struct AppContext;
class MainWindow;

namespace finance {

// The finance windows (ledger entry, account pages, currencies) and the commands that open them.
void installFinanceWindows(AppContext& context, MainWindow& window);

} // namespace finance
} // namespace tessaly
