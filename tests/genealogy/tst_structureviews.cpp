/*
 * Tests the genealogy structure trees, both as pages of the main window and as the floating
 * structure window. Each test builds a fresh Window fixture, then switches pages, clicks buttons
 * or triggers menu actions, and reads tree items, texts and action states. A page's tree stays
 * empty until that page is first made current. After that it is a snapshot that only the tool
 * strip's search button rebuilds. While the structure window is open it disables the other
 * structure action and the manual action. With the side bar hidden, the same action shows the page
 * instead of opening the window.
 */
#include "pagesfixture.h"

#include "genealogy/structurepage.h"
#include "genealogy/structuretree.h"
#include "genealogy/structurewindow.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/toolstrip.h"
#include "shell/pageorder.h"
#include "widgetdriver.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

using namespace tessaly;
using namespace tessaly::genealogy;

namespace {

// Gives typed access to the structure pages and to the structure window that is a child of the
// main window. structureWindow returns null when none exists, which the tests use to check that a
// closed window has gone.
struct Window : test::PagesFixture
{
    StructurePage* page(Page which) { return PagesFixture::page<StructurePage>(which); }
    StructureWindow* structureWindow() { return window.findChild<StructureWindow*>(); }
    // Items with children that are expanded (a leaf reports what it was told).
    QStringList expandedTexts(QTreeWidget* tree)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            // The child-count test keeps leaves out, so the list holds only expansions that are
            // visible. Parents come before their children in the iterator's order.
            if ((*it)->childCount() > 0 && (*it)->isExpanded())
                out << (*it)->text(0);
        }
        return out;
    }
};

} // namespace

class TestStructureViews : public QObject
{
    Q_OBJECT

private slots:
    void pageBuildsWhenFirstShown();
    void expandAndCollapseAll();
    void queryButtonRebuildsTheSnapshot();
    void structureWindowDisablesTheOtherKind();
    void hiddenSideBarShowsTheTab();
};

void TestStructureViews::pageBuildsWhenFirstShown()
{
    Window w;
    StructureTree* tree = w.page(Page::FamilyTree)->tree();
    QCOMPARE(tree->topLevelItemCount(), 0);
    // Making the page current is what builds it; before this the tree has no items.
    w.window.setCurrentPage(int(Page::FamilyTree));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("张大【第01辈】(户主)"));
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
}

void TestStructureViews::expandAndCollapseAll()
{
    Window w;
    w.window.setCurrentPage(int(Page::GenerationTree));
    StructurePage* page = w.page(Page::GenerationTree);
    QTreeWidget* tree = page->tree();
    // Right after the build only the root is expanded, and the generation items are collapsed.
    QCOMPARE(w.expandedTexts(tree), QStringList({"家族辈份表"}));
    QToolButton* button = w.window.toolStrip()->refreshButton();
    QCOMPARE(button->text(), QStringLiteral("全展开"));

    // On this page the refresh button acts as expand-all. The click expands every item and
    // switches both its own text and the tree menu item's text to the collapse wording. The menu
    // item is still looked up by its expand name.
    button->click();
    QCOMPARE(button->text(), QStringLiteral("全收缩"));
    QVERIFY(button->isEnabled());
    QCOMPARE(page->treeMenu()->item(QStringLiteral("全部展开"))->text(),
             QStringLiteral("01.全部收缩"));
    QCOMPARE(w.expandedTexts(tree),
             QStringList({"家族辈份表", "01.第01辈【2人】", "02.第02辈【2人】"}));

    // The tree menu's item does the same; the root stays expanded.
    page->treeMenu()->item(QStringLiteral("全部展开"))->trigger();
    QCOMPARE(button->text(), QStringLiteral("全展开"));
    QCOMPARE(w.expandedTexts(tree), QStringList({"家族辈份表"}));
}

void TestStructureViews::queryButtonRebuildsTheSnapshot()
{
    Window w;
    w.window.setCurrentPage(int(Page::FamilyTree));
    QTreeWidget* tree = w.page(Page::FamilyTree)->tree();
    // A third household added after the build changes nothing yet, not even after leaving the page
    // and coming back.
    w.family.addHousehold(test::Family::head(QStringLiteral("赵五")));
    QCOMPARE(tree->topLevelItemCount(), 2);
    w.window.setCurrentPage(int(Page::Home));
    w.window.setCurrentPage(int(Page::FamilyTree));
    QCOMPARE(tree->topLevelItemCount(), 2); // a snapshot until built again
    // Only the search button rebuilds the tree, which then picks up the third household.
    w.window.toolStrip()->searchButton()->click();
    QCOMPARE(tree->topLevelItemCount(), 3);
}

void TestStructureViews::structureWindowDisablesTheOtherKind()
{
    Window w;
    QAction* generations = w.window.menuAction(QStringLiteral("查询_辈份结构"));
    QAction* families = w.window.menuAction(QStringLiteral("查询_家庭结构"));
    QAction* manual = w.window.menuAction(QStringLiteral("操作说明"));
    // Kept so the test can check that opening the window leaves the current page alone.
    const int page = w.window.currentPage();
    generations->trigger();
    StructureWindow* structure = w.structureWindow();
    QVERIFY(structure);
    QVERIFY(structure->isVisible());
    QVERIFY(!structure->isModal());
    QCOMPARE(w.window.currentPage(), page);
    QCOMPARE(structure->windowTitle(),
             QStringLiteral("辈份人员表，排名不分先后，是按先后输入原则排序。"));
    QCOMPARE(structure->tree()->topLevelItem(0)->childCount(), 2);
    // While the window is open, the action that opened it is the only one of these three that
    // stays enabled.
    QVERIFY(generations->isEnabled());
    QVERIFY(!families->isEnabled());
    QVERIFY(!manual->isEnabled());

    // The window's expand action toggles. The first trigger expands all items and shows the
    // collapse text; the second collapses them again.
    QAction* expand = structure->expandItem();
    expand->trigger();
    QCOMPARE(expand->text(), QStringLiteral("全收缩"));
    QVERIFY(structure->tree()->topLevelItem(0)->child(0)->isExpanded());
    expand->trigger();
    QCOMPARE(expand->text(), QStringLiteral("全展开"));
    QVERIFY(!structure->tree()->topLevelItem(0)->child(0)->isExpanded());

    structure->close();
    // This flush delivers the deferred deletion. After it, findChild finds no structure window and
    // both actions are enabled again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.structureWindow());
    QVERIFY(families->isEnabled());
    QVERIFY(manual->isEnabled());

    families->trigger();
    QCOMPARE(w.structureWindow()->windowTitle(),
             QStringLiteral("家庭人员结构表，排名不分先后，是按先后输入原则排序。"));
    QVERIFY(!generations->isEnabled());
    w.structureWindow()->close();
}

void TestStructureViews::hiddenSideBarShowsTheTab()
{
    Window w;
    // With the side bar hidden, the family-structure action shows the family tree page instead of
    // a window, and showing the page builds its tree.
    w.window.setSideBarHidden(true);
    w.window.menuAction(QStringLiteral("查询_家庭结构"))->trigger();
    QVERIFY(!w.structureWindow());
    QCOMPARE(w.window.currentPage(), int(Page::FamilyTree));
    QCOMPARE(w.page(Page::FamilyTree)->tree()->topLevelItemCount(), 2);
}

QTEST_MAIN(TestStructureViews)
#include "tst_structureviews.moc"
