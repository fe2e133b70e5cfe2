#include "app/pages/pagesetup.h"

#include "app/pages/placeholders.h"
#include "calls/callpages.h"
#include "calls/callspage.h"
#include "calls/callstatisticspage.h"
#include "calls/contactspage.h"
#include "diary/diarypage.h"
#include "finance/financepages.h"
#include "finance/financewindows.h"
#include "finance/flowpage.h"
#include "finance/investmentpages.h"
#include "finance/statisticspage.h"
#include "genealogy/genealogypages.h"
#include "genealogy/genealogywindows.h"
#include "genealogy/memberspage.h"
#include "genealogy/structurepage.h"
#include "import/importwindows.h"
#include "shell/appcontext.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/placeholderpage.h"

namespace tessaly {

void installPages(AppContext& context, MainWindow& window, GridPrintTarget print)
{
    PlaceholderPage* home = placeholders::home(window);
    window.addPage(home);
    // The home page's summary follows every change of members and ledger rows.
    for (auto change : {&DataChanges::membersChanged, &DataChanges::ledgerChanged,
                        &DataChanges::accountsChanged, &DataChanges::callsChanged})
        QObject::connect(&context.changes, change, home, [home] { home->refresh(); });
    const genealogy::GenealogyPages genealogy =
        genealogy::createGenealogyPages(context, window, print);
    window.addPage(genealogy.members);
    window.addPage(genealogy.generations);
    window.addPage(genealogy.families);
    window.addPage(new diary::DiaryPage(context, window));
    const calls::CallPages calls = calls::createCallPages(context, window, print);
    const finance::FinancePages finance =
        finance::createFinancePages(context, window, std::move(print));
    window.addPage(finance.flow);
    window.addPage(finance.statistics);
    window.addPage(calls.calls);
    window.addPage(calls.statistics);
    const finance::InvestmentPages investments = finance::createInvestmentPages(context, window);
    window.addPage(investments.flow);
    window.addPage(investments.statistics);
    window.addPage(calls.contacts);

    genealogy.members->setCallsOpener(
        [pages = calls](const QString& name) { pages.calls->showCallsOf(name); });
    // The family window's 通话 button: a new call of the selected member.
    genealogy::installGenealogyWindows(
        context, window, [&context, calls](const QString& memberKey, QWidget* parent) {
            calls::openMemberCall(context, calls, memberKey, parent);
        });
    finance::installFinanceWindows(context, window, finance.flow->grid());
    importing::installImportWindows(context, window);
}

} // namespace tessaly
