#pragma once

#include "finance/accountquery.h"
#include "finance/ledgertypes.h"

class QWidget;

namespace tessaly {

struct AppContext;
class GridView;
class MainWindow;
class UserAccountWindow;

namespace finance {

// The finance windows (ledger entry, account pages, currencies) and the commands
// that open them; saves show in the flow list `flow` (may be null).
void installFinanceWindows(AppContext& context, MainWindow& window, GridView* flow);

// Modal openers for the menus and the flow page; flow may be null. The ledger
// entry window's account button opens the account window, whose transfers open
// the ledger entry window again: the two are wired together here.
void openLedgerEntry(AppContext& context, EntryMode mode, GridView* flow, QWidget* parent);
void openLedgerEdit(AppContext& context, GridView* flow, QWidget* parent);
void showAccountWindow(AppContext& context, AccountView view, QWidget* parent);
// "05.用户管理" and "07.账户管理": one window with the user page and the account
// management page, opened on the page of the command.
enum class UsersAndAccountsStart { Users, Accounts };
void showUsersAndAccounts(AppContext& context, UsersAndAccountsStart start, QWidget* parent);
// Adds an account page wired to the ledger and yield windows; returns its index.
int addAccountPage(AppContext& context, AccountView view, UserAccountWindow& window);
// The yield calculator, started from the account's values when one is named.
void showYieldCalculator(AppContext& context, const QString& account, QWidget* parent);
// "选项设置" on the given page (an OptionsWindow::Page), its category page
// editing through the finance category window.
void showOptionsWindow(AppContext& context, GridView* flow, QWidget* parent, int page = 0);

} // namespace finance
} // namespace tessaly
