/*
 * Turns the fixed list of skins into colour themes. A skin's family, tone, hue and saturation pick
 * the colours of every palette role, the user's hue, saturation and brightness shifts move all of
 * them, and a contrast pass then makes each text read on its backgrounds. coloursOf is the usual
 * way in, going from stored settings to shifted, checked colours; paletteOf, menuPaletteOf and
 * styleSheetOf turn those colours into what Qt applies. Contrast is the WCAG ratio of relative
 * luminances, and the same 4.5:1 threshold drives the readable-text helpers that other code calls
 * directly.
 */
#include "shell/options/skinthemes.h"

#include "shell/options/skinsettings.h"

#include <algorithm>
#include <cmath>

namespace tessaly::skinthemes {

namespace {

// The WCAG minimum contrast for normal text; every readability check in this file compares against
// it.
constexpr double kReadable = 4.5;

using F = Family;
using T = Tone;

// Built on the first call and kept for the program's life. A skin's position in the list is its
// skin id minus one, so entries may only be appended: inserting or reordering would change which
// skin a stored id means. Hue is in degrees and saturation is on Qt's 0 … 255 HSL scale.
const QList<Skin>& skins()
{
    static const QList<Skin> list{
        {QStringLiteral("MSN"), F::Blue, T::Light, 200, 150},
        {QStringLiteral("QQ2008"), F::Blue, T::Light, 205, 190},
        {QStringLiteral("QQ2010"), F::Blue, T::Light, 190, 120},
        {QStringLiteral("QQ2009_窄_底边"), F::Blue, T::Light, 212, 160},
        {QStringLiteral("QQ影音"), F::Dark, T::Dark, 220, 40},
        {QStringLiteral("炫绿"), F::Green, T::Deep, 125, 170},
        {QStringLiteral("积木"), F::Warm, T::Light, 32, 200},
        {QStringLiteral("Adamant"), F::Dark, T::Dark, 195, 25},
        {QStringLiteral("Aero"), F::Blue, T::Light, 198, 90},
        {QStringLiteral("Aero粉红"), F::Red, T::Light, 335, 160},
        {QStringLiteral("华硕Asus"), F::Dark, T::Dark, 210, 70},
        {QStringLiteral("黑框银底"), F::Dark, T::Dark, 0, 0},
        {QStringLiteral("中国红"), F::Red, T::Deep, 0, 200},
        {QStringLiteral("Compact"), F::Light, T::Light, 0, 0},
        {QStringLiteral("Darkroyale"), F::Dark, T::Dark, 232, 55},
        {QStringLiteral("Elegance"), F::Light, T::Light, 40, 45},
        {QStringLiteral("Enjoy"), F::Green, T::Light, 95, 130},
        {QStringLiteral("银白"), F::Light, T::Light, 210, 18},
        {QStringLiteral("Insomnia"), F::Dark, T::Dark, 270, 50},
        {QStringLiteral("Office2007"), F::Blue, T::Light, 215, 120},
        {QStringLiteral("苹果Pixos"), F::Light, T::Light, 200, 30},
        {QStringLiteral("QQ2009"), F::Blue, T::Deep, 208, 170},
        {QStringLiteral("QQ游戏"), F::Green, T::Light, 165, 140},
        {QStringLiteral("Royale"), F::Blue, T::Deep, 225, 120},
        {QStringLiteral("Storm"), F::Dark, T::Dark, 188, 70},
        {QStringLiteral("Vista"), F::Blue, T::Light, 200, 60},
        {QStringLiteral("Xenes"), F::Purple, T::Light, 280, 110},
        {QStringLiteral("Xmp"), F::Green, T::Deep, 100, 110},
        {QStringLiteral("Homestead"), F::Warm, T::Deep, 25, 110},
    };
    return list;
}

// Saturation arrives as a double because callers scale the skin's saturation. It is rounded and,
// like lightness, clamped to 0 … 255, so a factor past the range saturates instead of giving an
// invalid colour. Example: saturation 200 × 0.25 gives 50.
QColor hsl(int hue, double saturation, int lightness)
{
    return QColor::fromHsl(hue, std::clamp(int(std::lround(saturation)), 0, 255),
                           std::clamp(lightness, 0, 255));
}

// Linearises one 8-bit sRGB channel as the WCAG relative-luminance formula does: 0 … 255 becomes 0
// … 1, small values are divided by 12.92, and the rest follow the 2.4 power curve.
double channel(double c)
{
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance, from 0 for black to 1 for white, with green weighted most.
double luminance(const QColor& c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QColor shiftedColour(const QColor& colour, int hue, int saturation, int brightness)
{
    const QColor c = colour.toHsl();
    // A grey has hue −1 in Qt and stays grey. Otherwise the shift wraps round the circle, and the
    // double modulo keeps negative sums positive: 350 + 20 gives 10, while 10 − 30 gives −20 and
    // then 340.
    const int h = c.hslHue() < 0 ? -1 : ((c.hslHue() + hue) % 360 + 360) % 360;
    // The saturation shift is a percentage of the colour's own saturation: −100 removes it, and
    // +100 doubles it before the clamp below.
    const double s = c.hslSaturation() * (1.0 + saturation / 100.0);
    const int l = c.lightness();
    // Positive brightness moves lightness that share of the way to white, and negative brightness
    // that share toward black, so 0 and 255 are reached only at ±100. Example: lightness 100 with
    // +50 gives 100 + 155 × 50 / 100 = 177 (integer division); with −50 it gives 50.
    const int shiftedL =
        brightness >= 0 ? l + (255 - l) * brightness / 100 : l + l * brightness / 100;
    return QColor::fromHsl(h, std::clamp(int(std::lround(s)), 0, 255),
                           std::clamp(shiftedL, 0, 255));
}

// A background moved away from its text (darker under light text, lighter
// under dark text) until the two read at 4.5:1.
QColor backgroundFor(const QColor& text, const QColor& background)
{
    constexpr int kStep = 6;
    // Light text (lightness above 127) needs a darker background and dark text a lighter one,
    // moved six lightness steps per pass.
    const int step = text.lightness() > 127 ? -kStep : kStep;
    QColor c = background.toHsl();
    while (contrastRatio(text, c) < kReadable) {
        const int lightness = c.lightness() + step;
        // At either end of the lightness range the loop gives up and returns the last in-range
        // colour, even if it is still below 4.5:1.
        if (lightness < 0 || lightness > 255)
            break;
        // Hue and saturation are kept, so the background stays the theme's colour and only its
        // lightness moves.
        c = QColor::fromHsl(c.hslHue(), c.hslSaturation(), lightness);
    }
    return c;
}

// The text turns black or white when it does not read on its backgrounds;
// a background on which neither does is moved away from the text.
void fit(QColor& text, std::initializer_list<QColor*> backgrounds)
{
    // readableOn takes values, so the backgrounds are copied before the text is chosen. Each
    // background is then adjusted against the final text, not the preferred one.
    QList<QColor> colours;
    for (const QColor* b : backgrounds)
        colours << *b;
    text = readableOn(text, colours);
    for (QColor* b : backgrounds)
        *b = backgroundFor(text, *b);
}

void makeReadable(ThemeColours& c)
{
    // Order matters: each text is fitted before a later fit moves one of its backgrounds, and the
    // button is shared by window text and button text.
    fit(c.windowText, {&c.window, &c.button});
    fit(c.buttonText, {&c.button});
    fit(c.text, {&c.base, &c.alternateBase});
    fit(c.highlightedText, {&c.highlight});
    fit(c.toolTipText, {&c.toolTipBase});
    fit(c.link, {&c.base});
    // The button may have moved for its own text: the window text checks again.
    fit(c.windowText, {&c.window, &c.button});
}

} // namespace

QStringList skinNames()
{
    // Item 0 is the plain look, so each skin name's index equals its skin id and can serve
    // directly as a combo box index.
    QStringList names{QStringLiteral("不使用皮肤")};
    for (const Skin& s : skins())
        names << s.name;
    return names;
}

const Skin* skin(int skinId)
{
    // Ids run from 1; 0 and anything past the list give null, which coloursOf turns into no
    // colours.
    return skinId >= 1 && skinId <= skins().size() ? &skins().at(skinId - 1) : nullptr;
}

QString familyName(Family family)
{
    switch (family) {
    case Family::Light:
        return QStringLiteral("light");
    case Family::Blue:
        return QStringLiteral("blue");
    case Family::Dark:
        return QStringLiteral("dark");
    case Family::Red:
        return QStringLiteral("red");
    case Family::Green:
        return QStringLiteral("green");
    case Family::Warm:
        return QStringLiteral("warm");
    case Family::Purple:
        return QStringLiteral("purple");
    }
    // Reached only for a value outside the enum, and gives an empty name.
    return {};
}

ThemeColours themeColours(const Skin& skin)
{
    // Every role takes the skin's hue; only lightness and the share of the skin's saturation
    // differ. Lists, edit boxes and tool tips are near-white in every tone, whatever the chrome
    // is.
    const int h = skin.hue;
    const double s = skin.saturation;
    ThemeColours c;
    c.base = hsl(h, s * 0.25, 252);
    c.alternateBase = hsl(h, s * 0.45, 240);
    c.text = hsl(h, 30, 18);
    c.toolTipBase = hsl(h, s * 0.4, 245);
    c.toolTipText = hsl(h, 30, 18);
    // Links keep a saturation of at least 150, so they stand out from text even in a nearly grey
    // skin.
    c.link = hsl(h, std::max(s, 150.0), 80);
    // The tone decides the chrome: a light window with dark text, the skin's full saturation with
    // white text, or a dark window with light text.
    switch (skin.tone) {
    case Tone::Light:
        c.window = hsl(h, s * 0.55, 228);
        c.button = hsl(h, s * 0.6, 212);
        c.windowText = hsl(h, 40, 16);
        c.highlight = hsl(h, std::max(s, 90.0), 95);
        break;
    case Tone::Deep:
        c.window = hsl(h, s, 62);
        c.button = hsl(h, s, 76);
        c.windowText = QColor(255, 255, 255);
        c.highlight = hsl(h, s, 60);
        break;
    case Tone::Dark:
        c.window = hsl(h, s * 0.6, 42);
        c.button = hsl(h, s * 0.6, 60);
        c.windowText = hsl(h, 20, 236);
        c.highlight = hsl(h, std::max(s, 110.0), 88);
        break;
    }
    // Button text starts as window text and highlighted text as white. makeReadable then turns any
    // of them black or white, or moves their backgrounds, wherever they miss 4.5:1.
    c.buttonText = c.windowText;
    c.highlightedText = QColor(255, 255, 255);
    makeReadable(c);
    return c;
}

ThemeColours shifted(const ThemeColours& colours, int hue, int saturation, int brightness)
{
    // Works on a copy and applies the same shift to all twelve roles, texts included.
    ThemeColours c = colours;
    for (QColor* colour :
         {&c.window, &c.windowText, &c.base, &c.alternateBase, &c.text, &c.button, &c.buttonText,
          &c.highlight, &c.highlightedText, &c.toolTipBase, &c.toolTipText, &c.link})
        *colour = shiftedColour(*colour, hue, saturation, brightness);
    // A shift can bring a text and its background to similar lightness, so readability is checked
    // again afterwards.
    makeReadable(c);
    return c;
}

std::optional<ThemeColours> coloursOf(const SkinSettings& settings)
{
    const Skin* s = skin(settings.skinId);
    if (!s)
        return std::nullopt;
    // The theme is always rebuilt from the skin's base values and shifted once, so repeated calls
    // never stack shifts.
    return shifted(themeColours(*s), settings.hue, settings.saturation, settings.brightness);
}

QPalette paletteOf(const ThemeColours& c)
{
    // The two-colour constructor derives the remaining roles (light, dark, mid, shadow and others)
    // from the button colour. The roles set below then overwrite those the theme defines, in every
    // colour group.
    QPalette p(c.button, c.window);
    p.setColor(QPalette::WindowText, c.windowText);
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternateBase);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.buttonText);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::ToolTipBase, c.toolTipBase);
    p.setColor(QPalette::ToolTipText, c.toolTipText);
    p.setColor(QPalette::Link, c.link);
    // Bright text is a fixed red in every skin.
    p.setColor(QPalette::BrightText, QColor(255, 0, 0));
    QColor placeholder = c.text;
    // Placeholder text is the normal text at half opacity.
    placeholder.setAlpha(128);
    p.setColor(QPalette::PlaceholderText, placeholder);
    // Disabled texts: halfway to their background.
    const auto faded = [](const QColor& text, const QColor& background) {
        // Integer mean of each channel. Example: black text on a window of grey 228 becomes grey
        // 114.
        return QColor((text.red() + background.red()) / 2, (text.green() + background.green()) / 2,
                      (text.blue() + background.blue()) / 2);
    };
    p.setColor(QPalette::Disabled, QPalette::WindowText, faded(c.windowText, c.window));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, faded(c.buttonText, c.button));
    p.setColor(QPalette::Disabled, QPalette::Text, faded(c.text, c.base));
    return p;
}

QPalette menuPaletteOf(const ThemeColours& c)
{
    // Starts from the full palette, so the highlight, tool tip and link roles stay the theme's;
    // only the chrome backgrounds and texts are replaced by the list colours.
    QPalette p = paletteOf(c);
    // Styles differ in the roles they paint menu items with: all of them read.
    for (const QPalette::ColorRole background : {QPalette::Window, QPalette::Button})
        p.setColor(background, c.base);
    for (const QPalette::ColorRole text :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(text, c.text);
    // Disabled texts fade toward base, the background they now sit on, instead of toward window or
    // button as in paletteOf.
    const QColor faded((c.text.red() + c.base.red()) / 2, (c.text.green() + c.base.green()) / 2,
                       (c.text.blue() + c.base.blue()) / 2);
    for (const QPalette::ColorRole text :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, text, faded);
    return p;
}

QString styleSheetOf(const ThemeColours& c)
{
    // A menu styled here is painted from the style sheet, not from its class
    // palette: it names the list colours itself.
    return QStringLiteral("QToolTip { color: %1; background-color: %2; border: 1px solid %3; }\n"
                          "QMenu { color: %4; background-color: %5; border: 1px solid %3; }")
        .arg(c.toolTipText.name(), c.toolTipBase.name(), c.highlight.name(), c.text.name(),
             c.base.name());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance goes over the darker, each plus 0.05: black on white gives 1.05 / 0.05
    // = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& preferred, const QList<QColor>& backgrounds)
{
    // The lowest ratio over all backgrounds, starting from the maximum of 21. With no backgrounds
    // it stays 21, so the preferred colour is kept.
    const auto worst = [&backgrounds](const QColor& text) {
        double ratio = 21.0;
        for (const QColor& b : backgrounds)
            ratio = std::min(ratio, contrastRatio(text, b));
        return ratio;
    };
    if (worst(preferred) >= kReadable)
        return preferred;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // On a tie black wins. Even when neither black nor white reaches 4.5, the one with the higher
    // worst-case ratio is returned.
    return worst(black) >= worst(white) ? black : white;
}

QColor readableKeepingHue(const QColor& wanted, const QColor& background)
{
    if (contrastRatio(wanted, background) >= kReadable)
        return wanted;
    // Away from the background: lighter text on a dark one, darker on a light one.
    const bool lighter = luminance(background) < 0.18;
    const QColor start = wanted.toHsl();
    // Moves in steps of 4 from the wanted colour's own lightness, keeping hue, saturation and
    // alpha. The first pass repeats the starting lightness, which already failed, and alpha plays
    // no part in the contrast measure.
    for (int l = start.lightness(); l >= 0 && l <= 255; l += lighter ? 4 : -4) {
        const QColor c = QColor::fromHsl(start.hslHue(), start.hslSaturation(), l, start.alpha());
        if (contrastRatio(c, background) >= kReadable)
            return c;
    }
    // If no lightness in that direction reaches 4.5:1, the hue is given up for black or white.
    return readableOn(wanted, {background});
}

} // namespace tessaly::skinthemes
