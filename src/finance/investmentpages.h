#pragma once

namespace tessaly {

struct AppContext;
class MainPage;
class MainWindow;

namespace finance {

// The investment flow and statistics pages. Which book they show (investment
// income or business bookkeeping) is chosen in their shared menu and kept for
// the run of the program; the side bar and the finance menu name the book.
struct InvestmentPages
{
    MainPage* flow = nullptr;
    MainPage* statistics = nullptr;
};

InvestmentPages createInvestmentPages(AppContext& context, MainWindow& window);

} // namespace finance
} // namespace tessaly
