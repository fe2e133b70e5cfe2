/*
 * Moves the diary font between DiaryFont and the settings store. The colour is packed into one
 * integer, with red in the low byte, green in the next and blue in the third. The default 0, 96,
 * 192 packs to 192×65536 + 96×256 + 0 = 12607488. Shifting 12607488 right by 8 gives 49248, and
 * 49248 & 0xff gives back 96.
 */
#include "diary/diaryfont.h"

#include "store/settingsstore.h"

namespace tessaly::diary {

namespace {

// Sizes a font dialog can sensibly give; a hand-edited setting outside them
// falls back on the default.
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 400;

} // namespace

int storedColour(const DiaryFont& font)
{
    return font.blue * 65536 + font.green * 256 + font.red;
}

void setStoredColour(DiaryFont& font, int stored)
{
    font.red = stored & 0xff;
    font.green = (stored >> 8) & 0xff;
    font.blue = (stored >> 16) & 0xff;
}

DiaryFont readDiaryFont(const SettingsStore& settings)
{
    DiaryFont font;
    setStoredColour(font, settings.read(appvalues::diaryFontColor));
    const int size = settings.read(appvalues::diaryFontSize);
    // A stored size of 0 or 500 keeps the default of 12.
    if (size >= kSmallestSize && size <= kLargestSize)
        font.pointSize = size;
    const QString face = settings.read(appvalues::diaryFontName);
    // A face that is empty or only spaces keeps Arial.
    if (!face.trimmed().isEmpty())
        font.face = face;
    font.bold = settings.read(appvalues::diaryFontBold) != 0;
    return font;
}

bool writeDiaryFont(SettingsStore& settings, const DiaryFont& font)
{
    // The && stops at the first failed write, so any later values keep what they held before.
    return settings.write(appvalues::diaryFontColor, storedColour(font)) &&
           settings.write(appvalues::diaryFontSize, font.pointSize) &&
           settings.write(appvalues::diaryFontName, font.face) &&
           settings.write(appvalues::diaryFontBold, font.bold ? 1 : 0);
}

} // namespace tessaly::diary
