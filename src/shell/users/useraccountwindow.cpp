/*
 * A dialog that hosts RecordPage tabs under one toolbar whose buttons act on the current page.
 * Every command except save and cancel, and closing too, passes through warnUnsaved, which warns
 * and refuses while the current page is editing. Each added page's captionChanged sets the window
 * title while that page is current, and its editingChanged locks the tab bar and toggles save and
 * cancel. Switching tabs refreshes the title, the edit buttons' visibility and the stepping
 * buttons.
 */
#include "shell/users/useraccountwindow.h"

#include "shell/appcontext.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/users/recordpage.h"
#include "shell/users/userpage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessaly {

// With AccountPagesOnly no page is added here and m_userPage stays null; callers add their pages
// through addPage.
UserAccountWindow::UserAccountWindow(AppContext& context, QWidget* parent, Content content)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("用户账户窗口"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("页面"));
    auto* layout = new QVBoxLayout(this);
    // The toolbar is built before any page, because adding a page runs pageChanged, which uses
    // m_previous, m_next, m_save and m_cancel.
    layout->addWidget(buildToolbar());
    layout->addWidget(m_pages, 1);
    connect(m_pages, &QTabWidget::currentChanged, this, &UserAccountWindow::pageChanged);

    if (content == Content::UserManagement) {
        m_userPage = new UserPage(context, this);
        addPage(m_userPage, m_userPage->pageCaption());
    }
    resize(720, 560);
}

QWidget* UserAccountWindow::buildToolbar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("工具条"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // Captures layout and bar by reference, so it is only usable inside this function.
    // Auto-default is turned off so that pressing Enter in a page's field does not click a toolbar
    // button.
    auto add = [&](const QString& text, auto handler) {
        auto* button = new QPushButton(text, bar);
        button->setObjectName(QStringLiteral("按钮_") + text);
        button->setAutoDefault(false);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    QPushButton* addButton =
        add(QStringLiteral("新增"), [this] { runGuarded(&RecordPage::addRecord); });
    QPushButton* editButton =
        add(QStringLiteral("修改"), [this] { runGuarded(&RecordPage::editRecord); });
    // Save and cancel skip warnUnsaved because they are the commands meant for editing;
    // updateEditButtons keeps them disabled otherwise.
    m_save = add(QStringLiteral("保存"), [this] { currentPage()->saveRecord(); });
    m_cancel = add(QStringLiteral("取消"), [this] { currentPage()->cancelEdit(); });
    QPushButton* deleteButton =
        add(QStringLiteral("删除"), [this] { runGuarded(&RecordPage::deleteRecord); });
    // Only these five are hidden on a query-only page; print, stepping and exit stay visible.
    m_editButtons = {addButton, editButton, m_save, m_cancel, deleteButton};
    add(QStringLiteral("打印"), [this] { runGuarded(&RecordPage::printRecords); });
    m_previous = add(QStringLiteral("上单"), [this] {
        if (!warnUnsaved())
            stepRecord(-1);
    });
    m_next = add(QStringLiteral("下单"), [this] {
        if (!warnUnsaved())
            stepRecord(1);
    });
    // reject() is overridden, so exiting is refused in the same way while a page holds unsaved
    // work.
    add(QStringLiteral("退出"), [this] { reject(); });
    layout->addStretch();
    return bar;
}

int UserAccountWindow::addPage(RecordPage* page, const QString& tabTitle)
{
    // Captions from a page that is not current are dropped; pageChanged sets the title when that
    // page is shown.
    connect(page, &RecordPage::captionChanged, this, [this, page](const QString& caption) {
        if (page == currentPage())
            setWindowTitle(caption);
    });
    // Another page must not be reached while this one holds unsaved work.
    connect(page, &RecordPage::editingChanged, m_pages->tabBar(), [this](bool editing) {
        m_pages->tabBar()->setEnabled(!editing);
        updateEditButtons();
    });
    const int index = m_pages->addTab(page, tabTitle);
    // Refreshes the title and buttons for the current page directly, whether or not addTab changed
    // which page is current.
    pageChanged();
    return index;
}

void UserAccountWindow::showPage(int index)
{
    m_pages->setCurrentIndex(index);
}

RecordPage* UserAccountWindow::currentPage() const
{
    // Null when there is no tab or the current widget is not a RecordPage.
    return qobject_cast<RecordPage*>(m_pages->currentWidget());
}

void UserAccountWindow::pageChanged()
{
    RecordPage* page = currentPage();
    if (!page)
        return;
    setWindowTitle(page->pageCaption());
    for (QPushButton* button : m_editButtons)
        button->setVisible(page->editsRecords());
    // Both stepping buttons are turned on again, because the bounds from the previous page's list
    // no longer apply.
    m_previous->setEnabled(true);
    m_next->setEnabled(true);
    updateEditButtons();
}

void UserAccountWindow::updateEditButtons()
{
    const RecordPage* page = currentPage();
    const bool editing = page && page->isEditing();
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
}

void UserAccountWindow::stepRecord(int step)
{
    GridView* grid = currentPage()->recordGrid();
    const int rows = grid ? grid->gridModel()->dataRowCount() : 0;
    if (rows == 0) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("还没有记录请查询"));
        return;
    }
    const int current = grid->currentDataRow();
    // Without a current row the first row is picked whatever the step. Otherwise the row is
    // clamped: with 5 rows and current row 4, step +1 gives qBound(0, 5, 4) = 4, so the list stays
    // on the last row.
    const int row = current < 0 ? 0 : qBound(0, current + step, rows - 1);
    // Selecting the row does what a click does: the page shows it.
    grid->selectRow(row);
    // With 5 rows, row 4 disables "下单" and row 0 disables "上单".
    m_previous->setEnabled(row > 0);
    m_next->setEnabled(row < rows - 1);
    // The title shows a 1-based position, such as "5/5", until the next caption change or tab
    // switch replaces it.
    setWindowTitle(QStringLiteral("%1/%2").arg(row + 1).arg(rows));
}

bool UserAccountWindow::warnUnsaved()
{
    // True means a warning was shown, and callers then skip their action.
    if (!currentPage()->isEditing())
        return false;
    m_context.prompter.warning(QStringLiteral("请保存或取消操作"),
                               QStringLiteral("您还没有保存数据呢？"));
    return true;
}

void UserAccountWindow::runGuarded(void (RecordPage::*command)())
{
    if (!warnUnsaved())
        (currentPage()->*command)();
}

void UserAccountWindow::reject()
{
    if (!warnUnsaved())
        QDialog::reject();
}

// Modal: exec() blocks, and the window on the stack is destroyed when the dialog closes.
void showUserManagement(AppContext& context, QWidget* parent)
{
    UserAccountWindow window(context, parent);
    window.exec();
}

} // namespace tessaly
