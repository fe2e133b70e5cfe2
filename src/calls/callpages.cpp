/*
 * Builds the calls, statistics and contacts pages and wires them together. The calls and contacts
 * pages get record lists whose edit action opens the call or contact window on the selected row.
 * The statistics drill signal switches to the calls page and runs the drill condition. A contact's
 * request renames that contact's calls, then lists them. The two entry commands open the same
 * windows in new-record mode. The lambdas capture context and window by reference and the page
 * pointers by value, so context and window must outlive the pages.
 */
#include "calls/callpages.h"

#include "calls/callrecords.h"
#include "calls/callspage.h"
#include "calls/callstatisticspage.h"
#include "calls/callwindow.h"
#include "calls/contactspage.h"
#include "calls/contactwindow.h"
#include "shell/appcontext.h"
#include "shell/frame/commands.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"

#include <QLineEdit>

namespace tessaly::calls {

namespace {

// The window lives on the stack only while exec runs. In edit mode a failed startEdit returns
// before the window is ever shown.
void openCallWindow(AppContext& context, CallsPage* calls, QWidget* parent, bool edit,
                    const QString& memberKey = {})
{
    CallWindow window(context, parent);
    // Giving the window the calls grid is how a saved call reaches the calls page's list.
    window.setCallsGrid(calls->grid());
    if (!edit)
        window.startNew(memberKey);
    else if (!window.startEdit())
        return;
    window.exec();
}

void openContactWindow(AppContext& context, const CallPages& pages, QWidget* parent, bool edit)
{
    ContactWindow window(context, parent);
    window.setContactsGrid(pages.contacts->grid());
    window.setCallsGrid(pages.calls->grid());
    if (!edit)
        window.startNew();
    else if (!window.startEdit())
        return;
    window.exec();
}

// The contact's calls take its name, then the calls page lists them.
void showCallsOfContact(AppContext& context, const CallPages& pages)
{
    const ContactsPage::Selected contact = pages.contacts->selectedContact();
    if (contact.name.isEmpty()) {
        context.prompter.information(defaultCaption(),
                                     QStringLiteral("请选择要查询通话记录的【通讯录】记录。"));
        return;
    }
    // The rename runs before the listing, so the name search that follows finds the renamed calls.
    // A refused write reports the error and stays on the current page.
    if (!nameCallsOfNumbers(context.db, contact.name, contact.numbers, PhoneRule::Contained))
        return context.prompter.error(defaultCaption(),
                                      QStringLiteral("修改通讯录【") + contact.name +
                                          QStringLiteral("】的通话记录姓名操作失败。"));
    pages.calls->showCallsOf(contact.name);
}

} // namespace

CallPages createCallPages(AppContext& context, MainWindow& window, GridPrintTarget print)
{
    CallPages pages;
    pages.calls = new CallsPage(context, window, print);
    pages.statistics = new CallStatisticsPage(context, window, print);
    pages.contacts = new ContactsPage(context, window, std::move(print));
    CallsPage* calls = pages.calls;
    // `calls` is copied into the lambdas because `pages` is a local that is returned by value; the
    // pointer itself stays valid while the page exists.
    calls->setRecords(calls->records(
        [&context, &window, calls] { openCallWindow(context, calls, &window, true); }));
    pages.contacts->setRecords(pages.contacts->records(
        [&context, &window, pages] { openContactWindow(context, pages, &window, true); }));
    // The calls page is the connection's context object, so the connection ends when that page is
    // destroyed.
    QObject::connect(pages.statistics, &CallStatisticsPage::drillRequested, calls,
                     [&window, calls](const Condition& condition) {
                         window.showPage(calls);
                         calls->runCallQuery(condition);
                     });
    QObject::connect(pages.contacts, &ContactsPage::callsOfContactRequested, calls,
                     [&context, pages] { showCallsOfContact(context, pages); });
    // The entry commands pass edit=false: they open a blank record and need no selected row.
    window.setCommandHandler(Command::CallEntry, [&context, &window, calls] {
        openCallWindow(context, calls, &window, false);
    });
    window.setCommandHandler(Command::ContactEntry, [&context, &window, pages] {
        openContactWindow(context, pages, &window, false);
    });
    return pages;
}

void openMemberCall(AppContext& context, const CallPages& pages, const QString& memberKey,
                    QWidget* parent)
{
    openCallWindow(context, pages.calls, parent, false, memberKey);
}

} // namespace tessaly::calls
