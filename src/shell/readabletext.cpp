/*
 * Stores the wanted colour as a dynamic property on the widget and derives its WindowText and Text
 * roles from it, measured against the skin's Window and Base backgrounds. One shared filter
 * object, owned by the application, re-applies the colour whenever the widget's palette or parent
 * changes. The property is the only state kept between calls.
 */
#include "shell/readabletext.h"

#include "shell/options/skinthemes.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace tessaly {

namespace {

const char* const kWanted = "tessalyWantedTextColour";

void apply(QWidget* widget)
{
    // An unset property yields an invalid QColor, which takes the branch that restores the skin's
    // own text colours.
    const QColor wanted = widget->property(kWanted).value<QColor>();
    // The background as the skin gives it, not as this widget changed it.
    const QPalette skin =
        widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette(widget);
    QPalette palette = widget->palette();
    if (!wanted.isValid()) {
        palette.setColor(QPalette::WindowText, skin.color(QPalette::WindowText));
        palette.setColor(QPalette::Text, skin.color(QPalette::Text));
    } else {
        palette.setColor(QPalette::WindowText,
                         skinthemes::readableKeepingHue(wanted, skin.color(QPalette::Window)));
        palette.setColor(QPalette::Text,
                         skinthemes::readableKeepingHue(wanted, skin.color(QPalette::Base)));
    }
    // Setting the palette sends a PaletteChange back to the filter, which calls apply again.
    // Comparing first ends that loop once the palette no longer changes.
    if (palette != widget->palette())
        widget->setPalette(palette);
}

// Re-reads the background after a skin change.
class SkinFollower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                apply(widget);
        return QObject::eventFilter(watched, event);
    }
};

SkinFollower& follower()
{
    static auto* one = new SkinFollower(qApp);
    return *one;
}

} // namespace

void setReadableTextColour(QWidget* widget, const QColor& wanted)
{
    widget->setProperty(kWanted, wanted);
    // Removing before installing keeps a repeated call from installing the filter twice, which
    // would run apply twice for every event.
    widget->removeEventFilter(&follower());
    widget->installEventFilter(&follower());
    apply(widget);
}

} // namespace tessaly
