#pragma once

#include "shell/grid/gridprinter.h"

#include <QString>

class QWidget;

namespace tessaly {

struct AppContext;
class MainWindow;

namespace calls {

class CallsPage;
class CallStatisticsPage;
class ContactsPage;

// The calls, call statistics and address book pages, wired to each other and
// to their windows: edit and delete through the shared record commands, the
// statistics drilling into the calls, a contact's calls, the menu commands
// that open the call and address book windows. The program adds the pages to
// the main window in tab order.
struct CallPages
{
    CallsPage* calls = nullptr;
    CallStatisticsPage* statistics = nullptr;
    ContactsPage* contacts = nullptr;
};

// Their grids are printed through `print`.
CallPages createCallPages(AppContext& context, MainWindow& window,
                          GridPrintTarget print = &printGrid);

// The call window for a new call of a family member (household code and
// member number joined), over `parent`; saves show in the calls page's list.
void openMemberCall(AppContext& context, const CallPages& pages, const QString& memberKey,
                    QWidget* parent);

} // namespace calls
} // namespace tessaly
