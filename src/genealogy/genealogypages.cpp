/*
 * Builds the three genealogy pages and wires the growth panel, the growth window and the photo
 * window to the person grid of the members page. createGenealogyPages makes the members page and
 * the two structure pages, then addGrowthPanel puts a GrowthPanel beside the generation tree.
 * Clicking a tree item shows that person's records in the panel. Double-clicking a record narrows
 * the members page to that person and opens a GrowthWindow on the record. The handlers capture the
 * context and the main window by reference, so both must outlive the pages.
 */
#include "genealogy/genealogypages.h"

#include "genealogy/growthpanel.h"
#include "genealogy/growthwindow.h"
#include "genealogy/memberspage.h"
#include "genealogy/photowindow.h"
#include "genealogy/structurepage.h"
#include "genealogy/structuretree.h"
#include "shell/appcontext.h"
#include "shell/frame/commands.h"
#include "shell/frame/mainwindow.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "store/condition.h"
#include "store/tables.h"

#include <QAction>

namespace tessaly::genealogy {

namespace {

// The growth window over the selected person of page 1; a record of the growth
// grid of page 2 starts being edited.
void openGrowthWindow(AppContext& context, MainWindow& window, MembersPage& members,
                      GrowthPanel& panel, qint64 recordId)
{
    // The growth window takes its person from the members page's current selection, so with no
    // person selected (id 0) only a prompt is shown and no window opens.
    if (members.currentPersonId() == 0)
        return context.prompter.information(defaultCaption(),
                                            QStringLiteral("请选择要查看相片的人员记录。"));
    GrowthWindow growth(context, members, &window);
    // The panel reloads only when the changed records belong to the person it shows; changes made
    // after moving to another person in the window leave it as it is.
    QObject::connect(&growth, &GrowthWindow::recordsChanged, &panel, [&panel](qint64 person) {
        if (panel.personId() == person)
            panel.refresh();
    });
    // A record id of 0 opens the window showing records; a positive id starts editing that record
    // if the grid holds it.
    if (recordId > 0)
        growth.editRecord(recordId);
    // The window is modal and lives on the stack, so the connection above ends with it.
    growth.exec();
}

GrowthPanel* addGrowthPanel(AppContext& context, MainWindow& window, MembersPage* members,
                            StructurePage* generations, GridPrintTarget print)
{
    // The panel is created with the generation page as its Qt parent, which owns it from here on.
    auto* panel = new GrowthPanel(context, generations);
    // The notes take the room the side bar leaves; its menu item carries the
    // state, whichever control hid it.
    panel->setSideBarHidden(window.sideBarHidden());
    if (auto* hide = window.findChild<QAction*>(QStringLiteral("隐藏侧边栏")))
        QObject::connect(hide, &QAction::toggled, panel, &GrowthPanel::setSideBarHidden);
    // The title never comes back empty: the person's name in brackets and a fixed text, at size
    // 20.
    const auto title = [panel]() -> std::optional<PrintTitle> {
        return PrintTitle{
            QStringLiteral("【") + panel->personName() + QStringLiteral("】成长心路历程"), 20};
    };
    generations->setSidePanel(panel, title, [panel, title, print, &window] {
        // The title lambda runs twice, once for the text and once for the size, so each print
        // reads the panel's current name.
        print(*panel->grid(), title()->title, title()->size, &window);
    });
    QObject::connect(generations->tree(), &QTreeWidget::itemClicked, panel,
                     [panel](QTreeWidgetItem* item) {
                         // Tree items carry the person's 记录顺序 in kNumberRole; an item whose number
                         // is 0 leaves the panel on the person it shows.
                         const qint64 id = item->data(0, StructureTree::kNumberRole).toLongLong();
                         if (id != 0)
                             panel->showPerson(id);
                     });
    QObject::connect(panel, &GrowthPanel::recordActivated, members,
                     [&context, &window, members, panel](qint64 person, qint64 record) {
                         // The page is filled with just this person so that row 0 is that person.
                         // openGrowthWindow reads its person from the page's current row, so the
                         // selection must come first.
                         members->fill(Condition::equals(table::members::id, person));
                         members->grid()->selectRow(0);
                         openGrowthWindow(context, window, *members, *panel, record);
                     });
    return panel;
}

// "07.人员拍照" and "04.人员拍相片": the members page 1 lists, or everybody.
void openPhotoWindow(AppContext& context, MainWindow& window, MembersPage& members)
{
    PhotoWindowRequest request;
    // The photo window carries over the page's list only when it has rows and a kept condition.
    // Otherwise the request keeps its defaults.
    if (members.grid()->gridModel()->dataRowCount() > 0 && !members.keptCondition().isEmpty()) {
        request.condition = members.keptCondition();
        request.order = members.order();
        // currentDataRow is -1 when no row is current; qMax turns that into a start at row 0.
        request.startRow = qMax(0, members.grid()->currentDataRow());
    }
    request.shown = [&members](const PhotoMember& member) { members.selectPerson(member.id); };
    // The picture cells read the stored portrait again.
    request.portraitChanged = [&members](const PhotoMember& member) {
        // The page is refilled before reselecting so the grid shows the newly stored portrait and
        // the person's row can be found again.
        members.refill();
        members.selectPerson(member.id);
    };
    PhotoWindow::open(context, std::move(request), &window);
}

} // namespace

// Pages are heap objects with no parent set here; the struct only hands out the pointers.
GenealogyPages createGenealogyPages(AppContext& context, MainWindow& window, GridPrintTarget print)
{
    GenealogyPages pages;
    pages.members = new MembersPage(context, window, print);
    pages.generations = new StructurePage(context, window, StructureKind::Generations);
    pages.families = new StructurePage(context, window, StructureKind::Families);
    GrowthPanel* panel =
        addGrowthPanel(context, window, pages.members, pages.generations, std::move(print));
    MembersPage* members = pages.members;
    // Opening from the members page passes record 0, so the window starts in the showing state.
    members->setGrowthOpener([&context, &window, members, panel] {
        openGrowthWindow(context, window, *members, *panel, 0);
    });
    const auto photos = [&context, &window, members] {
        openPhotoWindow(context, window, *members);
    };
    members->setPhotoOpener(photos);
    // The same lambda serves the page's own photo button and the main window command, so both open
    // the window over the same list.
    window.setCommandHandler(Command::MemberPhotos, photos);
    return pages;
}

} // namespace tessaly::genealogy
