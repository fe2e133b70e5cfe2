/*
 * Opens the finance dialogs modally and registers the main window commands that start them. Each
 * opener builds its dialog on the stack, hands it callbacks and runs exec. The callbacks capture
 * the context and the dialog by reference, so they may only run while that dialog is open. Ledger
 * windows and account pages open each other: prepareLedgerWindow gives a ledger window an
 * account-window opener, and addAccountPage gives account pages a transfer opener that builds a
 * fresh ledger window.
 */
#include "finance/financewindows.h"

#include "finance/accountpage.h"
#include "finance/categorywindow.h"
#include "finance/ledgerwindow.h"
#include "shell/appcontext.h"
#include "shell/frame/commands.h"
#include "shell/frame/mainwindow.h"
#include "shell/grid/gridview.h"
#include "shell/options/optionswindow.h"
#include "shell/users/useraccountwindow.h"

namespace tessaly::finance {

namespace {

// The options window's category page adds and edits through the category
// window; an open ledger entry window fixes the direction and follows renames.
CategoryEditor categoryEditor(AppContext& context, GridView* flow, LedgerWindow* ledger)
{
    // Returns false when an edit cannot start. Otherwise it returns whether the category window
    // saved anything. The second argument of startAdd is true only when a ledger window is open.
    return [&context, flow, ledger](const CategoryEditRequest& request) {
        CategoryWindow categories(context, request.parent);
        categories.setLedgerWindow(ledger);
        categories.setFlowGrid(flow);
        if (request.adding)
            categories.startAdd(request.expense, ledger != nullptr, request.category);
        else if (!categories.startEdit(request.ids, request.current))
            return false;
        categories.exec();
        return categories.savedSomething();
    };
}

void prepareLedgerWindow(LedgerWindow& window, AppContext& context, GridView* flow)
{
    window.setFlowGrid(flow);
    // The account window opened here is parented to the ledger window and shows the management
    // view.
    window.setAccountWindowOpener(
        [&context, &window] { showAccountWindow(context, AccountView::Management, &window); });
    // The subcategory button picks a category of the entry's direction.
    window.setCategoryPageOpener([&context, &window, flow](EntryMode mode) {
        OptionsWindow picker(context, mode == EntryMode::Expense, &window);
        picker.setCategoryEditor(categoryEditor(context, flow, &window));
        // The chosen category and subcategory are applied only when the picker is accepted with a
        // choice. Any other outcome makes the ledger window reload its categories.
        if (picker.exec() == QDialog::Accepted && picker.chosen())
            window.chooseCategory(picker.chosen()->category, picker.chosen()->subcategory);
        else
            window.reloadCategories();
    });
}

} // namespace

void openLedgerEntry(AppContext& context, EntryMode mode, GridView* flow, QWidget* parent)
{
    LedgerWindow window(context, parent);
    prepareLedgerWindow(window, context, flow);
    window.startNew(mode);
    window.exec();
}

void openLedgerEdit(AppContext& context, GridView* flow, QWidget* parent)
{
    LedgerWindow window(context, parent);
    prepareLedgerWindow(window, context, flow);
    // When startEdit fails, no dialog is shown.
    if (window.startEdit())
        window.exec();
}

void showYieldCalculator(AppContext& context, const QString& account, QWidget* parent)
{
    CategoryWindow window(context, parent);
    // An empty account name starts the calculator without account values.
    window.startYield(account.isEmpty() ? std::nullopt : accountYieldStart(context.db, account));
    window.exec();
}

int addAccountPage(AppContext& context, AccountView view, UserAccountWindow& window)
{
    auto* page = new AccountPage(context, view);
    // Transfers started from an account page get no flow grid, so their saves refresh no flow
    // list. The pays flag picks the paying or receiving side for the named account.
    page->setTransferOpener([&context, &window](const QString& account, bool pays) {
        LedgerWindow entry(context, &window);
        prepareLedgerWindow(entry, context, nullptr);
        entry.startTransferFrom(account, pays ? LedgerWindow::AccountSide::Paying
                                              : LedgerWindow::AccountSide::Receiving);
        entry.exec();
    });
    page->setYieldOpener([&context, &window](const QString& account) {
        showYieldCalculator(context, account, &window);
    });
    // Returns the index addPage assigns, which callers pass to showPage.
    return window.addPage(page, page->pageCaption());
}

void showAccountWindow(AppContext& context, AccountView view, QWidget* parent)
{
    UserAccountWindow window(context, parent, UserAccountWindow::Content::AccountPagesOnly);
    window.showPage(addAccountPage(context, view, window));
    window.exec();
}

void showUsersAndAccounts(AppContext& context, UsersAndAccountsStart start, QWidget* parent)
{
    UserAccountWindow window(context, parent);
    const int accounts = addAccountPage(context, AccountView::Management, window);
    window.resize(900, 640);
    // For Users, index 0 is shown; for Accounts, the index of the page added above.
    window.showPage(start == UsersAndAccountsStart::Accounts ? accounts : 0);
    window.exec();
}

void showOptionsWindow(AppContext& context, GridView* flow, QWidget* parent, int page)
{
    OptionsWindow options(context, parent);
    options.setCategoryEditor(categoryEditor(context, flow, nullptr));
    options.showPage(OptionsWindow::Page(page));
    options.exec();
}

void installFinanceWindows(AppContext& context, MainWindow& window, GridView* flow)
{
    // The handlers capture the context and the main window by reference, so both must outlive the
    // window's command table.
    window.setCommandHandler(
        Command::Options, [&context, &window, flow] { showOptionsWindow(context, flow, &window); });
    // Builds one entry handler per EntryMode, each with its mode captured by value.
    const auto entry = [&context, &window, flow](EntryMode mode) {
        return [&context, &window, flow, mode] { openLedgerEntry(context, mode, flow, &window); };
    };
    window.setCommandHandler(Command::IncomeEntry, entry(EntryMode::Income));
    window.setCommandHandler(Command::ExpenseEntry, entry(EntryMode::Expense));
    window.setCommandHandler(Command::TransferEntry, entry(EntryMode::Transfer));
    window.setCommandHandler(Command::AccountManagement, [&context, &window] {
        showUsersAndAccounts(context, UsersAndAccountsStart::Accounts, &window);
    });
    window.setCommandHandler(Command::UserManagement, [&context, &window] {
        showUsersAndAccounts(context, UsersAndAccountsStart::Users, &window);
    });
    window.setCommandHandler(Command::AccountQuery, [&context, &window] {
        showAccountWindow(context, AccountView::DetailQuery, &window);
    });
    // An empty account name opens the calculator without account values.
    window.setCommandHandler(Command::YieldCalculation,
                             [&context, &window] { showYieldCalculator(context, {}, &window); });
}

} // namespace tessaly::finance
