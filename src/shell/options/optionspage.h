#pragma once

#include <QWidget>

class QMenu;

namespace tessaly {

struct AppContext;

// One page of the options window. The window's toolbar and the pages' pop-up
// menus run the page's own add, edit, delete and rebuild; the messages all
// pages share live here.
class OptionsPage : public QWidget
{
    Q_OBJECT

public:
    OptionsPage(AppContext& context, const QString& caption, QWidget* parent = nullptr);

    const QString& caption() const { return m_caption; }

    virtual void addEntry() {}
    virtual void editEntry() {}
    virtual void removeEntry() {}
    // The page fills its list again from the database.
    virtual void reload() = 0;

signals:
    // Something of the page was written.
    void changed();

protected:
    // "请选择要修改的【项目】名称。"
    void askToSelect(const QString& action);
    bool confirmRemoval(const QString& name);
    void reportRemoval(const QString& name, bool removed);
    // The pop-up menu of the page's lists: "导入…" (when the page rebuilds from
    // the ledger), "新增…", "修改…", "删除…" with the page caption appended.
    QMenu* popupMenu(bool withRebuild);
    virtual void rebuild() {}

    AppContext& m_context;

private:
    QString m_caption;
};

} // namespace tessaly
