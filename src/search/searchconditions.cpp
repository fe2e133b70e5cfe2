#include "search/searchconditions.h"

#include "search/searchfields.h"
#include "store/dateranges.h"
#include "store/sqlbuilders.h"
#include "store/textsearch.h"
#include "store/typedcondition.h"

namespace tessaly::search {

namespace {

bool hasTextSearch(SearchPage page)
{
    return !searchedColumns(page).isEmpty();
}

// The column an empty search counts the recent days on; empty where an empty
// text searches like any other.
QString recentColumn(SearchPage page, const SearchInput& input)
{
    switch (page) {
    case SearchPage::Flow:
    case SearchPage::Investments:
        return QStringLiteral("日期");
    case SearchPage::Calls:
        return QStringLiteral("开始时间");
    case SearchPage::Contacts: {
        const QString column = dateColumn(page, input.dateEntry);
        return column.isEmpty() ? QStringLiteral("记录日期") : column;
    }
    default:
        return {};
    }
}

bool everyRowOnEmptyText(SearchPage page)
{
    return page == SearchPage::CallStatistics || page == SearchPage::InvestmentStatistics;
}

// The call statistics grouped by a text column search that column alone,
// whatever the text.
bool searchesGroupingColumn(SearchPage page, const QString& grouping)
{
    return page == SearchPage::CallStatistics &&
           (grouping == u"通话地" || grouping == u"姓名" || grouping == u"对方号码");
}

} // namespace

Condition textClause(SearchPage page, const SearchInput& input)
{
    // One call per row over all the columns: a million rows are searched in
    // one pass without a pattern matcher. Told that few rows match, the engine
    // reads the table in its own order and sorts the matches, rather than
    // walking the date index and fetching every row from it (2-3x slower).
    // An empty text is no condition: told it keeps few rows, the engine would
    // scan and sort every row instead of reading an index in order.
    if (input.text.isEmpty())
        return {};
    const Condition any = containsText(searchedColumns(page, input.field), input.text);
    return any.isEmpty()
               ? any
               : Condition(QStringLiteral("likelihood(") + any.sql() + QStringLiteral(", 0.001)"),
                           any.values());
}

PageCondition searchCondition(Database& db, SearchPage page, const SearchInput& input,
                              const QDate& today)
{
    if (!hasTextSearch(page))
        return {};
    if (input.manual && !input.text.isEmpty())
        return {Condition(typedConditionSql(db, pageTable(page), input.text)), true};
    if (searchesGroupingColumn(page, input.grouping))
        return {Condition::contains(input.grouping, input.text)};
    if (input.text == u"0")
        return {Condition::all()};
    if (input.text.isEmpty()) {
        if (everyRowOnEmptyText(page))
            return {Condition::all()};
        const QString column = recentColumn(page, input);
        if (!column.isEmpty())
            return {dateranges::lastDays(column, kRecentDays, today)};
        return {Condition::all()};
    }
    return {textClause(page, input)};
}

Condition dateRangeCondition(SearchPage page, const SearchInput& input)
{
    const QString column = dateColumn(page, input.dateEntry);
    if (column.isEmpty() || !input.first.isValid() || !input.last.isValid())
        return {};
    const Condition range = betweenDays(column, input.first, input.last);
    if (page == SearchPage::Members || input.text.isEmpty() || input.text == u"0")
        return range;
    return textClause(page, input).andWith(range);
}

} // namespace tessaly::search
