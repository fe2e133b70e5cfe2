#pragma once

namespace tessaly::search {

// The tabs of the main window by index; the search builds a different
// condition for each.
enum class SearchPage {
    Home = 0,
    Members = 1,
    Generations = 2,
    Families = 3,
    Diary = 4,
    Flow = 5,
    Statistics = 6,
    Calls = 7,
    CallStatistics = 8,
    Investments = 9,
    InvestmentStatistics = 10,
    Contacts = 11
};

} // namespace tessaly::search
