/*
 * Binds the standard Save key sequence to a callback within a widget's scope. The button and
 * action forms wrap the callback form with a guard.
 */
#include "shell/saveshortcut.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QShortcut>

namespace tessaly {

QShortcut* addSaveShortcut(QWidget* scope, std::function<void()> save)
{
    auto* shortcut = new QShortcut(QKeySequence::Save, scope);
    // A top-level window takes the whole-window context. A page inside another window limits the
    // shortcut to focus within that page.
    shortcut->setContext(scope->isWindow() ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, scope, std::move(save));
    return shortcut;
}

QShortcut* addSaveShortcut(QWidget* scope, QAbstractButton* save)
{
    // The QPointer becomes null if the button is deleted, so a keypress after that does nothing.
    const QPointer<QAbstractButton> button(save);
    return addSaveShortcut(scope, [button] {
        if (button && button->isVisible() && button->isEnabled())
            button->click();
    });
}

QShortcut* addSaveShortcut(QWidget* scope, QAction* save)
{
    const QPointer<QAction> action(save);
    return addSaveShortcut(scope, [action] {
        if (action && action->isVisible() && action->isEnabled())
            action->trigger();
    });
}

} // namespace tessaly
