/*
 * Binds the main window's call, finance and investment import commands to handlers that each open
 * a fresh, non-modal import window of that kind, so running a command twice gives two windows.
 */
#include "import/importwindows.h"

#include "import/importwindow.h"
#include "shell/frame/commands.h"
#include "shell/frame/mainwindow.h"

#include <QPointer>

namespace tessaly::importing {

namespace {

void openImportWindow(AppContext& context, MainWindow& window, ImportKind kind)
{
    // Not modal: the window lives until it is closed.
    auto* import = new ImportWindow(context, kind, &window);
    import->setAttribute(Qt::WA_DeleteOnClose);
    import->show();
}

} // namespace

void installImportWindows(AppContext& context, MainWindow& window)
{
    // The handlers capture the context and the main window by reference, so both must outlive
    // them.
    window.setCommandHandler(Command::CallImport, [&context, &window] {
        openImportWindow(context, window, ImportKind::Calls);
    });
    window.setCommandHandler(Command::FinanceImport, [&context, &window] {
        openImportWindow(context, window, ImportKind::Finance);
    });
    window.setCommandHandler(Command::InvestmentImport, [&context, &window] {
        openImportWindow(context, window, ImportKind::Investments);
    });
}

} // namespace tessaly::importing
