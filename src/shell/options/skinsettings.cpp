/*
 * Reads and writes the skin preferences in SettingsStore, clamping each value into its range on
 * both the read and the write side. Out-of-range values are pulled to the nearest bound rather
 * than rejected. read() gathers them into one SkinSettings. The *Shown functions read two of the
 * settings again with their own defaults.
 */
#include "shell/options/skinsettings.h"

#include "store/settingsstore.h"

#include <algorithm>

namespace tessaly::skinsettings {

namespace {

int clamped(const SettingsStore& settings, const NumberValue& value, int low, int high)
{
    return std::clamp(settings.read(value), low, high);
}

int clampedShown(const SettingsStore& settings, const NumberValue& value, int shownDefault)
{
    // The setting name stays the same, but the NumberValue's default is replaced by shownDefault
    // before reading.
    return std::clamp(settings.read(NumberValue{value.name, shownDefault}), 0, kOpacityMaximum);
}

} // namespace

SkinSettings read(const SettingsStore& settings)
{
    SkinSettings s;
    s.skinId = clamped(settings, appvalues::skinId, 0, kSkinCount);
    s.hue = clamped(settings, appvalues::skinHue, -kHueRange, kHueRange);
    s.saturation = clamped(settings, appvalues::skinSaturation, -kShiftRange, kShiftRange);
    s.brightness = clamped(settings, appvalues::skinBrightness, -kShiftRange, kShiftRange);
    s.menuOpacity = clamped(settings, appvalues::menuTransparency, 0, kOpacityMaximum);
    // Only a stored 1 turns the shadow on; any other number reads as off.
    s.shadow = settings.read(appvalues::shadowEffect) == 1;
    // Parameters are numbered from 1 and stored at index n - 1.
    for (int n = 1; n <= SkinSettings::kShadowParameters; ++n)
        s.shadowParameters[n - 1] =
            clamped(settings, appvalues::shadowParameter(n), 0, kOpacityMaximum);
    return s;
}

int menuOpacityShown(const SettingsStore& settings)
{
    return clampedShown(settings, appvalues::menuTransparency, kOpacityMaximum);
}

int shadowParameterShown(const SettingsStore& settings, int n)
{
    // Parameter 1 defaults to the maximum; every other parameter defaults to 0.
    return clampedShown(settings, appvalues::shadowParameter(n), n == 1 ? kOpacityMaximum : 0);
}

bool writeSkin(SettingsStore& settings, int skinId)
{
    return settings.write(appvalues::skinId, std::clamp(skinId, 0, kSkinCount));
}

bool writeHue(SettingsStore& settings, int hue)
{
    return settings.write(appvalues::skinHue, std::clamp(hue, -kHueRange, kHueRange));
}

bool writeSaturation(SettingsStore& settings, int saturation)
{
    return settings.write(appvalues::skinSaturation,
                          std::clamp(saturation, -kShiftRange, kShiftRange));
}

bool writeBrightness(SettingsStore& settings, int brightness)
{
    return settings.write(appvalues::skinBrightness,
                          std::clamp(brightness, -kShiftRange, kShiftRange));
}

bool writeMenuOpacity(SettingsStore& settings, int opacity)
{
    // An opacity of -5, for example, is written as 0.
    return settings.write(appvalues::menuTransparency, std::clamp(opacity, 0, kOpacityMaximum));
}

bool writeShadow(SettingsStore& settings, bool on)
{
    return settings.write(appvalues::shadowEffect, on ? 1 : 0);
}

bool writeShadowParameter(SettingsStore& settings, int n, int value)
{
    // An out-of-range parameter number writes nothing and returns false, unlike the values, which
    // are clamped.
    if (n < 1 || n > SkinSettings::kShadowParameters)
        return false;
    return settings.write(appvalues::shadowParameter(n), std::clamp(value, 0, kOpacityMaximum));
}

} // namespace tessaly::skinsettings
