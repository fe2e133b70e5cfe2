#pragma once

#include "store/settingsstore.h"

#include <QRect>
#include <QString>

#include <optional>

class QApplication;
class QMainWindow;
class QWidget;

namespace tessaly {

// The main window's last place on this computer's screen (application key).
inline const TextValue kMainWindowPlacement{QStringLiteral("主窗口位置"), QString()};

// Where the main window was: its normal (not maximised) rectangle and whether it
// was maximised, stored as text "x,y,width,height,maximised".
struct WindowPlacement
{
    QRect normal;
    bool maximised = false;

    QString toText() const;
    static std::optional<WindowPlacement> fromText(const QString& text);
};

// Screens lower than this show the main window maximised.
inline constexpr int kSmallScreenHeight = 650;

// `wanted` made no larger than `available` (less the room a window frame takes)
// and moved inside it.
QRect fittedInto(const QRect& wanted, const QRect& available, const QMargins& frame);

// Keeps every window the program opens (dialogs and main windows) inside the
// screen's free area: one that would be larger shrinks to fit as it shows.
void installWindowFitting(QApplication& app);

// The main window as it was left, fitted to today's screen; maximised when it
// was left so or when the screen is lower than kSmallScreenHeight.
void restoreMainWindowPlacement(QMainWindow& window, const SettingsStore& settings);
void storeMainWindowPlacement(const QMainWindow& window, SettingsStore& settings);

} // namespace tessaly
