#pragma once

#include "search/searchinput.h"
#include "search/searchpage.h"
#include "store/condition.h"

#include <QDate>

namespace tessaly {
class Database;
}

namespace tessaly::search {

// The condition a search hands to the page's list. `typed` marks a condition
// typed by hand: the page runs it read-only under the typed-SQL limits.
struct PageCondition
{
    Condition condition;
    bool typed = false;
};

// How many days back an empty search reaches on the flow, calls, investment
// and address book pages.
constexpr int kRecentDays = 31;

// The search box's condition for the page: "0" every row, an empty text the
// page's default (the recent days, or every row: no text condition at all), other text the page's
// text clause; in manual mode the typed text itself, its #date# literals and date functions made
// ready to run. Pages without a text search (home, trees) get an empty condition.
PageCondition searchCondition(Database& db, SearchPage page, const SearchInput& input,
                              const QDate& today);

// The page's text clause: the text contained in any of the searched columns
// (% and _ match themselves, ASCII letters in either case), one term that
// combines safely with others; nothing for an empty text.
Condition textClause(SearchPage page, const SearchInput& input);

// The date-range query: the date column between the first day's start and the
// last day's final second, after the text clause when the text is neither
// empty nor "0" (the member page takes the range alone). Empty when the page
// has no date-range query or the entry is none of its columns.
Condition dateRangeCondition(SearchPage page, const SearchInput& input);

} // namespace tessaly::search
