/*
 * Drives the growth window and the growth panel through the main window of PagesFixture. The
 * fixture supplies a populated family and a prompter that records each message and returns preset
 * answers. Window opens the members page with everybody listed. A person is chosen by selecting
 * their grid row, and the modal GrowthWindow is opened by clicking the toolstrip's refresh button
 * after whenModal has registered the code to run inside it. Each test triggers named actions in
 * the window, then checks the grids, labels, settings and database rows.
 */
#include "pagesfixture.h"

#include "genealogy/growthpanel.h"
#include "genealogy/growthwindow.h"
#include "genealogy/memberspage.h"
#include "genealogy/photoview.h"
#include "genealogy/portraits.h"
#include "genealogy/structurepage.h"
#include "genealogy/structuretree.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "store/dbsettings.h"
#include "widgetdriver.h"

#include <QAction>
#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace tessaly;
using namespace tessaly::genealogy;

namespace {

// Wraps the fixture's main window with helpers: select a person by name, read a member's id, run
// code inside the growth window, and read one value from the database.
struct Window : test::PagesFixture
{
    Window()
    {
        window.setCurrentPage(int(Page::Members));
        window.toolStrip()->searchButton()->click(); // everybody
    }
    MembersPage* members() { return page<MembersPage>(Page::Members); }
    void selectPerson(const char* name)
    {
        const int row = members()->grid()->gridModel()->findRow(QStringLiteral("姓名"),
                                                                QString::fromUtf8(name));
        members()->grid()->selectRow(row);
    }
    qint64 idOf(const char* name)
    {
        // Reads the member's 记录顺序 from 家庭成员. The generation tree stores this same number in
        // kNumberRole, and the panel uses it in showPerson.
        return fixture.db()
            .query(QStringLiteral("select 记录顺序 from 家庭成员 where 姓名=?"),
                   {QString::fromUtf8(name)})
            .value(0, 0)
            .toLongLong();
    }
    // Opens the growth window with the "相片" button and acts on it.
    void inGrowthWindow(std::function<void(GrowthWindow*)> act)
    {
        // The handler is registered before the click because the window opens modally while that
        // click is handled.
        test::whenModal<GrowthWindow>(act);
        window.toolStrip()->refreshButton()->click();
    }
    static void trigger(GrowthWindow* growth, const char* name)
    {
        // Actions are found by object name, not by visible text; the 成长刷新 action, for example,
        // reads 保存 while a record is being added.
        test::child<QAction>(growth, QString::fromUtf8(name))->trigger();
    }
    QVariant value(const QString& sql) { return fixture.db().query(sql).value(0, 0); }
};

QString pictureFile(const QString& folder, const QSize& size)
{
    // Writes a solid blue PNG of the given size to p.png in the folder and returns its path. Each
    // call overwrites the same file.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = folder + QStringLiteral("/p.png");
    image.save(path);
    return path;
}

} // namespace

class TestGrowthWindow : public QObject
{
    Q_OBJECT

private slots:
    void needsASelectedPerson();
    void addRecordStoresNormalisedNumbers();
    void editAndDeleteNeedARecord();
    void rowHeightAskedBelowTheMinimum();
    void storedPortraitWithoutPhotoFile();
    void walksThePersonGrid();
    void generationTreeShowsGrowthRecords();
    void pictureViewSizedToThePicture();
    void ctrlSSavesOnlyAnOpenRecord();
    void notesTakeTheRoomOfTheSideBar();
};

void TestGrowthWindow::needsASelectedPerson()
{
    Window w;
    // Clearing both the selection and the current index leaves no person, so the click shows a
    // prompt and opens no window.
    w.members()->grid()->clearSelection();
    w.members()->grid()->setCurrentIndex(QModelIndex());
    w.window.toolStrip()->refreshButton()->click();
    QCOMPARE(w.fixture.prompter.last().text, QStringLiteral("请选择要查看相片的人员记录。"));
}

void TestGrowthWindow::addRecordStoresNormalisedNumbers()
{
    Window w;
    w.selectPerson("张二");
    w.inGrowthWindow([&](GrowthWindow* growth) {
        QCOMPARE(growth->findChild<QGroupBox*>(QStringLiteral("成长历程"))->title(),
                 QStringLiteral("【张二】成长历程，现年:48岁"));
        // Adding switches the window into editing. The status label reads 新增, the refresh action
        // becomes 保存, and the exit action is disabled.
        Window::trigger(growth, "成长新增");
        QVERIFY(growth->isEditing());
        QCOMPARE(test::child<QLabel>(growth, QStringLiteral("状态"))->text(),
                 QStringLiteral("新增"));
        QCOMPARE(test::child<QAction>(growth, QStringLiteral("成长刷新"))->text(),
                 QStringLiteral("保存"));
        QVERIFY(!test::child<QAction>(growth, QStringLiteral("成长退出"))->isEnabled());
        // The saved values are normalised: "abc" becomes 0 and 30.50 becomes 30.5, both in the
        // stored row and in the redisplayed field.
        test::child<QLineEdit>(growth, QStringLiteral("身高"))->setText(QStringLiteral("abc"));
        test::child<QLineEdit>(growth, QStringLiteral("体重"))->setText(QStringLiteral("30.50"));
        Window::trigger(growth, "成长刷新");
        QVERIFY(!growth->isEditing());
        QCOMPARE(growth->records()->gridModel()->dataRowCount(), 1);
        QCOMPARE(test::child<QLineEdit>(growth, QStringLiteral("体重"))->text(),
                 QStringLiteral("30.5"));
    });
    QCOMPARE(w.value(QStringLiteral("select 编号||'|'||身高||'|'||体重||'|'||日期 from "
                                    "家庭_成长历程"))
                 .toString(),
             QStringLiteral("L-001.03|0.0|30.5|2026-12-13 10:30:00"));
    // A successful save of an addition shows no prompt at all.
    QVERIFY(w.fixture.prompter.shown().isEmpty());
}

void TestGrowthWindow::editAndDeleteNeedARecord()
{
    Window w;
    w.selectPerson("张二");
    w.inGrowthWindow([&](GrowthWindow* growth) {
        // With no record selected, both edit and delete only show a prompt.
        Window::trigger(growth, "成长修改");
        QCOMPARE(w.fixture.prompter.last().text, QStringLiteral("请选择要修改成长记录。"));
        Window::trigger(growth, "成长删除");
        QCOMPARE(w.fixture.prompter.last().text, QStringLiteral("请选择要删除成长记录。"));
        // Cancelling an addition drops its placeholder row.
        Window::trigger(growth, "成长新增");
        Window::trigger(growth, "成长删除"); // 取消
        QCOMPARE(growth->records()->gridModel()->dataRowCount(), 0);
    });
    QVERIFY(w.family.addGrowthRecord(QStringLiteral("L-001.03"), QStringLiteral("周岁")));
    // The prompter is set to answer Ok, so the delete confirmation below goes ahead.
    w.fixture.prompter.answer(Prompter::Answer::Ok);
    w.inGrowthWindow([&](GrowthWindow* growth) {
        growth->records()->selectRow(0);
        Window::trigger(growth, "成长删除");
        QCOMPARE(growth->records()->gridModel()->dataRowCount(), 0);
    });
    // The confirmation embeds the group title that addRecordStoresNormalisedNumbers checks.
    QCOMPARE(w.fixture.prompter.last().text,
             QStringLiteral("您确定要删除【张二】成长历程，现年:48岁的成长历程吗？"));
    QCOMPARE(w.value(QStringLiteral("select count(*) from 家庭_成长历程")).toInt(), 0);
}

void TestGrowthWindow::rowHeightAskedBelowTheMinimum()
{
    Window w;
    w.selectPerson("张二");
    w.fixture.prompter.answerText(QStringLiteral("30"));
    w.inGrowthWindow([&](GrowthWindow* growth) {
        QVERIFY(test::child<QAction>(growth, QStringLiteral("行高50"))->isChecked());
        // 行高N asks for a height. The preset answer, 30, is below the minimum and becomes 50; that
        // value appears in the action text, and 行高N takes the check from the 行高50 preset.
        Window::trigger(growth, "行高N");
        auto* any = test::child<QAction>(growth, QStringLiteral("行高N"));
        QCOMPARE(any->text(), QStringLiteral("04.设置行高为N=50"));
        QVERIFY(any->isChecked());
        QVERIFY(!test::child<QAction>(growth, QStringLiteral("行高50"))->isChecked());
        // Choosing a preset unchecks 行高N and restores its plain text, and the preset's 70 is the
        // value that gets stored.
        Window::trigger(growth, "行高70");
        QVERIFY(!any->isChecked());
        QCOMPARE(any->text(), QStringLiteral("04.设置行高为N"));
    });
    QCOMPARE(w.fixture.prompter.last().text, QStringLiteral("请输入列表的行高,最小值为50..."));
    QCOMPARE(intSetting(w.fixture.db(), settingkeys::growthRowHeight, SettingAccess::Read, 0), 70);
}

void TestGrowthWindow::storedPortraitWithoutPhotoFile()
{
    Window w;
    // A 30 by 30 red PNG is stored as the portrait of member 03 of L-001, the person the window
    // then shows.
    QImage red(30, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    QVERIFY(saveStoredPortrait(w.fixture.db(), QStringLiteral("L-001"), QStringLiteral("03"), png));
    w.selectPerson("张二");
    w.inGrowthWindow([&](GrowthWindow* growth) {
        QCOMPARE(growth->windowTitle(), QStringLiteral("【张二】的相片"));
        const QImage shown = growth->picture()->pixmap().toImage();
        // Only the centre pixel is compared, so the check does not depend on how the pixmap is
        // scaled.
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    });
}

void TestGrowthWindow::walksThePersonGrid()
{
    Window w;
    // On row 0 only down is enabled. One step down and five more reach the last row, 李四, where
    // down is disabled.
    w.members()->grid()->selectRow(0);
    w.inGrowthWindow([&](GrowthWindow* growth) {
        auto* up = test::child<QAction>(growth, QStringLiteral("成长上位"));
        auto* down = test::child<QAction>(growth, QStringLiteral("成长下位"));
        QVERIFY(!up->isEnabled());
        QVERIFY(down->isEnabled());
        const QString first = growth->person().name;
        down->trigger();
        QVERIFY(growth->person().name != first);
        QVERIFY(up->isEnabled());
        for (int i = 0; i < 5; ++i)
            down->trigger();
        QVERIFY(!down->isEnabled());
        QCOMPARE(growth->person().name, QStringLiteral("李四"));
    });
}

void TestGrowthWindow::generationTreeShowsGrowthRecords()
{
    Window w;
    w.family.addGrowthRecord(QStringLiteral("L-001.03"), QStringLiteral("周岁"));
    w.window.setCurrentPage(int(Page::GenerationTree));
    auto* page = w.page<StructurePage>(Page::GenerationTree);
    QTreeWidgetItem* person = nullptr;
    // Walks every tree item and keeps the one whose kNumberRole equals 张二's member id.
    for (QTreeWidgetItemIterator it(page->tree()); *it; ++it) {
        if ((*it)->data(0, StructureTree::kNumberRole).toLongLong() == w.idOf("张二"))
            person = *it;
    }
    QVERIFY(person);
    // Emitting itemClicked directly loads that person into the growth panel and sets the page's
    // print title.
    emit page->tree()->itemClicked(person, 0);
    auto* panel = w.window.findChild<GrowthPanel*>();
    QCOMPARE(panel->personName(), QStringLiteral("张二"));
    QCOMPARE(panel->grid()->gridModel()->dataRowCount(), 1);
    QCOMPARE(page->printTitle()->title, QStringLiteral("【张二】成长心路历程"));

    // A double click on the record edits it in the growth window.
    panel->grid()->selectRow(0);
    bool editing = false;
    test::whenModal<GrowthWindow>([&](GrowthWindow* growth) { editing = growth->isEditing(); });
    // Activating the selected record opens the growth window already editing it. Afterwards the
    // members grid holds one row.
    emit panel->recordActivated(panel->personId(), panel->selectedRecordId());
    QVERIFY(editing);
    QCOMPARE(w.members()->grid()->gridModel()->dataRowCount(), 1);
}

void TestGrowthWindow::pictureViewSizedToThePicture()
{
    QTemporaryDir folder;
    const QString small = pictureFile(folder.path(), QSize(200, 100));
    // At 200 by 100 the picture gets the 320 by 250 window, and an existing file's path is
    // appended to the title; a missing file leaves the plain title.
    PhotoView view(small, QStringLiteral("张二"), QPixmap());
    QCOMPARE(view.size(), QSize(320, 250));
    QCOMPARE(view.windowTitle(), QStringLiteral("【张二】的相片") + small);
    PhotoView missing(folder.path() + QStringLiteral("/none.jpg"), QStringLiteral("张二"),
                      QPixmap());
    QCOMPARE(missing.windowTitle(), QStringLiteral("【张二】的相片"));
}

void TestGrowthWindow::ctrlSSavesOnlyAnOpenRecord()
{
    Window w;
    w.selectPerson("张二");
    w.inGrowthWindow([&](GrowthWindow* growth) {
        // The window must be active before Ctrl+S typed into a child field reaches its shortcut.
        QApplication::setActiveWindow(growth);
        QVERIFY(QTest::qWaitForWindowActive(growth));
        auto* weight = test::child<QLineEdit>(growth, QStringLiteral("体重"));
        // Showing a person: Ctrl+S is no refresh.
        QTest::keyClick(weight, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!growth->isEditing());
        Window::trigger(growth, "成长新增");
        weight->setText(QStringLiteral("12"));
        // While a record is being added, Ctrl+S saves it and ends editing, leaving exactly one
        // stored record.
        QTest::keyClick(weight, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!growth->isEditing());
        QCOMPARE(growth->records()->gridModel()->dataRowCount(), 1);
    });
    QCOMPARE(w.value(QStringLiteral("select count(*) from 家庭_成长历程")).toInt(), 1);
}

// The notes column is 175 wide beside the side bar and 315 without it.
void TestGrowthWindow::notesTakeTheRoomOfTheSideBar()
{
    Window w;
    w.family.addGrowthRecord(QStringLiteral("L-001.03"), QStringLiteral("周岁"));
    // The panel belongs to the main window, and showPerson fills it without going through the
    // tree.
    auto* panel = w.window.findChild<GrowthPanel*>();
    panel->showPerson(w.idOf("张二"));
    QCOMPARE(panel->grid()->columnWidth(3), 175);
    w.window.setSideBarHidden(true);
    QCOMPARE(panel->grid()->columnWidth(3), 315);
    // Showing the person again while the side bar is hidden must keep 315 rather than go back to
    // 175.
    panel->showPerson(w.idOf("张二"));
    QCOMPARE(panel->grid()->columnWidth(3), 315);
    w.window.setSideBarHidden(false);
    QCOMPARE(panel->grid()->columnWidth(3), 175);
}

QTEST_MAIN(TestGrowthWindow)
#include "tst_growthwindow.moc"
