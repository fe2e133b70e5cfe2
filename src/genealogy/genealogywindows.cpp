/*
 * Registers the main window's command handlers for the family window modes, the GEDCOM export and
 * the two structure windows. Each family command builds a modal FamilyWindow on the stack in its
 * mode. All of them share one QueryHistory, so query texts carry over between openings. The
 * structure commands either switch to the matching tree tab when the side bar is hidden, or open a
 * non-modal StructureWindow. While that window is open, the menu items that would conflict with it
 * are disabled, and its closed signal enables them again.
 */
#include "genealogy/genealogywindows.h"

#include "genealogy/familytreeexport.h"
#include "genealogy/familywindow.h"
#include "genealogy/queryhistory.h"
#include "genealogy/structurewindow.h"
#include "shell/appcontext.h"
#include "shell/frame/commands.h"
#include "shell/frame/mainwindow.h"
#include "shell/pageorder.h"

#include <QAction>

#include <memory>

namespace tessaly::genealogy {

namespace {

// "02.辈份结构" and "03.家庭结构": the tab itself while the side bar is hidden,
// otherwise a structure window; while one is open the other kind and the
// manual (which shares the window) cannot be opened.
void installStructureWindows(AppContext& context, MainWindow& window)
{
    // open returns one handler per structure kind, so both commands share this code and differ
    // only in the captured kind.
    const auto open = [&context, &window](StructureKind kind) {
        return [&context, &window, kind] {
            const bool generations = kind == StructureKind::Generations;
            // With the side bar hidden the tree tab is already the view, so the handler switches
            // pages and no window is made.
            if (window.sideBarHidden())
                return window.setCurrentPage(
                    int(generations ? Page::GenerationTree : Page::FamilyTree));
            // Only the other kind and the manual are disabled. The item for this kind stays
            // enabled.
            const QStringList others = {generations ? QStringLiteral("查询_家庭结构")
                                                    : QStringLiteral("查询_辈份结构"),
                                        QStringLiteral("操作说明")};
            // The window is a heap child of the main window, so it outlives this handler and is
            // shown non-modally.
            auto* structure = new StructureWindow(context, kind, window.progressSink(), &window);
            for (const QString& name : others) {
                if (QAction* item = window.menuAction(name))
                    item->setEnabled(false);
            }
            QObject::connect(structure, &StructureWindow::closed, &window, [&window] {
                // On close all three items are enabled, whichever of them this opening disabled.
                for (const char* name : {"查询_辈份结构", "查询_家庭结构", "操作说明"}) {
                    if (QAction* item = window.menuAction(QString::fromUtf8(name)))
                        item->setEnabled(true);
                }
            });
            structure->showPlaced();
        };
    };
    window.setCommandHandler(Command::GenerationStructure, open(StructureKind::Generations));
    window.setCommandHandler(Command::FamilyStructure, open(StructureKind::Families));
}

} // namespace

void installGenealogyWindows(AppContext& context, MainWindow& window, MemberCallOpener openCall)
{
    // The query texts live as long as the program, across openings.
    auto history = std::make_shared<QueryHistory>();
    // Each handler holds its own copy of the shared pointer, so the history lives as long as any
    // registered handler.
    const auto open = [&context, &window, history, openCall](FamilyWindowMode mode) {
        return [&context, &window, history, openCall, mode] {
            FamilyWindow family(context, mode, *history, &window);
            // An empty opener is not passed on, which leaves the call button disabled.
            if (openCall)
                family.setCallOpener(openCall);
            // exec blocks until the window closes; the window is then destroyed, while the shared
            // history remains.
            family.exec();
        };
    };
    window.setCommandHandler(Command::MemberEntry, open(FamilyWindowMode::Entry));
    window.setCommandHandler(Command::MarriageRegistration,
                             open(FamilyWindowMode::MarriageRegistration));
    window.setCommandHandler(Command::MarryingOutRegistration,
                             open(FamilyWindowMode::MarryingOutRegistration));
    window.setCommandHandler(Command::DeathRegistration, open(FamilyWindowMode::DeathRegistration));
    window.setCommandHandler(Command::FamilyBrowse, open(FamilyWindowMode::Browse));
    window.setCommandHandler(Command::GedcomExport, [&context] { exportFamilyTree(context); });
    installStructureWindows(context, window);
}

} // namespace tessaly::genealogy
