/*
 * Installs the genealogy windows, the finance windows and then the finance pages into the main
 * window, in that order.
 */
#include "app/desktop/pagesetup.h"

#include "finance/financepages.h"
#include "finance/financewindows.h"
#include "genealogy/genealogywindows.h"
#include "shell/appcontext.h"
#include "shell/frame/mainwindow.h"

namespace tessaly {

void installPages(AppContext& context, MainWindow& window)
{
    genealogy::installGenealogyWindows(context, window);
    finance::installFinanceWindows(context, window);
    finance::installFinancePages(context, window);
}

} // namespace tessaly
