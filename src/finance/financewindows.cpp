#include "finance/financewindows.h"

#include "finance/accountpage.h"
#include "finance/ledgerwindow.h"
#include "shell/appcontext.h"
#include "shell/commands.h"
#include "shell/gridview.h"
#include "shell/mainwindow.h"

namespace tessaly::finance {

namespace {

// The flow page is optional: saves update its grid only when it exists.
GridView* flowGrid(MainWindow& window)
{
    QWidget* page = window.pageContainer(5);
    return page ? page->findChild<GridView*>(QStringLiteral("高级表格_103")) : nullptr;
}

} // namespace

void installFinanceWindows(AppContext& context, MainWindow& window)
{
    const auto entry = [&context, &window](EntryMode mode) {
        return [&context, &window, mode] {
            openLedgerEntry(context, mode, flowGrid(window), &window);
        };
    };
    window.setCommandHandler(Command::IncomeEntry, entry(EntryMode::Income));
    window.setCommandHandler(Command::ExpenseEntry, entry(EntryMode::Expense));
    window.setCommandHandler(Command::TransferEntry, entry(EntryMode::Transfer));
    window.setCommandHandler(Command::AccountManagement, [&context, &window] {
        showAccountWindow(context, AccountView::Management, &window);
    });
    window.setCommandHandler(Command::AccountQuery, [&context, &window] {
        showAccountWindow(context, AccountView::DetailQuery, &window);
    });
}

} // namespace tessaly::finance
