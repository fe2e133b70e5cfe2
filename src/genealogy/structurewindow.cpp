/*
 * Builds a separate, non-modal window that holds one StructureTree of the chosen kind, with a
 * pop-up menu whose only action expands or collapses the whole tree. The constructor fills the
 * tree at once from the database and the session's generation names, reporting through the
 * progress sink. It keeps that sink for later full expansions. showPlaced then sizes and places
 * the window. Closing emits closed() before the normal close handling, after which
 * WA_DeleteOnClose deletes the window.
 */
#include "genealogy/structurewindow.h"

#include "genealogy/structuretree.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

namespace tessaly::genealogy {

StructureWindow::StructureWindow(AppContext& context, StructureKind kind, ProgressSink* progress,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), m_progress(progress), m_tree(new StructureTree(kind, this))
{
    setObjectName(QStringLiteral("结构窗口"));
    // The window deletes itself on close, so any pointer kept to it dangles afterwards; closed()
    // is emitted first so holders can drop it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(captionFor(kind));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_tree);

    m_menu = new QMenu(QStringLiteral("操作"), this);
    m_menu->setObjectName(QStringLiteral("菜单_操作"));
    m_expand = m_menu->addAction(QStringLiteral("全展开"));
    m_expand->setObjectName(QStringLiteral("全展开"));
    connect(m_expand, &QAction::triggered, this, &StructureWindow::toggleExpanded);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested position is in viewport coordinates, so it is mapped from
    // the viewport, not from the tree widget itself.
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_tree->viewport()->mapToGlobal(at)); });

    // The tree is filled here in the constructor, so it is complete before showPlaced shows the
    // window.
    m_tree->build(context.db, context.session.generationNames, progress);
}

QString StructureWindow::captionFor(StructureKind kind)
{
    return kind == StructureKind::Generations
               ? QStringLiteral("辈份人员表，排名不分先后，是按先后输入原则排序。")
               : QStringLiteral("家庭人员结构表，排名不分先后，是按先后输入原则排序。");
}

int StructureWindow::widthFor(StructureKind kind)
{
    return kind == StructureKind::Generations ? 500 : 650;
}

void StructureWindow::showPlaced()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024×768 area is assumed.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int width = widthFor(m_tree->kind());
    // Centring example: a 1920×1080 screen and the generation tree (width 500) give x =
    // (1920−500)/2 = 710 and y = (1080−700)/2 = 190.
    setGeometry((area.width() - width) / 2, (area.height() - kHeight) / 2, width, kHeight);
    if (area.height() < kSmallScreenHeight)
        showMaximized();
    else
        show();
}

void StructureWindow::toggleExpanded()
{
    // The action's own text holds the state: "全展开" means the next step expands, after which the
    // text becomes "全收缩".
    const bool expand = m_expand->text() == QStringLiteral("全展开");
    m_expand->setText(expand ? QStringLiteral("全收缩") : QStringLiteral("全展开"));
    m_tree->setAllExpanded(expand, m_progress);
}

void StructureWindow::closeEvent(QCloseEvent* event)
{
    emit closed();
    QWidget::closeEvent(event);
}

} // namespace tessaly::genealogy
