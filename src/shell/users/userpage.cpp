/*
 * Lists User_management rows in a grid, with an editor below for one user. While browsing, the
 * current grid row is copied into the disabled editor. addRecord appends a blank grid row and
 * enters Adding, editRecord enters Editing, and saveRecord writes through userstore and then
 * copies the saved values back into the grid row instead of running the query again. setMode alone
 * switches the editor, grid and search bar and emits captionChanged and editingChanged, which the
 * host window uses to lock its tabs and toolbar. m_condition keeps the last query, so clearing the
 * online markers reloads the same list.
 */
#include "shell/users/userpage.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/columnwidthlimit.h"
#include "shell/grid/gridprinter.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/users/onlinemarkers.h"
#include "shell/users/passwordchange.h"
#include "shell/users/userstore.h"
#include "store/database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

namespace {

// The text ends in "where " so that listQuery can append a condition's SQL. The column aliases
// become the grid captions that the k constants below use for lookup.
const QString kListSelect =
    QStringLiteral("select userid as 记录顺序, username as 用户名, passwd as 密码, Bumen as 关系, "
                   "purviewno as 权限, IP as 在线IP, checked as 在线, 辈份 from User_management "
                   "where ");
const QString kId = QStringLiteral("记录顺序");
const QString kName = QStringLiteral("用户名");
const QString kPassword = QStringLiteral("密码");
const QString kRelation = QStringLiteral("关系");
const QString kPermission = QStringLiteral("权限");
const QString kAddress = QStringLiteral("在线IP");
const QString kOnline = QStringLiteral("在线");
const QString kGeneration = QStringLiteral("辈份");

const QString kSaveCaption = QStringLiteral("保存提示");
const QString kPrintTitle = QStringLiteral("系统用户清单");
constexpr int kPrintTitleSize = 20;

const QString kUsers = QStringLiteral("User_management");

// The condition's placeholders keep their values; only its SQL is put after the fixed select.
Condition listQuery(const Condition& where)
{
    return Condition(kListSelect + where.sql(), where.values());
}

// A grid row in the column order of kListSelect.
QVariantList rowValues(qint64 id, const userstore::UserEdit& user, const QVariant& password,
                       const QVariant& address, bool online)
{
    // The order must match the columns of kListSelect (id, name, password, relation, permission,
    // address, online, generation), or values end up under the wrong captions.
    return {id,      user.name, password,       user.relation, user.permission,
            address, online,    user.generation};
}

QStringList relations()
{
    // The offered choices only; the combo box is editable, so any other relation can be typed.
    return {QStringLiteral("户主"),   QStringLiteral("妻子"),   QStringLiteral("老公"),
            QStringLiteral("儿子"),   QStringLiteral("大儿子"), QStringLiteral("二儿子"),
            QStringLiteral("小儿子"), QStringLiteral("女儿"),   QStringLiteral("大女儿"),
            QStringLiteral("二女儿"), QStringLiteral("小女儿"), QStringLiteral("孙子"),
            QStringLiteral("孙女")};
}

QString bracketed(const QString& name)
{
    return QStringLiteral("【") + name + QStringLiteral("】");
}

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Returns the same pointer, so a widget can be created and named in one expression.
template <typename W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// buildEditor must run before reload, because reload selects row 0 and showRow fills the editor's
// fields. setMode then needs the editor, grid and search bar to exist.
UserPage::UserPage(AppContext& context, QWidget* parent)
    : RecordPage(parent), m_context(context), m_condition(userstore::allUsers()),
      m_printer(&printGrid)
{
    setObjectName(QStringLiteral("用户页"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSearchBar());
    layout->addWidget(buildGrid(), 1);
    layout->addWidget(buildEditor());
    reload(m_condition);
    setMode(Mode::Browsing);
}

QWidget* UserPage::buildSearchBar()
{
    m_searchBar = new QWidget(this);
    m_search = named(new QLineEdit(m_searchBar), QStringLiteral("用户查询"));
    auto* find = makeButton(QStringLiteral("查询"), QStringLiteral("按钮_查询"), m_searchBar);
    auto* menuButton = named(new QToolButton(m_searchBar), QStringLiteral("用户功能"));
    menuButton->setText(QStringLiteral("用户功能"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    // The menu arrow is drawn inside the button: it must not cover the caption.
    menuButton->setMinimumWidth(menuButton->sizeHint().width() +
                                menuButton->style()->pixelMetric(QStyle::PM_MenuButtonIndicator));
    m_menu = buildMenu();
    menuButton->setMenu(m_menu);

    auto* bar = new QHBoxLayout(m_searchBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(new QLabel(QStringLiteral("用户查询"), m_searchBar));
    bar->addWidget(m_search, 1);
    bar->addWidget(find);
    bar->addWidget(menuButton);
    connect(find, &QPushButton::clicked, this, &UserPage::search);
    // Pressing Enter in the search field runs the same search as the button.
    connect(m_search, &QLineEdit::returnPressed, this, &UserPage::search);
    return m_searchBar;
}

QMenu* UserPage::buildMenu()
{
    // The same menu opens from the "用户功能" button and from the grid's context menu.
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
    m_grid = named(new GridView(m_frame), QStringLiteral("用户列表"));
    // Single selection, so there is one current row for the editor to show.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_menu->popup(m_grid->mapToGlobal(pos)); });
    // While adding or editing, row changes leave the editor untouched, so typed values are not
    // overwritten.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!isEditing())
            showRow(currentRow());
    });
    auto* layout = new QVBoxLayout(m_frame);
    layout->addWidget(m_grid);
    return m_frame;
}

QGroupBox* UserPage::buildEditor()
{
    m_editor = named(new QGroupBox(QStringLiteral("用户编辑"), this), QStringLiteral("用户编辑"));
    m_name = named(new QLineEdit(m_editor), QStringLiteral("用户名"));
    limitToColumn(m_name, kUsers, QStringLiteral("USERNAME"));
    m_password = named(new QLineEdit(m_editor), QStringLiteral("用户密码"));
    m_password->setEchoMode(QLineEdit::Password);
    // Existing rows may carry a relation outside the list; editing keeps it.
    m_relation = named(new QComboBox(m_editor), QStringLiteral("关系"));
    m_relation->setEditable(true);
    m_relation->addItems(relations());
    limitToColumn(m_relation->lineEdit(), kUsers, QStringLiteral("Bumen"));
    m_permission = named(new QLineEdit(m_editor), QStringLiteral("权限"));
    limitToColumn(m_permission, kUsers, QStringLiteral("PURVIEWNO"));
    auto* choose =
        makeButton(QStringLiteral("选择权限"), QStringLiteral("按钮_选择权限"), m_editor);
    m_online = named(new QCheckBox(QStringLiteral("在线IP"), m_editor), QStringLiteral("在线IP"));
    m_address = named(new QLineEdit(m_editor), QStringLiteral("在线IP地址"));
    // Display only: the address comes from the grid row and readEditor does not read it.
    m_address->setReadOnly(true);
    m_generation = named(new QComboBox(m_editor), QStringLiteral("辈份"));
    // The choices come from the session; readEditor passes on both the chosen text and its index.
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

void UserPage::reload(const Condition& condition)
{
    // Stored before filling, so a later reload(m_condition) repeats this query.
    m_condition = condition;
    m_grid->fillGrid(m_context.db, listQuery(condition));
    updateFrameCaption();
    // Selects the first row, or clears the editor when the query found nothing.
    selectRow(m_grid->gridModel()->dataRowCount() > 0 ? 0 : -1);
}

void UserPage::updateFrameCaption()
{
    // The count comes from userstore::countUsers, not from the grid, so a name search does not
    // change this caption.
    m_frame->setTitle(QStringLiteral("系统共:") +
                      QString::number(userstore::countUsers(m_context.db)) +
                      QStringLiteral(" 位用户"));
}

QVariant UserPage::rowValue(int row, const QString& caption) const
{
    return m_grid->gridModel()->rawValue(row, caption);
}

qint64 UserPage::rowId(int row) const
{
    return rowValue(row, kId).toLongLong();
}

QString UserPage::rowName(int row) const
{
    return rowValue(row, kName).toString();
}

int UserPage::currentRow() const
{
    return m_grid->currentDataRow();
}

void UserPage::selectRow(int row)
{
    GridModel* model = m_grid->gridModel();
    // Any row that is not a data row, -1 included, clears the grid's current index and empties the
    // editor.
    if (!model->isDataRow(row)) {
        m_grid->setCurrentIndex(QModelIndex());
        showRow(-1);
        return;
    }
    m_grid->setCurrentIndex(model->index(row, model->columnOf(kName)));
    showRow(row);
}

void UserPage::showRow(int row)
{
    if (row < 0) {
        clearEditor();
        return;
    }
    m_name->setText(rowName(row));
    // The password cell is never copied into the editor; the field is always cleared.
    m_password->clear();
    m_relation->setCurrentText(rowValue(row, kRelation).toString());
    m_permission->setText(rowValue(row, kPermission).toString());
    // Any nonzero value counts as online; for example, -1 written by markOnline shows as checked.
    m_online->setChecked(rowValue(row, kOnline).toLongLong() != 0);
    m_address->setText(rowValue(row, kAddress).toString());
    // findText gives -1 for a name that is not in the session's list, which leaves the combo box
    // blank.
    m_generation->setCurrentIndex(m_generation->findText(rowValue(row, kGeneration).toString()));
}

void UserPage::clearEditor()
{
    m_name->clear();
    m_password->clear();
    m_relation->setCurrentIndex(-1);
    // The combo box is editable, so typed text stays after setCurrentIndex(-1) unless it is
    // cleared here.
    m_relation->clearEditText();
    m_permission->clear();
    m_online->setChecked(false);
    m_address->clear();
    m_generation->setCurrentIndex(-1);
}

userstore::UserEdit UserPage::readEditor() const
{
    // Only the name is trimmed. The relation is the combo box's current text, so typed relations
    // are included. The order follows UserEdit's fields.
    return {m_name->text().trimmed(), m_relation->currentText(),   m_permission->text(),
            m_online->isChecked(),    m_generation->currentText(), m_generation->currentIndex()};
}

void UserPage::setMode(Mode mode)
{
    m_mode = mode;
    const bool editing = isEditing();
    m_editor->setEnabled(editing);
    // A new user gets a password here; an edit never changes it, and only an
    // edit writes the online flag.
    m_password->setEnabled(mode == Mode::Adding);
    m_online->setEnabled(mode == Mode::Editing);
    // The grid and search bar are locked while editing, so the current row cannot change under the
    // edit.
    m_grid->setEnabled(!editing);
    m_searchBar->setEnabled(!editing);
    switch (mode) {
    case Mode::Browsing:
        emit captionChanged(pageCaption());
        break;
    case Mode::Adding:
        emit captionChanged(QStringLiteral("新增"));
        break;
    case Mode::Editing:
        emit captionChanged(QStringLiteral("修改"));
        break;
    }
    // Emitted on every call, even when the editing state did not change.
    emit editingChanged(editing);
}

void UserPage::addRecord()
{
    GridModel* model = m_grid->gridModel();
    // The blank row becomes the current row; insertUser later fills whatever row is current.
    const int row = model->appendDataRow({});
    // The mode is set first, so the current-row handler sees Adding and does not copy the blank
    // row into the editor; clearEditor then empties it explicitly.
    setMode(Mode::Adding);
    m_grid->setCurrentIndex(model->index(row, model->columnOf(kName)));
    clearEditor();
    m_name->setFocus();
}

void UserPage::editRecord()
{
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
    // The save button is disabled while browsing, but a direct call is also ignored here.
    if (!isEditing())
        return;
    const userstore::UserEdit user = readEditor();
    if (user.name.isEmpty()) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请输入用户名！"));
        return;
    }
    // On failure the page stays in Adding or Editing, so the user can correct the values and save
    // again.
    const bool saved = m_mode == Mode::Adding ? insertUser(user) : updateUser(user);
    if (!saved)
        return;
    setMode(Mode::Browsing);
    updateFrameCaption();
    // Copies the updated grid row back into the editor, which also clears the password field.
    showRow(currentRow());
}

bool UserPage::insertUser(const userstore::UserEdit& user)
{
    Database& db = m_context.db;
    if (userstore::userExists(db, user.name)) {
        m_context.prompter.information(kSaveCaption, bracketed(user.name) +
                                                         QStringLiteral("已经存在，请重新编辑！"));
        return false;
    }
    // The typed password goes to addUser as plain text; the call returns the new id, or nothing on
    // failure.
    const auto id = userstore::addUser(db, user, m_password->text());
    if (!id) {
        m_context.prompter.error(kSaveCaption, bracketed(user.name) + QStringLiteral("新增失败！"));
        return false;
    }
    // The digest stays in the database; any non-null text shows as the mask.
    m_grid->gridModel()->updateDataRow(currentRow(),
                                       rowValues(*id, user, QStringLiteral(""), QVariant(), false));
    return true;
}

bool UserPage::updateUser(const userstore::UserEdit& user)
{
    Database& db = m_context.db;
    const int row = currentRow();
    const qint64 id = rowId(row);
    // Passing the row's id leaves that row out of the check, so saving under an unchanged name is
    // not reported as a duplicate.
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
    // This must come after the rename check above: rowName(row) gives the old name only until this
    // call overwrites the row. The password and address cells are kept from the grid.
    m_grid->gridModel()->updateDataRow(
        row, rowValues(id, user, rowValue(row, kPassword), rowValue(row, kAddress), user.online));
    return true;
}

void UserPage::cancelEdit()
{
    if (!isEditing())
        return;
    // Read before setMode switches to Browsing.
    const bool adding = m_mode == Mode::Adding;
    setMode(Mode::Browsing);
    if (adding) {
        GridModel* model = m_grid->gridModel();
        // addRecord appended the new row at the end, so the last data row is the one removed;
        // selection then returns to the first row.
        model->removeDataRow(model->dataRowCount() - 1);
        selectRow(model->dataRowCount() > 0 ? 0 : -1);
    } else {
        // Shows the row's stored values again, dropping the edits.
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
    GridModel* model = m_grid->gridModel();
    model->removeDataRow(row);
    updateFrameCaption();
    // With 3 rows, deleting row 2 leaves 2 rows and min(2, 1) selects the new last row. Deleting
    // the only row gives min(0, -1) = -1, which clears the editor.
    selectRow(std::min(row, model->dataRowCount() - 1));
}

void UserPage::printRecords()
{
    // Prints the grid as shown, under a size-20 title, with the page's top-level window as parent.
    m_printer(*m_grid, kPrintTitle, kPrintTitleSize, window());
}

void UserPage::search()
{
    const QString text = m_search->text();
    // An empty field lists all users; reload also stores the condition for later reloads.
    reload(text.isEmpty() ? userstore::allUsers() : userstore::nameContains(text));
}

void UserPage::clearOnlineMarkers()
{
    // The session's own user stays online. On failure there is no message and no reload.
    if (!onlinemarkers::clearOthers(m_context.db, m_context.session.userName))
        return;
    m_context.prompter.information(defaultCaption(), QStringLiteral("更新成功！"));
    reload(m_condition);
}

void UserPage::resetPassword()
{
    // The search bar and grid are locked while editing, so the menu is reached only while
    // browsing; the name field then shows the selected row's name, and it is empty when no row is
    // selected.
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
    // Shows a prompt when the editor holds no user name; otherwise nothing happens.
    if (m_name->text().trimmed().isEmpty())
        m_context.prompter.information(defaultCaption(),
                                       QStringLiteral("请选择要赋值权限的用户。"));
}

} // namespace tessaly
