/*
 * Puts the pages into the main window after login, and picks the page to open first from today's
 * reminders and the user's stored choice.
 */
#include "shell/pagesetup.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/mainwindow.h"
#include "shell/pagerules.h"
#include "store/settingsstore.h"

namespace tessaly {

void installPages(AppContext& context, MainWindow& window)
{
    // Each page's subsystem installs itself here as it is built.
    Q_UNUSED(context);
    Q_UNUSED(window);
}

int firstPage(AppContext& context, bool homeHasReminders)
{
    if (homeHasReminders)
        return int(Page::Home);
    const int page = context.settings.read(uservalues::firstPage, context.session.userName);
    // A stored value outside 0 … 11 falls back to the home page: 12 or −1 gives 0.
    return page >= 0 && page < kPageCount ? page : int(Page::Home);
}

} // namespace tessaly
