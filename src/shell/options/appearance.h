#pragma once

namespace tessaly {

struct SkinSettings;
class SettingsStore;

// Gives the whole program the look of the settings: skin 0 is the platform's
// own style and palette; any other skin is the Fusion style with the skin's
// shifted palette and a small style sheet. Menus take the menu opacity and,
// where the platform draws window shadows, lose theirs while the shadow option
// is off. Runs at start-up and after every change in the skin window.
void applyAppearance(const SkinSettings& settings);
void applyStoredAppearance(const SettingsStore& settings);

} // namespace tessaly
