/*
 * Checks the skin colour rules with no window involved: the contrast formula, the readability of
 * every skin at its shifts, how a colour that carries meaning is made readable without losing its
 * hue, the set of skin names and families, and how stored values are clamped when read. The two
 * pair tables each name a text colour and its background, one through pointers to ThemeColours
 * members and one through palette roles. Each unreadable() overload turns every pair under 4.5:1
 * into a text such as "tool tip 3.87", so a failing row reports all of its problems at once. Skin
 * ids start at 1 because id 0 has no colours.
 */
#include "shell/options/skinsettings.h"
#include "shell/options/skinthemes.h"
#include "store/settingsstore.h"

#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;
using namespace tessaly::skinthemes;

namespace {

// Holds a label and two pointers to ThemeColours members, read with c.*member so one loop covers
// every pair.
struct Pair
{
    const char* what;
    QColor ThemeColours::*text;
    QColor ThemeColours::*background;
};

// Text on base and text on alternate base both appear because grid rows alternate their
// background.
const Pair kReadPairs[] = {
    {"window text", &ThemeColours::windowText, &ThemeColours::window},
    {"grid text on rows", &ThemeColours::text, &ThemeColours::base},
    {"grid text on alternate rows", &ThemeColours::text, &ThemeColours::alternateBase},
    {"button text", &ThemeColours::buttonText, &ThemeColours::button},
    {"selected text", &ThemeColours::highlightedText, &ThemeColours::highlight},
    {"tool tip", &ThemeColours::toolTipText, &ThemeColours::toolTipBase},
};

// Every problem of a theme's colours, as text for the failure message.
QStringList unreadable(const ThemeColours& c)
{
    QStringList problems;
    for (const Pair& p : kReadPairs) {
        const double ratio = contrastRatio(c.*(p.text), c.*(p.background));
        // 4.5:1 is the WCAG minimum for normal-size text; the ratio is printed with two decimals.
        if (ratio < 4.5)
            problems
                << QStringLiteral("%1 %2").arg(QString::fromUtf8(p.what)).arg(ratio, 0, 'f', 2);
    }
    return problems;
}

// Pairs colours the same way as Pair, but by palette role, for the palettes menuPaletteOf builds.
struct RolePair
{
    const char* what;
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};

// Menus and drop-down lists: whichever roles a style paints their items with.
const RolePair kMenuPairs[] = {
    {"menu text", QPalette::Text, QPalette::Window},
    {"menu window text", QPalette::WindowText, QPalette::Window},
    {"menu button text", QPalette::ButtonText, QPalette::Button},
    {"menu text on base", QPalette::Text, QPalette::Base},
    {"menu selected", QPalette::HighlightedText, QPalette::Highlight},
};

// Takes a pointer and a count so it can be given the fixed-size kMenuPairs through std::size.
QStringList unreadable(const QPalette& p, const RolePair* pairs, int count)
{
    QStringList problems;
    for (int i = 0; i < count; ++i) {
        const double ratio = contrastRatio(p.color(pairs[i].text), p.color(pairs[i].background));
        if (ratio < 4.5)
            problems << QStringLiteral("%1 %2")
                            .arg(QString::fromUtf8(pairs[i].what))
                            .arg(ratio, 0, 'f', 2);
    }
    return problems;
}

} // namespace

class TestThemes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void contrastRatioIsWcags();
    void everySkinIsReadable_data();
    void everySkinIsReadable();
    void everyShiftOfEverySkinIsReadable_data();
    void everyShiftOfEverySkinIsReadable();
    void meaningfulColoursKeepTheirHue_data();
    void meaningfulColoursKeepTheirHue();
    void everySkinNameLooksDifferent();
    void theFamiliesAreCovered();
    void hueShiftTurnsThePaletteAsStored();
    void noShiftIsTheSkinItself();
    void outOfRangeValuesAreClampedWhenRead();
    void skinZeroHasNoColours();
};

void TestThemes::contrastRatioIsWcags()
{
    // Black on white is 21:1. It is compared as 2100 after scaling and rounding, so no exact
    // floating-point comparison is needed.
    QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white) * 100), 2100);
    // Greys 119 and 118 sit on either side of the 4.5 line against white.
    QCOMPARE(contrastRatio(QColor(119, 119, 119), Qt::white) < 4.5, true);
    QCOMPARE(contrastRatio(QColor(118, 118, 118), Qt::white) >= 4.5, true);
    // readableOn replaces a light grey that fails on white with black, and keeps a dark colour
    // that already reads.
    QCOMPARE(readableOn(QColor(200, 200, 200), {Qt::white}), QColor(Qt::black));
    QCOMPARE(readableOn(QColor(10, 10, 10), {Qt::white}), QColor(10, 10, 10));
}

void TestThemes::everySkinIsReadable_data()
{
    QTest::addColumn<int>("skinId");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("brightness");
    const QStringList names = skinNames();
    // Each skin gets four rows: unshifted, then three mixes of hue, saturation and brightness
    // shifts that include both brightness extremes.
    for (int id = 1; id < names.size(); ++id) {
        const QByteArray name = names.at(id).toUtf8();
        QTest::newRow(name.constData()) << id << 0 << 0 << 0;
        QTest::newRow((name + " shifted").constData()) << id << 120 << 100 << 0;
        QTest::newRow((name + " bright").constData()) << id << -90 << -50 << 100;
        QTest::newRow((name + " dark").constData()) << id << 45 << 50 << -100;
    }
}

void TestThemes::everySkinIsReadable()
{
    QFETCH(int, skinId);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, brightness);
    SkinSettings settings;
    settings.skinId = skinId;
    settings.hue = hue;
    settings.saturation = saturation;
    settings.brightness = brightness;
    const std::optional<ThemeColours> colours = coloursOf(settings);
    // Every id from 1 up has colours.
    QVERIFY(colours);
    const QStringList problems = unreadable(*colours);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral(", "))));
    // The palette the program gets is the same.
    const QPalette p = paletteOf(*colours);
    // paletteOf hands the program these same text and base colours.
    QCOMPARE(p.color(QPalette::Text), colours->text);
    QCOMPARE(p.color(QPalette::Base), colours->base);
}

void TestThemes::everyShiftOfEverySkinIsReadable_data()
{
    QTest::addColumn<int>("skinId");
    const QStringList names = skinNames();
    for (int id = 1; id < names.size(); ++id)
        QTest::newRow(names.at(id).toUtf8().constData()) << id;
}

// The skin window's sliders reach hue -180 … 180, saturation and brightness
// -100 … 100: the corners and steps between them, for window, list, button,
// status bar, menu and drop-down list texts.
void TestThemes::everyShiftOfEverySkinIsReadable()
{
    QFETCH(int, skinId);
    QStringList problems;
    // 7 hues × 5 saturations × 9 brightnesses gives 315 settings per skin. Each is checked on the
    // six theme pairs and the five menu pairs.
    for (const int hue : {-180, -120, -60, 0, 60, 120, 180})
        for (const int saturation : {-100, -50, 0, 50, 100})
            for (const int brightness : {-100, -75, -50, -25, 0, 25, 50, 75, 100}) {
                SkinSettings settings;
                settings.skinId = skinId;
                settings.hue = hue;
                settings.saturation = saturation;
                settings.brightness = brightness;
                // This is dereferenced without a check: the rows only hold ids from 1 up, which
                // everySkinIsReadable shows always have colours.
                const ThemeColours colours = *coloursOf(settings);
                QStringList here = unreadable(colours);
                here << unreadable(menuPaletteOf(colours), kMenuPairs, std::size(kMenuPairs));
                // Each problem is tagged with its shifts, for example "(60,-50,100) tool tip
                // 3.87".
                for (const QString& problem : here)
                    problems << QStringLiteral("(%1,%2,%3) %4")
                                    .arg(hue)
                                    .arg(saturation)
                                    .arg(brightness)
                                    .arg(problem);
            }
    // Only the first 20 problems are printed, so the failure message stays readable when a skin
    // fails at many shifts.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 20).join(QStringLiteral("; "))));
}

void TestThemes::meaningfulColoursKeepTheirHue_data()
{
    // unchanged says whether readableKeepingHue should return the wanted colour as it is.
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("unchanged");
    // 中国红's window under the clock's blue and the reminders' red.
    const QColor chineseRed = themeColours(*skin(13)).window;
    QTest::newRow("blue on 中国红") << QColor(0, 0, 255) << chineseRed << false;
    QTest::newRow("red on 中国红") << QColor(255, 0, 0) << chineseRed << false;
    // Pure red on white is about 4.0:1, under 4.5, so it must change; the dark green below already
    // passes.
    QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << false;
    QTest::newRow("dark green on white") << QColor(0, 100, 0) << QColor(Qt::white) << true;
    // Pure blue on black is about 2.4:1.
    QTest::newRow("blue on black") << QColor(0, 0, 255) << QColor(Qt::black) << false;
    QTest::newRow("magenta on grey") << QColor(255, 0, 255) << QColor(128, 128, 128) << false;
}

void TestThemes::meaningfulColoursKeepTheirHue()
{
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(bool, unchanged);
    const QColor shown = readableKeepingHue(wanted, background);
    // Whatever comes back must read at 4.5:1 or better.
    QVERIFY2(contrastRatio(shown, background) >= 4.5, qPrintable(shown.name()));
    QCOMPARE(shown == wanted, unchanged);
    // Still red, blue or green where any colour can read: black or white only
    // where none of that hue does.
    if (shown != QColor(Qt::black) && shown != QColor(Qt::white))
        QCOMPARE(shown.hslHue(), wanted.hslHue());
}

void TestThemes::everySkinNameLooksDifferent()
{
    const QStringList names = skinNames();
    // There are 30 names: 不使用皮肤 at id 0, followed by 29 skins.
    QCOMPARE(names.size(), 30);
    QCOMPARE(names.first(), QStringLiteral("不使用皮肤"));
    QCOMPARE(names.at(13), QStringLiteral("中国红"));
    QCOMPARE(names.at(29), QStringLiteral("Homestead"));
    QSet<QString> looks;
    for (int id = 1; id < names.size(); ++id) {
        const ThemeColours c = themeColours(*skin(id));
        // A look is the window, button and highlight colours joined together; 29 distinct looks
        // means no two skins share all three.
        looks << c.window.name() + c.button.name() + c.highlight.name();
    }
    QCOMPARE(looks.size(), 29);
}

void TestThemes::theFamiliesAreCovered()
{
    QSet<Family> families;
    // Skins run from 1 to kSkinCount, and every listed family must appear at least once.
    for (int id = 1; id <= skinsettings::kSkinCount; ++id)
        families << skin(id)->family;
    for (const Family f : {Family::Light, Family::Dark, Family::Blue, Family::Red, Family::Green})
        QVERIFY2(families.contains(f), qPrintable(familyName(f)));
    QCOMPARE(skin(13)->family, Family::Red); // 中国红
    // A dark theme is dark: light text on its windows.
    const ThemeColours dark = themeColours(*skin(15));
    // QColor lightness runs from 0 to 255.
    QVERIFY(dark.window.lightness() < 100);
    QVERIFY(dark.windowText.lightness() > 200);
}

void TestThemes::hueShiftTurnsThePaletteAsStored()
{
    SkinSettings settings;
    settings.skinId = 13; // 中国红, hue 0
    const ThemeColours plain = *coloursOf(settings);
    settings.hue = 120;
    const ThemeColours turned = *coloursOf(settings);
    QCOMPARE(plain.window.hslHue(), 0);
    // Skin 13's window has hue 0, so a shift of 120 sets both the window and the button to hue
    // 120.
    QCOMPARE(turned.window.hslHue(), 120);
    QCOMPARE(turned.button.hslHue(), 120);
    settings.hue = -30;
    // hslHue runs from 0 to 359, so a shift of -30 from hue 0 shows as 330.
    QCOMPARE(coloursOf(settings)->window.hslHue(), 330);
}

void TestThemes::noShiftIsTheSkinItself()
{
    // With every shift at 0, coloursOf returns the skin's own colours unchanged.
    SkinSettings settings;
    settings.skinId = 4;
    const ThemeColours c = *coloursOf(settings);
    const ThemeColours skinColours = themeColours(*skin(4));
    QCOMPARE(c.window, skinColours.window);
    QCOMPARE(c.highlight, skinColours.highlight);
}

void TestThemes::outOfRangeValuesAreClampedWhenRead()
{
    // An empty folder gives an empty store, so every read falls back to its default.
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    // A fresh computer: skin 4, no shifts.
    QCOMPARE(skinsettings::read(store), SkinSettings{});
    QCOMPARE(skinsettings::menuOpacityShown(store), 255);
    QCOMPARE(skinsettings::shadowParameterShown(store, 1), 255);
    QCOMPARE(skinsettings::shadowParameterShown(store, 2), 0);
    // A hand-edited file.
    QVERIFY(store.write(appvalues::skinId, 77));
    QVERIFY(store.write(appvalues::skinHue, 999));
    QVERIFY(store.write(appvalues::skinSaturation, -101));
    QVERIFY(store.write(appvalues::skinBrightness, 100));
    QVERIFY(store.write(appvalues::menuTransparency, -5));
    QVERIFY(store.write(appvalues::shadowEffect, 7));
    QVERIFY(store.write(appvalues::shadowParameter(3), 4000));
    const SkinSettings s = skinsettings::read(store);
    QCOMPARE(s.skinId, 29);
    QCOMPARE(s.hue, 180);
    QCOMPARE(s.saturation, -100);
    QCOMPARE(s.brightness, 100);
    QCOMPARE(s.menuOpacity, 0);
    QCOMPARE(s.shadow, false);
    QCOMPARE(s.shadowParameters[2], 255);
    // A negative skin id clamps to 0, the no-skin entry.
    QVERIFY(store.write(appvalues::skinId, -3));
    QCOMPARE(skinsettings::read(store).skinId, 0);
    // Negative shifts keep their sign.
    QVERIFY(skinsettings::writeHue(store, -30));
    QCOMPARE(store.read(appvalues::skinHue), -30);
}

void TestThemes::skinZeroHasNoColours()
{
    SkinSettings settings;
    settings.skinId = 0;
    QVERIFY(!settings.skinned());
    QVERIFY(!coloursOf(settings));
    // Ids outside 1 to 29 give no skin.
    QVERIFY(!skin(0) && !skin(30));
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
