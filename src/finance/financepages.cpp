#include "finance/financepages.h"

#include "shell/appcontext.h"
#include "shell/mainwindow.h"

namespace tessaly::finance {

void installFinancePages(AppContext& context, MainWindow& window)
{
    Q_UNUSED(context);
    Q_UNUSED(window);
}

} // namespace tessaly::finance
