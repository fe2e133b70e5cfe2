#include "shell/typedsearch.h"

#include "shell/appcontext.h"
#include "shell/prompter.h"
#include "store/sqllimits.h"

namespace tessaly {

void runTypedSearch(AppContext& context, const std::function<void()>& run)
{
    bool timedOut = false;
    QString message;
    {
        const TypedSqlLimits limits(context.db, kTypedSearchTimeLimit);
        run();
        timedOut = limits.timedOut();
        message = limits.timeoutMessage();
    }
    if (timedOut)
        context.prompter.information(defaultCaption(), message);
}

} // namespace tessaly
