#pragma once

#include "shell/options/categorylists.h"
#include "shell/options/optionspage.h"

#include <functional>
#include <optional>

class QGroupBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessaly {

// What the finance category window is asked to do from the category page: add a
// category of a direction (its name preset when a category is selected), or
// edit the subcategory rows `ids` starting with `current`.
struct CategoryEditRequest
{
    bool adding = true;
    bool expense = false;
    QString category;
    QList<qint64> ids;
    int current = -1;
    QWidget* parent = nullptr;
};
// Opens the category window modally; true when it saved something.
using CategoryEditor = std::function<bool(const CategoryEditRequest&)>;

// Page 记账类别: the category tree under the roots 收入 and 支出, and the
// subcategories of the chosen tree item. In picker mode the tree holds one
// root and a chosen subcategory is handed back.
class CategoryPage : public OptionsPage
{
    Q_OBJECT

public:
    // `pickerExpense` set: picker mode for that direction.
    CategoryPage(AppContext& context, const QString& caption,
                 std::optional<bool> pickerExpense = std::nullopt, QWidget* parent = nullptr);

    void setCategoryEditor(CategoryEditor editor) { m_editor = std::move(editor); }

    void addEntry() override;
    void editEntry() override;
    void removeEntry() override;
    void reload() override;
    void rebuild() override;

    // Picker mode: the chosen subcategory, or a message and nothing.
    std::optional<categorylists::Subcategory> pick();

    QTreeWidget* tree() const { return m_tree; }
    QListWidget* subcategoryList() const { return m_subcategories; }
    QGroupBox* frame() const { return m_frame; }

signals:
    // Picker mode: a subcategory was double-clicked.
    void picked();

private:
    void showSubcategories(QTreeWidgetItem* item);
    bool expenseOf(const QTreeWidgetItem* item) const;
    bool isRoot(const QTreeWidgetItem* item) const;
    // Fills the tree again and selects the item of the same texts.
    void refill();

    std::optional<bool> m_picker;
    CategoryEditor m_editor;
    QTreeWidget* m_tree = nullptr;
    QGroupBox* m_frame = nullptr;
    QListWidget* m_subcategories = nullptr;
};

} // namespace tessaly
