/*
 * A modal dialog for viewing and editing one person's growth records, with the person's picture on
 * one side and a record form over a record grid on the other. The person comes from the members
 * page's current row, and the up and down buttons move that page's selection and reload. setState
 * switches among Showing, Adding and Editing: while a record is open, refresh becomes save and
 * delete becomes cancel, and the grid and navigation are locked. Selecting a grid row reloads the
 * form from the database. Saving writes through the growth record functions, refills the grid on
 * the saved id and emits recordsChanged. Row height is a stored setting picked from menu presets
 * or a number prompt, and a notes layout swaps which columns are visible.
 */
#include "genealogy/growthwindow.h"
#include "shell/readabletext.h"
#include "shell/saveshortcut.h"

#include "genealogy/memberpanel.h"
#include "genealogy/memberspage.h"
#include "genealogy/photofiles.h"
#include "genealogy/photoview.h"
#include "shell/appcontext.h"
#include "shell/columnwidthlimit.h"
#include "shell/grid/gridview.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/prompter.h"
#include "shell/savefailure.h"
#include "shell/unsavedchanges.h"
#include "shell/waitcursor.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/dbsettings.h"
#include "store/sqlbuilders.h"
#include "store/tables.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly::genealogy {

namespace {

// Model columns of the record grid.
constexpr int kIdColumn = 0;
// Model columns 2 to 5 are height, weight, photo and the file or notes column; column 1 is the
// date.
constexpr int kFirstLayoutColumn = 2; // 身高 体重 相 片 图文件
// The menu's preset row heights; tickRowHeight checks the matching preset, and any other height
// checks the N item.
const int kPresetHeights[3] = {50, 70, 80};

QComboBox* numberBox(const QString& name, int count, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i < count; ++i)
        box->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return box;
}

} // namespace

GrowthWindow::GrowthWindow(AppContext& context, MembersPage& people, QWidget* parent)
    : QDialog(parent), m_context(context), m_people(people), m_personId(people.currentPersonId())
{
    const WaitCursor wait;
    setObjectName(QStringLiteral("成长窗口"));
    setModal(true);
    // buildControls creates the menu that buildMenu fills. Both must run before loadPerson, whose
    // fillRecords reads the notes layout item that buildMenu creates.
    buildControls();
    buildMenu();
    followLunarBoxView(*m_date, context.db, context.changes);
    // The stored height also seeds the value the N prompt offers first.
    m_rowHeight = growthRowHeight(context.db);
    m_lastAskedHeight = m_rowHeight;
    tickRowHeight(m_rowHeight);
    loadPerson();
    const QTime now = context.clock.now().time();
    m_hour->setCurrentIndex(now.hour());
    m_minute->setCurrentIndex(now.minute());
    // m_unsaved is still null here, so setState skips marking clean on this first call.
    setState(State::Showing);
    // A record being added or edited must not be lost with the window.
    m_unsaved = new UnsavedChanges(this, context.prompter, [this] { return save(); });
    // Only Adding and Editing count as having something to lose.
    m_unsaved->setEditingCheck([this] { return isEditing(); });
    m_unsaved->setDescription([this] {
        // The prompt names the person's group caption and whether a new record or a change is
        // pending.
        return m_group->title() + (m_state == State::Adding ? QStringLiteral("：新增成长记录")
                                                            : QStringLiteral("：修改成长记录"));
    });
    resize(900, 600);
}

void GrowthWindow::buildControls()
{
    auto* menuBar = new QMenuBar(this);
    m_menu = menuBar->addMenu(QStringLiteral("操作"));
    m_menu->setObjectName(QStringLiteral("菜单_操作"));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("图片框"));
    m_picture->setMinimumSize(360, 480);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::Box);

    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("成长历程"));
    auto* toolbar = new QToolBar(m_group);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_add = toolbar->addAction(QStringLiteral("新增"));
    m_edit = toolbar->addAction(QStringLiteral("修改"));
    m_refresh = toolbar->addAction(QStringLiteral("刷新"));
    // The refresh button is the save button while a record is open.
    addSaveShortcut(this, [this] {
        // The save shortcut acts only while a record is open. It triggers the refresh button,
        // which is the save button in that state.
        if (m_state != State::Showing)
            m_refresh->trigger();
    });
    toolbar->addSeparator();
    m_delete = toolbar->addAction(QStringLiteral("删除"));
    toolbar->addSeparator();
    m_up = toolbar->addAction(QStringLiteral("上位"));
    m_down = toolbar->addAction(QStringLiteral("下位"));
    toolbar->addSeparator();
    m_quit = toolbar->addAction(QStringLiteral("退出"));
    const std::pair<QAction*, const char*> names[] = {
        {m_add, "成长新增"}, {m_edit, "成长修改"}, {m_refresh, "成长刷新"}, {m_delete, "成长删除"},
        {m_up, "成长上位"},  {m_down, "成长下位"}, {m_quit, "成长退出"}};
    for (const auto& [action, name] : names)
        action->setObjectName(QString::fromUtf8(name));
    connect(m_add, &QAction::triggered, this, &GrowthWindow::addRecord);
    connect(m_edit, &QAction::triggered, this, &GrowthWindow::editSelected);
    connect(m_refresh, &QAction::triggered, this, &GrowthWindow::saveOrRefresh);
    connect(m_delete, &QAction::triggered, this, &GrowthWindow::deleteOrCancel);
    // Up and down step the members page's selection by one row, then load the new person.
    connect(m_up, &QAction::triggered, this, [this] { movePerson(-1); });
    connect(m_down, &QAction::triggered, this, [this] { movePerson(1); });
    connect(m_quit, &QAction::triggered, this, &QWidget::close);

    m_date = new LunarDateBox(m_context.clock, m_group);
    m_date->setObjectName(QStringLiteral("日期"));
    m_hour = numberBox(QStringLiteral("时"), 24, m_group);
    m_minute = numberBox(QStringLiteral("分"), 60, m_group);
    auto* notesButton = new QPushButton(QStringLiteral("事"), m_group);
    notesButton->setObjectName(QStringLiteral("事"));
    notesButton->setAutoDefault(false);
    connect(notesButton, &QPushButton::clicked, this, [this] {
        // Calling setChecked does not emit triggered, so the layout is applied explicitly after
        // flipping the menu item's check.
        m_notesLayout->setChecked(!m_notesLayout->isChecked());
        applyNotesLayout();
    });
    m_height = new QLineEdit(m_group);
    m_height->setObjectName(QStringLiteral("身高"));
    m_weight = new QLineEdit(m_group);
    m_weight->setObjectName(QStringLiteral("体重"));
    m_photo = new QLineEdit(m_group);
    m_photo->setObjectName(QStringLiteral("相片路径"));
    // The path can only be set through the file chooser button, which is enabled only while
    // editing.
    m_photo->setReadOnly(true);
    m_photoButton = new QToolButton(m_group);
    m_photoButton->setObjectName(QStringLiteral("相片按钮"));
    m_photoButton->setText(QStringLiteral("…"));
    connect(m_photoButton, &QToolButton::clicked, this, &GrowthWindow::choosePhoto);
    m_note = new QPlainTextEdit(m_group);
    m_note->setObjectName(QStringLiteral("记事"));
    m_note->setMaximumHeight(80);
    // The note is limited to what the growth table's remark column holds.
    limitToColumn(m_note, table::growth::name, table::growth::remark);
    m_stateLabel = new QLabel(m_group);
    m_stateLabel->setObjectName(QStringLiteral("状态"));
    setReadableTextColour(m_stateLabel, QColor(255, 0, 0));
    m_records = new GridView(m_group);
    m_records->setObjectName(QStringLiteral("成长记录表"));
    m_records->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_records, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_records->viewport()->mapToGlobal(at)); });

    auto* fields = new QGridLayout;
    auto* when = new QHBoxLayout;
    when->addWidget(m_date);
    when->addWidget(m_hour);
    when->addWidget(new QLabel(QStringLiteral("时"), m_group));
    when->addWidget(m_minute);
    when->addWidget(new QLabel(QStringLiteral("分"), m_group));
    when->addWidget(notesButton);
    fields->addWidget(new QLabel(QStringLiteral("日期"), m_group), 0, 0);
    fields->addLayout(when, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("身高"), m_group), 1, 0);
    fields->addWidget(m_height, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("CM(厘米)"), m_group), 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("体重"), m_group), 2, 0);
    fields->addWidget(m_weight, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("KG(公斤)"), m_group), 2, 2);
    fields->addWidget(new QLabel(QStringLiteral("相片"), m_group), 3, 0);
    fields->addWidget(m_photo, 3, 1, 1, 2);
    fields->addWidget(m_photoButton, 3, 3);
    fields->addWidget(new QLabel(QStringLiteral("记事"), m_group), 4, 0);
    fields->addWidget(m_note, 4, 1, 1, 3);
    auto* groupLayout = new QVBoxLayout(m_group);
    groupLayout->addWidget(toolbar);
    groupLayout->addLayout(fields);
    groupLayout->addWidget(m_stateLabel);
    groupLayout->addWidget(m_records, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_picture, 1);
    layout->addWidget(m_group, 1);
    connect(m_records->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &GrowthWindow::onRecordSelected);
}

void GrowthWindow::buildMenu()
{
    // Three preset items captioned 01 to 03; each stores its height when triggered.
    for (int i = 0; i < 3; ++i) {
        QAction* item =
            m_menu->addAction(QStringLiteral("0%1.设置行高为%2").arg(i + 1).arg(kPresetHeights[i]));
        item->setObjectName(QStringLiteral("行高%1").arg(kPresetHeights[i]));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] { applyRowHeight(kPresetHeights[i]); });
        // m_heightItems keeps the presets at indexes 0 to 2 and the N item at 3, an order
        // tickRowHeight and askRowHeight rely on.
        m_heightItems << item;
    }
    QAction* any = m_menu->addAction(QStringLiteral("04.设置行高为N"));
    any->setObjectName(QStringLiteral("行高N"));
    any->setCheckable(true);
    connect(any, &QAction::triggered, this, &GrowthWindow::askRowHeight);
    m_heightItems << any;
    m_notesLayout = m_menu->addAction(QStringLiteral("05.成长历程"));
    m_notesLayout->setObjectName(QStringLiteral("成长历程布局"));
    m_notesLayout->setCheckable(true);
    connect(m_notesLayout, &QAction::triggered, this, &GrowthWindow::applyNotesLayout);
}

void GrowthWindow::loadPerson()
{
    // m_personId may have changed through movePerson, so the person is read again on every load.
    m_person = loadGrowthPerson(m_context.db, m_personId);
    m_group->setTitle(growthGroupCaption(m_person));
    const QString path = m_person.photo;
    const bool file =
        showPhotoOrPortrait(m_picture, path, m_person.portrait) == PictureState::Photo;
    setWindowTitle(QStringLiteral("【") + m_person.name + QStringLiteral("】的相片") +
                   (file ? QStringLiteral(" [") + path + QStringLiteral("]") : QString()));
    // The person's picture is kept so the view can return to it when a record has no photo of its
    // own.
    m_personPicture = m_picture->pixmap();
    fillRecords();
    // Navigation is enabled only where the members page can still move in that direction.
    m_up->setEnabled(m_people.canMove(-1));
    m_down->setEnabled(m_people.canMove(1));
}

void GrowthWindow::fillRecords(qint64 select)
{
    GridOptions options;
    options.noTotals = true;
    options.pictureRowHeight = m_rowHeight;
    {
        // Selection signals are blocked during the fill so that onRecordSelected runs once, after
        // the selection below is made.
        const QSignalBlocker block(m_records->selectionModel());
        m_records->fillGrid(m_context.db, growthRecordQuery(m_person.key), options);
    }
    // The layout's column widths and visibility are applied again after every fill.
    applyNotesLayout();
    const int row =
        select ? m_records->gridModel()->findRow(QStringLiteral("记录顺序"), select) : -1;
    if (row >= 0)
        m_records->selectRow(row);
    else
        onRecordSelected();
}

qint64 GrowthWindow::selectedRecordId() const
{
    const int row = m_records->currentDataRow();
    // A current row of -1 gives 0, the same value as "no record".
    return row < 0 ? 0 : m_records->gridModel()->rawValue(row, kIdColumn).toLongLong();
}

void GrowthWindow::onRecordSelected()
{
    const qint64 id = selectedRecordId();
    // The form is filled from the stored row found by its id, not from the grid's cells.
    const QueryResult r =
        id > 0 ? m_context.db.query(QStringLiteral("select 日期,身高,体重,备注,相片 from "
                                                   "家庭_成长历程 where 记录顺序=?"),
                                    {id})
               : QueryResult();
    // With no record, or a failed read, the form is emptied, the person's picture is shown, and
    // the date and time are set to now.
    if (id <= 0 || !r.ok || r.rowCount() == 0) {
        m_note->clear();
        m_height->clear();
        m_weight->clear();
        m_photo->clear();
        m_picture->setPixmap(m_personPicture);
        const QDateTime now = m_context.clock.now();
        m_date->setDate(now.date());
        m_hour->setCurrentIndex(now.time().hour());
        m_minute->setCurrentIndex(now.time().minute());
        return;
    }
    const QDateTime when = storedDateTimeOf(r.value(0, 0));
    // A stored date that does not parse leaves the date and time controls as they were.
    if (when.isValid()) {
        m_date->setDate(when.date());
        m_hour->setCurrentIndex(when.time().hour());
        m_minute->setCurrentIndex(when.time().minute());
    }
    // Stored numbers are shown in their shortest form, for example 172.5 rather than 172.50.
    m_height->setText(normalisedNumber(r.value(0, 1).toString()));
    m_weight->setText(normalisedNumber(r.value(0, 2).toString()));
    m_note->setPlainText(r.value(0, 3).toString());
    m_photo->setText(r.value(0, 4).toString());
    showRecordPicture(m_photo->text());
}

void GrowthWindow::showRecordPicture(const QString& path)
{
    // A record with no photo, or one that cannot be shown, falls back to the person's picture.
    if (showPhoto(m_picture, path) != PictureState::Photo)
        m_picture->setPixmap(m_personPicture);
}

void GrowthWindow::setState(State state)
{
    m_state = state;
    // Entering Editing marks the form clean, so only changes made after this count as unsaved.
    // Adding marks clean in addRecord instead, after the fields are cleared.
    if (m_unsaved && state == State::Editing)
        m_unsaved->markClean();
    const bool editing = state != State::Showing;
    m_stateLabel->setText(state == State::Adding    ? QStringLiteral("新增")
                          : state == State::Editing ? QStringLiteral("修改")
                                                    : QStringLiteral("明细"));
    m_refresh->setText(editing ? QStringLiteral("保存") : QStringLiteral("刷新"));
    m_delete->setText(editing ? QStringLiteral("取消") : QStringLiteral("删除"));
    m_photoButton->setEnabled(editing);
    // The grid is disabled while a record is open, so the selection cannot move away from it.
    m_records->setEnabled(!editing);
    for (QAction* action : {m_add, m_edit, m_quit})
        action->setEnabled(!editing);
    // Navigation stays locked while editing, even where the members page could move.
    m_up->setEnabled(!editing && m_people.canMove(-1));
    m_down->setEnabled(!editing && m_people.canMove(1));
    const QString background =
        editing ? QStringLiteral("background:white") : QStringLiteral("background:#d4d0c8");
    for (QLineEdit* edit : {m_height, m_weight}) {
        edit->setReadOnly(!editing);
        edit->setStyleSheet(background);
    }
    m_note->setReadOnly(!editing);
    m_note->setStyleSheet(background);
}

bool GrowthWindow::requireRecord(const QString& caption)
{
    // The button's own text is put into the prompt, for example the edit button's text when
    // nothing is selected.
    if (selectedRecordId() > 0)
        return true;
    m_context.prompter.information(defaultCaption(), QStringLiteral("请选择要") + caption +
                                                         QStringLiteral("成长记录。"));
    return false;
}

void GrowthWindow::addRecord()
{
    setState(State::Adding);
    m_picture->setPixmap(m_personPicture);
    QVariantList placeholder(m_records->gridModel()->columnCount());
    // The id -1 marks the unsaved new row; cancel removes only a row carrying this marker.
    placeholder[kIdColumn] = -1;
    const int row = m_records->gridModel()->appendDataRow(placeholder);
    {
        // Blocking the signal stops onRecordSelected from reacting to the placeholder row.
        const QSignalBlocker block(m_records->selectionModel());
        m_records->selectRow(row);
    }
    m_note->clear();
    m_height->clear();
    m_weight->clear();
    m_photo->clear();
    const QDateTime now = m_context.clock.now();
    m_date->setDate(now.date());
    m_hour->setCurrentIndex(now.time().hour());
    m_minute->setCurrentIndex(now.time().minute());
    m_height->setFocus();
    // Marked clean after the fields are cleared, so the clearing itself does not count as an
    // unsaved change.
    m_unsaved->markClean();
}

void GrowthWindow::editSelected()
{
    if (requireRecord(m_edit->text()))
        setState(State::Editing);
}

void GrowthWindow::editRecord(qint64 id)
{
    const int row = m_records->gridModel()->findRow(QStringLiteral("记录顺序"), id);
    // An id not in the grid leaves the window showing records.
    if (row < 0)
        return;
    m_records->selectRow(row);
    setState(State::Editing);
}

void GrowthWindow::saveOrRefresh()
{
    if (isEditing()) {
        // Saving goes through the tracker, which calls save() and keeps its own state in step.
        m_unsaved->save();
        return;
    }
    // Outside editing, refresh reloads the person, the picture, the caption and the grid.
    loadPerson();
}

void GrowthWindow::deleteOrCancel()
{
    if (isEditing())
        return cancel();
    deleteSelected();
}

GrowthFields GrowthWindow::readFields() const
{
    const ComposedDateTime when = composeDateTime(m_date->date(), m_hour->currentText(),
                                                  m_minute->currentText(), QString(), false);
    return {m_person.key,
            when.text,
            normalisedNumber(m_height->text()),
            normalisedNumber(m_weight->text()),
            m_photo->text(),
            m_note->toPlainText()};
}

bool GrowthWindow::save()
{
    const GrowthFields fields = readFields();
    // The normalised numbers are written back into the fields, so what is shown matches what is
    // stored.
    m_height->setText(fields.height);
    m_weight->setText(fields.weight);
    // While editing, the selected row's id is updated; while adding, it is replaced by the new
    // insert's id.
    qint64 id = selectedRecordId();
    if (m_state == State::Adding) {
        id = addGrowthRecord(m_context.db, fields);
        if (id == 0) {
            showFailure(m_context.prompter, growthSaveFailedMessage(), m_context.db.lastError());
            return false;
        }
    } else if (!updateGrowthRecord(m_context.db, id, fields)) {
        showFailure(m_context.prompter, growthSaveFailedMessage(), m_context.db.lastError());
        return false;
    }
    setState(State::Showing);
    // The refill replaces the placeholder row and selects the saved record by its id.
    fillRecords(id);
    // Listeners such as page 2's panel refresh when this person's records change.
    emit recordsChanged(m_personId);
    return true;
}

void GrowthWindow::cancel()
{
    const GridModel& model = *m_records->gridModel();
    const int row = m_records->currentDataRow();
    // Only the unsaved placeholder row is removed; a row being edited stays and is reread from the
    // database.
    if (row >= 0 && model.rawValue(row, kIdColumn).toLongLong() == -1)
        m_records->gridModel()->removeDataRow(row);
    setState(State::Showing);
    // The form is reloaded from the database, dropping any edits.
    onRecordSelected();
}

void GrowthWindow::deleteSelected()
{
    if (!requireRecord(m_delete->text()))
        return;
    if (!m_context.prompter.confirm(defaultCaption(), QStringLiteral("您确定要删除") +
                                                          m_group->title() +
                                                          QStringLiteral("的成长历程吗？")))
        return;
    // A failed delete leaves the row as it was, without a message.
    if (!deleteGrowthRecord(m_context.db, selectedRecordId()))
        return;
    // The deleted row is removed from the grid directly rather than refilling it.
    m_records->gridModel()->removeDataRow(m_records->currentDataRow());
    onRecordSelected();
    emit recordsChanged(m_personId);
}

void GrowthWindow::movePerson(int step)
{
    // At either end of the members list nothing moves and the window keeps its person.
    if (!m_people.moveSelection(step))
        return;
    m_personId = m_people.currentPersonId();
    loadPerson();
}

void GrowthWindow::choosePhoto()
{
    const QString path = m_context.prompter.openFile(QStringLiteral("请选择【") + m_person.name +
                                                         QStringLiteral("】的成长历程相片"),
                                                     m_photo->text(), photoFileFilter());
    // A cancelled file dialog returns an empty path and leaves the current photo as it is.
    if (path.isEmpty())
        return;
    m_photo->setText(path);
    showRecordPicture(path);
}

void GrowthWindow::applyNotesLayout()
{
    const bool notes = m_notesLayout->isChecked();
    // In the normal layout height, weight and photo are shown at widths 70, 70 and 80 and the last
    // column is hidden. In the notes layout those three are hidden and the last column is shown at
    // 220.
    const int widths[2][4] = {{70, 70, 80, 0}, {0, 0, 0, 220}};
    const int columns = m_records->gridModel()->columnCount();
    // The check against the column count keeps this within the columns the grid actually has.
    for (int i = 0; i < 4 && kFirstLayoutColumn + i < columns; ++i) {
        const int width = widths[notes ? 1 : 0][i];
        m_records->setColumnHidden(kFirstLayoutColumn + i, width == 0);
        if (width > 0)
            m_records->setColumnWidth(kFirstLayoutColumn + i, width);
    }
    // The last column's header follows the layout, naming either the file or the notes.
    m_records->gridModel()->setHeaderData(kFirstLayoutColumn + 3, Qt::Horizontal,
                                          notes ? QStringLiteral("成长记事")
                                                : QStringLiteral("图文件"));
}

void GrowthWindow::tickRowHeight(int height)
{
    int preset = -1;
    for (int i = 0; i < 3; ++i) {
        if (kPresetHeights[i] == height)
            preset = i;
    }
    // For example, a height of 70 checks the second preset, while 65 checks the N item, captioned
    // with =65.
    for (int i = 0; i < 4; ++i)
        m_heightItems.at(i)->setChecked(i == (preset < 0 ? 3 : preset));
    m_heightItems.at(3)->setText(preset < 0 ? QStringLiteral("04.设置行高为N=%1").arg(height)
                                            : QStringLiteral("04.设置行高为N"));
}

void GrowthWindow::applyRowHeight(int height)
{
    // The stored height is raised to the minimum, so a request of 30 applies and shows 50.
    m_rowHeight = setGrowthRowHeight(m_context.db, height);
    m_records->verticalHeader()->setDefaultSectionSize(m_rowHeight);
    m_records->horizontalHeader()->setFixedHeight(GridView::kHeaderHeight);
    tickRowHeight(m_rowHeight);
    // A preset keeps the N item's plain caption; N shows the value in force.
    if (m_heightItems.at(3)->isChecked())
        m_heightItems.at(3)->setText(QStringLiteral("04.设置行高为N=%1").arg(m_rowHeight));
}

void GrowthWindow::askRowHeight()
{
    // The prompt offers the value last typed. Cancelling returns no value, and the checks are set
    // again because triggering the N item flipped its check.
    const std::optional<double> height = m_context.prompter.numberInput(
        defaultCaption(), QStringLiteral("请输入列表的行高,最小值为50..."), m_lastAskedHeight, 0);
    if (!height) {
        tickRowHeight(m_rowHeight);
        return;
    }
    // The typed value is remembered as typed, so after typing 30 (applied as 50) the next prompt
    // offers 30 again.
    m_lastAskedHeight = int(*height);
    applyRowHeight(int(*height));
    // The N item is checked even when the typed value equals a preset. Typing 70 applies 70 but
    // checks N, captioned with =70.
    for (int i = 0; i < 4; ++i)
        m_heightItems.at(i)->setChecked(i == 3);
    m_heightItems.at(3)->setText(QStringLiteral("04.设置行高为N=%1").arg(m_rowHeight));
}

} // namespace tessaly::genealogy
