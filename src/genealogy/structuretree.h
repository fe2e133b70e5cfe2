#pragma once

#include "genealogy/structuretrees.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

namespace tessaly {
class Database;
class ProgressSink;
} // namespace tessaly

namespace tessaly::genealogy {

// A tree control showing one of the two structure trees. It is a snapshot: it
// shows later changes only when built again.
class StructureTree : public QTreeWidget
{
    Q_OBJECT

public:
    // The member's 记录顺序 on a person item of the generation tree.
    static constexpr int kNumberRole = Qt::UserRole + 1;

    StructureTree(StructureKind kind, QWidget* parent = nullptr);

    StructureKind kind() const { return m_kind; }

    // Clears the tree and builds it from the data; the first item ends expanded.
    void build(Database& db, const QStringList& generationNames, ProgressSink* progress);
    // Expands or collapses every item, one by one (the generation tree's root
    // stays as it is), keeping the window responsive.
    void setAllExpanded(bool expanded, ProgressSink* progress);

private:
    void addNodes(QTreeWidgetItem* parent, const QList<TreeNode>& nodes, QHash<int, QIcon>& icons);

    StructureKind m_kind;
};

} // namespace tessaly::genealogy
