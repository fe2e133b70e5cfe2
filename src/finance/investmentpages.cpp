/*
 * Builds the investment flow and statistics pages around one shared book menu and wires them
 * together. createInvestmentPages creates the menu and both pages, hands the flow page its edit
 * and quick-entry openers, and registers the finance menu's entry command. Each opener runs a
 * modal entry window on the flow grid. A book change renames the book in the side bar and menu,
 * empties the flow list, resets the statistics and sets the detail ticks again; a page change only
 * sets the ticks again. The lambdas hold the context and window by reference, so both must outlive
 * the pages.
 */
#include "finance/investmentpages.h"

#include "finance/investmentbookmenu.h"
#include "finance/investmentflowpage.h"
#include "finance/investmentstatisticspage.h"
#include "finance/investmentwindow.h"
#include "shell/appcontext.h"
#include "shell/frame/commands.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/sidebar.h"
#include "store/database.h"

#include <QAction>

namespace tessaly::finance {

namespace {

void nameTheBook(MainWindow& window, const InvestmentBookMenu& book)
{
    window.sideBar()->setInvestmentBookCaption(book.caption());
    // If the window has no 商业投资 action, only the side bar caption changes.
    if (QAction* command = window.menuAction(QStringLiteral("商业投资")))
        command->setText(QStringLiteral("04.") + book.caption());
}

enum class EntryStart { New, Quick, Edit };

void openInvestmentWindow(AppContext& context, InvestmentFlowPage* flow,
                          const InvestmentBookMenu& book, QWidget* parent, EntryStart start)
{
    // The window lives on the stack and exec() blocks until it closes, so nothing of it outlasts
    // the call.
    InvestmentWindow window(context, parent);
    window.setFlowGrid(flow->grid(), book.book());
    if (start == EntryStart::New)
        window.startNew(book.book());
    else if (start == EntryStart::Quick)
        window.startQuickEntry();
    else if (!window.startEdit())
        return;
    window.exec();
}

// The detail ticks of the flow page's menu follow the book while the
// investment pages are shown.
void tickDetails(const InvestmentBookMenu& book, InvestmentFlowPage* flow, bool shown)
{
    // Both ticks clear when neither investment page is shown; otherwise only the tick matching the
    // current book is set.
    flow->recordMenu()
        ->item(QStringLiteral("投资收益明细"))
        ->setChecked(shown && book.book() == InvestmentBook::Income);
    flow->recordMenu()
        ->item(QStringLiteral("商业记账明细"))
        ->setChecked(shown && book.book() == InvestmentBook::Business);
}

} // namespace

InvestmentPages createInvestmentPages(AppContext& context, MainWindow& window,
                                      GridPrintTarget print)
{
    // The menu is parented to the main window. The pages are created here without a parent.
    auto* book = new InvestmentBookMenu(&window);
    auto* flow = new InvestmentFlowPage(context, window, *book, std::move(print));
    auto* statistics = new InvestmentStatisticsPage(context, window, *book);
    nameTheBook(window, *book);
    // The edit opener goes into records(), and its result goes straight back through setRecords,
    // so the shared edit and delete commands work on this page's rows.
    flow->setRecords(flow->records([&context, &window, flow, book] {
        openInvestmentWindow(context, flow, *book, &window, EntryStart::Edit);
    }));
    flow->setQuickEntryOpener([&context, &window, flow, book] {
        openInvestmentWindow(context, flow, *book, &window, EntryStart::Quick);
    });
    window.setCommandHandler(Command::InvestmentEntry, [&context, &window, flow, book] {
        openInvestmentWindow(context, flow, *book, &window, EntryStart::New);
    });
    // flow is the connection's context object, so this handler no longer runs once the flow page
    // is destroyed.
    QObject::connect(book, &InvestmentBookMenu::bookChanged, flow,
                     [&window, book, flow, statistics] {
                         nameTheBook(window, *book);
                         flow->clearList();
                         statistics->reset();
                         const MainPage* shown = window.currentMainPage();
                         tickDetails(*book, flow, shown == flow || shown == statistics);
                         // Both pages signal a changed appearance because both now show the other
                         // book.
                         emit flow->appearanceChanged();
                         emit statistics->appearanceChanged();
                     });
    QObject::connect(&window, &MainWindow::pageChanged, flow, [&window, book, flow, statistics] {
        const MainPage* shown = window.currentMainPage();
        tickDetails(*book, flow, shown == flow || shown == statistics);
    });
    // "03.查询明细": the records of the selected statistics rows.
    book->menu()->setHandler(QStringLiteral("查询明细"), [&window, flow, statistics] {
        const Condition condition = statistics->flowDrillCondition();
        // An empty drill condition leaves the current page as it is.
        if (condition.isEmpty())
            return;
        // The flow page is shown before the query runs; runInvestmentFlow takes its default of
        // typed = false.
        window.showPage(flow);
        flow->runInvestmentFlow(condition);
    });
    return {flow, statistics};
}

} // namespace tessaly::finance
