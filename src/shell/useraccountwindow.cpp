/*
 * Builds the user management dialog: a tabbed window whose toolbar drives RecordPage commands, and
 * a user page that lists rows from userstore in a table model, edits one row at a time in a form
 * below it, and writes changes back through userstore. The page moves between browsing, adding and
 * editing. While a record is open, setMode locks the grid and search bar, and through the
 * editingChanged signal the window's tab bar, so the current grid row stays the record being
 * saved. The model is the page's only copy of the listed rows: showRow fills the editor from it,
 * and insertUser and updateUser rewrite the saved row in it instead of reloading. Toolbar commands
 * other than save and cancel pass through runGuarded, which warns and stops while the current page
 * is editing.
 */
#include "shell/useraccountwindow.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/onlinemarkers.h"
#include "shell/passwordchange.h"
#include "shell/prompter.h"
#include "shell/userstore.h"
#include "store/database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Model column order. The header labels in buildGrid and the texts list in writeRow follow it
// entry by entry, and ColumnCount (8) sizes the model, so a new column must go into all three
// places, ahead of ColumnCount.
enum Column {
    IdColumn,
    NameColumn,
    PasswordColumn,
    RelationColumn,
    PermissionColumn,
    AddressColumn,
    OnlineColumn,
    GenerationColumn,
    ColumnCount
};

// Caption of the duplicate-name and failed-save messages from insertUser and updateUser; the other
// prompts use defaultCaption().
const QString kSaveCaption = QStringLiteral("保存提示");
// The grid never shows a digest, nor how long a password is.
const QString kMaskedPassword = QStringLiteral("******");

// The widths of the User_management columns the editor writes.
constexpr int kNameLength = 10;
constexpr int kRelationLength = 20;
constexpr int kPermissionLength = 200;

// Fills only the drop-down of the editable relation box. readEditor takes currentText, so a typed
// value is saved even when it is not one of these.
QStringList relations()
{
    return {QStringLiteral("户主"),   QStringLiteral("妻子"),   QStringLiteral("老公"),
            QStringLiteral("儿子"),   QStringLiteral("大儿子"), QStringLiteral("二儿子"),
            QStringLiteral("小儿子"), QStringLiteral("女儿"),   QStringLiteral("大女儿"),
            QStringLiteral("二女儿"), QStringLiteral("小女儿"), QStringLiteral("孙子"),
            QStringLiteral("孙女")};
}

// Wraps a user name in 【】 for messages, e.g. abc gives 【abc】.
QString bracketed(const QString& name)
{
    return QStringLiteral("【") + name + QStringLiteral("】");
}

// No button becomes the default, so Enter in the dialog's line edits, such as the search box, does
// not also click a button.
QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Sets the object name and hands the widget back, so creating and naming fit in one expression.
template <typename W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// ---- user page ----------------------------------------------------------------

UserPage::UserPage(AppContext& context, QWidget* parent)
    : RecordPage(parent), m_context(context), m_condition(userstore::allUsers())
{
    setObjectName(QStringLiteral("用户页"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSearchBar());
    layout->addWidget(buildGrid(), 1);
    layout->addWidget(buildEditor());
    // reload needs the model, grid and editor built above, since it selects and shows the first
    // row. setMode comes after it, so the editor starts disabled with the browsing caption
    // emitted.
    reload(m_condition);
    setMode(Mode::Browsing);
}

// Both the button and Enter in the box run search. The tool button opens m_menu, which is built
// here before buildGrid connects the grid's right click to the same menu.
QWidget* UserPage::buildSearchBar()
{
    m_searchBar = new QWidget(this);
    m_search = named(new QLineEdit(m_searchBar), QStringLiteral("用户查询"));
    auto* find = makeButton(QStringLiteral("查询"), QStringLiteral("按钮_查询"), m_searchBar);
    auto* menuButton = named(new QToolButton(m_searchBar), QStringLiteral("用户功能"));
    menuButton->setText(QStringLiteral("用户功能"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menu = buildMenu();
    menuButton->setMenu(m_menu);

    auto* bar = new QHBoxLayout(m_searchBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(new QLabel(QStringLiteral("用户查询"), m_searchBar));
    bar->addWidget(m_search, 1);
    bar->addWidget(find);
    bar->addWidget(menuButton);
    connect(find, &QPushButton::clicked, this, &UserPage::search);
    connect(m_search, &QLineEdit::returnPressed, this, &UserPage::search);
    return m_searchBar;
}

// Each action gets an object name beside its numbered text. Clearing acts on the whole table,
// while resetting a password acts on the name shown in the editor.
QMenu* UserPage::buildMenu()
{
    auto* menu = named(new QMenu(QStringLiteral("用户功能"), this), QStringLiteral("用户功能菜单"));
    auto* clear = menu->addAction(QStringLiteral("01.清除所有在线状态"));
    clear->setObjectName(QStringLiteral("清除所有在线状态"));
    auto* reset = menu->addAction(QStringLiteral("02.重设置用户密码"));
    reset->setObjectName(QStringLiteral("重设置用户密码"));
    connect(clear, &QAction::triggered, this, &UserPage::clearOnlineMarkers);
    connect(reset, &QAction::triggered, this, &UserPage::resetPassword);
    return menu;
}

QGroupBox* UserPage::buildGrid()
{
    m_frame = named(new QGroupBox(this), QStringLiteral("用户框"));
    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("记录顺序"), QStringLiteral("用户名"),
                                        QStringLiteral("密码"), QStringLiteral("关系"),
                                        QStringLiteral("权限"), QStringLiteral("在线IP"),
                                        QStringLiteral("在线"), QStringLiteral("辈份")});
    m_grid = named(new QTableView(m_frame), QStringLiteral("用户列表"));
    m_grid->setModel(m_model);
    // The id column stays hidden; rowId reads the id from its UserRole data, not from its text.
    m_grid->setColumnHidden(IdColumn, true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; every change goes through the editor below.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_menu->popup(m_grid->mapToGlobal(pos)); });
    // Moving the current row refills the editor only while browsing. In adding or editing mode the
    // editor holds unsaved input, which a programmatic setCurrentIndex, as in addRecord, must not
    // overwrite.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!isEditing())
                    showRow(current.isValid() ? current.row() : -1);
            });
    auto* layout = new QVBoxLayout(m_frame);
    layout->addWidget(m_grid);
    return m_frame;
}

QGroupBox* UserPage::buildEditor()
{
    m_editor = named(new QGroupBox(QStringLiteral("用户编辑"), this), QStringLiteral("用户编辑"));
    m_name = named(new QLineEdit(m_editor), QStringLiteral("用户名"));
    // Each max length applies the width constant above, so typed text stays within it, e.g. at
    // most 10 characters for a name.
    m_name->setMaxLength(kNameLength);
    m_password = named(new QLineEdit(m_editor), QStringLiteral("用户密码"));
    m_password->setEchoMode(QLineEdit::Password);
    // Existing rows may carry a relation outside the list; editing keeps it.
    m_relation = named(new QComboBox(m_editor), QStringLiteral("关系"));
    m_relation->setEditable(true);
    m_relation->addItems(relations());
    m_relation->lineEdit()->setMaxLength(kRelationLength);
    m_permission = named(new QLineEdit(m_editor), QStringLiteral("权限"));
    m_permission->setMaxLength(kPermissionLength);
    auto* choose =
        makeButton(QStringLiteral("选择权限"), QStringLiteral("按钮_选择权限"), m_editor);
    m_online = named(new QCheckBox(QStringLiteral("在线IP"), m_editor), QStringLiteral("在线IP"));
    m_address = named(new QLineEdit(m_editor), QStringLiteral("在线IP地址"));
    // The address is display only. readEditor never reads it, and updateUser copies it from the
    // model instead.
    m_address->setReadOnly(true);
    m_generation = named(new QComboBox(m_editor), QStringLiteral("辈份"));
    // Generation names come from the session. showRow selects by text, so a stored generation
    // missing from this list leaves no selection.
    m_generation->addItems(m_context.session.generationNames);

    auto* permissionRow = new QHBoxLayout;
    permissionRow->addWidget(m_permission, 1);
    permissionRow->addWidget(choose);
    auto* onlineRow = new QHBoxLayout;
    onlineRow->addWidget(m_online);
    onlineRow->addWidget(m_address, 1);
    auto* form = new QFormLayout(m_editor);
    form->addRow(QStringLiteral("用户名"), m_name);
    form->addRow(QStringLiteral("用户密码"), m_password);
    form->addRow(QStringLiteral("关系"), m_relation);
    form->addRow(QStringLiteral("权限"), permissionRow);
    form->addRow(onlineRow);
    form->addRow(QStringLiteral("辈份"), m_generation);
    connect(choose, &QPushButton::clicked, this, &UserPage::choosePermission);
    return m_editor;
}

QString UserPage::pageCaption() const
{
    return QStringLiteral("用户管理");
}

// Keeps the condition so clearOnlineMarkers can reload the same result set. The model is emptied
// and resized to the result count before writeRow fills each row; then the first row, if any,
// becomes current and is shown.
void UserPage::reload(const Condition& condition)
{
    m_condition = condition;
    const QList<userstore::UserRow> users = userstore::listUsers(m_context.db, condition);
    m_model->removeRows(0, m_model->rowCount());
    m_model->setRowCount(int(users.size()));
    for (int row = 0; row < users.size(); ++row)
        writeRow(row, users.at(row));
    updateFrameCaption();
    selectRow(users.isEmpty() ? -1 : 0);
}

void UserPage::updateFrameCaption()
{
    // countUsers gets no condition, unlike listUsers in reload, so after a search the title need
    // not match the number of rows shown.
    m_frame->setTitle(QStringLiteral("系统共:") +
                      QString::number(userstore::countUsers(m_context.db)) +
                      QStringLiteral(" 位用户"));
}

void UserPage::writeRow(int row, const userstore::UserRow& user)
{
    // Follows Column order. The password column always shows the fixed mask, and the online column
    // has no text because it shows the check box set below.
    const QStringList texts = {
        QString::number(user.id), user.name,    kMaskedPassword, user.relation,
        user.permission,          user.address, QString(),       user.generation};
    for (int column = 0; column < ColumnCount; ++column)
        m_model->setItem(row, column, new QStandardItem(texts.at(column)));
    m_model->item(row, OnlineColumn)->setCheckState(user.online ? Qt::Checked : Qt::Unchecked);
    // The id is also kept as UserRole data, which rowId reads back as a qint64.
    m_model->item(row, IdColumn)->setData(user.id, Qt::UserRole);
}

qint64 UserPage::rowId(int row) const
{
    return m_model->item(row, IdColumn)->data(Qt::UserRole).toLongLong();
}

QString UserPage::rowName(int row) const
{
    return m_model->item(row, NameColumn)->text();
}

// -1 when the grid has no current index.
int UserPage::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void UserPage::selectRow(int row)
{
    // Any out-of-range row, including -1 or any row of an empty model, clears the current index
    // and the editor.
    if (row < 0 || row >= m_model->rowCount()) {
        m_grid->setCurrentIndex(QModelIndex());
        showRow(-1);
        return;
    }
    // Setting the index fires currentRowChanged, which already shows the row while browsing. The
    // explicit showRow covers a row that was already current, for which no signal comes.
    m_grid->setCurrentIndex(m_model->index(row, NameColumn));
    showRow(row);
}

void UserPage::showRow(int row)
{
    if (row < 0) {
        clearEditor();
        return;
    }
    m_name->setText(rowName(row));
    // The grid holds only the mask, so the password box starts empty for every row.
    m_password->clear();
    m_relation->setCurrentText(m_model->item(row, RelationColumn)->text());
    m_permission->setText(m_model->item(row, PermissionColumn)->text());
    m_online->setChecked(m_model->item(row, OnlineColumn)->checkState() == Qt::Checked);
    m_address->setText(m_model->item(row, AddressColumn)->text());
    m_generation->setCurrentIndex(
        m_generation->findText(m_model->item(row, GenerationColumn)->text()));
}

void UserPage::clearEditor()
{
    m_name->clear();
    m_password->clear();
    m_relation->setCurrentIndex(-1);
    m_relation->clearEditText();
    m_permission->clear();
    m_online->setChecked(false);
    m_address->clear();
    m_generation->setCurrentIndex(-1);
}

userstore::UserEdit UserPage::readEditor() const
{
    // The password is left out: insertUser passes it separately, and updates never send one. The
    // generation goes as both its text and its index.
    return {m_name->text().trimmed(), m_relation->currentText(),   m_permission->text(),
            m_online->isChecked(),    m_generation->currentText(), m_generation->currentIndex()};
}

void UserPage::setMode(Mode mode)
{
    m_mode = mode;
    const bool editing = isEditing();
    // Editing and browsing lock each other out. The editor is usable only while adding or editing,
    // and the grid and search bar only while browsing, so the current row cannot change under an
    // open record.
    m_editor->setEnabled(editing);
    // A new user gets a password here; an edit never changes it, and only an
    // edit writes the online flag.
    m_password->setEnabled(mode == Mode::Adding);
    m_online->setEnabled(mode == Mode::Editing);
    m_grid->setEnabled(!editing);
    m_searchBar->setEnabled(!editing);
    switch (mode) {
    case Mode::Browsing:
        // captionChanged reaches the window title only while this page is the current tab;
        // editingChanged below locks the tab bar.
        emit captionChanged(pageCaption());
        break;
    case Mode::Adding:
        emit captionChanged(QStringLiteral("新增"));
        break;
    case Mode::Editing:
        emit captionChanged(QStringLiteral("修改"));
        break;
    }
    emit editingChanged(editing);
}

void UserPage::addRecord()
{
    // A placeholder row is appended at the end and made current. cancelEdit removes the last row
    // on that basis, and insertUser overwrites the current row with the saved user.
    const int row = m_model->rowCount();
    m_model->setRowCount(row + 1);
    writeRow(row, {});
    // Mode changes before setCurrentIndex, so the currentRowChanged handler skips showRow while
    // the editor is cleared.
    setMode(Mode::Adding);
    m_grid->setCurrentIndex(m_model->index(row, NameColumn));
    clearEditor();
    m_name->setFocus();
}

void UserPage::editRecord()
{
    // Only the mode changes; the editor already shows the current row from browsing.
    const int row = currentRow();
    if (row < 0) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请选择要修改的用户！"));
        return;
    }
    setMode(Mode::Editing);
    m_password->clear();
    m_name->setFocus();
}

void UserPage::saveRecord()
{
    // The toolbar sends save here without the unsaved-work guard, so save does nothing while
    // browsing.
    if (!isEditing())
        return;
    const userstore::UserEdit user = readEditor();
    // readEditor trims the name, so a name of only spaces is refused too.
    if (user.name.isEmpty()) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请输入用户名！"));
        return;
    }
    const bool saved = m_mode == Mode::Adding ? insertUser(user) : updateUser(user);
    // On failure the page stays in adding or editing mode with the input intact; insertUser or
    // updateUser has already prompted.
    if (!saved)
        return;
    setMode(Mode::Browsing);
    updateFrameCaption();
    // The row was rewritten from the saved values, so showing it again also empties the password
    // box.
    showRow(currentRow());
}

bool UserPage::insertUser(const userstore::UserEdit& user)
{
    Database& db = m_context.db;
    // A duplicate name is refused before anything is written.
    if (userstore::userExists(db, user.name)) {
        m_context.prompter.information(kSaveCaption, bracketed(user.name) +
                                                         QStringLiteral("已经存在，请重新编辑！"));
        return false;
    }
    const auto id = userstore::addUser(db, user, m_password->text());
    // When addUser yields no id, the model is not touched and the placeholder row stays for
    // another try.
    if (!id) {
        m_context.prompter.error(kSaveCaption, bracketed(user.name) + QStringLiteral("新增失败！"));
        return false;
    }
    // currentRow is still the placeholder from addRecord, since the grid is locked while adding.
    // The new user is written with no address and offline.
    writeRow(currentRow(), {*id, user.name, QString(), user.relation, user.permission, QString(),
                            false, user.generation});
    return true;
}

bool UserPage::updateUser(const userstore::UserEdit& user)
{
    Database& db = m_context.db;
    const int row = currentRow();
    const qint64 id = rowId(row);
    // The row's own id goes with the name to the duplicate check.
    if (userstore::userExists(db, user.name, id)) {
        m_context.prompter.information(kSaveCaption, bracketed(user.name) +
                                                         QStringLiteral("已经存在，请重新编辑！"));
        return false;
    }
    if (!userstore::updateUser(db, id, user)) {
        m_context.prompter.error(kSaveCaption,
                                 bracketed(user.name) + QStringLiteral("修改保存失败！"));
        return false;
    }
    // Renaming oneself: the session follows, so that the markers and "clear all
    // online" still know who is logged in.
    if (rowName(row) == m_context.session.userName)
        m_context.session.userName = user.name;
    // The session check above must read the old name before this rewrite replaces it. The address
    // is carried over from the model, since the editor never changes it.
    writeRow(row, {id, user.name, QString(), user.relation, user.permission,
                   m_model->item(row, AddressColumn)->text(), user.online, user.generation});
    return true;
}

void UserPage::cancelEdit()
{
    if (!isEditing())
        return;
    // The mode is read before setMode resets it to browsing.
    const bool adding = m_mode == Mode::Adding;
    setMode(Mode::Browsing);
    if (adding) {
        // Removes the placeholder from addRecord, which is the last row because the grid and
        // search bar stay locked while adding. Then the first row, if any, is selected.
        m_model->removeRow(m_model->rowCount() - 1);
        selectRow(m_model->rowCount() > 0 ? 0 : -1);
    } else {
        showRow(currentRow());
    }
}

void UserPage::deleteRecord()
{
    const int row = currentRow();
    if (row < 0) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请选择要删除的记录！"));
        return;
    }
    const QString name = rowName(row);
    // Nothing is deleted unless the prompt is confirmed.
    if (!m_context.prompter.confirm(defaultCaption(), QStringLiteral("您确定要删除") +
                                                          bracketed(name) + QStringLiteral("吗？")))
        return;
    if (!userstore::deleteUser(m_context.db, rowId(row))) {
        m_context.prompter.error(defaultCaption(), QStringLiteral("用户") + bracketed(name) +
                                                       QStringLiteral("删除失败！"));
        return;
    }
    m_context.prompter.information(defaultCaption(), QStringLiteral("用户") + bracketed(name) +
                                                         QStringLiteral("删除成功！"));
    // The model row goes only after the database delete succeeds.
    m_model->removeRow(row);
    updateFrameCaption();
    // The row that moved into the deleted one's place becomes current, or else the new last row.
    // Deleting index 4 of 5 rows selects index 3; deleting the only row selects -1, which clears
    // the editor.
    selectRow(std::min(row, m_model->rowCount() - 1));
}

void UserPage::printRecords()
{
    // Printing arrives with the shared grid.
    m_context.prompter.information(defaultCaption(), QStringLiteral("功能尚未完成"));
}

void UserPage::search()
{
    const QString text = m_search->text();
    // An empty box lists every user; any other text gives a name-contains condition.
    reload(text.isEmpty() ? userstore::allUsers() : userstore::nameContains(text));
}

void UserPage::clearOnlineMarkers()
{
    // The session user's name goes with the call. On failure the method returns with no message
    // and no reload.
    if (!onlinemarkers::clearOthers(m_context.db, m_context.session.userName))
        return;
    m_context.prompter.information(defaultCaption(), QStringLiteral("更新成功！"));
    // Reloads with the last condition, so the online column shows the new state while the current
    // search stays.
    reload(m_condition);
}

void UserPage::resetPassword()
{
    // While browsing, the editor holds the selected row's name, so an empty name means no row is
    // shown.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_context.prompter.information(defaultCaption(),
                                       QStringLiteral("请选择要重设用户密码的用户名。"));
        return;
    }
    passwordchange::resetUserPassword(m_context, name);
}

void UserPage::choosePermission()
{
    if (m_name->text().trimmed().isEmpty())
        m_context.prompter.information(defaultCaption(),
                                       QStringLiteral("请选择要赋值权限的用户。"));
}

// ---- window -------------------------------------------------------------------

UserAccountWindow::UserAccountWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("用户账户窗口"));
    m_pages = named(new QTabWidget(this), QStringLiteral("页面"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addWidget(m_pages, 1);
    // currentChanged is connected before the first page is added. addPage also calls pageChanged
    // itself, so the title is set whether or not adding the tab emits the signal.
    connect(m_pages, &QTabWidget::currentChanged, this, &UserAccountWindow::pageChanged);

    m_userPage = new UserPage(context, this);
    addPage(m_userPage, m_userPage->pageCaption());
    resize(720, 560);
}

QWidget* UserAccountWindow::buildToolbar()
{
    auto* bar = named(new QWidget(this), QStringLiteral("工具条"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lambda captures bar and layout by reference and is used only inside this function. Each
    // button's object name is the 按钮_ prefix plus its text.
    auto add = [&](const QString& text, auto handler) {
        auto* button = makeButton(text, QStringLiteral("按钮_") + text, bar);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    };
    // Add, edit, delete and print go through runGuarded. Save and cancel reach the page directly,
    // since they are the way out of adding or editing.
    add(QStringLiteral("新增"), [this] { runGuarded(&RecordPage::addRecord); });
    add(QStringLiteral("修改"), [this] { runGuarded(&RecordPage::editRecord); });
    add(QStringLiteral("保存"), [this] { currentPage()->saveRecord(); });
    add(QStringLiteral("取消"), [this] { currentPage()->cancelEdit(); });
    add(QStringLiteral("删除"), [this] { runGuarded(&RecordPage::deleteRecord); });
    add(QStringLiteral("打印"), [this] { runGuarded(&RecordPage::printRecords); });
    layout->addStretch();
    return bar;
}

int UserAccountWindow::addPage(RecordPage* page, const QString& tabTitle)
{
    // A page's caption reaches the window title only while that page is current; pageChanged sets
    // the title on tab switches.
    connect(page, &RecordPage::captionChanged, this, [this, page](const QString& caption) {
        if (page == currentPage())
            setWindowTitle(caption);
    });
    // Another page must not be reached while this one holds unsaved work.
    connect(page, &RecordPage::editingChanged, m_pages->tabBar(),
            [this](bool editing) { m_pages->tabBar()->setEnabled(!editing); });
    // pageChanged runs after the tab is added and sets the title from whichever page is current.
    const int index = m_pages->addTab(page, tabTitle);
    pageChanged();
    return index;
}

void UserAccountWindow::showPage(int index)
{
    m_pages->setCurrentIndex(index);
}

RecordPage* UserAccountWindow::currentPage() const
{
    // Null when no tab is open or the current tab is not a RecordPage.
    return qobject_cast<RecordPage*>(m_pages->currentWidget());
}

void UserAccountWindow::pageChanged()
{
    if (RecordPage* page = currentPage())
        setWindowTitle(page->pageCaption());
}

bool UserAccountWindow::warnUnsaved()
{
    // No warning while browsing. Otherwise a warning is shown, and the returned true stops the
    // caller.
    if (!currentPage()->isEditing())
        return false;
    m_context.prompter.warning(QStringLiteral("请保存或取消操作"),
                               QStringLiteral("您还没有保存数据呢？"));
    return true;
}

void UserAccountWindow::runGuarded(void (RecordPage::*command)())
{
    // Calls the member function pointer on the current page, e.g. &RecordPage::deleteRecord.
    if (!warnUnsaved())
        (currentPage()->*command)();
}

void UserAccountWindow::reject()
{
    // Escape and the close button both go through reject, so the dialog stays open while a record
    // is unsaved.
    if (!warnUnsaved())
        QDialog::reject();
}

void showUserManagement(AppContext& context, QWidget* parent)
{
    // Runs the dialog modally; the window lives on the stack and is destroyed once exec returns.
    UserAccountWindow window(context, parent);
    window.exec();
}

} // namespace tessaly
