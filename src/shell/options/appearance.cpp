#include "shell/options/appearance.h"

#include "shell/options/skinsettings.h"
#include "shell/options/skinthemes.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>

namespace tessaly {

namespace {

const char* const kPlatformStyle = "tessalyPlatformStyle";

// Sets the opacity and shadow of every menu as it is shown.
class MenuEffects : public QObject
{
public:
    using QObject::QObject;

    void set(double opacity, bool shadow)
    {
        m_opacity = opacity;
        m_shadow = shadow;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && !menu->isVisible())
                menu->setWindowFlag(Qt::NoDropShadowWindowHint, !shadow);
        }
    }

    double opacity() const { return m_opacity; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The shadow is a window flag: it is set before a menu first shows, as
        // changing it on a shown window would hide it.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            if (event->type() == QEvent::Polish)
                menu->setWindowFlag(Qt::NoDropShadowWindowHint, !m_shadow);
            else if (event->type() == QEvent::Show)
                menu->setWindowOpacity(m_opacity);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    double m_opacity = 1.0;
    bool m_shadow = true;
};

MenuEffects& menuEffects()
{
    auto* effects = qApp->findChild<MenuEffects*>(QString(), Qt::FindDirectChildrenOnly);
    if (!effects) {
        effects = new MenuEffects(qApp);
        qApp->installEventFilter(effects);
    }
    return *effects;
}

// The style the program started with, before any skin replaced it.
QString platformStyleName()
{
    QVariant name = qApp->property(kPlatformStyle);
    if (!name.isValid()) {
        name = QApplication::style()->name();
        qApp->setProperty(kPlatformStyle, name);
    }
    return name.toString();
}

// A menu made too transparent would vanish; a quarter of full opacity is kept.
double menuOpacity(int stored)
{
    constexpr int kLeast = 64;
    if (stored <= 0)
        return 1.0;
    return std::max(stored, kLeast) / double(skinsettings::kOpacityMaximum);
}

} // namespace

void applyAppearance(const SkinSettings& settings)
{
    const QString platform = platformStyleName();
    const std::optional<skinthemes::ThemeColours> colours = skinthemes::coloursOf(settings);
    if (!colours) {
        qApp->setStyleSheet(QString());
        if (QStyle* style = QStyleFactory::create(platform)) {
            QApplication::setStyle(style);
            QApplication::setPalette(style->standardPalette());
        }
        menuEffects().set(1.0, true);
        return;
    }
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(skinthemes::paletteOf(*colours));
    qApp->setStyleSheet(skinthemes::styleSheetOf(*colours));
    menuEffects().set(menuOpacity(settings.menuOpacity), settings.shadow);
}

void applyStoredAppearance(const SettingsStore& settings)
{
    applyAppearance(skinsettings::read(settings));
}

} // namespace tessaly
