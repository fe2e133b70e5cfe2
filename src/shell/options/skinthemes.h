#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

struct SkinSettings;

// The program's own skins: each skin name of the skin window is one colour
// theme drawn over the Fusion style.
namespace skinthemes {

// The families the skins belong to; every skin is a variant of one of them.
enum class Family { Light, Blue, Dark, Red, Green, Warm, Purple };

// How a theme lays its colours: light chrome, strongly coloured chrome with
// white text, or dark chrome. Lists and edit boxes stay light in every tone,
// so the fixed colours of the data (income red, expense green, …) stay readable.
enum class Tone { Light, Deep, Dark };

struct Skin
{
    QString name;
    Family family;
    Tone tone;
    int hue;        // 0 … 359
    int saturation; // 0 … 255
};

// The colours a theme gives the roles of a palette.
struct ThemeColours
{
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight,
        highlightedText, toolTipBase, toolTipText, link;
};

// "不使用皮肤" followed by the 29 skin names, in number order.
QStringList skinNames();
// Skin 1 … 29; the plain look has none.
const Skin* skin(int skinId);
// The family's name as screenshots and the theme list show it.
QString familyName(Family family);

ThemeColours themeColours(const Skin& skin);
// The hue, saturation and brightness shifts of the settings; text colours that
// would no longer be readable on their background turn black or white.
ThemeColours shifted(const ThemeColours& colours, int hue, int saturation, int brightness);
// The colours of a skin with the settings' shifts; none for skin 0.
std::optional<ThemeColours> coloursOf(const SkinSettings& settings);
QPalette paletteOf(const ThemeColours& colours);
// Menus and drop-down lists: the list colours (dark text on a light base) in
// every tone, so a deep or dark window colour never sits under list text.
QPalette menuPaletteOf(const ThemeColours& colours);
// The few things a palette does not reach (tool tips, menu frames).
QString styleSheetOf(const ThemeColours& colours);

// WCAG contrast ratio of two colours, 1 … 21.
double contrastRatio(const QColor& a, const QColor& b);
// `preferred` when it reads at 4.5:1 on every background, else black or white,
// whichever reads better on the worst of them.
QColor readableOn(const QColor& preferred, const QList<QColor>& backgrounds);
// A colour that means something (red for a warning, blue for the clock) made
// lighter or darker, keeping its hue, until it reads at 4.5:1 on `background`.
QColor readableKeepingHue(const QColor& wanted, const QColor& background);

} // namespace skinthemes
} // namespace tessaly
