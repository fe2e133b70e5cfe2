/*
 * A dialog that adds or edits one call record and stays open after each save. startNew clears the
 * edit key and presets the form, while startEdit and the step buttons load a grid row through
 * loadRow. Leaving the duration, number, minutes, price or amount box recomputes the charges or
 * fills in the name. save() validates the form, inserts or updates the record, refreshes the
 * matching row of the calls grid in place and emits callsChanged. UnsavedChanges wraps save() and
 * is marked clean after each load. m_editing chooses between update and insert, and m_loadedNumber
 * exempts an unchanged stored number from the format check.
 */
#include "calls/callwindow.h"
#include "calls/callnumbers.h"

#include "calls/callqueries.h"
#include "shell/appcontext.h"
#include "shell/columnwidthlimit.h"
#include "shell/datachanges.h"
#include "shell/grid/gridview.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/prompter.h"
#include "shell/savefailure.h"
#include "shell/unsavedchanges.h"
#include "store/clock.h"
#include "store/combofill.h"
#include "store/database.h"
#include "store/dbsettings.h"
#include "store/sqlbuilders.h"
#include "store/tables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace tessaly::calls {

namespace {

namespace call = table::calls;

constexpr int kKeyColumn = 0; // 记录顺序: the row number is the grid's header

QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Digits and what phone numbers are written with, or a word without digits
// that bills put in place of a number (未知号码); digits mixed with letters are
// a typing error.
bool isPhoneNumberText(const QString& number)
{
    // The pattern accepts the empty string and any mix of digits, +, -, (, ), *, # and spaces, for
    // example "010-1234 5678". Text that fails it, such as "138abc", passes only when isDialable
    // returns false for it.
    static const QRegularExpression phone(QStringLiteral("^[0-9+\\-()*# ]*$"));
    return phone.match(number).hasMatch() || !isDialable(number);
}

} // namespace

CallWindow::CallWindow(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("通话记录窗口"));
    // build must come first because fillPlaces, followLunarBoxView and the UnsavedChanges set-up
    // all use the widgets it creates.
    build();
    fillPlaces();
    followLunarBoxView(*m_date, m_context.db, m_context.changes);
    // UnsavedChanges calls save() as its save action, and the save button also goes through it, so
    // it can track whether the form is clean.
    m_unsaved = new UnsavedChanges(this, context.prompter, [this] { return save(); });
    m_unsaved->addSaveControl(m_buttons.save);
    connect(m_buttons.save, &QPushButton::clicked, m_unsaved, &UnsavedChanges::save);
}

void CallWindow::build()
{
    m_date = new LunarDateBox(m_context.clock, this);
    m_date->setObjectName(QStringLiteral("农历日期框1"));
    m_time = TimeBoxes::create(this);
    m_startText = lineEdit(QStringLiteral("编辑框_开始时间"), this);
    // The start time text stays hidden; applyForm and save write the formatted start time into it,
    // and startEdit makes it read-only and grey.
    m_startText->setVisible(false);
    m_outgoing = new QRadioButton(QStringLiteral("主叫→"), this);
    m_outgoing->setObjectName(QStringLiteral("单选框_主叫"));
    m_incoming = new QRadioButton(QStringLiteral("被叫←"), this);
    m_incoming->setObjectName(QStringLiteral("单选框_被叫"));
    m_place = new QComboBox(this);
    m_place->setObjectName(QStringLiteral("编辑框_通话地"));
    m_place->setEditable(true);
    m_number = lineEdit(QStringLiteral("编辑框_对方号码"), this);
    m_duration = lineEdit(QStringLiteral("编辑框_时长"), this);
    m_name = lineEdit(QStringLiteral("编辑框_姓名"), this);
    m_minutes = lineEdit(QStringLiteral("编辑框_分钟"), this);
    m_price = lineEdit(QStringLiteral("编辑框_单价"), this);
    m_amount = lineEdit(QStringLiteral("编辑框_金额"), this);
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框_备注"));
    m_remark->setTabChangesFocus(true);
    limitToColumn(m_place->lineEdit(), call::name, call::place);
    limitToColumn(m_number, call::name, call::number);
    limitToColumn(m_duration, call::name, call::duration);
    limitToColumn(m_name, call::name, call::person);

    auto* grid = new QGridLayout;
    const auto label = [this](const char* text) {
        return new QLabel(QString::fromUtf8(text), this);
    };
    grid->addWidget(label("开始时间"), 0, 0);
    auto* start = new QHBoxLayout;
    start->addWidget(m_date, 1);
    for (auto [box, unit] :
         {std::pair{m_time.hour, "时"}, {m_time.minute, "分"}, {m_time.second, "秒"}}) {
        start->addWidget(box);
        start->addWidget(label(unit));
    }
    grid->addLayout(start, 0, 1, 1, 3);
    grid->addWidget(label("类型"), 1, 0);
    auto* type = new QHBoxLayout;
    type->addWidget(m_outgoing);
    type->addWidget(m_incoming);
    grid->addLayout(type, 1, 1);
    grid->addWidget(label("通话地"), 1, 2);
    grid->addWidget(m_place, 1, 3);
    grid->addWidget(label("对方号码"), 2, 0);
    grid->addWidget(m_number, 2, 1);
    grid->addWidget(label("通话时长"), 2, 2);
    grid->addWidget(m_duration, 2, 3);
    grid->addWidget(label("姓名"), 3, 0);
    grid->addWidget(m_name, 3, 1);
    grid->addWidget(label("分钟数"), 3, 2);
    grid->addWidget(m_minutes, 3, 3);
    grid->addWidget(label("单价"), 4, 0);
    grid->addWidget(m_price, 4, 1);
    grid->addWidget(label("金额"), 4, 2);
    grid->addWidget(m_amount, 4, 3);
    grid->addWidget(label("备注"), 5, 0);
    grid->addWidget(m_remark, 5, 1, 1, 3);

    // The buttons get the grid through a lambda, so a grid set later by setCallsGrid is still
    // used; stepping between records loads rows through loadRow.
    m_buttons = addRecordWindowButtons(
        this, [this] { return m_grid; }, [this](int row) { loadRow(row); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(m_buttons.row);
    resize(565, 360);

    connect(m_duration, &QLineEdit::editingFinished, this, &CallWindow::durationLeft);
    connect(m_number, &QLineEdit::editingFinished, this, &CallWindow::numberLeft);
    connect(m_minutes, &QLineEdit::editingFinished, this, &CallWindow::minutesOrPriceLeft);
    connect(m_price, &QLineEdit::editingFinished, this, &CallWindow::minutesOrPriceLeft);
    connect(m_amount, &QLineEdit::editingFinished, this, &CallWindow::amountLeft);
}

void CallWindow::fillPlaces()
{
    // Existing places from the calls table fill the editable box, and index -1 leaves it empty
    // instead of showing the first place.
    m_place->addItems(
        fillComboFromQuery(m_context.db, call::place, call::name, {}, false, false).texts);
    m_place->setCurrentIndex(-1);
}

void CallWindow::setCallsGrid(GridView* grid)
{
    m_grid = grid;
}

void CallWindow::startNew(const QString& memberKey)
{
    // With no edit key the next save inserts, and with no loaded number any typed number must pass
    // the format check.
    m_editing.reset();
    m_loadedNumber.clear();
    setWindowTitle(QStringLiteral("新增通话记录"));
    // New calls start as incoming.
    m_incoming->setChecked(true);
    resetForNext();
    if (!memberKey.isEmpty()) {
        // When memberPreset yields nothing, the name and number boxes keep their previous text.
        if (const auto preset = memberPreset(m_context.db, memberKey)) {
            m_name->setText(preset->name);
            m_number->setText(preset->number);
        }
    }
    m_place->setFocus();
    // Marking the form clean after the presets means filled-in values alone do not count as
    // unsaved changes.
    m_unsaved->markClean();
}

bool CallWindow::startEdit()
{
    setWindowTitle(QStringLiteral("修改通话记录"));
    m_buttons.showSteps();
    m_startText->setReadOnly(true);
    m_startText->setStyleSheet(QStringLiteral("background-color: rgb(236, 236, 236);"));
    m_place->setFocus();
    // Without a calls grid this returns false and loads nothing.
    return m_grid && loadRow(m_grid->currentDataRow());
}

bool CallWindow::loadRow(int row)
{
    const GridModel& model = *m_grid->gridModel();
    if (!model.isDataRow(row))
        return false;
    bool ok = false;
    // A key that does not read as a number, or a key with no stored call, leaves m_editing and the
    // form as they were.
    const qint64 id = model.rawValue(row, kKeyColumn).toLongLong(&ok);
    const std::optional<CallForm> loaded = ok ? loadCall(m_context.db, id) : std::nullopt;
    if (!loaded)
        return false;
    m_editing = id;
    applyForm(*loaded);
    m_unsaved->markClean();
    return true;
}

void CallWindow::applyForm(const CallForm& f)
{
    m_name->setText(f.name);
    m_place->setEditText(f.place);
    (f.outgoing ? m_outgoing : m_incoming)->setChecked(true);
    m_number->setText(f.number);
    // Kept so checkBeforeSave accepts this exact number even if it fails the format check.
    m_loadedNumber = f.number;
    // An invalid start leaves the date, time and start text boxes showing their earlier values.
    if (f.start.isValid()) {
        m_date->setDate(f.start.date());
        m_time.setTime(f.start.time());
        m_startText->setText(f.start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    showCharges({f.minutes, f.price, f.amount});
    m_remark->setPlainText(f.remark);
    m_duration->setText(f.duration);
}

// Only the date and time (set to the clock's now), minutes, duration and remark are reset; the
// name, number, place, type, price and amount carry over to the next call.
void CallWindow::resetForNext()
{
    const QDateTime now = m_context.clock.now();
    m_date->setDate(now.date());
    m_time.setTime(now.time());
    for (QLineEdit* box : {m_minutes, m_duration})
        box->clear();
    m_remark->clear();
}

Charges CallWindow::charges() const
{
    return {numberOfText(m_minutes->text()), numberOfText(m_price->text()),
            numberOfText(m_amount->text())};
}

void CallWindow::showCharges(const Charges& c)
{
    m_minutes->setText(plainNumberText(c.minutes));
    m_price->setText(plainNumberText(c.price));
    m_amount->setText(plainNumberText(c.amount));
}

void CallWindow::durationLeft()
{
    // An unreadable duration only shows a prompt; a duration read as minutes writes them into the
    // charges; any other outcome changes nothing.
    const DurationMinutes d = durationMinutes(m_duration->text());
    if (d.outcome == DurationMinutes::Outcome::Unreadable) {
        m_context.prompter.information(defaultCaption(),
                                       unreadableDurationText(m_duration->text()));
        return;
    }
    if (d.outcome == DurationMinutes::Outcome::Minutes)
        showCharges(withMinutes(charges(), d.minutes));
}

void CallWindow::numberLeft()
{
    // The name is looked up only when the name box is empty, so a typed name is never overwritten.
    if (m_name->text().isEmpty() && !m_number->text().isEmpty())
        m_name->setText(nameForNumber(m_context.db, m_number->text()));
}

void CallWindow::minutesOrPriceLeft()
{
    // Editing minutes or price recomputes the amount, while editing the amount recomputes the
    // price.
    showCharges(amountFromPrice(charges()));
}

void CallWindow::amountLeft()
{
    showCharges(priceFromAmount(charges()));
}

CallForm CallWindow::form() const
{
    CallForm f;
    // The composed text is parsed back with a fixed format, so text that does not match it leaves
    // f.start invalid.
    const ComposedDateTime start =
        composeDateTime(m_date->date(), m_time.hour->currentText(), m_time.minute->currentText(),
                        m_time.second->currentText(), true);
    f.start = QDateTime::fromString(start.text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    f.outgoing = m_outgoing->isChecked();
    f.place = m_place->currentText();
    f.number = m_number->text();
    f.duration = m_duration->text();
    f.name = m_name->text();
    const Charges c = charges();
    f.minutes = c.minutes;
    f.price = c.price;
    f.amount = c.amount;
    f.remark = m_remark->toPlainText();
    return f;
}

bool CallWindow::checkBeforeSave()
{
    const auto refuse = [this](QWidget* box, const QString& text) {
        m_context.prompter.information(defaultCaption(), text);
        box->setFocus();
        return false;
    };
    // The checks run in order (empty number, number format, empty duration), and the first failure
    // shows a prompt, focuses its box and stops the save.
    if (m_number->text().isEmpty())
        return refuse(m_number, QStringLiteral("请输入电话号码。"));
    // A stored number is saved back as it is, whatever the import put there.
    if (m_number->text() != m_loadedNumber && !isPhoneNumberText(m_number->text()))
        return refuse(m_number, QStringLiteral("对方号码【") + m_number->text() +
                                    QStringLiteral("】只能包含数字、空格和+-()*#，请重新输入。"));
    if (m_duration->text().isEmpty())
        return refuse(m_duration, QStringLiteral("请输入本次通话时长。"));
    return true;
}

bool CallWindow::save()
{
    if (!checkBeforeSave())
        return false;
    // The name is looked up before form() is read, so a name found this way is saved with the
    // record.
    if (m_name->text().isEmpty())
        m_name->setText(nameForNumber(m_context.db, m_number->text()));
    // Rewriting the boxes from their parsed values makes the form show the same numbers that
    // form() saves.
    showCharges(charges());
    CallForm f = form();
    m_startText->setText(f.start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (m_editing) {
        // On failure the database error is shown and false goes back to UnsavedChanges, so the
        // window stays unsaved.
        if (!updateCallCarryingName(m_context.db, *m_editing, f)) {
            showFailure(m_context.prompter, QStringLiteral("修改通话记录操作失败！"),
                        m_context.db.lastError());
            return false;
        }
        showSaved(*m_editing);
        // A non-empty name is also written into the grid rows whose number matches, matching
        // updateCallCarryingName on screen.
        if (!f.name.isEmpty())
            showCarriedName(f.number, f.name);
    } else {
        const std::optional<qint64> id = insertCall(m_context.db, f);
        if (!id) {
            showFailure(m_context.prompter, QStringLiteral("新增通话记录操作失败！"),
                        m_context.db.lastError());
            return false;
        }
        showSaved(*id);
        // m_editing stays empty after an insert, so the next save inserts another call.
        resetForNext();
    }
    emit m_context.changes.callsChanged();
    m_place->setFocus();
    return true;
}

void CallWindow::showSaved(qint64 id)
{
    // A grid with no columns has not been filled yet, so nothing is updated or appended.
    if (!m_grid || m_grid->gridModel()->columnCount() == 0)
        return;
    GridModel& model = *m_grid->gridModel();
    const Condition one = callListStatement(Condition::equals(call::id, id));
    // The saved row is looked up by its key in the key column's caption; a found row is refreshed,
    // and otherwise the new row is appended.
    const int row = model.findRow(model.caption(kKeyColumn), id);
    if (row >= 0)
        model.updateFromQuery(row, m_context.db, one.sql(), one.values());
    else
        model.appendFromQuery(m_context.db, one.sql(), one.values());
}

void CallWindow::showCarriedName(const QString& number, const QString& name)
{
    if (!m_grid)
        return;
    GridModel& model = *m_grid->gridModel();
    const int numberColumn = model.columnOf(call::number);
    const int nameColumn = model.columnOf(call::person);
    if (numberColumn < 0 || nameColumn < 0)
        return;
    // The suffix match is worked out once and then reused for every row.
    const NumberMatch match = suffixMatchOf(number);
    for (int row = 0; row < model.dataRowCount(); ++row) {
        if (numberMatches(model.rawValue(row, numberColumn).toString(), number, match))
            model.setRawValue(row, nameColumn, name);
    }
}

void CallWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses save through m_unsaved only when the save button has the focus; elsewhere
        // it moves the focus on. The event is not passed to QDialog, so Enter never triggers the
        // dialog's default button.
        if (focusWidget() == m_buttons.save)
            m_unsaved->save();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tessaly::calls
