/*
 * Keeps windows inside the screen's free area and stores the main window's normal geometry as
 * text. fittedInto does the arithmetic. An application-wide event filter applies it to each dialog
 * and main window as it is shown. The restore and store functions round-trip the main window's
 * placement through the settings store as x,y,width,height,maximised.
 */
#include "shell/frame/windowplacement.h"

#include "store/settingsstore.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>

namespace tessaly {

namespace {

// Until the window system has framed a window its frame is unknown: a typical
// title bar and border stand in.
const QMargins kFrameGuess(4, 30, 4, 4);

// Until the window is framed, its frame and inner geometry coincide, which gives null margins and
// so the guess.
QMargins frameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
    return known.isNull() ? kFrameGuess : known;
}

QRect availableArea(const QWidget& window)
{
    // Falls back to the primary screen for a window not yet on one. With no screen at all, the
    // empty rect makes callers skip fitting.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void fitWindow(QWidget& window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty() || window.isMaximized() || window.isFullScreen())
        return;
    const QRect fitted = fittedInto(window.geometry(), area, frameOf(window));
    if (fitted.size() != window.size())
        window.resize(fitted.size().expandedTo(window.minimumSize()));
    // A window whose position was never set explicitly is left where the window system placed it.
    if (fitted.topLeft() != window.pos() && window.testAttribute(Qt::WA_Moved))
        window.move(fitted.topLeft());
}

class WindowFitting : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() &&
                (qobject_cast<QDialog*>(widget) || qobject_cast<QMainWindow*>(widget)))
                fitWindow(*widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString WindowPlacement::toText() const
{
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(normal.x())
        .arg(normal.y())
        .arg(normal.width())
        .arg(normal.height())
        .arg(maximised ? 1 : 0);
}

std::optional<WindowPlacement> WindowPlacement::fromText(const QString& text)
{
    // For example, 10,20,800,600,1 gives an 800 by 600 rectangle at 10,20, maximised. Spaces
    // around values are trimmed, and any last value other than 0 counts as maximised.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 5)
        return std::nullopt;
    int n[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        n[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A width or height under 100 rejects the whole text.
    if (n[2] < 100 || n[3] < 100)
        return std::nullopt;
    return WindowPlacement{QRect(n[0], n[1], n[2], n[3]), n[4] != 0};
}

QRect fittedInto(const QRect& wanted, const QRect& available, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    // Bounding the size first keeps each clamp range non-empty. With 1920x1040 available at 0,0
    // and the frame guess, the room is 1912x1006 at 4,30, so an 800x600 window wanted at 1500,10
    // moves to 1116,30.
    QRect r(wanted.topLeft(), wanted.size().boundedTo(room.size()));
    // Inside the free area, title bar included.
    r.moveLeft(std::clamp(r.left(), room.left(), room.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), room.top(), room.bottom() - r.height() + 1));
    return r;
}

void installWindowFitting(QApplication& app)
{
    // The filter is parented to the application, which owns it.
    app.installEventFilter(new WindowFitting(&app));
}

void restoreMainWindowPlacement(QMainWindow& window, const SettingsStore& settings)
{
    const QRect area = availableArea(window);
    const std::optional<WindowPlacement> stored =
        WindowPlacement::fromText(settings.read(kMainWindowPlacement));
    // The stored rectangle is set before any maximising, so it becomes the normal geometry to
    // return to.
    if (stored && !area.isEmpty())
        window.setGeometry(fittedInto(stored->normal, area, frameOf(window)));
    const QScreen* screen = window.screen();
    // A screen shorter than kSmallScreenHeight always starts maximised, whatever is stored.
    const bool small = screen && screen->geometry().height() < kSmallScreenHeight;
    if (small || (stored && stored->maximised))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void storeMainWindowPlacement(const QMainWindow& window, SettingsStore& settings)
{
    // While the window is maximised or full screen, its normal geometry is stored so the next
    // start gets the un-maximised size. Full screen is stored as not maximised.
    const QRect normal =
        window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    if (normal.isValid())
        settings.write(kMainWindowPlacement,
                       WindowPlacement{normal, window.isMaximized()}.toText());
}

} // namespace tessaly
