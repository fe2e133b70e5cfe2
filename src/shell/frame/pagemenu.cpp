/*
 * Builds pop-up menus whose actions are looked up by object name; triggering any item goes through
 * run, which sends 返回 items to backRequested and others to their handler or to unhandledItem.
 */
#include "shell/frame/pagemenu.h"

namespace tessaly {

PageMenu::PageMenu(const QString& title, const QString& objectName, QWidget* parent)
    : QMenu(title, parent)
{
    setObjectName(objectName);
}

QAction* PageMenu::addItem(const QString& caption, const QString& name, bool checkable)
{
    QAction* action = addAction(caption);
    action->setObjectName(name);
    action->setCheckable(checkable);
    // A repeated name replaces the earlier entry in the lookup, though the earlier action stays in
    // the menu and still runs by that name.
    m_items.insert(name, action);
    connect(action, &QAction::triggered, this, [this, name] { run(name); });
    return action;
}

QAction* PageMenu::addSeparatorItem(const QString& name)
{
    QAction* action = addSeparator();
    action->setObjectName(name);
    m_items.insert(name, action);
    return action;
}

void PageMenu::setHandler(const QString& name, std::function<void()> handler)
{
    m_handlers.insert(name, std::move(handler));
}

void PageMenu::setItemVisible(const QString& name, bool visible)
{
    if (QAction* action = item(name))
        action->setVisible(visible);
}

void PageMenu::setItemCaption(const QString& name, const QString& caption)
{
    if (QAction* action = item(name))
        action->setText(caption);
}

void PageMenu::run(const QString& name)
{
    // This check comes before the handler lookup, so any name ending in 返回, such as 查询返回, goes
    // back even if a handler was set for it.
    if (name.endsWith(QStringLiteral("返回"))) {
        emit backRequested();
        return;
    }
    if (const auto handler = m_handlers.value(name))
        handler();
    else
        emit unhandledItem(name);
}

} // namespace tessaly
