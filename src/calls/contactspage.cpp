/*
 * The address book page: a grid of contacts, a record menu, and a query menu whose checkable items
 * choose the field to search in. At construction the grid shows the contacts recorded recently.
 * search() and dateQuery() combine the main window's input with the ticked field and fill the grid
 * through runContactQuery. Editing and deleting go through the RecordList given to setRecords,
 * which records() builds keyed on column 0, with a delete that only marks the contact deleted. 记录3
 * and 查询10 both emit callsOfContactRequested, and selectedContact supplies the current row's name
 * and numbers.
 */
#include "calls/contactspage.h"

#include "search/searchconditions.h"
#include "search/searchfields.h"
#include "shell/appcontext.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/typedsearch.h"
#include "store/clock.h"
#include "store/tables.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tessaly::calls {

namespace {

constexpr int kKeyColumn = 0; // 记录顺序: the row number is the grid's header

// The first item searches all fields; contactFieldOfItem maps the others to single fields.
const QStringList kFieldItems = {
    QStringLiteral("综合查询"), QStringLiteral("查询2"), QStringLiteral("查询3"),
    QStringLiteral("查询4"),    QStringLiteral("查询5"), QStringLiteral("查询6"),
    QStringLiteral("查询7"),    QStringLiteral("查询8"), QStringLiteral("查询9")};

} // namespace

ContactsPage::ContactsPage(AppContext& context, MainWindow& window, GridPrintTarget print,
                           QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_print(std::move(print)),
      m_grid(new GridView(this))
{
    m_grid->setObjectName(QStringLiteral("高级表格_107"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_records = pagemenus::recordOperations(this, pagemenus::RecordList::Contacts);
    // 记录3 is made a plain command rather than a checkable item.
    m_records->item(QStringLiteral("记录3"))->setCheckable(false);
    m_records->setHandler(QStringLiteral("记录3"), [this] { emit callsOfContactRequested(); });
    buildQueryMenu();
    // At start the contacts recorded in the last 31 days.
    search::SearchInput recent;
    // Only the date entry is set; searchCondition works out the date range from the search input
    // and today.
    recent.dateEntry = table::contacts::recorded;
    runContactQuery(search::searchCondition(m_context.db, search::SearchPage::Contacts, recent,
                                            m_context.clock.today())
                        .condition);
}

void ContactsPage::buildQueryMenu()
{
    m_query = pagemenus::financeQuery(this, pagemenus::QueryFields::Contacts);
    // A QActionGroup is exclusive by default, so ticking one field item unticks the others.
    auto* group = new QActionGroup(this);
    for (const QString& name : kFieldItems) {
        QAction* item = m_query->item(name);
        item->setCheckable(true);
        group->addAction(item);
        // Ticking a search field is all these items do.
        m_query->setHandler(name, [] {});
    }
    // The combined search is ticked at start.
    m_query->item(kFieldItems.first())->setChecked(true);
    QAction* calls = m_query->item(QStringLiteral("查询10"));
    calls->setCheckable(false);
    m_query->setHandler(QStringLiteral("查询10"), [this] { emit callsOfContactRequested(); });
}

ContactField ContactsPage::tickedField() const
{
    // The first ticked item wins; with none ticked the search covers all fields.
    for (const QString& name : kFieldItems) {
        if (m_query->item(name)->isChecked())
            return contactFieldOfItem(name);
    }
    return ContactField::All;
}

ToolStripCaptions ContactsPage::toolStripCaptions() const
{
    return ToolStripCaptions::withRefresh(QStringLiteral("修改"));
}

search::SearchInput ContactsPage::searchInput() const
{
    search::SearchInput input = m_window.searchInput();
    // The field goes into the search input as the enum's integer value.
    input.field = int(tickedField());
    return input;
}

QStringList ContactsPage::dateFields() const
{
    return search::dateEntries(search::SearchPage::Contacts);
}

QMenu* ContactsPage::contextMenu() const
{
    return m_records;
}

QMenu* ContactsPage::queryLabelMenu() const
{
    return m_query;
}

std::optional<PrintTitle> ContactsPage::printTitle() const
{
    return PrintTitle{QStringLiteral("通记录录清单"), 22};
}

bool ContactsPage::print()
{
    const PrintTitle title = *printTitle();
    m_print(*m_grid, title.title, title.size, &m_window);
    return true;
}

bool ContactsPage::search()
{
    const search::PageCondition found = search::searchCondition(
        m_context.db, search::SearchPage::Contacts, searchInput(), m_context.clock.today());
    runContactQuery(found.condition, found.typed);
    return true;
}

bool ContactsPage::dateQuery()
{
    const Condition range = search::dateRangeCondition(search::SearchPage::Contacts, searchInput());
    // An empty range runs no query and leaves the grid as it is.
    if (!range.isEmpty())
        runContactQuery(range);
    return true;
}

bool ContactsPage::refresh()
{
    // The refresh button, captioned 修改, edits the current record, so setRecords must have been
    // called before it is used.
    editRecord(m_context.prompter, m_recordList);
    return true;
}

RecordList ContactsPage::records(std::function<void()> edit) const
{
    // The delete callback captures the AppContext rather than the page.
    AppContext& context = m_context;
    return keyedRecordList(caption(), m_grid, kKeyColumn, std::move(edit), [&context](qint64 key) {
        // A failed delete shows an error and returns false.
        if (!deleteContact(context.db, key)) {
            context.prompter.error(defaultCaption(), QStringLiteral("删除通讯录记录操作失败！"));
            return false;
        }
        return true;
    });
}

void ContactsPage::setRecords(const RecordList& records)
{
    m_recordList = records;
    // The record menu's items are connected to the commands of this record list.
    connectRecordCommands(*m_records, m_context.prompter, records);
}

void ContactsPage::runContactQuery(const Condition& condition, bool typed)
{
    GridOptions options;
    options.progress = m_window.progressSink();
    fillSearchedGrid(m_context, *m_grid, contactListStatement(condition), options, typed);
    // 姓名, 职业 and 关系 (the key column is the first model column).
    const int widths[] = {100, 63, 63};
    // Column 0 holds the key, so widths 100, 63 and 63 go to columns 1 to 3, each only if the
    // model has that column.
    for (int i = 0; i < 3 && i + 1 < m_grid->model()->columnCount(); ++i)
        m_grid->setColumnWidth(i + 1, widths[i]);
}

ContactsPage::Selected ContactsPage::selectedContact() const
{
    const GridModel& model = *m_grid->gridModel();
    const int row = m_grid->currentDataRow();
    // No data row gives an empty Selected.
    if (!model.isDataRow(row))
        return {};
    Selected s;
    s.name = model.rawValue(row, QStringLiteral("姓名")).toString();
    // These captions come from contactListStatement, including the renamed "电 话".
    for (const char* column : {"手机", "手机1", "电 话"})
        s.numbers << model.rawValue(row, QString::fromUtf8(column)).toString();
    return s;
}

} // namespace tessaly::calls
