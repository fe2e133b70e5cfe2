#pragma once

#include <functional>

namespace tessaly {

struct AppContext;
class Condition;
class Database;
class GridView;
struct GridOptions;

// A search condition typed by hand runs through here: under the typed-SQL limits
// (a few seconds, values of bounded length), and a run the time limit stopped
// is explained once, after the grids show their failure.
void runTypedSearch(AppContext& context, const std::function<void()>& run);

// Whether a statement built around a typed condition only reads: one
// statement, no writes (checked by preparing it read-only, not by running it).
bool statementReadsOnly(Database& db, const Condition& statement);

// Fills a list page's grid with its statement. A typed condition (`typed`) must
// read only: otherwise the grid shows "只能查询" and nothing runs; when it
// does, it runs as runTypedSearch runs it.
void fillSearchedGrid(AppContext& context, GridView& grid, const Condition& statement,
                      const GridOptions& options, bool typed);

} // namespace tessaly
