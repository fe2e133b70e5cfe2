/*
 * Shows the finance categories as a tree under the roots 收入 and 支出, or under one root in picker
 * mode, and lists the subcategories of the selected tree item, each list entry holding its row id
 * in Qt::UserRole. Changing the tree selection refills the list through showSubcategories, and
 * double-clicking an entry either emits picked or opens the editor. Adding and editing go through
 * the CategoryEditor set by setCategoryEditor and do nothing without one. After a change, refill
 * rebuilds the tree and selects again by texts, because reload recreates every item.
 */
#include "shell/options/categorypage.h"

#include "shell/appcontext.h"
#include "shell/datachanges.h"
#include "shell/options/lookupnames.h"
#include "shell/prompter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

const QString kIncome = QStringLiteral("收入");
const QString kExpense = QStringLiteral("支出");

} // namespace

CategoryPage::CategoryPage(AppContext& context, const QString& caption,
                           std::optional<bool> pickerExpense, QWidget* parent)
    : OptionsPage(context, caption, parent), m_picker(pickerExpense)
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("类别树"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_frame = new QGroupBox(QStringLiteral("子类别"), this);
    m_frame->setObjectName(QStringLiteral("框架_子类别"));
    m_subcategories = new QListWidget(m_frame);
    m_subcategories->setObjectName(QStringLiteral("列表_子类别"));
    m_subcategories->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(3, 3, 3, 3);
    frameLayout->addWidget(m_subcategories);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_tree, 2);
    layout->addWidget(m_frame, 3);

    // One popup menu serves both lists; it opens at the clicked point mapped to screen coordinates
    // of the list clicked.
    QMenu* menu = popupMenu(true);
    for (QWidget* list : {static_cast<QWidget*>(m_tree), static_cast<QWidget*>(m_subcategories)})
        connect(list, &QWidget::customContextMenuRequested, this,
                [list, menu](const QPoint& at) { menu->popup(list->mapToGlobal(at)); });
    // This also fires when reload or refill call setCurrentItem, so the list always follows the
    // tree selection.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { showSubcategories(item); });
    connect(m_subcategories, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_subcategories->setCurrentItem(item);
        if (m_picker)
            emit picked();
        else
            editEntry();
    });
    reload();
}

bool CategoryPage::isRoot(const QTreeWidgetItem* item) const
{
    return item && !item->parent();
}

// The item must not be null; the tree is two levels deep, so a category item's parent is its root
// and only the root's text decides the direction.
bool CategoryPage::expenseOf(const QTreeWidgetItem* item) const
{
    const QTreeWidgetItem* root = isRoot(item) ? item : item->parent();
    return root->text(0) == kExpense;
}

void CategoryPage::reload()
{
    m_tree->clear();
    // Income comes first, so with both roots top-level item 0 is 收入; in picker mode only the given
    // direction is built.
    QList<bool> directions{false, true};
    if (m_picker)
        directions = {*m_picker};
    for (const bool expense : directions) {
        auto* root = new QTreeWidgetItem(m_tree, {expense ? kExpense : kIncome});
        for (const QString& category : categorylists::categories(m_context.db, expense))
            new QTreeWidgetItem(root, {category});
        root->setExpanded(true);
    }
    // Selecting the first root fills the subcategory list with every row of that direction.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void CategoryPage::refill()
{
    // The texts are kept because reload deletes the items these pointers refer to.
    const QTreeWidgetItem* current = m_tree->currentItem();
    const QString root =
        current ? (isRoot(current) ? current : current->parent())->text(0) : QString();
    const QString category = current && !isRoot(current) ? current->text(0) : QString();
    // Read before reload, which clears and refills the list.
    const int row = m_subcategories->currentRow();
    reload();
    // For example, with 支出 › 餐饮 selected before, the 支出 root is selected and then its 餐饮 child; if
    // that category is gone, the root stays selected.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_tree->topLevelItem(i);
        if (top->text(0) != root)
            continue;
        m_tree->setCurrentItem(top);
        for (int c = 0; c < top->childCount(); ++c) {
            if (top->child(c)->text(0) == category)
                m_tree->setCurrentItem(top->child(c));
        }
    }
    // The old row is clamped to the new count: row 5 with three entries becomes row 2.
    if (row >= 0 && m_subcategories->count() > 0)
        m_subcategories->setCurrentRow(std::min(row, m_subcategories->count() - 1));
}

void CategoryPage::showSubcategories(QTreeWidgetItem* item)
{
    m_subcategories->clear();
    if (!item)
        return;
    // The frame title becomes the item's text, which pick later uses in its message.
    m_frame->setTitle(item->text(0));
    std::optional<QString> category;
    if (!isRoot(item))
        category = item->text(0);
    for (const categorylists::Subcategory& s :
         categorylists::subcategories(m_context.db, expenseOf(item), category)) {
        auto* entry = new QListWidgetItem(s.subcategory, m_subcategories);
        // The id lets edit, remove and pick reach the row without looking the name up again.
        entry->setData(Qt::UserRole, s.id);
    }
}

void CategoryPage::addEntry()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !m_editor)
        return;
    CategoryEditRequest request;
    request.adding = true;
    request.expense = expenseOf(item);
    // A root item gives an empty category, so the editor opens with no preset name.
    request.category = isRoot(item) ? QString() : item->text(0);
    request.parent = window();
    if (m_editor(request)) {
        refill();
        emit changed();
    }
}

void CategoryPage::editEntry()
{
    const int row = m_subcategories->currentRow();
    if (row < 0)
        return askToSelect(QStringLiteral("修改"));
    if (!m_editor || !m_tree->currentItem())
        return;
    CategoryEditRequest request;
    request.adding = false;
    request.expense = expenseOf(m_tree->currentItem());
    // The editor gets the ids of every listed entry and the index of the current one.
    for (int i = 0; i < m_subcategories->count(); ++i)
        request.ids << m_subcategories->item(i)->data(Qt::UserRole).toLongLong();
    request.current = row;
    request.parent = window();
    if (m_editor(request)) {
        refill();
        emit changed();
        // Only editing also signals ledgerChanged; adding, removing and rebuilding emit changed
        // alone.
        emit m_context.changes.ledgerChanged();
    }
}

void CategoryPage::removeEntry()
{
    QListWidgetItem* item = m_subcategories->currentItem();
    if (!item)
        return askToSelect(QStringLiteral("删除"));
    const QString name = item->text();
    if (!confirmRemoval(name))
        return;
    const bool removed = categorylists::remove(m_context.db, item->data(Qt::UserRole).toLongLong());
    reportRemoval(name, removed);
    if (!removed)
        return;
    // The entry is taken out locally instead of refilling, then the entry now at the same row, or
    // the new last one, is selected.
    const int row = m_subcategories->row(item);
    delete m_subcategories->takeItem(row);
    if (m_subcategories->count() > 0)
        m_subcategories->setCurrentRow(std::min(row, m_subcategories->count() - 1));
    emit changed();
}

void CategoryPage::rebuild()
{
    // Even after a failed rebuild the tree is refilled and changed is emitted.
    if (!lookupnames::rebuildFromLedger(m_context.db, LookupKind::Category))
        m_context.prompter.error(defaultCaption(),
                                 QStringLiteral("导入") + caption() + QStringLiteral("失败！"));
    refill();
    emit changed();
}

std::optional<categorylists::Subcategory> CategoryPage::pick()
{
    const QListWidgetItem* item = m_subcategories->currentItem();
    if (!item) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请选择") +
                                                             m_frame->title() +
                                                             QStringLiteral("名称。"));
        return std::nullopt;
    }
    // The row is read again from the database, so this gives nothing, without a message, if it no
    // longer exists.
    return categorylists::find(m_context.db, item->data(Qt::UserRole).toLongLong());
}

} // namespace tessaly
