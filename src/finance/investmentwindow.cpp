/*
 * Runs the entry and edit dialog for records of either investment book. startNew, startQuickEntry
 * and startEdit prepare the fields. m_editing holds the key of the record being edited and stays
 * empty for a new record. save goes through checkedForm and, for the income book, a same-day
 * confirmation, then inserts or updates the record. showSaved then reflects the result in the flow
 * grid given by setFlowGrid, and investmentsChanged is emitted. Two field layouts exist: the full
 * one, and a quick one for income entry where, after each insert, the account advances to the next
 * one in the list.
 */
#include "finance/investmentwindow.h"

#include "finance/investmentqueries.h"
#include "finance/moneytext.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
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
#include <QPushButton>

namespace tessaly::finance {

namespace {

namespace inv = table::investments;

// The record key sits in model column 0 of the flow grid; loadRow and showSaved look rows up by
// it.
constexpr int kKeyColumn = 0; // 记录顺序: the row number is the grid's header
// Shown as the only item, with the account box disabled, when the income book has no 投资 accounts.
// accountText then returns empty.
const QString kNoAccount = QStringLiteral("请在账户管理新增投资账户");

QLineEdit* numberBox(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFont(QFont(QStringLiteral("Arial")));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QComboBox* comboBox(const QString& name, bool editable, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    return box;
}

// Returns the first column of every row as text, in query order; an empty result gives an empty
// list.
QStringList column(Database& db, const QString& sql, const QVariantList& values = {})
{
    QStringList texts;
    for (const QVariantList& row : db.query(sql, values).rows)
        texts << row.at(0).toString();
    return texts;
}

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

InvestmentWindow::InvestmentWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("投资收益窗口"));
    build();
    fillLists();
    followLunarBoxView(*m_date, m_context.db, m_context.changes);
    // The save button and Enter on it both go through UnsavedChanges, which calls save().
    m_unsaved = new UnsavedChanges(this, context.prompter, [this] { return save(); });
    m_unsaved->addSaveControl(m_buttons.save);
    connect(m_buttons.save, &QPushButton::clicked, m_unsaved, &UnsavedChanges::save);
}

void InvestmentWindow::build()
{
    m_fields = new QWidget(this);
    m_date = new LunarDateBox(m_context.clock, m_fields);
    m_date->setObjectName(QStringLiteral("农历日期框1"));
    m_time = TimeBoxes::create(m_fields);
    m_account = comboBox(QStringLiteral("编辑框_账户"), false, m_fields);
    m_account->setMinimumWidth(150);
    m_bookBox = comboBox(QStringLiteral("组合框_商业"), false, m_fields);
    m_bookBox->addItems(
        {bookSelectorText(InvestmentBook::Income), bookSelectorText(InvestmentBook::Business)});
    m_copy = new QPushButton(QStringLiteral("复制X项"), m_fields);
    m_copy->setObjectName(QStringLiteral("按钮_复制"));
    m_quantity = numberBox(QStringLiteral("编辑框_数量"), m_fields);
    m_price = numberBox(QStringLiteral("编辑框_单价"), m_fields);
    m_unit = comboBox(QStringLiteral("编辑框_单位"), true, m_fields);
    m_amount = numberBox(QStringLiteral("编辑框_金额"), m_fields);
    m_handler = comboBox(QStringLiteral("编辑框_经手人"), true, m_fields);
    m_summary = new QLineEdit(m_fields);
    m_summary->setObjectName(QStringLiteral("编辑框_摘要"));
    // Caps typed text at the length of the matching 财务_投资 column.
    limitToColumn(m_summary, inv::name, inv::summary);
    limitToColumn(m_unit->lineEdit(), inv::name, inv::unit);
    limitToColumn(m_handler->lineEdit(), inv::name, inv::handler);

    // The grid is read through a lambda, so a grid set later by setFlowGrid is the one the
    // previous/next steps use.
    m_buttons = addRecordWindowButtons(
        this, [this] { return m_grid; }, [this](int row) { loadRow(row); });
    m_buttons.previous->setText(QStringLiteral("上单"));
    m_buttons.next->setText(QStringLiteral("下单"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fields);
    layout->addLayout(m_buttons.row);
    layOutFull();

    connect(m_copy, &QPushButton::clicked, this, &InvestmentWindow::copyListedRow);
    connect(m_quantity, &QLineEdit::editingFinished, this, &InvestmentWindow::quantityOrPriceLeft);
    connect(m_price, &QLineEdit::editingFinished, this, &InvestmentWindow::quantityOrPriceLeft);
    connect(m_bookBox, &QComboBox::activated, this, [this] { loadAccounts(book()); });
    // Quick mode jumps to the amount, the full layout to the quantity.
    connect(m_account, &QComboBox::activated, this,
            [this] { (m_quick ? m_amount : m_quantity)->setFocus(); });
    // Enter on these two boxes is handled in eventFilter.
    m_price->installEventFilter(this);
    m_amount->installEventFilter(this);
}

// The field area laid out anew: the old layout and its labels go.
QGridLayout* InvestmentWindow::newFieldGrid()
{
    // Deleting a layout leaves its widgets alive as children of m_fields, so they can be placed
    // again. Only the labels are deleted, because fieldLabel creates new ones each time.
    delete m_fields->layout();
    qDeleteAll(m_fullOnlyLabels);
    m_fullOnlyLabels.clear();
    auto* grid = new QGridLayout(m_fields);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

QLabel* InvestmentWindow::fieldLabel(const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text), m_fields);
    // Every label made for a layout is recorded, so the next newFieldGrid removes it.
    m_fullOnlyLabels << l;
    return l;
}

void InvestmentWindow::layOutFull()
{
    QGridLayout* grid = newFieldGrid();
    grid->addWidget(fieldLabel("日期"), 0, 0);
    auto* when = new QHBoxLayout;
    when->addWidget(m_date, 1);
    for (auto [box, unit] :
         {std::pair{m_time.hour, "时"}, {m_time.minute, "分"}, {m_time.second, "秒"}}) {
        when->addWidget(box);
        when->addWidget(fieldLabel(unit));
    }
    grid->addLayout(when, 0, 1, 1, 3);
    grid->addWidget(fieldLabel("账户"), 1, 0);
    grid->addWidget(m_account, 1, 1);
    grid->addWidget(m_bookBox, 1, 2);
    grid->addWidget(m_copy, 1, 3);
    grid->addWidget(fieldLabel("数量"), 2, 0);
    grid->addWidget(m_quantity, 2, 1);
    grid->addWidget(fieldLabel("单价"), 2, 2);
    grid->addWidget(m_price, 2, 3);
    grid->addWidget(fieldLabel("单位"), 3, 0);
    grid->addWidget(m_unit, 3, 1);
    grid->addWidget(fieldLabel("金额"), 3, 2);
    grid->addWidget(m_amount, 3, 3);
    grid->addWidget(fieldLabel("经手人"), 4, 0);
    grid->addWidget(m_handler, 4, 1);
    grid->addWidget(fieldLabel("摘要"), 5, 0);
    grid->addWidget(m_summary, 5, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    resize(470, 260);
}

// Account and amount on one row, the unit price with its unit below; the save
// and cancel buttons sit beside the copy button.
void InvestmentWindow::layOutQuick()
{
    // These boxes are hidden and left out of the quick grid.
    for (QWidget* hidden : {static_cast<QWidget*>(m_quantity), static_cast<QWidget*>(m_summary),
                            static_cast<QWidget*>(m_bookBox), static_cast<QWidget*>(m_handler)})
        hidden->setVisible(false);
    QGridLayout* grid = newFieldGrid();
    grid->addWidget(fieldLabel("日期"), 0, 0);
    auto* when = new QHBoxLayout;
    when->addWidget(m_date, 1);
    // Unlike the full layout, the quick layout has no 时/分/秒 labels after the time boxes.
    for (QComboBox* box : {m_time.hour, m_time.minute, m_time.second})
        when->addWidget(box);
    grid->addLayout(when, 0, 1, 1, 3);
    grid->addWidget(fieldLabel("账户"), 1, 0);
    grid->addWidget(m_account, 1, 1);
    grid->addWidget(fieldLabel("金额"), 1, 2);
    grid->addWidget(m_amount, 1, 3);
    grid->addWidget(fieldLabel("单价"), 2, 2);
    auto* price = new QHBoxLayout;
    price->addWidget(m_price, 1);
    price->addWidget(m_unit);
    grid->addLayout(price, 2, 3);
    grid->addWidget(m_copy, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Quick entry starts with the unit 万 and a fixed, shorter height.
    m_unit->setEditText(QStringLiteral("万"));
    m_unit->setMaximumWidth(60);
    setFixedHeight(173);
    resize(470, 173);
}

void InvestmentWindow::fillLists()
{
    m_unit->addItems(
        fillComboFromQuery(m_context.db, inv::unit, inv::name, {}, false, false).texts);
    // Index -1 leaves the box empty while keeping earlier values as choices.
    m_unit->setCurrentIndex(-1);
    m_handler->addItems(
        fillComboFromQuery(m_context.db, inv::handler, inv::name, {}, false, false).texts);
    m_handler->setCurrentIndex(-1);
}

void InvestmentWindow::loadAccounts(InvestmentBook book)
{
    m_account->clear();
    m_account->setEnabled(true);
    // Income records may only use existing 投资 accounts, so the box is not editable.
    if (book == InvestmentBook::Income) {
        m_account->setEditable(false);
        const QStringList accounts = column(
            m_context.db,
            QStringLiteral("select distinct 账户 from 财务_账户 where 类型='投资' order by 账户"));
        m_account->addItems(accounts.isEmpty() ? QStringList{kNoAccount} : accounts);
        m_account->setEnabled(!accounts.isEmpty());
        m_account->setCurrentIndex(0);
        return;
    }
    // The business book accepts free text and starts with nothing chosen and an empty edit text.
    m_account->setEditable(true);
    // Book names that are no account come first, in ascending order.
    m_account->addItems(
        column(m_context.db, QStringLiteral("select distinct 账户 from 财务_投资 where 账户<>'' "
                                            "and 账户 not in(select 账户 from 财务_账户 where "
                                            "账户 is not null) order by 账户")));
    m_account->addItems(column(
        m_context.db, QStringLiteral("select 账户 from 财务_账户 where 账户<>'' order by 账户")));
    m_account->setCurrentIndex(-1);
    m_account->setEditText({});
}

// An empty shownBook means the grid lists both books. Otherwise showSaved adds new rows only for
// that book.
void InvestmentWindow::setFlowGrid(GridView* grid, std::optional<InvestmentBook> shownBook)
{
    m_grid = grid;
    m_shownBook = shownBook;
}

InvestmentBook InvestmentWindow::book() const
{
    // Only index 1 means business; any other index, including -1, reads as income.
    return m_bookBox->currentIndex() == 1 ? InvestmentBook::Business : InvestmentBook::Income;
}

void InvestmentWindow::setCaption()
{
    setWindowTitle((m_editing ? QStringLiteral("修改") : QStringLiteral("新增")) +
                   bookWord(book()));
}

// The date defaults to yesterday and the time to now (set in resetForNext). The window is marked
// clean after these defaults, so they do not count as unsaved changes.
void InvestmentWindow::startNew(InvestmentBook book)
{
    m_editing.reset();
    m_quick = false;
    m_bookBox->setCurrentIndex(int(book));
    loadAccounts(book);
    resetForNext();
    m_date->setDate(m_context.clock.today().addDays(-1));
    setCaption();
    m_account->setFocus();
    m_unsaved->markClean();
}

void InvestmentWindow::startQuickEntry()
{
    // Quick entry is always a new income record; the layout is switched after startNew has filled
    // the fields.
    startNew(InvestmentBook::Income);
    m_quick = true;
    layOutQuick();
    m_amount->setFocus();
}

bool InvestmentWindow::startEdit()
{
    m_quick = false;
    m_buttons.showSteps();
    // Disabled because updateInvestment keeps the record's book anyway. The caption and clean
    // state are set even when no row could be loaded, and false is then returned.
    m_bookBox->setEnabled(false);
    const bool loaded = m_grid && loadRow(m_grid->currentDataRow());
    setCaption();
    m_account->setFocus();
    m_unsaved->markClean();
    return loaded;
}

// With keepDate set, the row only fills the fields: the date, time and m_editing stay, so a copied
// row is saved as a new record. A key that does not parse as a number also returns false.
bool InvestmentWindow::loadRow(int row, bool keepDate)
{
    if (!m_grid)
        return false;
    const GridModel& model = *m_grid->gridModel();
    if (!model.isDataRow(row))
        return false;
    bool ok = false;
    const qint64 id = model.rawValue(row, kKeyColumn).toLongLong(&ok);
    const std::optional<InvestmentForm> loaded =
        ok ? loadInvestment(m_context.db, id) : std::nullopt;
    if (!loaded)
        return false;
    if (!keepDate)
        m_editing = id;
    applyForm(*loaded, keepDate);
    return true;
}

void InvestmentWindow::applyForm(const InvestmentForm& f, bool keepDate)
{
    // The account list is rebuilt when the book changes or when it is still empty.
    if (m_bookBox->currentIndex() != int(f.book) || m_account->count() == 0) {
        m_bookBox->setCurrentIndex(int(f.book));
        loadAccounts(f.book);
    }
    if (!keepDate && f.when.isValid()) {
        m_date->setDate(f.when.date());
        m_time.setTime(f.when.time());
    }
    m_summary->setText(f.summary);
    m_quantity->setText(amountText(f.quantity));
    m_unit->setEditText(f.unit);
    m_price->setText(amountText(f.price));
    m_amount->setText(amountText(f.amount));
    if (f.book == InvestmentBook::Business) {
        m_account->setEditText(f.account);
    } else {
        // An income account not in the list leaves the current selection unchanged.
        const int index = m_account->findText(f.account);
        if (index >= 0)
            m_account->setCurrentIndex(index);
    }
    m_handler->setEditText(f.handler);
}

// Only the time, amount, quantity and summary reset. The account, price, unit and handler carry
// over to the next entry.
void InvestmentWindow::resetForNext()
{
    m_time.setTime(m_context.clock.now().time());
    for (QLineEdit* box : {m_amount, m_quantity, m_summary})
        box->clear();
}

void InvestmentWindow::quantityOrPriceLeft()
{
    const double quantity = numberOfBox(m_quantity->text());
    const double price = numberOfBox(m_price->text());
    // Nothing is recomputed unless both values are non-zero. For example, in the income book,
    // quantity 20000 and price 1.5 per 10,000 units give an amount of 3.
    if (quantity != 0 && price != 0)
        m_amount->setText(amountText(amountOfQuantity(book(), quantity, price, 0)));
}

void InvestmentWindow::copyListedRow()
{
    if (!m_grid)
        return;
    const GridModel& model = *m_grid->gridModel();
    const int rows = model.dataRowCount();
    const std::optional<QString> answer = m_context.prompter.textInput(
        QStringLiteral("复制列表框中的记录"), QStringLiteral("请选择要复制列表框中记录的序号，共") +
                                                  QString::number(rows) + QStringLiteral("项...."));
    bool ok = false;
    // Input is 1-based. A cancelled prompt, non-numeric text or a number outside 1..rows is
    // ignored; entering 3 copies the third data row.
    const int n = answer ? answer->trimmed().toInt(&ok) : 0;
    if (ok && n >= 1 && n <= rows)
        loadRow(n - 1, true);
}

QString InvestmentWindow::accountText() const
{
    // A disabled box holds only the placeholder, which must not be saved as an account.
    return m_account->isEnabled() ? m_account->currentText().trimmed() : QString();
}

std::optional<InvestmentForm> InvestmentWindow::checkedForm()
{
    // Each refusal shows the message, moves focus to the offending box and makes the form empty.
    const auto refuse = [this](QWidget* box, const QString& text) {
        m_context.prompter.information(defaultCaption(), text);
        box->setFocus();
        return std::nullopt;
    };
    // An account is demanded only in quick mode.
    if (m_quick && accountText().isEmpty())
        return refuse(m_account, QStringLiteral("请输入收益账户。"));
    for (auto [box, caption] :
         {std::pair{m_quantity, "数量"}, {m_price, "单价"}, {m_amount, "金额"}}) {
        const QString problem = numberProblem(QString::fromUtf8(caption), box->text());
        if (!problem.isEmpty())
            return refuse(box, problem);
    }
    InvestmentForm f;
    f.book = book();
    f.quantity = numberOfBox(m_quantity->text());
    f.price = numberOfBox(m_price->text());
    f.amount = numberOfBox(m_amount->text());
    if (!hasValue(f))
        return refuse(m_amount, noValueText(f.book));
    // Accepted numbers are written back in amountText form, so the boxes show what is saved.
    for (auto [box, value] :
         {std::pair{m_quantity, f.quantity}, {m_price, f.price}, {m_amount, f.amount}})
        box->setText(amountText(value));
    const ComposedDateTime when =
        composeDateTime(m_date->date(), m_time.hour->currentText(), m_time.minute->currentText(),
                        m_time.second->currentText(), true);
    f.when = QDateTime::fromString(when.text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    f.account = accountText();
    f.summary = m_summary->text();
    f.unit = m_unit->currentText();
    f.handler = m_handler->currentText();
    return f;
}

bool InvestmentWindow::confirmSameDay(const InvestmentForm& form)
{
    // Only income records are checked. The record being edited is excluded, so it does not count
    // against itself. Business records always pass.
    if (form.book != InvestmentBook::Income ||
        sameDayRecords(m_context.db, form.account, form.when.date(), m_editing) == 0)
        return true;
    return m_context.prompter.confirm(
        defaultCaption(),
        sameDayQuestion(form.account, form.when.date(), m_context.session.separatorLine));
}

bool InvestmentWindow::save()
{
    const std::optional<InvestmentForm> form = checkedForm();
    if (!form || !confirmSameDay(*form))
        return false;
    const QString failure =
        QStringLiteral("新增【") + form->account + QStringLiteral("】投资收益操作失败！");
    if (m_editing) {
        if (!updateInvestment(m_context.db, *m_editing, *form)) {
            showFailure(m_context.prompter, failure, m_context.db.lastError());
            return false;
        }
        showSaved(*m_editing);
    } else {
        const std::optional<qint64> id = insertInvestment(m_context.db, *form);
        if (!id) {
            showFailure(m_context.prompter, failure, m_context.db.lastError());
            return false;
        }
        showSaved(*id);
        resetForNext();
        // After an insert in quick mode, the next account is selected, wrapping around; with three
        // accounts, index 2 moves to 0.
        if (m_quick && m_account->count() > 0)
            m_account->setCurrentIndex((m_account->currentIndex() + 1) % m_account->count());
    }
    // Emitted only after a successful insert or update, which makes other pages such as the
    // statistics re-run.
    emit m_context.changes.investmentsChanged();
    (m_quick ? static_cast<QWidget*>(m_amount) : m_account)->setFocus();
    return true;
}

void InvestmentWindow::showSaved(qint64 id)
{
    // A grid without columns has not been filled yet and is left alone.
    if (!m_grid || m_grid->gridModel()->columnCount() == 0)
        return;
    GridModel& model = *m_grid->gridModel();
    const Condition one = investmentFlowStatement(Condition::equals(inv::id, id), book());
    const int row = model.findRow(model.caption(kKeyColumn), id);
    // An already listed record is refreshed in place. Otherwise it is added at the top, unless the
    // grid shows only the other book.
    if (row >= 0) {
        model.updateFromQuery(row, m_context.db, one.sql(), one.values());
        return;
    }
    if (m_shownBook && *m_shownBook != book())
        return;
    const QueryResult r = m_context.db.query(one);
    if (r.rows.isEmpty() || !model.insertDataRow(0, r.rows.first()))
        return;
    // Selects column 1 of the new top row, since column 0 is the key.
    m_grid->setCurrentIndex(model.index(0, 1));
}

void InvestmentWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter never reaches QDialog's default handling. On the save button it saves; in the full
    // layout it moves focus on; in quick mode it is swallowed.
    if (isEnter(event)) {
        if (focusWidget() == m_buttons.save)
            m_unsaved->save();
        else if (!m_quick)
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool InvestmentWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys other than Enter go on to the box unchanged.
    if (!isEnter(key))
        return false;
    // Ctrl+Enter in the price box first recomputes the amount from the quantity and price, then
    // saves.
    if (watched == m_price && (key->modifiers() & Qt::ControlModifier)) {
        quantityOrPriceLeft();
        save();
        return true;
    }
    // In quick mode, Enter on the amount moves to the price box with its text selected, ready to
    // overwrite.
    if (watched == m_amount && m_quick) {
        m_price->setFocus();
        m_price->selectAll();
        return true;
    }
    return false;
}

} // namespace tessaly::finance
