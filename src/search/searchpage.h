#pragma once

namespace tessaly::search {

// The pages the search box and the date-range query serve; each gets a
// condition of its own.
enum class SearchPage {
    Home,
    Members,
    Generations,
    Families,
    Diary,
    Flow,
    Statistics,
    Calls,
    CallStatistics,
    Investments,
    InvestmentStatistics,
    Contacts
};

} // namespace tessaly::search
