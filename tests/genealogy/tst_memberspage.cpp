/*
 * Drives the members page of the main window through its public widgets and checks the person grid
 * it lists: columns, the three sort orders, the kept search condition, double-click routing, the
 * photo window, and how the list follows a family window. The Window fixture adds a fifth member
 * in a second household on top of PagesFixture's data and then selects the members page. Its
 * helpers read the name column, type into the tool-strip search box and press its button, and emit
 * the grid's doubleClicked signal. Every test builds its own Window, so no state passes between
 * tests. Tests that open a modal window register a test::whenModal handler before the action that
 * opens it.
 */
#include "pagesfixture.h"

#include "genealogy/familywindow.h"
#include "genealogy/memberspage.h"
#include "genealogy/memberwindow.h"
#include "genealogy/photowindow.h"
#include "genealogy/portraits.h"
#include "genealogy/queryhistory.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridview.h"
#include "widgetdriver.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tessaly;
using namespace tessaly::genealogy;

namespace {

struct Window : test::PagesFixture
{
    // The member is added before the page is selected, so the list built when the page is shown
    // can already hold all five rows.
    Window()
    {
        // A third generation in a second household, entered last.
        family.addMember(
            test::Family::member("L-002", "02", QStringLiteral("李小"), "儿子", "男", "第02辈", 2));
        window.setCurrentPage(int(Page::Members));
    }
    MembersPage* members() { return page<MembersPage>(Page::Members); }
    GridModel* model() { return members()->grid()->gridModel(); }
    // Reads the 姓名 column of every data row in model order, so a comparison checks both which
    // members are listed and their sort order.
    QStringList names()
    {
        QStringList out;
        for (int row = 0; row < model()->dataRowCount(); ++row)
            out << model()->rawValue(row, QStringLiteral("姓名")).toString();
        return out;
    }
    // Goes through the shared tool-strip box and its button, as a user would; an empty text is how
    // the tests list everyone.
    void search(const QString& text)
    {
        window.toolStrip()->searchBox()->setText(text);
        window.toolStrip()->searchButton()->click();
    }
    // Sets the current index before emitting doubleClicked, so a handler that reads either the
    // signal's index or the grid's current index sees the same cell.
    void doubleClick(int row, int column)
    {
        GridView* grid = members()->grid();
        const QModelIndex index = grid->model()->index(row, column);
        grid->setCurrentIndex(index);
        emit grid->doubleClicked(index);
    }
};

} // namespace

class TestMembersPage : public QObject
{
    Q_OBJECT

private slots:
    void columnsOfThePersonGrid();
    void threeSortOrders_data();
    void threeSortOrders();
    void queryMatchingNobodyResetsTheCondition();
    void doubleClickOpensMemberOrGrowth();
    void browsePictureFallsBackOnThePortrait();
    void photoWindowTakesTheListedMembers();
    void listedAtOnceAndFollowsTheFamilyWindow();
};

// An empty search lists all five members. Only the first six captions and the last one are pinned,
// so columns in between can change without failing the test. The same-root order is expected to be
// the checked default.
void TestMembersPage::columnsOfThePersonGrid()
{
    Window w;
    w.search(QString());
    QCOMPARE(w.model()->dataRowCount(), 5);
    QStringList captions;
    for (int column = 0; column < w.model()->columnCount(); ++column)
        captions << w.model()->caption(column);
    QCOMPARE(captions.mid(0, 6),
             QStringList({"记录顺序", "相 片", "姓名", "性别", "生日", "年龄"}));
    QCOMPARE(captions.last(), QStringLiteral("天堂地址"));
    QVERIFY(w.members()->sortMenu()->item(QStringLiteral("按同根排序"))->isChecked());
}

// Each row pairs a sort-menu item with the full expected name order. On this data the same-root
// and entry orders agree, while same-generation moves 李四 ahead of 王芳.
void TestMembersPage::threeSortOrders_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("same generation")
        << "按同辈排序" << QStringList({"张大", "李四", "王芳", "张二", "李小"});
    QTest::newRow("same root") << "按同根排序"
                               << QStringList({"张大", "王芳", "张二", "李四", "李小"});
    QTest::newRow("order of entry")
        << "按输入顺序" << QStringList({"张大", "王芳", "张二", "李四", "李小"});
}

void TestMembersPage::threeSortOrders()
{
    QFETCH(QString, item);
    QFETCH(QStringList, names);
    Window w;
    // The 第02辈 wife is ordinal 2 in the fixture; 李四's son too.
    w.search(QString());
    w.members()->sortMenu()->item(item)->trigger();
    QCOMPARE(w.names(), names);
    // The three items act as an exclusive group: only the one just triggered is checked.
    for (const char* other : {"按同辈排序", "按同根排序", "按输入顺序"})
        QCOMPARE(w.members()->sortMenu()->item(QString::fromUtf8(other))->isChecked(),
                 item == QString::fromUtf8(other));
}

// A search narrows the grid to two rows and a re-sort keeps that condition. A search that matches
// nobody then empties the grid and resets the kept condition, so the next re-sort lists everyone
// again.
void TestMembersPage::queryMatchingNobodyResetsTheCondition()
{
    Window w;
    w.search(QStringLiteral("张"));
    QCOMPARE(w.names(), QStringList({"张大", "张二"}));
    w.members()->sortMenu()->item(QStringLiteral("按输入顺序"))->trigger();
    QCOMPARE(w.names(), QStringList({"张大", "张二"})); // the condition is kept
    w.search(QStringLiteral("没有这个人"));
    QCOMPARE(w.model()->dataRowCount(), 0);
    // A condition of 1=1 matches every row, which is why the following sort shows all five
    // members.
    QCOMPARE(w.members()->keptCondition().sql(), QStringLiteral("1=1"));
    w.members()->sortMenu()->item(QStringLiteral("按同根排序"))->trigger();
    QCOMPARE(w.model()->dataRowCount(), 5);
}

// Column 2 is the name column (third caption, 姓名) and runs the injected growth opener. The age
// column opens the member window instead and leaves the opener alone.
void TestMembersPage::doubleClickOpensMemberOrGrowth()
{
    Window w;
    w.search(QStringLiteral("张二"));
    int growthOpened = 0;
    w.members()->setGrowthOpener([&growthOpened] { ++growthOpened; });
    w.doubleClick(0, 2); // the name: growth records
    QCOMPARE(growthOpened, 1);

    QString code;
    QString name;
    // Field values are copied out inside the handler and compared only after the modal window
    // returns.
    test::whenModal<MemberWindow>([&](MemberWindow* member) {
        code = test::child<QLineEdit>(member, QStringLiteral("家庭编号"))->text();
        name = test::child<QLineEdit>(member, QStringLiteral("姓名"))->text();
        QVERIFY(test::child<QLineEdit>(member, QStringLiteral("编号"))->isReadOnly());
    });
    w.doubleClick(0, MembersPage::kAgeColumn);
    QCOMPARE(code, QStringLiteral("L-001"));
    QCOMPARE(name, QStringLiteral("张二"));
    // Still 1: the age-column double-click never reached the growth opener.
    QCOMPARE(growthOpened, 1);
}

// Stores a red 40×60 PNG as the portrait of L-001.03 (张二), and the round-trip compare shows the
// bytes come back unchanged. A browse-mode family window is then pointed at 张二 in household 0.
void TestMembersPage::browsePictureFallsBackOnThePortrait()
{
    Window w;
    QImage red(40, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    QVERIFY(saveStoredPortrait(w.fixture.db(), QStringLiteral("L-001"), QStringLiteral("03"), png));
    QCOMPARE(storedPortrait(w.fixture.db(), QStringLiteral("L-001"), QStringLiteral("03")), png);

    QueryHistory history;
    FamilyWindow browse(w.fixture.context, FamilyWindowMode::Browse, history);
    browse.householdList()->setCurrentRow(0);
    const int row = browse.memberList()->gridModel()->findRow(QStringLiteral("姓名"), "张二");
    browse.memberList()->setCurrentRow(row);
    auto* picture = test::child<QLabel>(&browse, QStringLiteral("浏览相片"));
    const QImage shown = picture->pixmap().toImage();
    // Only the centre pixel is checked, so any scaling of the picture to the label does not
    // matter.
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

// The search for 张 leaves 张大 and 张二, and selecting row 1 starts the photo window on 张二. The window
// holds only the two listed members.
void TestMembersPage::photoWindowTakesTheListedMembers()
{
    Window w;
    w.search(QStringLiteral("张"));
    w.members()->grid()->selectRow(1);
    int count = 0;
    QString shown;
    test::whenModal<PhotoWindow>([&](PhotoWindow* photos) {
        count = photos->count();
        shown = photos->current()->name;
        // Moves the photo window back to its first member; the grid is expected to follow that
        // move.
        test::child<QPushButton>(photos, QStringLiteral("第一位"))->click();
    });
    w.window.menuAction(QStringLiteral("人员拍照"))->trigger();
    QCOMPARE(count, 2);
    QCOMPARE(shown, QStringLiteral("张二"));
    // The person grid followed the photo window back to the first member.
    QCOMPARE(w.members()->currentPersonId(),
             w.model()->rawValue(0, MembersPage::kIdColumn).toLongLong());

    // Nobody listed: everybody, in code order.
    w.search(QStringLiteral("没有这个人"));
    test::whenModal<PhotoWindow>([&](PhotoWindow* photos) { count = photos->count(); });
    // Here the photo window is opened from the sort menu rather than the main-window action, so
    // both ways of opening it are covered.
    w.members()->sortMenu()->item(QStringLiteral("人员拍相片"))->trigger();
    QCOMPARE(count, 5);
}

// In an entry-mode family window, member row 2 of household 0 is deleted, and the prompter is
// expected to report success for 张二.
void TestMembersPage::listedAtOnceAndFollowsTheFamilyWindow()
{
    Window w;
    // Shown without a search.
    QCOMPARE(w.names().size(), 5);
    QueryHistory history;
    FamilyWindow family(w.fixture.context, FamilyWindowMode::Entry, history);
    family.show();
    family.householdList()->setCurrentRow(0);
    family.memberList()->setCurrentRow(2);
    // The Ok answer is queued before the trigger because the deletion asks for confirmation first.
    w.fixture.prompter.answer(Prompter::Answer::Ok);
    test::child<QAction>(&family, QStringLiteral("成员删除"))->trigger();
    QVERIFY(w.fixture.prompter.last().text.startsWith(QStringLiteral("删除【张二】操作成功！")));
    // The list follows once the (modal) family window is closed.
    family.close();
    // QTRY_COMPARE retries while processing events, which gives the page time to refresh after the
    // family window closes.
    QTRY_COMPARE(w.names().size(), 4);
    QVERIFY(!w.names().contains(QStringLiteral("张二")));
}

QTEST_MAIN(TestMembersPage)
#include "tst_memberspage.moc"
