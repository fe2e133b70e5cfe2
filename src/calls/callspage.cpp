/*
 * Shows the calls list page: a grid filled by callListStatement under the condition that was last
 * run. Every listing goes through runCallQuery, which keeps that condition and its typed flag in
 * m_kept and m_keptTyped. Later callsChanged notifications rerun the kept query. While m_kept is
 * still Condition::none(), activated runs the default search and change notifications are ignored.
 * Deleting goes through the record list built by records, and the page's refresh button opens the
 * edit window for the selected row.
 */
#include "calls/callspage.h"

#include "calls/callgridstyle.h"
#include "calls/callqueries.h"
#include "calls/callrecords.h"
#include "search/searchconditions.h"
#include "search/searchfields.h"
#include "shell/appcontext.h"
#include "shell/changefollower.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/typedsearch.h"
#include "store/clock.h"
#include "store/database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tessaly::calls {

namespace {

constexpr int kKeyColumn = 0; // 记录顺序: the row number is the grid's header

GridOptions callListOptions(MainWindow& window)
{
    GridOptions options;
    options.style = callGridStyle();
    options.progress = window.progressSink();
    return options;
}

} // namespace

CallsPage::CallsPage(AppContext& context, MainWindow& window, GridPrintTarget print,
                     QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_print(std::move(print)),
      m_grid(new GridView(this))
{
    m_grid->setObjectName(QStringLiteral("高级表格_104"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_records = pagemenus::recordOperations(this, pagemenus::RecordList::Calls);
    // Laid out empty until the page is first shown.
    runCallQuery(Condition::none());
    // Calls saved, named or imported anywhere show in the list.
    auto* follower = new ChangeFollower(
        this,
        [this] {
            // Nothing runs until a real query has been made. After that, the kept condition reruns
            // with its typed flag.
            if (m_kept != Condition::none())
                runCallQuery(m_kept, m_keptTyped);
        },
        m_grid);
    follower->follow(context.changes, &DataChanges::callsChanged);
}

void CallsPage::activated()
{
    // Any earlier query, including a drill or a contact's calls, is kept. Only a page that has
    // never listed anything runs the default search.
    if (m_kept != Condition::none())
        return;
    search::SearchInput input = m_window.searchInput();
    // The search text is cleared and manual mode is turned off, so the first listing ignores
    // whatever the search box holds.
    input.text.clear();
    input.manual = false;
    runCallQuery(search::searchCondition(m_context.db, search::SearchPage::Calls, input,
                                         m_context.clock.today())
                     .condition);
}

ToolStripCaptions CallsPage::toolStripCaptions() const
{
    return ToolStripCaptions::withRefresh(QStringLiteral("修改"));
}

QStringList CallsPage::dateFields() const
{
    return search::dateEntries(search::SearchPage::Calls);
}

QMenu* CallsPage::contextMenu() const
{
    return m_records;
}

std::optional<PrintTitle> CallsPage::printTitle() const
{
    return PrintTitle{QStringLiteral("通话明细清单"), 22};
}

bool CallsPage::print()
{
    // printTitle on this page always holds a title, so the dereference always has a value.
    const PrintTitle title = *printTitle();
    m_print(*m_grid, title.title, title.size, &m_window);
    return true;
}

bool CallsPage::search()
{
    const search::PageCondition found = search::searchCondition(
        m_context.db, search::SearchPage::Calls, m_window.searchInput(), m_context.clock.today());
    runCallQuery(found.condition, found.typed);
    return true;
}

bool CallsPage::dateQuery()
{
    const Condition range =
        search::dateRangeCondition(search::SearchPage::Calls, m_window.searchInput());
    // An empty range leaves the current list as it is.
    if (!range.isEmpty())
        runCallQuery(range);
    return true;
}

bool CallsPage::refresh()
{
    // Edits the selected call through the stored record list, so setRecords must have run before
    // this button is used.
    editRecord(m_context.prompter, m_recordList);
    return true;
}

RecordList CallsPage::records(std::function<void()> edit) const
{
    AppContext& context = m_context;
    // The delete action captures the AppContext reference rather than this page. On success it
    // emits callsChanged, which makes the follower rerun the kept query.
    return keyedRecordList(caption(), m_grid, kKeyColumn, std::move(edit), [&context](qint64 key) {
        if (!deleteCall(context.db, key)) {
            context.prompter.error(defaultCaption(), QStringLiteral("删除通话记录操作失败！"));
            return false;
        }
        emit context.changes.callsChanged();
        return true;
    });
}

void CallsPage::setRecords(const RecordList& records)
{
    m_recordList = records;
    // The context menu commands and refresh both use these records.
    connectRecordCommands(*m_records, m_context.prompter, records);
}

void CallsPage::runCallQuery(const Condition& condition, bool typed)
{
    // The condition is stored before the grid is filled, so later reruns use the new query even if
    // this fill fails.
    m_kept = condition;
    m_keptTyped = typed;
    fillSearchedGrid(m_context, *m_grid, callListStatement(condition), callListOptions(m_window),
                     typed);
}

void CallsPage::showCallsOf(const QString& name)
{
    QLineEdit* searchBox = m_window.toolStrip()->searchBox();
    // The count is taken before switching pages, so a name without calls leaves the current page
    // and its list unchanged; only the search box is cleared.
    if (countCallsNamed(m_context.db, name) == 0) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("系统检测到【") + name +
                                                             QStringLiteral("】还没有通话记录。"));
        searchBox->clear();
        return;
    }
    searchBox->setText(name);
    m_window.showPage(this);
    // The name is looked for as text, also while conditions are typed by hand.
    search::SearchInput byName;
    byName.text = name;
    // A fresh input carries only the name, not the window's current search settings.
    runCallQuery(search::searchCondition(m_context.db, search::SearchPage::Calls, byName,
                                         m_context.clock.today())
                     .condition);
}

} // namespace tessaly::calls
