/*
 * Runs hand-typed search conditions under the typed-SQL limits, after first checking that the
 * statement only reads. Conditions that were not typed fill the grid directly.
 */
#include "shell/typedsearch.h"

#include "shell/appcontext.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "store/database.h"
#include "store/sqllimits.h"

namespace tessaly {

void runTypedSearch(AppContext& context, const std::function<void()>& run)
{
    bool timedOut = false;
    QString message;
    {
        // The limits object lives only in this block. Its results are copied out before the block
        // ends, and the prompt is shown only after that.
        const TypedSqlLimits limits(context.db, kTypedSearchTimeLimit);
        run();
        timedOut = limits.timedOut();
        message = limits.timeoutMessage();
    }
    if (timedOut)
        context.prompter.information(defaultCaption(), message);
}

bool statementReadsOnly(Database& db, const Condition& statement)
{
    // With " limit 0" appended, the probe returns no rows; only whether it succeeds counts.
    return db.queryReadOnly(statement.sql() + QStringLiteral(" limit 0"), statement.values()).ok;
}

void fillSearchedGrid(AppContext& context, GridView& grid, const Condition& statement,
                      const GridOptions& options, bool typed)
{
    if (!typed) {
        grid.fillGrid(context.db, statement, options);
        return;
    }
    if (!statementReadsOnly(context.db, statement)) {
        grid.showRefusedQuery(QStringLiteral("只能查询"));
        return;
    }
    runTypedSearch(context, [&] { grid.fillGrid(context.db, statement, options); });
}

} // namespace tessaly
