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

struct Pair
{
    const char* what;
    QColor ThemeColours::*text;
    QColor ThemeColours::*background;
};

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
        if (ratio < 4.5)
            problems
                << QStringLiteral("%1 %2").arg(QString::fromUtf8(p.what)).arg(ratio, 0, 'f', 2);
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
    void everySkinNameLooksDifferent();
    void theFamiliesAreCovered();
    void hueShiftTurnsThePaletteAsStored();
    void noShiftIsTheSkinItself();
    void outOfRangeValuesAreClampedWhenRead();
    void skinZeroHasNoColours();
};

void TestThemes::contrastRatioIsWcags()
{
    QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white) * 100), 2100);
    QCOMPARE(contrastRatio(QColor(119, 119, 119), Qt::white) < 4.5, true);
    QCOMPARE(contrastRatio(QColor(118, 118, 118), Qt::white) >= 4.5, true);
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
    QVERIFY(colours);
    const QStringList problems = unreadable(*colours);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral(", "))));
    // The palette the program gets is the same.
    const QPalette p = paletteOf(*colours);
    QCOMPARE(p.color(QPalette::Text), colours->text);
    QCOMPARE(p.color(QPalette::Base), colours->base);
}

void TestThemes::everySkinNameLooksDifferent()
{
    const QStringList names = skinNames();
    QCOMPARE(names.size(), 30);
    QCOMPARE(names.first(), QStringLiteral("不使用皮肤"));
    QCOMPARE(names.at(13), QStringLiteral("中国红"));
    QCOMPARE(names.at(29), QStringLiteral("Homestead"));
    QSet<QString> looks;
    for (int id = 1; id < names.size(); ++id) {
        const ThemeColours c = themeColours(*skin(id));
        looks << c.window.name() + c.button.name() + c.highlight.name();
    }
    QCOMPARE(looks.size(), 29);
}

void TestThemes::theFamiliesAreCovered()
{
    QSet<Family> families;
    for (int id = 1; id <= skinsettings::kSkinCount; ++id)
        families << skin(id)->family;
    for (const Family f : {Family::Light, Family::Dark, Family::Blue, Family::Red, Family::Green})
        QVERIFY2(families.contains(f), qPrintable(familyName(f)));
    QCOMPARE(skin(13)->family, Family::Red); // 中国红
    // A dark theme is dark: light text on its windows.
    const ThemeColours dark = themeColours(*skin(15));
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
    QCOMPARE(turned.window.hslHue(), 120);
    QCOMPARE(turned.button.hslHue(), 120);
    settings.hue = -30;
    QCOMPARE(coloursOf(settings)->window.hslHue(), 330);
}

void TestThemes::noShiftIsTheSkinItself()
{
    SkinSettings settings;
    settings.skinId = 4;
    const ThemeColours c = *coloursOf(settings);
    const ThemeColours skinColours = themeColours(*skin(4));
    QCOMPARE(c.window, skinColours.window);
    QCOMPARE(c.highlight, skinColours.highlight);
}

void TestThemes::outOfRangeValuesAreClampedWhenRead()
{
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
    QVERIFY(!skin(0) && !skin(30));
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
