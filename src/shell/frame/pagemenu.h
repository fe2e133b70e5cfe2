#pragma once

#include <QHash>
#include <QMenu>

#include <functional>

namespace tessaly {

// A pop-up menu of a page whose items are found by object name (the caption
// without its number). Every item ending in 返回 asks to go back; another item
// runs its handler, and one without a handler is reported as not available yet.
class PageMenu : public QMenu
{
    Q_OBJECT

public:
    PageMenu(const QString& title, const QString& objectName, QWidget* parent);

    QAction* addItem(const QString& caption, const QString& name, bool checkable = false);
    QAction* addSeparatorItem(const QString& name);
    // Null when the menu has no such item.
    QAction* item(const QString& name) const { return m_items.value(name); }
    QList<QAction*> items() const { return m_items.values(); }

    void setHandler(const QString& name, std::function<void()> handler);
    void setItemVisible(const QString& name, bool visible);
    void setItemCaption(const QString& name, const QString& caption);

signals:
    void backRequested();
    void unhandledItem(const QString& name);

private:
    void run(const QString& name);

    QHash<QString, QAction*> m_items;
    QHash<QString, std::function<void()>> m_handlers;
};

} // namespace tessaly
