/*
 * Builds the dialog that adds or edits one address-book contact, loading the current row of the
 * contacts grid and saving through UnsavedChanges. A save checks the form, then writes the contact
 * and renames the calls of its numbers in one transaction. It then updates the two optional grids
 * in memory: the edited contact's row is re-read from the database and the matching call rows get
 * the new name. After an edit the fields stay; after an insert they are cleared for the next
 * contact, and callsChanged is emitted either way.
 */
#include "calls/contactwindow.h"

#include "calls/callnumbers.h"
#include "calls/callrecords.h"
#include "shell/appcontext.h"
#include "shell/columnwidthlimit.h"
#include "shell/datachanges.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"
#include "shell/savefailure.h"
#include "shell/unsavedchanges.h"
#include "store/database.h"
#include "store/tables.h"
#include "store/textwidth.h"
#include "store/transaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tessaly::calls {

namespace {

namespace contact = table::contacts;

constexpr int kKeyColumn = 0; // 记录顺序: the row number is the grid's header

// Each line edit is handed to limitToColumn with the contacts table and its own column, so its
// limit follows that column.
QLineEdit* lineEdit(const QString& name, const QString& column, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    limitToColumn(edit, contact::name, column);
    return edit;
}

QComboBox* comboBox(const QString& name, bool editable, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    return box;
}

} // namespace

// build() must run first: the combo boxes filled below and the save button given to UnsavedChanges
// are created there.
ContactWindow::ContactWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("通讯录窗口"));
    build();
    m_occupation->addItems(contactOccupations(m_context.db));
    // Index -1 leaves occupation and relation blank, while level starts on its first item.
    m_occupation->setCurrentIndex(-1);
    m_relation->addItems(contactRelations());
    m_relation->setCurrentIndex(-1);
    m_level->addItems(contactLevels());
    m_level->setCurrentIndex(0);
    // Every save, by button or Enter, goes through m_unsaved, which calls save() and uses its
    // result.
    m_unsaved = new UnsavedChanges(this, context.prompter, [this] { return save(); });
    m_unsaved->addSaveControl(m_buttons.save);
    connect(m_buttons.save, &QPushButton::clicked, m_unsaved, &UnsavedChanges::save);
}

void ContactWindow::build()
{
    m_name = lineEdit(QStringLiteral("编辑框_姓名"), contact::person, this);
    m_occupation = comboBox(QStringLiteral("编辑框_职业"), true, this);
    m_relation = comboBox(QStringLiteral("编辑框_关系"), true, this);
    m_level = comboBox(QStringLiteral("编辑框_级别"), false, this);
    limitToColumn(m_occupation->lineEdit(), contact::name, contact::occupation);
    limitToColumn(m_relation->lineEdit(), contact::name, contact::relation);
    m_mobile = lineEdit(QStringLiteral("编辑框_手机"), contact::mobile, this);
    m_mobile1 = lineEdit(QStringLiteral("编辑框_手机1"), contact::mobile1, this);
    m_phone = lineEdit(QStringLiteral("编辑框_电话"), contact::phone, this);
    m_qq = lineEdit(QStringLiteral("编辑框_QQ"), contact::qq, this);
    m_weChat = lineEdit(QStringLiteral("编辑框_微信"), contact::weChat, this);
    m_email = lineEdit(QStringLiteral("编辑框_EMail"), contact::email, this);
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框_备注"));
    m_remark->setTabChangesFocus(true);

    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> boxes[] = {
        {"*姓名", m_name},  {"职业", m_occupation}, {"关系", m_relation}, {"级别", m_level},
        {"手机", m_mobile}, {"手机1", m_mobile1},   {"电话", m_phone},    {"Q　Q", m_qq},
        {"微信", m_weChat}, {"E-mail", m_email}};
    int i = 0;
    for (const auto& [text, box] : boxes) {
        // Two label/box pairs per row: for i = 3 (级别), row 3 / 2 = 1, label column 3 % 2 * 2 = 2,
        // box column 3; the ten pairs fill rows 0 to 4.
        grid->addWidget(new QLabel(QString::fromUtf8(text), this), i / 2, i % 2 * 2);
        grid->addWidget(box, i / 2, i % 2 * 2 + 1);
        ++i;
    }
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 5, 0);
    // Row 5 follows the five filled rows; the remark spans columns 1 to 3, across both pairs.
    grid->addWidget(m_remark, 5, 1, 1, 3);

    m_buttons = addRecordWindowButtons(
        this, [this] { return m_contacts; }, [this](int row) { loadRow(row); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(m_buttons.row);
    resize(580, 350);
}

void ContactWindow::setContactsGrid(GridView* grid)
{
    m_contacts = grid;
}

void ContactWindow::startNew()
{
    // With no id, the next save inserts and the duplicate-name check applies; the fields are not
    // cleared here.
    m_editing.reset();
    setWindowTitle(QStringLiteral("新增通讯录联系人"));
    m_name->setFocus();
    m_unsaved->markClean();
}

bool ContactWindow::startEdit()
{
    setWindowTitle(QStringLiteral("修改通讯录联系人"));
    m_buttons.showSteps();
    m_name->setFocus();
    // False when there is no contacts grid, no current data row, or the row's contact cannot be
    // loaded.
    return m_contacts && loadRow(m_contacts->currentDataRow());
}

bool ContactWindow::loadRow(int row)
{
    const GridModel& model = *m_contacts->gridModel();
    if (!model.isDataRow(row))
        return false;
    bool ok = false;
    // The key column holds the contact's id; a value that is not a number fails here without a
    // database read.
    const qint64 id = model.rawValue(row, kKeyColumn).toLongLong(&ok);
    const std::optional<ContactForm> loaded = ok ? loadContact(m_context.db, id) : std::nullopt;
    if (!loaded)
        return false;
    // m_editing changes only after a successful load, so a failed step keeps the contact being
    // edited.
    m_editing = id;
    applyForm(*loaded);
    m_unsaved->markClean();
    return true;
}

void ContactWindow::applyForm(const ContactForm& f)
{
    m_name->setText(f.name);
    m_occupation->setEditText(f.occupation);
    m_relation->setEditText(f.relation);
    // An index below zero or at or past the item count falls back to the first level instead of
    // leaving the box empty.
    m_level->setCurrentIndex(f.level >= 0 && f.level < m_level->count() ? f.level : 0);
    m_mobile->setText(f.mobile);
    m_mobile1->setText(f.mobile1);
    m_phone->setText(f.phone);
    m_qq->setText(f.qq);
    m_weChat->setText(f.weChat);
    m_email->setText(f.email);
    m_remark->setPlainText(f.remark);
}

ContactForm ContactWindow::form() const
{
    ContactForm f;
    f.name = m_name->text();
    f.occupation = m_occupation->currentText();
    f.relation = m_relation->currentText();
    // An unselected level (-1) is saved as 0.
    f.level = qMax(0, m_level->currentIndex());
    f.mobile = m_mobile->text();
    f.mobile1 = m_mobile1->text();
    f.phone = m_phone->text();
    f.qq = m_qq->text();
    f.weChat = m_weChat->text();
    f.email = m_email->text();
    f.remark = m_remark->toPlainText();
    return f;
}

bool ContactWindow::save()
{
    // Checks run in order: empty name, remark too long, then, for a new contact only, a name that
    // already exists, which the user may confirm.
    const ContactForm f = form();
    if (f.name.isEmpty()) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请输入姓名。"));
        m_name->setFocus();
        return false;
    }
    if (const auto tooLong =
            textwidth::tooLong(contact::name, contact::remark, QStringLiteral("备注"), f.remark)) {
        m_context.prompter.information(defaultCaption(), *tooLong);
        m_remark->setFocus();
        return false;
    }
    if (!m_editing && contactNameExists(m_context.db, f.name) &&
        !m_context.prompter.confirm(defaultCaption(),
                                    QStringLiteral("您输入的【") + f.name +
                                        QStringLiteral("】已经存在，请问是否继续？")))
        return false;
    // On failure the message names insert or edit and carries the database's last error; the form
    // is left as it was.
    if (!write(f)) {
        showFailure(m_context.prompter,
                    (m_editing ? QStringLiteral("修改通讯录【") : QStringLiteral("新增通讯录【")) +
                        f.name + QStringLiteral("】操作失败。"),
                    m_context.db.lastError());
        return false;
    }
    // The calls grid is updated even while editing, since a changed number or name renames other
    // calls.
    showRenamedCalls(f);
    if (m_editing)
        showEdited();
    else
        clearForNext();
    emit m_context.changes.callsChanged();
    m_name->setFocus();
    return true;
}

bool ContactWindow::write(const ContactForm& f)
{
    // The contact and the calls it names are written together or not at all.
    Transaction tx(m_context.db);
    const bool saved = m_editing ? updateContact(m_context.db, *m_editing, f)
                                 : insertContact(m_context.db, f).has_value();
    // Short-circuits: a failed write skips the call renaming, and a failed renaming skips the
    // commit.
    return saved && nameCallsOfNumbers(m_context.db, f.name, f.numbers(), PhoneRule::Contained) &&
           tx.commit();
}

void ContactWindow::showEdited()
{
    if (!m_contacts)
        return;
    GridModel& model = *m_contacts->gridModel();
    // Looks the id up in the column titled by the key column's caption; a contact not in the list
    // leaves the grid untouched.
    const int row = model.findRow(model.caption(kKeyColumn), *m_editing);
    if (row < 0)
        return;
    // Re-reads just this contact with the list's own statement, so the row shows the same derived
    // values as a full query.
    const Condition one = contactListStatement(Condition::equals(contact::id, *m_editing));
    model.updateFromQuery(row, m_context.db, one.sql(), one.values());
}

void ContactWindow::showRenamedCalls(const ContactForm& f)
{
    if (!m_calls)
        return;
    GridModel& model = *m_calls->gridModel();
    const int numberColumn = model.columnOf(table::calls::number);
    const int nameColumn = model.columnOf(table::calls::person);
    // Nothing is renamed when the calls grid lacks either the number or the name column.
    if (numberColumn < 0 || nameColumn < 0)
        return;
    // Mirrors in memory the renaming write() made in the database: a row whose stored number
    // matches any of the form's numbers gets the new name.
    for (int row = 0; row < model.dataRowCount(); ++row) {
        const QString stored = model.rawValue(row, numberColumn).toString();
        for (const QString& number : f.numbers()) {
            if (numberMatches(stored, number, containedMatchOf(number)))
                model.setRawValue(row, nameColumn, f.name);
        }
    }
}

void ContactWindow::clearForNext()
{
    // Occupation, relation and level stay for the next contact.
    for (QLineEdit* box : {m_name, m_mobile, m_mobile1, m_phone, m_qq, m_weChat, m_email})
        box->clear();
    m_remark->clear();
}

void ContactWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter moves to the next field rather than reaching QDialog, which would press the default
    // button; only on the save button does it save.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == m_buttons.save)
            m_unsaved->save();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tessaly::calls
