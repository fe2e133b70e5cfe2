#include "finance/financewindows.h"

#include "shell/appcontext.h"
#include "shell/mainwindow.h"

namespace tessaly::finance {

void installFinanceWindows(AppContext& context, MainWindow& window)
{
    Q_UNUSED(context);
    Q_UNUSED(window);
}

} // namespace tessaly::finance
