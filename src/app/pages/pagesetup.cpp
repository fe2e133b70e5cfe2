/*
 * Builds each subsystem's pages, adds them to the main window and wires them to each other and to
 * DataChanges signals. Pages are added in this order: home, the three genealogy pages, diary,
 * finance flow and statistics, calls and call statistics, investment flow and statistics, then
 * contacts. The call pages are created before the finance pages but added after them. Callbacks
 * between pages are set only once all pages exist, since their lambdas capture page pointers, and
 * each subsystem's windows are installed last.
 */
#include "app/pages/pagesetup.h"

#include "calls/callpages.h"
#include "calls/callspage.h"
#include "calls/callstatisticspage.h"
#include "calls/contactspage.h"
#include "diary/diarypage.h"
#include "finance/financepages.h"
#include "finance/financewindows.h"
#include "finance/flowpage.h"
#include "finance/investmentflowpage.h"
#include "finance/investmentpages.h"
#include "finance/investmentstatisticspage.h"
#include "finance/statisticspage.h"
#include "genealogy/genealogypages.h"
#include "genealogy/genealogywindows.h"
#include "genealogy/memberspage.h"
#include "genealogy/structurepage.h"
#include "home/homepage.h"
#include "exchange/familyimportwindow.h"
#include "import/importwindows.h"
#include "shell/appcontext.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/grid/gridrename.h"
#include "store/tables.h"

namespace tessaly {

home::HomePage* installPages(AppContext& context, MainWindow& window, GridPrintTarget print)
{
    // The home page is created and added before any other page. Its summary connections use home
    // as the context object, so Qt drops them when home is destroyed.
    auto* home = new home::HomePage(context, window);
    window.addPage(home);
    // The home page's summary follows every change of the data it shows.
    for (auto change :
         {&DataChanges::membersChanged, &DataChanges::ledgerChanged, &DataChanges::accountsChanged,
          &DataChanges::callsChanged, &DataChanges::investmentsChanged})
        QObject::connect(&context.changes, change, home, [home] { home->refreshSummary(0); });
    // The options' settings decide the lunar reminders of the home page.
    QObject::connect(&context.changes, &DataChanges::settingsChanged, home,
                     [home] { home->refreshSummary(0); });
    // The genealogy pages are added in the order members, generations, families.
    const genealogy::GenealogyPages genealogy =
        genealogy::createGenealogyPages(context, window, print);
    window.addPage(genealogy.members);
    window.addPage(genealogy.generations);
    window.addPage(genealogy.families);
    auto* diary = new diary::DiaryPage(context, window);
    window.addPage(diary);
    // The call pages are built here but added after the finance pages, so their creation order
    // differs from their place among the pages.
    const calls::CallPages calls = calls::createCallPages(context, window, print);
    const finance::FinancePages finance = finance::createFinancePages(context, window, print);
    window.addPage(finance.flow);
    window.addPage(finance.statistics);
    window.addPage(calls.calls);
    window.addPage(calls.statistics);
    const finance::InvestmentPages investments =
        finance::createInvestmentPages(context, window, print);
    window.addPage(investments.flow);
    window.addPage(investments.statistics);
    // Contacts is added last, after the investment pages.
    window.addPage(calls.contacts);

    // Renames in the options window show in the lists at once.
    QObject::connect(&context.changes, &DataChanges::ledgerWordRenamed, finance.flow,
                     &finance::FlowPage::renameCells);
    // A generation rename rewrites the generation column of the members grid through renameCells.
    QObject::connect(&context.changes, &DataChanges::generationRenamed, genealogy.members,
                     [members = genealogy.members](const QString& from, const QString& to) {
                         renameCells(*members->grid(), table::members::generation, from, to);
                     });
    // The home page lists members by switching to the members page and filling it with the
    // condition. The lambda holds window by reference, so the window must outlive home.
    home->setMemberLister([&window, members = genealogy.members](const Condition& condition) {
        window.showPage(members);
        members->fill(condition);
    });
    home->setDiaryOpener([&window, diary] { window.showPage(diary); });
    // The CallPages struct is copied into the lambda, so it stays valid after this function
    // returns.
    genealogy.members->setCallsOpener(
        [pages = calls](const QString& name) { pages.calls->showCallsOf(name); });
    // The family window's 通话 button: a new call of the selected member.
    genealogy::installGenealogyWindows(
        context, window, [&context, calls](const QString& memberKey, QWidget* parent) {
            // context is captured by reference and the call pages by value.
            calls::openMemberCall(context, calls, memberKey, parent);
        });
    // The finance windows work on the finance flow page's grid.
    finance::installFinanceWindows(context, window, finance.flow->grid());
    importing::installImportWindows(context, window);
    exchange::installExchangeWindows(context, window);
    return home;
}

} // namespace tessaly
