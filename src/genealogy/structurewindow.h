#pragma once

#include "genealogy/structuretrees.h"

#include <QWidget>

class QAction;
class QMenu;

namespace tessaly {
struct AppContext;
class ProgressSink;
} // namespace tessaly

namespace tessaly::genealogy {

class StructureTree;

// The structure window: one of the two trees in a window of its own, not modal,
// deleted when closed.
class StructureWindow : public QWidget
{
    Q_OBJECT

public:
    StructureWindow(AppContext& context, StructureKind kind, ProgressSink* progress,
                    QWidget* parent = nullptr);

    static QString captionFor(StructureKind kind);
    static int widthFor(StructureKind kind);
    static constexpr int kHeight = 700;
    // Below this screen height the window opens maximized.
    static constexpr int kSmallScreenHeight = 650;

    StructureTree* tree() const { return m_tree; }
    QMenu* operations() const { return m_menu; }
    // "全展开" / "全收缩" of the pop-up menu.
    QAction* expandItem() const { return m_expand; }

    // Centred on the screen, or maximized on a small one.
    void showPlaced();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void toggleExpanded();

    ProgressSink* m_progress;
    StructureTree* m_tree = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_expand = nullptr;
};

} // namespace tessaly::genealogy
