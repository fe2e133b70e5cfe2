#include "genealogy/genealogywindows.h"

#include "shell/appcontext.h"
#include "shell/mainwindow.h"

namespace tessaly::genealogy {

void installGenealogyWindows(AppContext& context, MainWindow& window)
{
    Q_UNUSED(context);
    Q_UNUSED(window);
}

} // namespace tessaly::genealogy
