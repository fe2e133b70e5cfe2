/*
 * Shows the people list page: a grid filled by a person query, re-sorted from a context menu, and
 * kept current when the data changes. fill stores the last condition and whether it was typed, so
 * refill can rerun it after a sort change, a data-change notice or a member edit. A double-click
 * opens the growth view or a modal member window. That window can step through the grid's rows,
 * and when it reports a save the grid is refilled and the edited person selected again.
 */
#include "genealogy/memberspage.h"

#include "genealogy/membergridstyle.h"
#include "genealogy/memberwindow.h"
#include "search/searchconditions.h"
#include "search/searchfields.h"
#include "shell/appcontext.h"
#include "shell/changefollower.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/typedsearch.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/sqlbuilders.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tessaly::genealogy {

namespace {

// Indices 0 to 2 are cast straight to MemberSort, so this order must match the enum values.
const QString kSortItems[3] = {QStringLiteral("按同辈排序"), QStringLiteral("按同根排序"),
                               QStringLiteral("按输入顺序")};

} // namespace

MembersPage::MembersPage(AppContext& context, MainWindow& window, GridPrintTarget print,
                         QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_print(std::move(print)),
      m_grid(new GridView(this))
{
    setObjectName(QStringLiteral("页面_人员查询"));
    m_grid->setObjectName(QStringLiteral("高级表格_100"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_menu = pagemenus::memberSorting(this);
    for (int i = 0; i < 3; ++i) {
        QAction* item = m_menu->item(kSortItems[i]);
        item->setCheckable(true);
        item->setChecked(MemberSort(i) == m_sort);
        // Every item routes through sortBy, which keeps exactly one of the three items checked.
        m_menu->setHandler(kSortItems[i], [this, i] { sortBy(MemberSort(i)); });
    }
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &MembersPage::onDoubleClicked);
    // Saves in the family and member windows, events and imports show here.
    auto* follower = new ChangeFollower(
        this,
        [this] {
            // Zero columns means the page was never filled, so a page not yet shown runs no query
            // on data changes.
            if (m_grid->gridModel()->columnCount() > 0)
                refill();
        },
        m_grid);
    follower->follow(context.changes, &DataChanges::membersChanged);
}

void MembersPage::activated()
{
    // Shown for the first time: everybody.
    if (m_grid->gridModel()->columnCount() == 0)
        fill(Condition::all());
}

ToolStripCaptions MembersPage::toolStripCaptions() const
{
    // The refresh button of this page is captioned for photos, and refresh() opens the growth
    // view.
    return ToolStripCaptions::withRefresh(QStringLiteral("相片"));
}

QStringList MembersPage::dateFields() const
{
    return search::dateEntries(search::SearchPage::Members);
}

QMenu* MembersPage::contextMenu() const
{
    return m_menu;
}

std::optional<PrintTitle> MembersPage::printTitle() const
{
    return PrintTitle{QStringLiteral("人员信息表"), 50};
}

bool MembersPage::print()
{
    const PrintTitle title = *printTitle();
    m_print(*m_grid, title.title, title.size, &m_window);
    return true;
}

bool MembersPage::search()
{
    const search::PageCondition found = search::searchCondition(
        m_context.db, search::SearchPage::Members, m_window.searchInput(), m_context.clock.today());
    // A typed condition runs through runTypedSearch and passes typed=true, so fill checks that it
    // only reads.
    if (found.typed)
        runTypedSearch(m_context, [&] { fill(found.condition, true); });
    else
        fill(found.condition);
    return true;
}

bool MembersPage::dateQuery()
{
    const Condition range =
        search::dateRangeCondition(search::SearchPage::Members, m_window.searchInput());
    // An empty range leaves the grid as it is.
    if (!range.isEmpty())
        fill(range);
    return true;
}

bool MembersPage::refresh()
{
    // Returns false when no growth opener has been set.
    if (m_openGrowth)
        m_openGrowth();
    else
        return false;
    return true;
}

void MembersPage::setPhotoOpener(std::function<void()> open)
{
    m_menu->setHandler(QStringLiteral("人员拍相片"), std::move(open));
}

void MembersPage::setCallsOpener(std::function<void(const QString& name)> open)
{
    m_menu->setHandler(QStringLiteral("人员通话记录"), [this, open = std::move(open)] {
        // The name is taken from the 姓名 column of the current row. No row, or an empty name,
        // prompts the user instead.
        const int row = m_grid->currentDataRow();
        const QString name =
            row >= 0 ? m_grid->gridModel()->rawValue(row, QStringLiteral("姓名")).toString()
                     : QString();
        if (name.isEmpty())
            return m_context.prompter.information(
                defaultCaption(), QStringLiteral("请选择要查询通话记录的【人员查询】记录。"));
        open(name);
    });
}

void MembersPage::fill(const Condition& condition, bool typed)
{
    // Stored before the checks so that refill can rerun the same query under another sort.
    m_kept = condition;
    m_keptTyped = typed;
    const Condition statement = personGridQuery(condition, order());
    // A typed condition must pass the read-only check before the grid runs it.
    if (typed && !statementReadsOnly(m_context.db, statement)) {
        // The refused query is not kept, so later refills fall back to listing everyone.
        m_grid->showRefusedQuery(QStringLiteral("只能查询"));
        m_kept = Condition::all();
        m_keptTyped = false;
        return;
    }
    GridOptions options;
    options.style = memberGridStyle();
    options.progress = m_window.progressSink();
    options.noTotals = true;
    m_grid->fillGrid(m_context.db, statement, options);
    // The next re-sort lists everybody when this query found nobody.
    if (m_grid->gridModel()->dataRowCount() == 0) {
        m_kept = Condition::all();
        m_keptTyped = false;
    }
}

void MembersPage::sortBy(MemberSort sort)
{
    m_sort = sort;
    for (int i = 0; i < 3; ++i)
        m_menu->item(kSortItems[i])->setChecked(MemberSort(i) == sort);
    refill();
}

void MembersPage::refill()
{
    // A copy: filling replaces the kept condition.
    const Condition kept = m_kept;
    if (m_keptTyped)
        runTypedSearch(m_context, [this, kept] { fill(kept, true); });
    else
        fill(kept);
}

qint64 MembersPage::currentPersonId() const
{
    const int row = m_grid->currentDataRow();
    return row < 0 ? 0 : m_grid->gridModel()->rawValue(row, kIdColumn).toLongLong();
}

bool MembersPage::canMove(int step) const
{
    const int row = m_grid->currentDataRow() + step;
    // Moving needs a current row, and the target must be a data row, not a header or total.
    return m_grid->currentDataRow() >= 0 && m_grid->gridModel()->isDataRow(row);
}

bool MembersPage::moveSelection(int step)
{
    if (!canMove(step))
        return false;
    m_grid->selectRow(m_grid->currentDataRow() + step);
    return true;
}

void MembersPage::selectPerson(qint64 id)
{
    const GridModel& model = *m_grid->gridModel();
    // Leaves the selection alone when the id is no longer listed, for example after an edit moved
    // the person out of the condition.
    for (int row = 0; row < model.dataRowCount(); ++row) {
        if (model.rawValue(row, kIdColumn).toLongLong() == id)
            return m_grid->selectRow(row);
    }
}

void MembersPage::onDoubleClicked(const QModelIndex& index)
{
    if (!m_grid->gridModel()->isDataRow(index.row()))
        return;
    // The leading columns, before age, open the growth view; age and the columns after it open the
    // member editor.
    if (index.column() < kAgeColumn) {
        if (m_openGrowth)
            m_openGrowth();
        return;
    }
    editMember(index.row());
}

void MembersPage::editMember(int row)
{
    const qint64 id = m_grid->gridModel()->rawValue(row, kIdColumn).toLongLong();
    const PersonPlace place = personPlace(m_context.db, id);
    if (!place.found)
        return;
    MemberWindowRequest request;
    request.adding = false;
    request.code = place.code;
    request.number = place.number;
    request.startOrdinal = place.startOrdinal;
    // The number stays locked when editing from this list.
    request.numberLocked = true;
    MemberWindow member(m_context, request, &m_window);
    member.setNavigator(
        [this](int step) -> std::optional<MemberPlace> {
            if (!moveSelection(step))
                return std::nullopt;
            const PersonPlace next = personPlace(m_context.db, currentPersonId());
            return MemberPlace{next.code, next.number};
        },
        [this](int step) { return canMove(step); });
    bool changed = false;
    connect(&member, &MemberWindow::saved, this, [&changed] { changed = true; });
    member.exec();
    if (!changed)
        return;
    // Read after exec, because the navigator may have moved the selection. The id is kept so the
    // same person can be selected again after the refill reorders the rows.
    const qint64 shown = currentPersonId();
    refill();
    selectPerson(shown);
}

} // namespace tessaly::genealogy
