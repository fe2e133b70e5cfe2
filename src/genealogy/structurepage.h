#pragma once

#include "genealogy/structuretrees.h"
#include "shell/mainpage.h"

#include <functional>

namespace tessaly {
struct AppContext;
class MainWindow;
class PageMenu;
} // namespace tessaly

namespace tessaly::genealogy {

class StructureTree;

// Pages 2 "辈份结构" and 3 "家庭结构": the tree, built when the page is first
// shown and again by the query button; the refresh button expands or collapses
// everything. The generation page has a side panel (the growth records).
class StructurePage : public MainPage
{
    Q_OBJECT

public:
    StructurePage(AppContext& context, MainWindow& window, StructureKind kind,
                  QWidget* parent = nullptr);

    QString caption() const override;
    ToolStripCaptions toolStripCaptions() const override;
    // The trees are rebuilt, never searched by a typed condition.
    bool searchTakesTypedCondition() const override { return false; }
    QMenu* contextMenu() const override;
    std::optional<PrintTitle> printTitle() const override;
    bool search() override;
    bool refresh() override;
    bool print() override;
    void activated() override;

    StructureTree* tree() const { return m_tree; }
    PageMenu* treeMenu() const { return m_menu; }
    bool expanded() const { return m_expanded; }

    // A panel right of the tree, with what printing prints there.
    void setSidePanel(QWidget* panel, std::function<std::optional<PrintTitle>()> title,
                      std::function<void()> print);

    void rebuild();
    void toggleExpanded();

private:
    AppContext& m_context;
    MainWindow& m_window;
    StructureTree* m_tree = nullptr;
    PageMenu* m_menu = nullptr;
    bool m_expanded = false;
    std::function<std::optional<PrintTitle>()> m_printTitle;
    std::function<void()> m_print;
};

} // namespace tessaly::genealogy
