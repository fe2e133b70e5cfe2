/*
 * Runs the diary page: a GridListView of entries beside a DiaryEditor, with the editor's tool bar
 * and the page menu calling the same commands. The page moves from Browsing to Adding or Editing
 * and back through setState, which turns off the list and the menu items while an entry is being
 * written. Adding appends a placeholder row. m_editRow holds that row, or the row being edited,
 * until writeEntry stores it through addEntry/editEntry and rereads only that row, or until cancel
 * drops it. m_kept and m_keptTyped remember the last listed condition, so switching views can run
 * it again.
 */
#include "diary/diarypage.h"

#include "diary/datestamp.h"
#include "search/searchconditions.h"
#include "search/searchfields.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/frame/icons.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridmodel.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/prompter.h"
#include "shell/savefailure.h"
#include "shell/typedsearch.h"
#include "shell/unsavedchanges.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/settingsstore.h"
#include "store/tables.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeView>

namespace tessaly::diary {

namespace {

namespace columns = table::diary;

// Width in pixels given to the report view's first column after each fill.
constexpr int kReportDateWidth = 190;
// First value of the row appended by startAdding; showRow reads a date equal to it as no date and
// shows the current time instead.
const QString kPlaceholder = QStringLiteral("-1");

// The image list of the diary: one drawing per category, 7 for any other.
// Drawn once: the list asks for an icon every time it paints a row.
QIcon categoryIcon(int index)
{
    // Built on the first call. The colour index cycles over seven groups, so the eighth glyph,
    // "info", gets group 0 again.
    static const QList<QIcon> drawn = [] {
        QList<QIcon> out;
        for (const char* glyph :
             {"diary", "candle", "book", "chat", "rings", "palette", "write", "info"})
            out << icons::tile(QString::fromUtf8(glyph), icons::groupColour(int(out.size()) % 7));
        return out;
    }();
    // Clamps the index: -1 gives the first drawing and 12 gives the last.
    return drawn.at(qBound(0, index, int(drawn.size()) - 1));
}

QString iconViewCaption(bool icons)
{
    // The caption follows the current view, so it is set again wherever the checked state is set
    // (constructor and setIconView).
    return icons ? QStringLiteral("01.列表查看") : QStringLiteral("01.图标查看");
}

} // namespace

DiaryPage::DiaryPage(AppContext& context, MainWindow& window, DiaryPrintTarget print,
                     QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window), m_print(std::move(print)),
      m_list(new GridListView(this)), m_editor(new DiaryEditor(context.clock, this))
{
    m_list->setObjectName(QStringLiteral("超级列表框_日记"));
    // Every icon cell has the grid's size; measuring 10,000 of them one by one
    // made the switch to the icon view stall.
    m_list->iconView()->setUniformItemSizes(true);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_list);
    splitter->addWidget(m_editor);
    // Spare width is split 2 to 3: of 500 spare pixels the list gets 200 and the editor 300.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    m_menu = pagemenus::diaryOperations(this);
    // The view choice is read under the user's name; only a stored 1 means icons, so any other
    // value gives the report view.
    const bool icons = context.settings.read(uservalues::diaryIcons, context.session.userName) == 1;
    m_menu->item(QStringLiteral("大图显示"))->setChecked(icons);
    m_menu->setItemCaption(QStringLiteral("大图显示"), iconViewCaption(icons));
    // The font is read without the user name, unlike the view choice above.
    m_editor->applyFont(readDiaryFont(context.settings));
    // An entry being written is saved or given up, never lost, when the
    // program ends.
    m_unsaved = new UnsavedChanges(
        m_editor, context.prompter, [this] { return writeEntry(); }, UnsavedChanges::Scope::Page);
    // Only Adding or Editing counts as work in progress; while browsing there is nothing to save.
    m_unsaved->setEditingCheck([this] { return m_state != EditState::Browsing; });
    // Prompts name the entry by its trimmed subject, or just 日记 when the subject is blank.
    m_unsaved->setDescription([this] {
        const QString subject = m_editor->subjectBox()->text().trimmed();
        return subject.isEmpty() ? QStringLiteral("日记") : QStringLiteral("日记：") + subject;
    });
    m_unsaved->addSaveControl(m_editor->tool(QStringLiteral("保存")));
    followLunarBoxView(*m_editor->dateBox(), context.db, context.changes);
    connectCommands();
    // The first list comes from recentCondition and is not typed, so it skips the read-only check.
    showEntries(recentCondition(context.db));
}

void DiaryPage::connectCommands()
{
    // Finds each diary tool bar action by its caption and connects it to a page command.
    const auto tool = [this](const char* caption, auto handler) {
        connect(m_editor->tool(QString::fromUtf8(caption)), &QAction::triggered, this, handler);
    };
    tool("新增", [this] { startAdding(); });
    // Editing from the tool bar or the menu puts the cursor in the subject; a double click or
    // typing puts it in the content.
    tool("修改", [this] { startEditing(m_editor->subjectBox()); });
    tool("保存", [this] { save(); });
    tool("取消", [this] { cancel(); });
    tool("删除", [this] { deleteSelected(); });
    tool("字体", [this] { chooseFont(); });
    tool("刷新", [this] { refresh(); });
    tool("打印", [this] { print(); });

    // The handler reads the item's checked state when it runs and passes it to setIconView.
    QAction* iconView = m_menu->item(QStringLiteral("大图显示"));
    m_menu->setHandler(QStringLiteral("大图显示"),
                       [this, iconView] { setIconView(iconView->isChecked()); });
    m_menu->setHandler(QStringLiteral("新增日记"), [this] { startAdding(); });
    m_menu->setHandler(QStringLiteral("修改日记"),
                       [this] { startEditing(m_editor->subjectBox()); });
    m_menu->setHandler(QStringLiteral("删除日记"), [this] { deleteSelected(); });

    // Each change of the current row shows that row in the editor through showRow.
    connect(m_list, &GridListView::currentRowChanged, this, &DiaryPage::showRow);
    // A double click edits where the reader was: in the content.
    connect(m_list, &GridListView::rowActivated, this,
            [this] { startEditing(m_editor->contentBox()); });
    connect(m_editor, &DiaryEditor::typingWhileBrowsing, this,
            [this] { startEditing(m_editor->contentBox()); });
    connect(m_editor, &DiaryEditor::dateLabelClicked, this, &DiaryPage::insertDateStamp);
    // A click on a report column header refits the titled columns.
    connect(m_list->reportView()->header(), &QHeaderView::sectionClicked, this,
            &DiaryPage::fitColumns);
}

ToolStripCaptions DiaryPage::toolStripCaptions() const
{
    ToolStripCaptions captions;
    // The strip's diary buttons show only while writing, and its queries work only while browsing.
    captions.diaryButtonsVisible = m_state != EditState::Browsing;
    captions.queryControlsEnabled = m_state == EditState::Browsing;
    return captions;
}

QAbstractItemView* DiaryPage::exportView() const
{
    return m_list->reportView();
}

QMenu* DiaryPage::contextMenu() const
{
    return m_menu;
}

ListMode DiaryPage::listMode() const
{
    // The checked state of the 大图显示 item is the record of the view mode; the settings only set it
    // at construction.
    return m_menu->item(QStringLiteral("大图显示"))->isChecked() ? ListMode::Icons
                                                                 : ListMode::Report;
}

QStringList DiaryPage::dateFields() const
{
    return search::dateEntries(search::SearchPage::Diary);
}

bool DiaryPage::search()
{
    // Both the condition and whether the user typed it come back; showEntries takes the read-only
    // path only for a typed one.
    const search::PageCondition found = search::searchCondition(
        m_context.db, search::SearchPage::Diary, m_window.searchInput(), m_context.clock.today());
    showEntries(found.condition, found.typed);
    return true;
}

bool DiaryPage::dateQuery()
{
    const Condition range =
        search::dateRangeCondition(search::SearchPage::Diary, m_window.searchInput());
    // An empty range leaves the list as it was rather than listing everything.
    if (!range.isEmpty())
        showEntries(range);
    return true;
}

bool DiaryPage::refresh()
{
    // No selection (-1) counts as row 0.
    const int before = qMax(0, m_list->currentRow());
    showEntries(dayCondition(m_context.clock.today()));
    // Keeps the same position in today's list, clamped to its last row: row 5 of a 3-row list
    // becomes 2, and an empty list gives -1, which selectRow ignores.
    selectRow(qMin(before, m_list->gridModel()->dataRowCount() - 1));
    return true;
}

bool DiaryPage::print()
{
    const PrintedEntry entry = selectedForPrint();
    // selectedForPrint returns an empty subject when no stored entry is selected, so the empty
    // subject triggers the message.
    if (entry.subject.isEmpty()) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请选择要打印的日记。"));
        return true;
    }
    // The print target given at construction, &printDiaryEntry by default, receives the entry and
    // the main window.
    m_print(entry, &m_window);
    return true;
}

PrintedEntry DiaryPage::selectedForPrint() const
{
    const int row = m_list->currentRow();
    // The placeholder row being added is not stored yet, so it prints as nothing.
    if (row < 0 || !m_list->gridModel()->isDataRow(row) || m_state == EditState::Adding)
        return {};
    const GridListModel* model = m_list->listModel();
    PrintedEntry entry;
    entry.subject = value(row, columns::subject);
    // The date uses the model's display data rather than the raw value, so it prints as the list
    // shows it.
    entry.date = model->index(row, column(columns::date)).data().toString();
    entry.category = value(row, columns::category);
    entry.content = value(row, columns::content);
    // The size comes from the content box's current font, so a chosen font carries into the
    // printout.
    entry.pointSize = m_editor->contentBox()->font().pointSize();
    return entry;
}

bool DiaryPage::cancelDiary()
{
    cancel();
    return true;
}

void DiaryPage::showEntries(const Condition& where, bool typed)
{
    if (typed)
        runTypedSearch(m_context, [&] { fillList(where, true); });
    else
        fillList(where, false);
}

void DiaryPage::fillList(const Condition& where, bool typed)
{
    // Stored before the query runs, so setIconView can run the same condition again even after it
    // failed.
    m_kept = where;
    m_keptTyped = typed;
    const ListMode mode = listMode();
    m_list->setIconMode(mode == ListMode::Icons);
    // The statement depends on the view mode, so a change of mode needs a new fill.
    const Condition statement = listStatement(mode, where);
    // A typed condition must pass the read-only check before the list runs it.
    if (typed &&
        !m_context.db
             .queryReadOnly(statement.sql() + QStringLiteral(" limit 0"), statement.values())
             .ok) {
        // The " limit 0" probe runs the statement without fetching rows. On refusal the grid is
        // marked failed with 只能查询, and startAdding checks that failed state.
        m_list->gridModel()->setFailed(QStringLiteral("只能查询"));
    } else {
        ListOptions options;
        options.diaryList = true;
        // categoryIcon clamps any index into its eight drawings.
        options.icons = &categoryIcon;
        options.progress = m_window.progressSink();
        m_list->fillListView(m_context.db, statement.sql(), statement.values(), options);
    }
    if (mode == ListMode::Report)
        m_list->reportView()->setColumnWidth(0, kReportDateWidth);
    // After every fill the editor's time boxes show the current time.
    m_editor->showTime(m_context.clock.now().time());
}

int DiaryPage::column(const QString& name) const
{
    return m_list->gridModel()->columnOf(name);
}

QString DiaryPage::value(int row, const QString& name) const
{
    return m_list->gridModel()->rawValue(row, name).toString();
}

qint64 DiaryPage::idOf(int row) const
{
    return m_list->gridModel()->rawValue(row, columns::id).toLongLong();
}

void DiaryPage::selectRow(int row)
{
    // A negative row, such as one from an empty list, leaves the selection unchanged.
    if (row >= 0)
        m_list->setCurrentRow(row);
}

void DiaryPage::showRow(int row)
{
    // Any row that is not a data row clears the editor and sets the current time.
    if (!m_list->gridModel()->isDataRow(row)) {
        m_editor->clear(m_context.clock.now());
        return;
    }
    const QString date = value(row, columns::date);
    QDateTime when;
    // The placeholder or an empty date leaves `when` invalid, so the time falls back on now below.
    if (!date.isEmpty() && date != kPlaceholder)
        when = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_editor->showEntry({when, value(row, columns::subject), value(row, columns::category),
                         value(row, columns::content)});
    if (!when.isValid())
        m_editor->showTime(m_context.clock.now().time());
}

void DiaryPage::setState(EditState state)
{
    m_state = state;
    m_editor->setState(state);
    // Only browsing allows the list and the view, add, edit and delete menu items.
    const bool browsing = state == EditState::Browsing;
    m_list->setEnabled(browsing);
    for (const char* item : {"大图显示", "新增日记", "修改日记", "删除日记"})
        m_menu->item(QString::fromUtf8(item))->setEnabled(browsing);
    // Announces that toolStripCaptions now gives different answers.
    emit appearanceChanged();
}

void DiaryPage::startAdding()
{
    if (m_state != EditState::Browsing)
        return;
    GridModel* model = m_list->gridModel();
    // After a failed query the list holds its failure row; the entry starts a list.
    if (model->failed())
        fillList(Condition::none(), false);
    // A row as wide as the grid, with every value empty except the first, which holds the
    // placeholder.
    QVariantList values(model->columnCount());
    values[0] = kPlaceholder;
    m_editRow = model->appendDataRow(values);
    setState(EditState::Adding);
    // The row is selected before clear, so the editor ends up with empty fields whatever showing
    // the row put there.
    selectRow(m_editRow);
    // A new entry is written now, not on the day last looked at.
    m_editor->clear(m_context.clock.now());
    m_editor->dateBox()->setDate(m_context.clock.today());
    m_editor->subjectBox()->setFocus();
    // Marked clean after the editor is filled, so only the user's own edits count as unsaved.
    m_unsaved->markClean();
}

bool DiaryPage::startEditing(QWidget* focus)
{
    // Returns false while already writing, so a second start cannot move m_editRow.
    if (m_state != EditState::Browsing)
        return false;
    const int row = m_list->currentRow();
    if (!m_list->gridModel()->isDataRow(row)) {
        m_context.prompter.information(defaultCaption(), QStringLiteral("请选择要修改的记录。"));
        return false;
    }
    m_editRow = row;
    setState(EditState::Editing);
    // Focus goes where the caller asked: the subject from commands, the content from a double
    // click, typing or the date label.
    focus->setFocus();
    m_unsaved->markClean();
    return true;
}

bool DiaryPage::save()
{
    // m_unsaved was given writeEntry as its save step in the constructor.
    m_unsaved->save();
    return true;
}

bool DiaryPage::writeEntry()
{
    // Browsing has nothing to store and reports success.
    if (m_state == EditState::Browsing)
        return true;
    const bool adding = m_state == EditState::Adding;
    const Entry entry = m_editor->entry();
    const SaveResult result =
        adding ? addEntry(m_context.db, entry) : editEntry(m_context.db, idOf(m_editRow), entry);
    // Each refusal leaves the page in its state, so the user can correct the entry and save again.
    switch (result.status) {
    case SaveStatus::EmptySubject:
        m_context.prompter.information(defaultCaption(), QStringLiteral("输入日记主题！"));
        m_editor->subjectBox()->setFocus();
        return false;
    case SaveStatus::SubjectTaken:
        m_context.prompter.information(defaultCaption(),
                                       QStringLiteral("您输入的主题【") + entry.subject +
                                           QStringLiteral("】已经存在！请重新输入。"));
        m_editor->subjectBox()->setFocus();
        return false;
    case SaveStatus::Refused:
        showFailure(m_context.prompter,
                    adding ? QStringLiteral("新增日记操作失败！")
                           : QStringLiteral("修改日记操作失败！"),
                    m_context.db.lastError());
        return false;
    case SaveStatus::Saved:
        break;
    }
    // Only the saved row is read again from the database, by its id and in the columns of the
    // current mode, instead of refilling the whole list.
    const Condition shown = entryStatement(listMode(), result.id);
    m_list->gridModel()->updateFromQuery(m_editRow, m_context.db, shown.sql(), shown.values());
    // The row is copied out before m_editRow is reset, because setState and selectRow come after.
    const int row = m_editRow;
    m_editRow = -1;
    setState(EditState::Browsing);
    selectRow(row);
    // After an add, the subject, category and content boxes are emptied.
    if (adding) {
        m_editor->subjectBox()->clear();
        m_editor->categoryBox()->setCurrentText(QString());
        m_editor->contentBox()->clear();
    }
    return true;
}

void DiaryPage::cancel()
{
    if (m_state == EditState::Browsing)
        return;
    const int row = m_editRow;
    const bool adding = m_state == EditState::Adding;
    m_editRow = -1;
    // A cancelled add drops its placeholder row; a cancelled edit keeps its row and only reads it
    // again.
    if (adding)
        m_list->gridModel()->removeDataRow(row);
    setState(EditState::Browsing);
    // The entry shows again as stored.
    selectRow(adding ? qMin(row, m_list->gridModel()->dataRowCount() - 1) : row);
    // Called directly because the current row may not change, as after a cancelled edit whose row
    // is already selected.
    showRow(m_list->currentRow());
}

void DiaryPage::deleteSelected()
{
    const int row = m_list->currentRow();
    // A row that is not a data row, or one with an empty subject, counts as nothing selected.
    const QString subject =
        m_list->gridModel()->isDataRow(row) ? value(row, columns::subject) : QString();
    if (subject.isEmpty()) {
        m_context.prompter.warning(defaultCaption(), QStringLiteral("请选择要删除的记录。"));
        return;
    }
    if (!m_context.prompter.confirm(defaultCaption(), QStringLiteral("您要删除日记【") + subject +
                                                          QStringLiteral("】的记录吗？")))
        return;
    // If the delete fails, the row stays in the list.
    if (!deleteEntry(m_context.db, idOf(row))) {
        m_context.prompter.error(defaultCaption(), QStringLiteral("删除日记【") + subject +
                                                       QStringLiteral("】的记录操作失败！"));
        return;
    }
    m_context.prompter.information(defaultCaption(), QStringLiteral("删除日记【") + subject +
                                                         QStringLiteral("】的记录操作成功！"));
    GridModel* model = m_list->gridModel();
    model->removeDataRow(row);
    // Selects the row that moved into the deleted one's place, or the new last row.
    selectRow(qMin(row, model->dataRowCount() - 1));
    // With no rows left nothing is selected, so showRow(-1) clears the editor here.
    if (model->dataRowCount() == 0)
        showRow(-1);
}

void DiaryPage::chooseFont()
{
    // Read from the settings rather than from the editor, so the stored colour goes back
    // unchanged.
    DiaryFont font = readDiaryFont(m_context.settings);
    const std::optional<QFont> chosen =
        m_context.prompter.chooseFont(QStringLiteral("字体"), m_editor->contentBox()->font());
    if (!chosen)
        return;
    // Qt's font dialog offers no colour: the stored colour stays.
    font.face = chosen->family();
    // A font set in pixels reports a point size of -1, and the old size is kept.
    if (chosen->pointSize() > 0)
        font.pointSize = chosen->pointSize();
    font.bold = chosen->bold();
    writeDiaryFont(m_context.settings, font);
    m_editor->applyFont(font);
}

void DiaryPage::setIconView(bool icons)
{
    QAction* item = m_menu->item(QStringLiteral("大图显示"));
    item->setChecked(icons);
    m_menu->setItemCaption(QStringLiteral("大图显示"), iconViewCaption(icons));
    m_context.settings.write(uservalues::diaryIcons, icons ? 1 : 0, m_context.session.userName);
    // The selection is remembered by id, since its row number can differ in the refilled list; -1
    // when nothing is selected.
    const qint64 selected =
        m_list->gridModel()->isDataRow(m_list->currentRow()) ? idOf(m_list->currentRow()) : -1;
    // Runs the last condition again in the new mode; a typed one goes through the read-only check
    // again.
    showEntries(m_kept, m_keptTyped);
    selectRow(m_list->gridModel()->findRow(columns::id, selected));
}

void DiaryPage::insertDateStamp()
{
    // While browsing, a click on the date label first starts editing in the content. Without a
    // selected entry that start fails and nothing is inserted.
    if (m_state == EditState::Browsing && !startEditing(m_editor->contentBox()))
        return;
    // The stamp is made from entry().when as the editor holds it.
    const Entry entry = m_editor->entry();
    // The stamp goes at the end of the content, wherever the cursor was.
    m_editor->contentBox()->moveCursor(QTextCursor::End);
    m_editor->contentBox()->insertPlainText(dateStamp(entry.when));
}

void DiaryPage::fitColumns()
{
    m_list->fitTitledColumns();
}

} // namespace tessaly::diary
