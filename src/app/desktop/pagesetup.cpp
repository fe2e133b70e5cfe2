#include "app/desktop/pagesetup.h"

#include "shell/appcontext.h"
#include "shell/mainwindow.h"

namespace tessaly {

void installPages(AppContext& context, MainWindow& window)
{
    // Each page's subsystem installs itself here as it is built.
    Q_UNUSED(context);
    Q_UNUSED(window);
}

} // namespace tessaly
