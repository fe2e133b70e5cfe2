/*
 * Shows the bundled manual in one reusable top-level window. openHelp creates the window on first
 * use; after that it only brings it forward and scrolls to the requested anchor.
 */
#include "shell/tools/helpwindow.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tessaly {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("操作说明"));
    setWindowTitle(QStringLiteral("《Tessaly系统》V2.38操作说明书"));
    // Closing deletes the window, which clears openHelp's QPointer, so the next call builds a
    // fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("说明书"));
    m_browser->setOpenExternalLinks(true);
    // From its own resource folder, so that the pictures' relative paths resolve.
    m_browser->setSource(QUrl(QStringLiteral("qrc:/manual/manual.html")));
    layout->addWidget(m_browser);
    resize(1060, 700);
    move(10, 10);
}

void HelpWindow::showSection(const QString& anchor)
{
    // An empty anchor keeps the current scroll position.
    if (!anchor.isEmpty())
        m_browser->scrollToAnchor(anchor);
}

HelpWindow* openHelp(QWidget* parent, const QString& anchor)
{
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow(parent);
    window->show();
    window->raise();
    window->activateWindow();
    window->showSection(anchor);
    return window;
}

} // namespace tessaly
