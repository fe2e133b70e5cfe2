/*
 * A tree control filled from the TreeNode lists the structure builders return. build clears it,
 * runs the builder for its kind with a paced progress callback, and inserts items level by level.
 * setAllExpanded walks every item in order. Both report to the optional progress sink, or pump
 * non-input events when there is none.
 */
#include "genealogy/structuretree.h"

#include "genealogy/personicons.h"
#include "shell/grid/gridprogress.h"
#include "shell/waitcursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>

namespace tessaly::genealogy {

namespace {

QList<QTreeWidgetItem*> itemsInOrder(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> items;
    // The iterator visits every item, collapsed ones included, parent before children.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items.append(*it);
    return items;
}

} // namespace

StructureTree::StructureTree(StructureKind kind, QWidget* parent)
    : QTreeWidget(parent), m_kind(kind)
{
    setObjectName(kind == StructureKind::Generations ? QStringLiteral("辈份结构树")
                                                     : QStringLiteral("家庭结构树"));
    setHeaderHidden(true);
    setColumnCount(1);
    setFont(QFont(QStringLiteral("Arial")));
    setUniformRowHeights(true);
}

void StructureTree::build(Database& db, const QStringList& generationNames, ProgressSink* progress)
{
    const WaitCursor wait;
    QElapsedTimer timer;
    timer.start();
    clear();
    // The pacer is captured mutable, so due() rate-limits calls across the whole build while the
    // builders report freely.
    const TreeProgress report = [progress, pacer = ProgressPacer()](int position,
                                                                    int count) mutable {
        if (!pacer.due())
            return;
        if (progress)
            progress->progress(position, count);
        else
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QList<TreeNode> nodes;
    if (m_kind == StructureKind::Generations)
        nodes.append(buildGenerationTree(db, generationNames, report));
    else
        nodes = buildFamilyTree(db, report);
    // Updates stay off during insertion, so the view repaints once at the end.
    setUpdatesEnabled(false);
    QHash<int, QIcon> icons;
    addNodes(nullptr, nodes, icons);
    setUpdatesEnabled(true);
    // Only the first top-level item is expanded: the generation root, or the first household.
    if (QTreeWidgetItem* first = topLevelItem(0))
        first->setExpanded(true);
    if (progress)
        progress->finished(int(nodes.size()), timer.elapsed());
}

void StructureTree::addNodes(QTreeWidgetItem* parent, const QList<TreeNode>& nodes,
                             QHash<int, QIcon>& icons)
{
    // One icon per image index, not one per item.
    QList<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    for (const TreeNode& node : nodes) {
        auto* item = new QTreeWidgetItem(QStringList{node.text});
        auto icon = icons.constFind(node.icon);
        if (icon == icons.constEnd())
            icon = icons.insert(node.icon, personIcon(node.icon));
        item->setIcon(0, *icon);
        item->setData(0, kNumberRole, node.number);
        items.append(item);
    }
    // A whole level is added in one call, not item by item.
    if (parent)
        parent->addChildren(items);
    else
        addTopLevelItems(items);
    // Recursion runs after the level is inserted, so every parent item is already in the tree.
    for (int i = 0; i < nodes.size(); ++i) {
        if (!nodes.at(i).children.isEmpty())
            addNodes(items.at(i), nodes.at(i).children, icons);
    }
}

void StructureTree::setAllExpanded(bool expanded, ProgressSink* progress)
{
    QElapsedTimer timer;
    timer.start();
    QList<QTreeWidgetItem*> items = itemsInOrder(this);
    // The generation tree's root is left as it is.
    if (m_kind == StructureKind::Generations && !items.isEmpty())
        items.removeFirst();
    const int count = int(items.size());
    ProgressPacer pacer;
    for (int i = 0; i < count; ++i) {
        if (pacer.due()) {
            if (progress)
                progress->progress(i, count);
            else
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        items.at(i)->setExpanded(expanded);
    }
    if (progress)
        progress->finished(count, timer.elapsed());
    viewport()->update();
}

} // namespace tessaly::genealogy
