#pragma once

#include <QString>

namespace tessaly {
class SettingsStore;
}

namespace tessaly::diary {

// The diary editor's font as the settings keep it. The colour is stored as the
// old registry number: blue × 65536 + green × 256 + red.
struct DiaryFont
{
    int red = 0;
    int green = 96;
    int blue = 192;
    int pointSize = 12;
    QString face = QStringLiteral("Arial");
    bool bold = false;

    friend bool operator==(const DiaryFont&, const DiaryFont&) = default;
};

DiaryFont readDiaryFont(const SettingsStore& settings);
bool writeDiaryFont(SettingsStore& settings, const DiaryFont& font);

int storedColour(const DiaryFont& font);
// The colour of a stored number; out-of-range bits are ignored.
void setStoredColour(DiaryFont& font, int stored);

} // namespace tessaly::diary
