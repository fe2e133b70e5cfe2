/*
 * Builds the main window in a fixed order: the 系统 menu, one tab per caption in kPageCaptions, then
 * the status bar with a greeting for the logged-in user. All of them read the shared AppContext
 * for the session, settings and prompter. Closing asks for confirmation only while a user is
 * logged in. 退出系统 asks first and then sets m_exitConfirmed, so closeEvent does not ask a second
 * time. The 系统双开 check shows a stored setting and writes it back on every toggle.
 */
#include "shell/mainwindow.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/prompter.h"
#include "store/settingsstore.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

namespace tessaly {

namespace {

// Captions in tab order; each becomes one tab over a plain widget.
const char* const kPageCaptions[] = {"首页",     "人员查询", "辈份结构", "家庭结构",
                                     "记事本",   "收支流水", "收支统计", "通话明细",
                                     "通话统计", "投资流水", "投资统计", "通讯录"};

} // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(context.session.title);
    resize(980, 653);
    move(50, 50);
    buildMenus();
    buildPages();
    buildStatusBar();
    // showGreeting needs m_greeting, so buildStatusBar must run before it.
    showGreeting();
}

void MainWindow::buildMenus()
{
    QMenu* system = menuBar()->addMenu(QStringLiteral("&A.系统"));
    system->setObjectName(QStringLiteral("菜单_系统"));
    // Each action gets a UTF-8 caption, an object name and a connection to a MainWindow slot. The
    // action is returned for callers that need it.
    auto add = [this, system](const char* caption, const char* name, auto slot) {
        QAction* action = system->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("01.修改密码", "修改密码", &MainWindow::changePassword);
    add("02.重新登录 ", "重新登录", &MainWindow::logInAgain);
    system->addSeparator();
    add("03.设置皮肤", "设置皮肤", &MainWindow::notYetAvailable);
    QAction* second = system->addAction(QStringLiteral("04.系统双开"));
    second->setObjectName(QStringLiteral("系统双开"));
    second->setCheckable(true);
    // Checked only when the stored value is exactly 1. The connection is made after setChecked, so
    // the starting state is not written back.
    second->setChecked(m_context.settings.read(appvalues::allowSecondInstance) == 1);
    connect(second, &QAction::toggled, this, &MainWindow::toggleSecondInstance);
    system->addSeparator();
    add("05.用户管理", "用户管理", &MainWindow::openUserManagement);
    system->addSeparator();
    add("06.返回上项", "返回上项", &MainWindow::notYetAvailable);
    add("07.退出系统", "退出系统", &MainWindow::exitProgram);
}

void MainWindow::buildPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("高级选择夹1"));
    for (const char* caption : kPageCaptions) {
        auto* page = new QWidget(m_pages);
        m_pages->addTab(page, QString::fromUtf8(caption));
    }
    setCentralWidget(m_pages);
}

void MainWindow::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("状态条1"));
    m_greeting = new QLabel(this);
    m_greeting->setObjectName(QStringLiteral("项目1"));
    statusBar()->addWidget(m_greeting, 1);
}

void MainWindow::showGreeting()
{
    m_greeting->setText(QStringLiteral("欢迎【") + m_context.session.userName +
                        QStringLiteral("】使用本系统"));
}

bool MainWindow::comeForward()
{
    // A minimized window is restored first, since show() alone leaves it minimized. The result
    // tells the caller whether the window ended up visible.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    return isVisible();
}

bool MainWindow::confirmExit()
{
    return m_context.prompter.confirm(QStringLiteral("退出程序"),
                                      QStringLiteral("您确定退出《Tessaly系统》V2.38 吗？"));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Without a login the window closes without asking. After exitProgram, the flag skips the
    // second question.
    if (!m_exitConfirmed && m_context.session.isLoggedIn() && !confirmExit()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::exitProgram()
{
    if (!confirmExit())
        return;
    // Set before close(), because closeEvent runs inside that call.
    m_exitConfirmed = true;
    close();
}

void MainWindow::toggleSecondInstance(bool allowed)
{
    // Stored as 1 or 0, matching the == 1 test made when the menu is built.
    m_context.settings.write(appvalues::allowSecondInstance, allowed ? 1 : 0);
}

void MainWindow::changePassword()
{
    notYetAvailable();
}

void MainWindow::logInAgain()
{
    notYetAvailable();
}

void MainWindow::openUserManagement()
{
    notYetAvailable();
}

void MainWindow::notYetAvailable()
{
    m_context.prompter.information(defaultCaption(), QStringLiteral("功能尚未完成"));
}

} // namespace tessaly
