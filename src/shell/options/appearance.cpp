#include "shell/options/appearance.h"

#include "shell/options/skinsettings.h"
#include "shell/options/skinthemes.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>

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
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                menu->setWindowOpacity(m_opacity);
                // On the platform window: changing the widget's own flags would
                // recreate a menu that is being shown.
                if (QWindow* window = menu->windowHandle())
                    window->setFlag(Qt::NoDropShadowWindowHint, !m_shadow);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    double m_opacity = 1.0;
    bool m_shadow = true;
};

MenuEffects& menuEffects()
{
    // Found by name: the class has no meta-object of its own to cast by.
    const QString name = QStringLiteral("tessalyMenuEffects");
    if (QObject* found = qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return *static_cast<MenuEffects*>(found);
    auto* effects = new MenuEffects(qApp);
    effects->setObjectName(name);
    qApp->installEventFilter(effects);
    return *effects;
}

// A style's factory key; QStyle::name() is empty for a style the platform
// plugin made, so the class name (QFusionStyle → Fusion) stands in.
QString styleName(const QStyle* style)
{
    if (!style->name().isEmpty())
        return style->name();
    QString name = QString::fromLatin1(style->metaObject()->className());
    if (name.startsWith(QLatin1Char('Q')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1String("Style")))
        name.chop(5);
    return name;
}

// The style the program started with, before any skin replaced it.
QString platformStyleName()
{
    QVariant name = qApp->property(kPlatformStyle);
    if (!name.isValid()) {
        name = styleName(QApplication::style());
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
            QApplication::setPalette(style->standardPalette(), "QMenu");
        }
        menuEffects().set(1.0, true);
        return;
    }
    // A skin's style sheet is set with its Fusion style, so while one is set
    // the style is already Fusion (under the style sheet's own wrapper).
    if (qApp->styleSheet().isEmpty())
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(skinthemes::paletteOf(*colours));
    // Drop-down lists take the menus' palette too.
    QApplication::setPalette(skinthemes::menuPaletteOf(*colours), "QMenu");
    qApp->setStyleSheet(skinthemes::styleSheetOf(*colours));
    menuEffects().set(menuOpacity(settings.menuOpacity), settings.shadow);
}

void applyStoredAppearance(const SettingsStore& settings)
{
    applyAppearance(skinsettings::read(settings));
}

} // namespace tessaly
