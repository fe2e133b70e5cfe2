#pragma once

namespace tessaly {

// The order of the main window's tabs, as the program adds its pages. Only the
// program, start-up (the first page a user chose) and tests need it; pages
// never ask for a number.
enum class Page {
    Home = 0,
    Members = 1,
    GenerationTree = 2,
    FamilyTree = 3,
    Diary = 4,
    FinanceFlow = 5,
    FinanceStatistics = 6,
    Calls = 7,
    CallStatistics = 8,
    InvestmentFlow = 9,
    InvestmentStatistics = 10,
    Contacts = 11,
};
inline constexpr int kPageCount = 12;

} // namespace tessaly
