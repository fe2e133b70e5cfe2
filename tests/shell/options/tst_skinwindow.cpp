/*
 * Exercises the skin settings window against an application fixture that provides a settings
 * store, a prompter that records its messages, and the context the window is built from. Each test
 * moves one control, such as the skin list, a slider, the shadow check box or a label's double
 * click, and then checks both the stored value and the application-wide palette or style sheet.
 * The palette and style sheet belong to qApp, so cleanup() re-applies SkinSettings{0} after every
 * test to keep one test's look out of the next.
 */
#include "appfixture.h"
#include "widgetdriver.h"

#include "shell/options/appearance.h"
#include "shell/options/skinsettings.h"
#include "shell/options/skinthemes.h"
#include "shell/options/skinwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSlider>

using namespace tessaly;

namespace {

// The application palette's window colour is where a chosen skin or hue shift becomes visible to
// these tests.
QColor appWindowColour()
{
    return QApplication::palette().color(QPalette::Window);
}

// With no position given, QTest double-clicks at the widget's centre; the window's slider labels
// reset their slider on a double click.
void doubleClick(QWidget* widget)
{
    QTest::mouseDClick(widget, Qt::LeftButton);
}

} // namespace

class TestSkinWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Skin 0 leaves the style sheet empty, as skinZeroDisablesTheAdjustmentGroups shows, so each
    // test starts unskinned.
    void cleanup() { applyAppearance(SkinSettings{0}); }
    void showsTheStoredValues();
    void skinZeroDisablesTheAdjustmentGroups();
    void hueSliderShiftsThePaletteAndItsLabelResetsIt();
    void shadowBoxTellsAndStores();
    void menuTransparencyReachesTheMenus();
    void storedSkinIsAppliedAtStartUp();
};

void TestSkinWindow::showsTheStoredValues()
{
    test::AppFixture f;
    QVERIFY(f.settings.write(appvalues::skinHue, -30));
    QVERIFY(f.settings.write(appvalues::skinBrightness, 500));
    SkinWindow w(f.context);
    QCOMPARE(w.windowTitle(), QStringLiteral("《Tessaly系统》皮肤设置>参数调整"));
    // The list has 30 entries: the no-skin entry at index 0 and the skins after it. Index 4 is the
    // skin a fresh store reads as its default.
    QCOMPARE(w.skinBox()->count(), 30);
    QCOMPARE(w.skinBox()->currentIndex(), 4);
    // The hue slider shows the stored shift plus 180, so a stored -30 shows as 150. Saturation and
    // brightness are offset by 100 in the same way.
    QCOMPARE(w.hueSlider()->value(), 150);
    QCOMPARE(w.brightnessSlider()->value(), 200); // clamped to 100
    QCOMPARE(w.saturationSlider()->value(), 100);
    // Unset opacity and shadow values show their defaults: 255 for opacity, 255 for the first
    // shadow parameter and 0 for the second.
    QCOMPARE(w.opacitySlider()->value(), 255);
    QCOMPARE(w.shadowSliders().size(), 7);
    QCOMPARE(w.shadowSliders().at(0)->value(), 255);
    QCOMPARE(w.shadowSliders().at(1)->value(), 0);
}

void TestSkinWindow::skinZeroDisablesTheAdjustmentGroups()
{
    test::AppFixture f;
    SkinWindow w(f.context);
    // Choosing a skin stores its id and installs a non-empty application style sheet.
    w.chooseSkin(13);
    QCOMPARE(f.settings.read(appvalues::skinId), 13);
    QVERIFY(!qApp->styleSheet().isEmpty());
    QVERIFY(test::child<QGroupBox>(&w, QStringLiteral("菜单"))->isEnabled());
    // Going back to skin 0 disables the menu, colour and shadow groups and the shadow check box,
    // and clears the style sheet.
    w.chooseSkin(0);
    QCOMPARE(f.settings.read(appvalues::skinId), 0);
    for (const char* group : {"菜单", "色调,饱和度,亮度", "阴影"})
        QVERIFY(!test::child<QGroupBox>(&w, QString::fromUtf8(group))->isEnabled());
    QVERIFY(!w.shadowBox()->isEnabled());
    QVERIFY(qApp->styleSheet().isEmpty());
}

void TestSkinWindow::hueSliderShiftsThePaletteAndItsLabelResetsIt()
{
    test::AppFixture f;
    SkinWindow w(f.context);
    w.show();
    w.chooseSkin(13); // 中国红
    // Skin 13's window hue is 0, so this unshifted colour is what both label resets must bring
    // back.
    const QColor plain = appWindowColour();
    // A slider value of 240 is a shift of 60, which turns the window colour from hue 0 to hue 60.
    w.hueSlider()->setValue(180 + 60);
    QCOMPARE(f.settings.read(appvalues::skinHue), 60);
    QCOMPARE(appWindowColour().hslHue(), 60);
    // A slider value of 60 is a saturation shift of 60 - 100 = -40.
    w.saturationSlider()->setValue(100 - 40);
    QCOMPARE(f.settings.read(appvalues::skinSaturation), -40);
    doubleClick(test::child<QLabel>(&w, QStringLiteral("标签_饱和度")));
    QCOMPARE(f.settings.read(appvalues::skinSaturation), 0);
    // Double-clicking the hue label moves the slider back to 180, which stores 0 and restores the
    // unshifted palette.
    doubleClick(test::child<QLabel>(&w, QStringLiteral("标签_色调")));
    QCOMPARE(w.hueSlider()->value(), 180);
    QCOMPARE(f.settings.read(appvalues::skinHue), 0);
    QCOMPARE(appWindowColour(), plain);
}

void TestSkinWindow::shadowBoxTellsAndStores()
{
    test::AppFixture f;
    SkinWindow w(f.context);
    w.show();
    QVERIFY(!test::child<QGroupBox>(&w, QStringLiteral("阴影"))->isEnabled());
    // Each click toggles the shadow, tells the user through the prompter and stores 1 or 0.
    w.shadowBox()->click();
    QCOMPARE(f.prompter.last().text, QStringLiteral("系统已经成功设置窗体阴影！"));
    QCOMPARE(f.settings.read(appvalues::shadowEffect), 1);
    QVERIFY(test::child<QGroupBox>(&w, QStringLiteral("阴影"))->isEnabled());
    w.shadowSliders().at(3)->setValue(40);
    // Slider index 3 writes shadow parameter 4, because the setting keys count from 1.
    QCOMPARE(f.settings.read(appvalues::shadowParameter(4)), 40);
    w.shadowBox()->click();
    QCOMPARE(f.prompter.last().text, QStringLiteral("系统已经成功取消窗体阴影！"));
    QCOMPARE(f.settings.read(appvalues::shadowEffect), 0);
}

void TestSkinWindow::menuTransparencyReachesTheMenus()
{
    test::AppFixture f;
    SkinWindow w(f.context);
    w.show();
    w.opacitySlider()->setValue(128);
    QCOMPARE(f.settings.read(appvalues::menuTransparency), 128);
    // Releasing the slider pops up a sample menu at the new opacity. The menu appears only after
    // the event loop runs, hence the wait.
    emit w.opacitySlider()->sliderReleased();
    QMenu* test = w.testMenu();
    QVERIFY(QTest::qWaitFor([test] { return test->isVisible(); }));
    // windowOpacity runs from 0 to 1, so 128 comes back as 128 / 255 ≈ 0.502 and rounds to 128
    // again.
    QCOMPARE(qRound(test->windowOpacity() * 255), 128);
    // The menu's 保存设置退出 action closes the whole window.
    test->findChild<QAction*>(QStringLiteral("保存设置退出"))->trigger();
    QVERIFY(!w.isVisible());
}

void TestSkinWindow::storedSkinIsAppliedAtStartUp()
{
    test::AppFixture f;
    QVERIFY(f.settings.write(appvalues::skinId, 15));
    QVERIFY(f.settings.write(appvalues::skinHue, 500)); // hand-edited: clamped
    // Start-up reads the store, clamps the hue of 500 to 180, and applies the resulting palette
    // and style sheet.
    applyStoredAppearance(f.settings);
    SkinSettings expected = skinsettings::read(f.settings);
    QCOMPARE(expected.hue, 180);
    // The applied window colour is exactly the one computed from the clamped settings.
    QCOMPARE(appWindowColour(), skinthemes::coloursOf(expected)->window);
    QVERIFY(!qApp->styleSheet().isEmpty());
}

QTEST_MAIN(TestSkinWindow)
#include "tst_skinwindow.moc"
