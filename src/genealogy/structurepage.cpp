/*
 * Shows a structure tree of either kind as a main page and routes the shell's query, refresh and
 * print actions to it. The tree is built on first activation and rebuilt by search. Refresh and
 * the menu item both toggle expand-all. Printing goes to callbacks that come with the optional
 * side panel.
 */
#include "genealogy/structurepage.h"

#include "genealogy/structuretree.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/toolstrip.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace tessaly::genealogy {

StructurePage::StructurePage(AppContext& context, MainWindow& window, StructureKind kind,
                             QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_tree(new StructureTree(kind, this))
{
    setObjectName(kind == StructureKind::Generations ? QStringLiteral("页面_辈份结构")
                                                     : QStringLiteral("页面_家庭结构"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree, 1);
    // The menu item runs the same toggle as the refresh button, so both share one m_expanded
    // state.
    m_menu = pagemenus::treeOperations(this, pagemenus::TreeKind::Tree);
    m_menu->setHandler(QStringLiteral("全部展开"), [this] { toggleExpanded(); });
}

QString StructurePage::caption() const
{
    return m_tree->kind() == StructureKind::Generations ? QStringLiteral("辈份结构")
                                                        : QStringLiteral("家庭结构");
}

ToolStripCaptions StructurePage::toolStripCaptions() const
{
    // The caption names the next action: collapse while expanded, expand otherwise.
    return ToolStripCaptions::withRefresh(m_expanded ? QStringLiteral("全收缩")
                                                     : QStringLiteral("全展开"));
}

QMenu* StructurePage::contextMenu() const
{
    return m_menu;
}

std::optional<PrintTitle> StructurePage::printTitle() const
{
    // Without a side panel there is no print title.
    return m_printTitle ? m_printTitle() : std::nullopt;
}

void StructurePage::setSidePanel(QWidget* panel, std::function<std::optional<PrintTitle>()> title,
                                 std::function<void()> print)
{
    // The cast relies on the layout being the QHBoxLayout from the constructor; the panel gets the
    // same stretch as the tree.
    static_cast<QHBoxLayout*>(layout())->addWidget(panel, 1);
    m_printTitle = std::move(title);
    m_print = std::move(print);
}

bool StructurePage::search()
{
    rebuild();
    return true;
}

bool StructurePage::refresh()
{
    // Refresh never reloads data; it only flips the expansion.
    toggleExpanded();
    return true;
}

bool StructurePage::print()
{
    if (m_print)
        m_print();
    return true;
}

void StructurePage::activated()
{
    // A tree that is already built keeps its snapshot when the page is shown again.
    if (m_tree->topLevelItemCount() == 0)
        rebuild();
}

void StructurePage::rebuild()
{
    m_tree->build(m_context.db, m_context.session.generationNames, m_window.progressSink());
}

void StructurePage::toggleExpanded()
{
    m_expanded = !m_expanded;
    m_menu->setItemCaption(QStringLiteral("全部展开"), m_expanded ? QStringLiteral("01.全部收缩")
                                                                  : QStringLiteral("01.全部展开"));
    // While another page is shown, the toolbar button is not this page's, so only the tree
    // changes.
    if (m_window.currentMainPage() != this)
        return m_tree->setAllExpanded(m_expanded, m_window.progressSink());
    QToolButton* button = m_window.toolStrip()->refreshButton();
    ToolStrip::setCaption(button, toolStripCaptions().refresh);
    // The button stays disabled until expansion ends, so it cannot start a second run.
    button->setEnabled(false);
    m_tree->setAllExpanded(m_expanded, m_window.progressSink());
    button->setEnabled(true);
}

} // namespace tessaly::genealogy
