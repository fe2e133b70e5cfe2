#pragma once

#include <array>

namespace tessaly {

class SettingsStore;

// The look the user chose in the skin window, as the settings keep it. Values
// outside their ranges (a hand-edited settings file) are clamped when read.
struct SkinSettings
{
    static constexpr int kShadowParameters = 7;

    int skinId = 4;      // 0 plain platform look, 1 … 29
    int hue = 0;         // −180 … 180
    int saturation = 0;  // −100 … 100
    int brightness = 0;  // −100 … 100
    int menuOpacity = 0; // 0 … 255; 0 (never set) leaves menus opaque
    bool shadow = false; // Aero特效
    std::array<int, kShadowParameters> shadowParameters{}; // 0 … 255

    bool skinned() const { return skinId > 0; }
    friend bool operator==(const SkinSettings&, const SkinSettings&) = default;
};

namespace skinsettings {

inline constexpr int kSkinCount = 29;
inline constexpr int kHueRange = 180;
inline constexpr int kShiftRange = 100;
inline constexpr int kOpacityMaximum = 255;

SkinSettings read(const SettingsStore& settings);
// The slider positions of the skin window: menu transparency and the first
// shadow parameter show 255 while never set.
int menuOpacityShown(const SettingsStore& settings);
int shadowParameterShown(const SettingsStore& settings, int n); // n = 1 … 7

bool writeSkin(SettingsStore& settings, int skinId);
bool writeHue(SettingsStore& settings, int hue);
bool writeSaturation(SettingsStore& settings, int saturation);
bool writeBrightness(SettingsStore& settings, int brightness);
bool writeMenuOpacity(SettingsStore& settings, int opacity);
bool writeShadow(SettingsStore& settings, bool on);
bool writeShadowParameter(SettingsStore& settings, int n, int value);

} // namespace skinsettings
} // namespace tessaly
