/*
 * Exercises the photo window, which walks through family members and gives each a picture chosen
 * from a file or captured from a camera. FakeCameras implements CameraDevices with a given list of
 * device names and connections that always succeed. Its capture hands back the still image at
 * once, and an empty device list makes the window fall back to choosing files. The Photos fixture
 * seeds one household of three (张大, 王芳, 张二) and sets their kinship terms. It also opens the window
 * at a start row, writes the photo-folder setting, and reads back a member's stored path (相片) and
 * portrait bytes. Prompts are answered through the fixture's prompter before the action that
 * raises them.
 */
#include "appfixture.h"
#include "familyfixture.h"

#include "genealogy/cameradevices.h"
#include "genealogy/familywindow.h"
#include "genealogy/memberwindow.h"
#include "genealogy/photocopies.h"
#include "genealogy/photowindow.h"
#include "genealogy/portraits.h"
#include "genealogy/queryhistory.h"
#include "shell/grid/gridlistview.h"
#include "store/dbsettings.h"
#include "widgetdriver.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tessaly;
using namespace tessaly::genealogy;

namespace {

// Cameras of a test: named devices, every connection succeeds, a capture
// hands over a fixed picture.
class FakeCameras final : public CameraDevices
{
public:
    // Devices default to none, which the window treats as having no camera.
    explicit FakeCameras(QStringList devices = {}) : m_devices(std::move(devices)) {}
    QStringList names() const override { return m_devices; }
    // Records the last index connected so tests can see which device the window picked; the parent
    // widget is ignored.
    bool connectDevice(int index, QWidget*) override
    {
        connected = index;
        return true;
    }
    // Calls back synchronously with still, so a capture finishes inside the click that asked for
    // it.
    void capture(std::function<void(const QImage&)> done) override { done(still); }

    // Stays -1 until some device is connected.
    int connected = -1;
    QImage still;

private:
    QStringList m_devices;
};

// Writes a solid-colour PNG of the given size and returns its path; a failed save aborts the whole
// run through qFatal. For Format_Mono the fill value is a colour index, so 1 is passed instead of
// an RGB value.
QString pictureFile(const QString& folder, const QString& name, const QSize& size,
                    QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(format == QImage::Format_Mono ? 1 : QColor(Qt::blue).rgb());
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

struct Photos
{
    Photos()
    {
        family.addHousehold(test::Family::head(QStringLiteral("张大")));
        family.addMember(test::Family::member("L-001", "02", QStringLiteral("王芳"), "妻子", "女"));
        family.addMember(test::Family::member("L-001", "03", QStringLiteral("张二"), "儿子"));
        // Rewrites every 称呼 by number, so kinship terms are fixed whatever the Family helpers set:
        // 01 becomes 我, 02 becomes 妻子, and any other number becomes 儿子.
        app.db().exec(QStringLiteral("update 家庭成员 set 称呼=case 编号 when '01' then '我' "
                                     "when '02' then '妻子' else '儿子' end"));
    }
    Database& db() { return app.db(); }
    // The window is shown so that visibility checks on its children mean something. startRow picks
    // the member, with 0 being the household head (张大 →我).
    std::unique_ptr<PhotoWindow> open(CameraDevices& cameras, int startRow = 0)
    {
        PhotoWindowRequest request;
        request.startRow = startRow;
        auto window = std::make_unique<PhotoWindow>(app.context, cameras, request);
        window->show();
        return window;
    }
    // A test that never calls this leaves the folder unset; a chosen file is then not copied, and
    // no path is stored.
    void setFolder(const QString& folder)
    {
        textSetting(db(), settingkeys::photoFolder, SettingAccess::Write, folder);
    }
    // Matches on number alone, with no household code; this works because the fixture has only the
    // household L-001. Returns an empty string when the member has no path.
    QString photoOf(const char* number)
    {
        return db()
            .query(QStringLiteral("select 相片 from 家庭成员 where 编号=?"),
                   {QString::fromUtf8(number)})
            .value(0, 0)
            .toString();
    }
    QByteArray portraitOf(const char* number)
    {
        return storedPortrait(db(), QStringLiteral("L-001"), QString::fromUtf8(number));
    }

    test::AppFixture app;
    // Declared after app because it is built from app.db(), and members are constructed in
    // declaration order.
    test::Family family{app.db()};
    // Holds source pictures and photo folders, and is removed together with the fixture.
    QTemporaryDir dir;
};

} // namespace

class TestPhotoWindow : public QObject
{
    Q_OBJECT

private slots:
    void withoutCameraFilesAreChosen();
    void chosenFileCopiedIntoTheFolder();
    void withoutFolderThePhotoPathStays();
    void badFilesStoreNothing_data();
    void badFilesStoreNothing();
    void unwritableFolderKeepsThePath();
    void hugePictureIsRefusedClearly();
    void largePictureStoredAtTheBoxSize();
    void movingThroughTheMembers();
    void removingKeepsFileAndPath();
    void twoCamerasAndACapture();
    void saveWithoutPictureAsksForOne();
    void familyWindowOpensItOverItsList();
    void memberWindowPictureOpensSingleMemberMode();
};

// With no camera, the shoot button becomes a file chooser and all three camera actions are hidden.
// Cancelling the file prompt leaves the window on its first of three members.
void TestPhotoWindow::withoutCameraFilesAreChosen()
{
    Photos p;
    FakeCameras none;
    auto window = p.open(none);
    QCOMPARE(window->windowTitle(), QStringLiteral("人员照相:【张大】→我"));
    auto* label = test::child<QLabel>(window.get(), QStringLiteral("标签2"));
    QVERIFY(label->isVisible());
    QVERIFY(label->text().contains(QStringLiteral("系统检测不到摄像头")));
    auto* shoot = test::child<QPushButton>(window.get(), QStringLiteral("按钮_拍照"));
    QCOMPARE(shoot->text(), QStringLiteral("选择文件"));
    for (const char* item : {"摄像头1", "摄像头2", "摄像头3"})
        QVERIFY(!test::child<QAction>(window.get(), QString::fromUtf8(item))->isVisible());
    p.app.prompter.answerCancel();
    shoot->click();
    QCOMPARE(p.app.prompter.last().caption,
             QStringLiteral("请选择【张大】→我（L-001.01）的相片文件..."));
    QCOMPARE(test::child<QLabel>(window.get(), QStringLiteral("状态1"))->text(),
             QStringLiteral("第1人共3人"));
}

// At row 2 (张二, number 03), choosing a file copies it into the folder, which is created as needed
// since photos/family does not exist yet. The copy is named after the household code and member
// number. The path is stored at once, but the portrait only after 保存.
void TestPhotoWindow::chosenFileCopiedIntoTheFolder()
{
    Photos p;
    const QString folder = p.dir.filePath(QStringLiteral("photos/family"));
    p.setFolder(folder);
    const QString source = pictureFile(p.dir.path(), QStringLiteral("a.png"), QSize(400, 300));
    FakeCameras none;
    auto window = p.open(none, 2);
    QCOMPARE(window->current()->name, QStringLiteral("张二"));
    p.app.prompter.answerText(source);
    test::child<QAction>(window.get(), QStringLiteral("选择相片"))->trigger();
    const QString copy = folder + QStringLiteral("/L-001.03.png");
    QVERIFY(QFile::exists(copy));
    QCOMPARE(p.photoOf("03"), copy);
    QVERIFY(p.portraitOf("03").isEmpty()); // only 保存 stores the portrait
    QCOMPARE(test::child<QLabel>(window.get(), QStringLiteral("状态2"))->text(), copy);

    test::child<QPushButton>(window.get(), QStringLiteral("保存"))->click();
    QCOMPARE(p.app.prompter.last().text, QStringLiteral("【张二】→儿子相片保存成功！"));
    QImage stored;
    QVERIFY(stored.loadFromData(p.portraitOf("03")));
    // The stored portrait has the picture widget's size, not the 400×300 of the source.
    QCOMPARE(stored.size(), window->picture()->size());
}

// With no folder set, nothing is copied and no path is stored, yet the status shows the source
// path and no prompt appears.
void TestPhotoWindow::withoutFolderThePhotoPathStays()
{
    Photos p;
    const QString source = pictureFile(p.dir.path(), QStringLiteral("a.png"), QSize(40, 30));
    FakeCameras none;
    auto window = p.open(none, 2);
    window->takeFile(source);
    QVERIFY(p.photoOf("03").isEmpty());
    QCOMPARE(test::child<QLabel>(window.get(), QStringLiteral("状态2"))->text(), source);
    QVERIFY(p.app.prompter.shown().isEmpty());
}

// A null QByteArray means no file is written at all. The empty-file row uses QByteArray(""), which
// is non-null, so that file exists with zero bytes.
void TestPhotoWindow::badFilesStoreNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing file") << "gone.jpg" << QByteArray() << "文件不存在或不能读取";
    QTest::newRow("text with a picture extension")
        << "notes.jpg" << QByteArray("not a picture") << "不是能打开的图片文件";
    QTest::newRow("empty file") << "empty.bmp" << QByteArray("") << "不是能打开的图片文件";
}

void TestPhotoWindow::badFilesStoreNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, why);
    Photos p;
    p.setFolder(p.dir.filePath(QStringLiteral("photos")));
    const QString path = p.dir.filePath(name);
    // isNull rather than isEmpty is what separates the missing-file row from the empty-file row.
    if (!contents.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    FakeCameras none;
    auto window = p.open(none, 2);
    window->takeFile(path);
    QCOMPARE(p.app.prompter.last().icon, Prompter::Icon::Error);
    QVERIFY(p.app.prompter.last().text.contains(why));
    QVERIFY(p.photoOf("03").isEmpty());
    // Holds whether the folder was never created or exists empty: a bad file is never copied into
    // it.
    QVERIFY(QDir(p.dir.filePath(QStringLiteral("photos"))).isEmpty());
    // Saving afterwards still stores no portrait, because no picture was taken.
    test::child<QPushButton>(window.get(), QStringLiteral("保存"))->click();
    QVERIFY(p.portraitOf("03").isEmpty());
}

// A plain file at the folder path makes the copy fail. The warning leaves no path stored, but the
// picture stays loaded, so 保存 still stores a portrait.
void TestPhotoWindow::unwritableFolderKeepsThePath()
{
    Photos p;
    // A file where the folder should be: nothing can be written into it.
    const QString notAFolder = p.dir.filePath(QStringLiteral("blocked"));
    QFile blocker(notAFolder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    p.setFolder(notAFolder);
    const QString source = pictureFile(p.dir.path(), QStringLiteral("a.png"), QSize(40, 30));
    FakeCameras none;
    auto window = p.open(none, 2);
    window->takeFile(source);
    QCOMPARE(p.app.prompter.last().icon, Prompter::Icon::Warning);
    QVERIFY(p.app.prompter.last().text.startsWith(QStringLiteral("相片不能复制到")));
    QVERIFY(p.photoOf("03").isEmpty());
    // The picture is still shown and can be kept as the portrait.
    test::child<QPushButton>(window.get(), QStringLiteral("保存"))->click();
    QVERIFY(!p.portraitOf("03").isEmpty());
}

void TestPhotoWindow::hugePictureIsRefusedClearly()
{
    Photos p;
    // 8000 × 8000 would take 256 MB decoded: refused before it is read.
    const QString huge = pictureFile(p.dir.path(), QStringLiteral("huge.png"), QSize(8000, 8000),
                                     QImage::Format_Mono);
    // Row 1 is 王芳, number 02, whose path and portrait must stay empty after the refusal.
    FakeCameras none;
    auto window = p.open(none, 1);
    window->takeFile(huge);
    QCOMPARE(p.app.prompter.last().icon, Prompter::Icon::Error);
    QVERIFY(
        p.app.prompter.last().text.endsWith(QStringLiteral("图片太大（8000×8000），不能打开。")));
    QVERIFY(p.portraitOf("02").isEmpty());
    QVERIFY(p.photoOf("02").isEmpty());
}

// A 4000×3000 source is accepted, unlike 8000×8000, and like smaller sources it is stored at the
// picture box size.
void TestPhotoWindow::largePictureStoredAtTheBoxSize()
{
    Photos p;
    const QString large = pictureFile(p.dir.path(), QStringLiteral("large.png"), QSize(4000, 3000));
    FakeCameras none;
    auto window = p.open(none, 1);
    window->takeFile(large);
    test::child<QPushButton>(window.get(), QStringLiteral("保存"))->click();
    QImage stored;
    QVERIFY(stored.loadFromData(p.portraitOf("02")));
    QCOMPARE(stored.size(), window->picture()->size());
}

// Navigation clamps at both ends: 上一位 at the start leaves the position at 0, and the
// first/previous or next/last pair is disabled at each end. At the last member, the title and 状态0
// show 张二 and L-001.03.
void TestPhotoWindow::movingThroughTheMembers()
{
    Photos p;
    FakeCameras none;
    auto window = p.open(none);
    const auto button = [&](const char* name) {
        return test::child<QPushButton>(window.get(), QString::fromUtf8(name));
    };
    button("上一位")->click();
    QCOMPARE(window->position(), 0);
    QVERIFY(!button("第一位")->isEnabled());
    QVERIFY(!button("上一位")->isEnabled());
    QVERIFY(button("下一位")->isEnabled());
    button("下一位")->click();
    QCOMPARE(window->position(), 1);
    for (const char* name : {"第一位", "上一位", "下一位", "最后一位"})
        QVERIFY(button(name)->isEnabled());
    button("最后一位")->click();
    QCOMPARE(window->position(), 2);
    QVERIFY(!button("下一位")->isEnabled());
    QVERIFY(!button("最后一位")->isEnabled());
    QCOMPARE(window->windowTitle(), QStringLiteral("人员照相:【张二】→儿子"));
    QCOMPARE(test::child<QLabel>(window.get(), QStringLiteral("状态0"))->text(),
             QStringLiteral("L-001.03"));
}

// Deleting asks for confirmation and then removes only the stored portrait; the photo path and the
// copied file both remain.
void TestPhotoWindow::removingKeepsFileAndPath()
{
    Photos p;
    const QString folder = p.dir.filePath(QStringLiteral("photos"));
    p.setFolder(folder);
    const QString source = pictureFile(p.dir.path(), QStringLiteral("a.png"), QSize(40, 30));
    FakeCameras none;
    auto window = p.open(none, 2);
    window->takeFile(source);
    window->savePortrait();
    QVERIFY(!p.portraitOf("03").isEmpty());
    p.app.prompter.answer(Prompter::Answer::Ok);
    test::child<QAction>(window.get(), QStringLiteral("删除相片"))->trigger();
    // The confirmation is the second-to-last prompt recorded, and the success notice is the last.
    QCOMPARE(p.app.prompter.shown().at(p.app.prompter.shown().size() - 2).text,
             QStringLiteral("您确定要删除【张二】→儿子的相片吗？"));
    QCOMPARE(p.app.prompter.last().text, QStringLiteral("【张二】→儿子相片删除成功！"));
    QVERIFY(p.portraitOf("03").isEmpty());
    QCOMPARE(p.photoOf("03"), folder + QStringLiteral("/L-001.03.png"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/L-001.03.png")));
}

// With two named devices, the window connects index 0 on opening, shows the two camera actions
// with the texts checked below, and hides the third. Triggering the second action reconnects to
// index 1 and moves the check mark to it.
void TestPhotoWindow::twoCamerasAndACapture()
{
    Photos p;
    FakeCameras two({QStringLiteral("USB Camera"), QStringLiteral("Integrated")});
    two.still = QImage(640, 480, QImage::Format_RGB32);
    two.still.fill(Qt::green);
    auto window = p.open(two, 1);
    QCOMPARE(two.connected, 0);
    QVERIFY(window->cameraConnected());
    QVERIFY(!test::child<QLabel>(window.get(), QStringLiteral("标签2"))->isVisible());
    QCOMPARE(test::child<QPushButton>(window.get(), QStringLiteral("按钮_拍照"))->text(),
             QStringLiteral("拍照"));
    auto* first = test::child<QAction>(window.get(), QStringLiteral("摄像头1"));
    auto* second = test::child<QAction>(window.get(), QStringLiteral("摄像头2"));
    QCOMPARE(first->text(), QStringLiteral("03.USB Camera"));
    QCOMPARE(second->text(), QStringLiteral("04.Integrated"));
    QVERIFY(second->isVisible());
    QVERIFY(!test::child<QAction>(window.get(), QStringLiteral("摄像头3"))->isVisible());
    second->trigger();
    QCOMPARE(two.connected, 1);
    QVERIFY(second->isChecked());
    QVERIFY(!first->isChecked());

    // The Ok answer is queued for the save question asked after the capture. Because capture calls
    // back at once, the green still is stored as 王芳's portrait within the click.
    p.app.prompter.answer(Prompter::Answer::Ok);
    test::child<QPushButton>(window.get(), QStringLiteral("按钮_拍照"))->click();
    // The save question is the first prompt shown in this test, so first() finds it.
    QCOMPARE(p.app.prompter.shown().first().text,
             QStringLiteral("【王芳】→妻子的相片拍照成功！请问是否保存？"));
    QImage stored;
    QVERIFY(stored.loadFromData(p.portraitOf("02")));
    QCOMPARE(stored.pixelColor(stored.width() / 2, stored.height() / 2), QColor(Qt::green));
}

// Saving with no picture prompts for one. Removing with no picture adds no prompt, so the count
// stays at 1.
void TestPhotoWindow::saveWithoutPictureAsksForOne()
{
    Photos p;
    FakeCameras none;
    auto window = p.open(none, 1);
    test::child<QPushButton>(window.get(), QStringLiteral("保存"))->click();
    QCOMPARE(p.app.prompter.last().text, QStringLiteral("请选择【王芳】→妻子的相片文件或拍照。"));
    // Removing without a picture asks nothing.
    window->removePortrait();
    QCOMPARE(p.app.prompter.shown().size(), 1);
}

// With member row 1 current in an entry family window, 照相 opens the photo window on that member.
// Moving it to the last member moves the family list to row 2.
void TestPhotoWindow::familyWindowOpensItOverItsList()
{
    Photos p;
    QueryHistory history;
    FamilyWindow family(p.app.context, FamilyWindowMode::Entry, history);
    family.show();
    family.householdList()->setCurrentRow(0);
    family.memberList()->setCurrentRow(1);
    QString title;
    test::whenModal<PhotoWindow>([&](PhotoWindow* photos) {
        title = photos->windowTitle();
        test::child<QPushButton>(photos, QStringLiteral("最后一位"))->click();
    });
    test::child<QAction>(&family, QStringLiteral("照相"))->trigger();
    QCOMPARE(title, QStringLiteral("人员照相:【王芳】→妻子"));
    QCOMPARE(family.memberList()->currentRow(), 2); // the list followed the photo window
}

// A member window for an existing member (adding is false) opens the photo window for that member
// alone when its picture label is clicked. In that mode the combo box is disabled, 下一位 is hidden,
// and 上一位 and 第一位 carry other labels. Choosing a file there fills the member window's path field.
void TestPhotoWindow::memberWindowPictureOpensSingleMemberMode()
{
    Photos p;
    const QString source = pictureFile(p.dir.path(), QStringLiteral("a.png"), QSize(40, 30));
    MemberWindowRequest request;
    request.adding = false;
    request.code = QStringLiteral("L-001");
    request.number = QStringLiteral("03");
    MemberWindow member(p.app.context, request);
    member.show();
    bool single = false;
    // Queued before the click, for the chooser that 第一位 opens inside the modal handler.
    p.app.prompter.answerText(source);
    test::whenModal<PhotoWindow>([&](PhotoWindow* photos) {
        single = photos->count() == 1 &&
                 !test::child<QComboBox>(photos, QStringLiteral("组合框1"))->isEnabled() &&
                 !test::child<QPushButton>(photos, QStringLiteral("下一位"))->isVisible() &&
                 test::child<QPushButton>(photos, QStringLiteral("上一位"))->text() ==
                     QStringLiteral("删除相片");
        auto* first = test::child<QPushButton>(photos, QStringLiteral("第一位"));
        QCOMPARE(first->text(), QStringLiteral("选择文件"));
        first->click();
    });
    QTest::mouseClick(test::child<QLabel>(&member, QStringLiteral("相片")), Qt::LeftButton);
    QVERIFY(single);
    QCOMPARE(test::child<QLineEdit>(&member, QStringLiteral("相片路径"))->text(), source);
}

QTEST_MAIN(TestPhotoWindow)
#include "tst_photowindow.moc"
