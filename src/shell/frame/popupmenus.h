#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace tessaly {

// The pop-up menus of the main window's pages. Their items' captions and
// visibility follow the page (applyPage); what the items do belongs to the pages.
class PopupMenus : public QObject
{
    Q_OBJECT

public:
    explicit PopupMenus(QWidget* owner);

    QMenu* financeQuery() const { return m_financeQuery; }  // 收支查询
    QMenu* recordOperations() const { return m_records; }   // 收支通话操作
    QMenu* diaryOperations() const { return m_diary; }      // 日记操作
    QMenu* treeOperations() const { return m_tree; }        // 树操作
    QMenu* memberSorting() const { return m_members; }      // 人员排序
    QMenu* investmentBooks() const { return m_investment; } // 投资商业
    QMenu* queryCondition() const { return m_condition; }   // 查询条件

    // An item by its object name (the caption without the number prefix).
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QList<QAction*> allActions() const { return m_actions.values(); }

    void applyPage(int page);
    // The menu a right click on the page's lists opens; none for page 0.
    QMenu* menuForPage(int page) const;
    // The menu a left click on the query label opens on this page; none elsewhere.
    QMenu* queryLabelMenu(int page) const;
    bool investmentBookChosen() const;

signals:
    // Every item ending in 返回.
    void backRequested();
    // Any other item; the name is the action's object name.
    void itemTriggered(const QString& name);
    void investmentBookChanged(bool investmentBook);

private:
    QMenu* menu(const char* title, const char* name);
    QAction* add(QMenu* menu, const char* caption, const char* name, bool checkable = false);
    QAction* separator(QMenu* menu, const char* name);

    QWidget* m_owner;
    QMenu* m_financeQuery;
    QMenu* m_records;
    QMenu* m_diary;
    QMenu* m_tree;
    QMenu* m_members;
    QMenu* m_investment;
    QMenu* m_condition;
    QHash<QString, QAction*> m_actions;
};

} // namespace tessaly
