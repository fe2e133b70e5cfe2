#pragma once

#include "shell/options/categorypage.h"

#include <QDialog>

#include <optional>

class QAction;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace tessaly {

class GeneralPage;
class NameListPage;

// "选项设置": the family's lists and the preferences that live in the database,
// on six pages. In picker mode it shows only the category page of one
// direction and hands back the chosen subcategory.
class OptionsWindow : public QDialog
{
    Q_OBJECT

public:
    enum Page { Generations, Items, Merchants, Members, Categories, General };

    OptionsWindow(AppContext& context, QWidget* parent = nullptr);
    // Picker mode for the ledger entry window of that direction.
    OptionsWindow(AppContext& context, bool pickerExpense, QWidget* parent);

    void setCategoryEditor(CategoryEditor editor);
    void showPage(Page page);

    // The toolbar.
    void addEntry();
    void editEntry();
    // 删除 on the list pages, 保存 on the general page.
    void removeOrSave();
    // Picker mode: "确定选择".
    void choose();
    std::optional<categorylists::Subcategory> chosen() const { return m_chosen; }

    QTabWidget* pages() const { return m_pages; }
    NameListPage* namePage(Page page) const;
    CategoryPage* categoryPage() const { return m_categories; }
    GeneralPage* generalPage() const { return m_general; }

    void done(int result) override;

private:
    void build();
    QToolBar* buildToolbar();
    void pageShown();
    OptionsPage* currentPage() const;

    AppContext& m_context;
    std::optional<bool> m_picker;
    std::optional<categorylists::Subcategory> m_chosen;
    QTabWidget* m_pages = nullptr;
    QList<NameListPage*> m_names;
    CategoryPage* m_categories = nullptr;
    GeneralPage* m_general = nullptr;
    QAction* m_add = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_removeOrSave = nullptr;
    QPushButton* m_choose = nullptr;
};

} // namespace tessaly
