/*
 * Opens family, genealogy, finance, call, investment and import windows on the data of the open
 * database and saves each one as a PNG through saveWidgetPicture. saveWindowScreenshots runs these
 * groups one after another and ANDs their results. One failed picture therefore makes the whole
 * result false, while later pictures are still attempted. Several groups first drive pages of the
 * main window by filling them, selecting the first row or running a query, because the windows
 * they open read those pages' grids; the pages are found by Page index or by findChild. Most
 * windows are stack objects destroyed at the end of their block, and the import group keeps its
 * database writes inside a Transaction.
 */
#include "app/desktop/windowscreenshots.h"

#include "app/desktop/exchangescreenshots.h"
#include "app/desktop/screenshots.h"

#include "calls/callspage.h"
#include "calls/callwindow.h"
#include "calls/contactspage.h"
#include "calls/contactwindow.h"
#include "finance/accountpage.h"
#include "finance/categorywindow.h"
#include "finance/currencydialog.h"
#include "finance/investmentflowpage.h"
#include "finance/investmentwindow.h"
#include "finance/ledgerwindow.h"
#include "genealogy/cameradevices.h"
#include "genealogy/eventwindow.h"
#include "genealogy/familywindow.h"
#include "genealogy/growthpanel.h"
#include "genealogy/growthwindow.h"
#include "genealogy/memberlists.h"
#include "genealogy/memberspage.h"
#include "genealogy/memberwindow.h"
#include "genealogy/orphanedgrowthwindow.h"
#include "genealogy/photoview.h"
#include "genealogy/photowindow.h"
#include "genealogy/queryhistory.h"
#include "genealogy/structurepage.h"
#include "genealogy/structuretree.h"
#include "genealogy/structurewindow.h"
#include "import/importgridmodel.h"
#include "import/importwindow.h"
#include "import/templates.h"
#include "shell/appcontext.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"
#include "shell/pageorder.h"
#include "shell/users/useraccountwindow.h"
#include "store/database.h"
#include "store/tables.h"
#include "store/transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

namespace tessaly {

namespace {

using namespace genealogy;
using namespace finance;

// Opens the family window in entry, death-registration and browse modes. The member and
// marriage-event windows are opened only from the entry window, and only when its member list has
// at least two rows.
bool saveFamilyWindows(AppContext& context, QWidget* parent, const QString& folder)
{
    // One query history is shared by all three family windows.
    QueryHistory history;
    bool ok = true;
    FamilyWindow family(context, FamilyWindowMode::Entry, history, parent);
    // With no households the entry window is pictured with nothing selected.
    if (family.householdList()->gridModel()->dataRowCount() > 0)
        family.householdList()->setCurrentRow(0);
    ok &= saveWidgetPicture(family, folder, QStringLiteral("family-entry"));

    const GridModel& members = *family.memberList()->gridModel();
    // Row 1, the second row, is used, so at least two data rows are needed. With fewer, the member
    // and event pictures are skipped without making the result false.
    if (members.dataRowCount() > 1) {
        family.memberList()->setCurrentRow(1);
        // With adding false, the member window opens on an existing member, keyed by the code and
        // number read from row 1.
        MemberWindowRequest request;
        request.adding = false;
        request.code = members.rawValue(1, MemberCode).toString();
        request.number = members.rawValue(1, MemberNumber).toString();
        MemberWindow member(context, request, &family);
        ok &= saveWidgetPicture(member, folder, QStringLiteral("member-edit"));

        // The last two fields are left empty.
        EventMember who{
            request.code, request.number, members.rawValue(1, MemberName).toString(), {}, {}};
        EventWindow marriage(context, EventKind::Marriage, who, &family);
        ok &= saveWidgetPicture(marriage, folder, QStringLiteral("event-marriage"));
    }
    FamilyWindow death(context, FamilyWindowMode::DeathRegistration, history, parent);
    ok &= saveWidgetPicture(death, folder, QStringLiteral("family-death-registration"));
    FamilyWindow browse(context, FamilyWindowMode::Browse, history, parent);
    ok &= saveWidgetPicture(browse, folder, QStringLiteral("family-browse"));
    return ok;
}

// The first person of the generation tree with growth records, or null.
QTreeWidgetItem* personWithGrowth(AppContext& context, QTreeWidget* tree)
{
    // Picks the member with the most growth records. Growth rows are matched where g.编号 equals
    // m.父编号 and m.编号 joined by a dot, then counted per member.
    const QueryResult r = context.db.query(
        QStringLiteral("select m.记录顺序 from 家庭成员 m join 家庭_成长历程 g on "
                       "g.编号=m.父编号||'.'||m.编号 group by m.记录顺序 order by count(*) desc "
                       "limit 1"));
    // A failed or empty query gives 0, which the loop below never matches, so the result is null.
    const qint64 id = r.ok && r.rowCount() > 0 ? r.value(0, 0).toLongLong() : 0;
    // Walks every item of the tree, collapsed ones included, and compares each item's kNumberRole
    // data with the id.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (id != 0 && (*it)->data(0, StructureTree::kNumberRole).toLongLong() == id)
            return *it;
    }
    return nullptr;
}

bool saveGenealogyViews(AppContext& context, MainWindow& window, const QString& folder)
{
    bool ok = true;
    // The generation tree page is made current so that the main-window picture shows it.
    window.setCurrentPage(int(Page::GenerationTree));
    auto* generations = static_cast<StructurePage*>(window.page(int(Page::GenerationTree)));
    auto* members = static_cast<MembersPage*>(window.page(int(Page::Members)));
    // Without a person who has growth records, the tree, growth and picture-view pictures are
    // skipped.
    QTreeWidgetItem* person = personWithGrowth(context, generations->tree());
    if (person) {
        // Expanding the parent makes the selected person visible in the tree.
        person->parent()->setExpanded(true);
        generations->tree()->setCurrentItem(person);
        // The click signal is emitted by hand, so the page reacts as it would to a real click and
        // not only to the change of the current item.
        emit generations->tree()->itemClicked(person, 0);
        ok &= saveWidgetPicture(window, folder, QStringLiteral("main-02-辈份结构-成长记事"));
        const qint64 id = person->data(0, StructureTree::kNumberRole).toLongLong();
        // The members page is narrowed to that person, with the first row selected, because
        // GrowthWindow is built from the members page.
        members->fill(Condition::equals(table::members::id, id));
        members->grid()->selectRow(0);
        GrowthWindow growth(context, *members, &window);
        growth.records()->selectRow(0);
        ok &= saveWidgetPicture(growth, folder, QStringLiteral("growth"));
        // The picture view reuses the growth window's person name and pixmap.
        PhotoView view(QString(), growth.person().name, growth.picture()->pixmap(), &window);
        ok &= saveWidgetPicture(view, folder, QStringLiteral("picture-view"));
    }
    // One window per kind, sized with widthFor(kind) and kHeight. expandToDepth(1) opens the
    // top-level items and their children before the picture.
    for (const StructureKind kind : {StructureKind::Generations, StructureKind::Families}) {
        StructureWindow structure(context, kind, window.progressSink(), &window);
        structure.resize(StructureWindow::widthFor(kind), StructureWindow::kHeight);
        structure.tree()->expandToDepth(1);
        ok &= saveWidgetPicture(structure, folder,
                                kind == StructureKind::Generations
                                    ? QStringLiteral("structure-generations")
                                    : QStringLiteral("structure-families"));
    }
    {
        // Scoped so that the orphaned-growth window is gone before the members page is refilled
        // below.
        OrphanedGrowthWindow orphans(context, &window);
        orphans.records()->selectRow(0);
        ok &= saveWidgetPicture(orphans, folder, QStringLiteral("growth-orphaned"));
    }
    // The members page is reset to all members, with the first row selected, before the photo
    // window opens.
    members->fill(Condition::all());
    members->grid()->selectRow(0);
    // Declared before photos, so the camera list outlives the photo window that receives it.
    const std::unique_ptr<CameraDevices> cameras = systemCameras();
    PhotoWindow photos(context, *cameras, {}, &window);
    ok &= saveWidgetPicture(photos, folder, QStringLiteral("photo"));
    return ok;
}

// Three ledger windows, one per entry mode; two account windows, each showing a single
// AccountPage; and the currency dialog.
bool saveFinanceWindows(AppContext& context, QWidget* parent, const QString& folder)
{
    bool ok = true;
    const std::pair<EntryMode, const char*> modes[] = {{EntryMode::Income, "ledger-income"},
                                                       {EntryMode::Expense, "ledger-expense"},
                                                       {EntryMode::Transfer, "ledger-transfer"}};
    for (const auto& [mode, name] : modes) {
        // A fresh ledger for each mode, so no mode's state carries over into the next picture.
        LedgerWindow ledger(context, parent);
        ledger.startNew(mode);
        ok &= saveWidgetPicture(ledger, folder, QString::fromUtf8(name));
    }
    const std::pair<AccountView, const char*> views[] = {
        {AccountView::Management, "accounts-management"},
        {AccountView::DetailQuery, "accounts-detail"}};
    for (const auto& [view, name] : views) {
        // Each window gets one AccountPage created with new and added as its only page, and is
        // sized 900×640 before the picture.
        UserAccountWindow window(context, parent, UserAccountWindow::Content::AccountPagesOnly);
        auto* page = new AccountPage(context, view);
        window.showPage(window.addPage(page, page->pageCaption()));
        window.resize(900, 640);
        ok &= saveWidgetPicture(window, folder, QString::fromUtf8(name));
    }
    CurrencyDialog currencies(context, parent);
    ok &= saveWidgetPicture(currencies, folder, QStringLiteral("currencies"));
    return ok;
}

// The call and address book windows editing the first row of their pages.
bool saveCallWindows(AppContext& context, MainWindow& window, const QString& folder)
{
    // The pages are looked up among the main window's children. If either is missing, no picture
    // is taken and this group reports false.
    auto* callsPage = window.findChild<calls::CallsPage*>();
    auto* contactsPage = window.findChild<calls::ContactsPage*>();
    if (!callsPage || !contactsPage)
        return false;
    // Both pages are queried over all rows with row 0 selected, because the edit windows below are
    // given these grids.
    callsPage->runCallQuery(Condition::all());
    callsPage->grid()->selectRow(0);
    contactsPage->runContactQuery(Condition::all());
    contactsPage->grid()->selectRow(0);
    bool ok = true;
    {
        calls::CallWindow call(context, &window);
        call.setCallsGrid(callsPage->grid());
        // When startEdit returns false, the window is pictured as a new entry instead.
        if (!call.startEdit())
            call.startNew();
        ok &= saveWidgetPicture(call, folder, QStringLiteral("call-edit"));
    }
    {
        calls::ContactWindow contact(context, &window);
        contact.setContactsGrid(contactsPage->grid());
        if (!contact.startEdit())
            contact.startNew();
        ok &= saveWidgetPicture(contact, folder, QStringLiteral("contact-edit"));
    }
    return ok;
}

// The investment entry window editing the first listed record and in quick
// entry, the category window and the yield calculator.
bool saveInvestmentWindows(AppContext& context, MainWindow& window, const QString& folder)
{
    // Without an investment flow page, no picture is taken and this group reports false.
    auto* flow = window.findChild<InvestmentFlowPage*>();
    if (!flow)
        return false;
    bool ok = true;
    {
        // The 万份收益 curve in its own style, on the page's first search.
        window.showPage(flow);
        // Clicking the tool strip's search button runs the page's first search as a user would.
        window.toolStrip()->searchButton()->click();
        QComboBox* field = flow->fieldBox();
        // The field box's index is restored after the picture, so later steps see the page as it
        // was.
        const int kept = field->currentIndex();
        field->setCurrentText(QStringLiteral("单价"));
        ok &= saveWidgetPicture(window, folder, QStringLiteral("main-09-投资流水-万份收益"));
        field->setCurrentIndex(kept);
    }
    // The flow is then queried over all rows, with row 0 selected, for the edit window below.
    flow->runInvestmentFlow(Condition::all());
    flow->grid()->selectRow(0);
    {
        InvestmentWindow entry(context, &window);
        entry.setFlowGrid(flow->grid());
        // With no record to edit, the window falls back to a new Income entry.
        if (!entry.startEdit())
            entry.startNew(InvestmentBook::Income);
        ok &= saveWidgetPicture(entry, folder, QStringLiteral("investment-edit"));
    }
    {
        InvestmentWindow quick(context, &window);
        quick.startQuickEntry();
        ok &= saveWidgetPicture(quick, folder, QStringLiteral("investment-quick"));
    }
    {
        CategoryWindow categories(context, &window);
        categories.startAdd(true, false, QStringLiteral("餐饮"));
        ok &= saveWidgetPicture(categories, folder, QStringLiteral("category-add"));
    }
    {
        CategoryWindow yield(context, &window);
        // Investment accounts sorted by name. The first one, if there is any, seeds the calculator
        // through accountYieldStart; otherwise the calculator starts with nullopt.
        const QueryResult first = context.db.query(
            QStringLiteral("select 账户 from 财务_账户 where 类型='投资' order by 账户"));
        yield.startYield(first.rows.isEmpty()
                             ? std::nullopt
                             : accountYieldStart(context.db, first.value(0, 0).toString()));
        ok &= saveWidgetPicture(yield, folder, QStringLiteral("yield-calculator"));
    }
    return ok;
}

// The call import window with the call template read and saved inside a
// transaction that is rolled back, so the picture changes nothing: saved rows
// (blue with a charge, black without), the refused header row (red) and calls
// stored already (purple).
bool saveImportWindow(AppContext& context, MainWindow& window, const QString& folder)
{
    // The template goes into a temporary folder, which is removed when scratch goes out of scope
    // at the end of the function.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("通话记录Excel模板.xlsx"));
    QString error;
    // A failed template write makes this group fail without writing a picture.
    if (!writeTemplate(importing::ImportTemplate::Calls, path, error))
        return false;
    Database& db = context.db;
    // Every write below, saveRows included, happens while pictureOnly is alive.
    Transaction pictureOnly(db);
    importing::ImportWindow import(context, importing::ImportKind::Calls, &window);
    import.serialBox()->setChecked(false);
    import.readFile(path);
    const importing::ImportGridModel& rows = *import.model();
    // Rows 2 to 4 of the read grid, at most three, are stored in the calls table first, with cells
    // 3 and 2 as start and number, so that saving meets them as calls already stored.
    for (int r = 2; r < rows.rowCount() && r <= 4; ++r)
        db.insertRow(table::calls::name, {table::calls::start.name, table::calls::number.name},
                     {rows.rowAt(r).cells.at(3), rows.rowAt(r).cells.at(2)});
    import.saveRows();
    // The picture is taken before pictureOnly goes out of scope.
    return saveWidgetPicture(import, folder, QStringLiteral("import-calls"));
}

} // namespace

// The groups run in a fixed order, and each one sees the main window as the previous ones left it;
// for example, the genealogy group leaves the members page filled with all members.
bool saveWindowScreenshots(AppContext& context, MainWindow& window, const QString& folder)
{
    bool ok = saveFamilyWindows(context, &window, folder);
    ok &= saveGenealogyViews(context, window, folder);
    ok &= saveFinanceWindows(context, &window, folder);
    ok &= saveCallWindows(context, window, folder);
    ok &= saveInvestmentWindows(context, window, folder);
    ok &= saveImportWindow(context, window, folder);
    ok &= saveExchangeScreenshots(context, window, folder);
    return ok;
}

} // namespace tessaly
