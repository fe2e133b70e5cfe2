/*
 * A window that previews one file's rows in a grid and then saves them into the table of one
 * import kind (calls, finance or investments). Choosing, dropping or mapping a file leads to
 * readFile(), whose readImportRows() callbacks add rows to ImportGridModel in batches and collect
 * skipped rows into m_report. save() either asks a running read to stop or, once the user
 * confirms, runs saveRows(), which hands each grid row to an ImportSave and marks it saved, failed
 * or duplicate. m_state is shared by every entry point: while a read is running or stopping, new
 * reads and closing are refused, because processEvents lets the user act while the reading loop is
 * still on the stack.
 */
#include "import/importwindow.h"

#include "finance/balances.h"
#include "finance/investmentrecords.h"
#include "import/columnmappingdialog.h"
#include "import/elapsedtext.h"
#include "import/importaftermath.h"
#include "import/importgridmodel.h"
#include "import/importrows.h"
#include "import/importsave.h"
#include "import/investmentdays.h"
#include "import/sheetreader.h"
#include "import/templates.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/grid/gridexport.h"
#include "shell/grid/gridprogress.h"
#include "shell/prompter.h"
#include "store/clock.h"
#include "store/combofill.h"
#include "store/database.h"
#include "store/dbsettings.h"
#include "store/tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tessaly::importing {

namespace {

// Rows reach the grid in batches, and the window handles its events between
// them, so that reading a large file keeps the stop button working.
constexpr int kBatch = 256;
// Item data of the single placeholder entry that the investment account combo gets when no
// investment account exists. Code tests item 0 for it to keep the combo disabled and to skip
// prefilling.
constexpr int kNoAccountItem = 99;

// Every file chooser of the window uses this filter, whatever the kind; the last entry lets any
// file be picked.
const QString kOpenFilter =
    QStringLiteral("移动电子文件(*.csv);;EXCEL2003文件(*.xls *.XLS);;EXCEL2007文件(*.xlsx);;"
                   "QIF、OFX文件(*.qif *.ofx *.qfx);;所有文件(*)");

// Status bar panes in display order; Spare and Spare2 take a slot but are given no text here, and
// PaneCount is the number of labels created.
enum Pane { NounPane, RowsPane, Spare, CurrentPane, Spare2, LastRecordPane, PaneCount };

// Colours prefilled rows by their account's position in the combo: position 2 gives green, and the
// sixth account onward gives black.
RowColour accountColour(int position)
{
    static const RowColour colours[] = {RowColour::Blue, RowColour::Magenta, RowColour::Green,
                                        RowColour::Purple, RowColour::Orange};
    return position < 5 ? colours[position] : RowColour::Black;
}

} // namespace

ImportWindow::ImportWindow(AppContext& context, ImportKind kind, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_kind(kind)
{
    // Without delete-on-close, closing only hides the window, so it and its grid outlive a close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::Window);
    resize(850, 500);
    buildControls();
    buildMenus();
    setWindowTitle(idleCaption());
    // Read once at construction; readFile passes m_lastRecordTime on so rows dated like the newest
    // stored record can be marked.
    const LastRecord last = lastRecord(context.db, kind);
    m_lastRecordTime = last.time;
    m_panes[NounPane]->setText(kindInfo(kind).noun);
    m_panes[LastRecordPane]->setText(QStringLiteral("最后记录日期:") + last.time +
                                     QStringLiteral("→>上次导入日期:") + last.imported);
    if (kind == ImportKind::Investments)
        prefillMissingDays();
    // The window starts with nothing to save, whatever the prefill added.
    m_unsaved = false;
}

QString ImportWindow::idleCaption() const
{
    return kindInfo(m_kind).title + QStringLiteral("→请按下面的格式选择Excel文件");
}

void ImportWindow::buildControls()
{
    const KindInfo& info = kindInfo(m_kind);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* buttons = new QHBoxLayout;
    m_fileButton = new QPushButton(central);
    m_fileButton->setObjectName(QStringLiteral("按钮_随手记"));
    // Each button says which file it takes: the template's layout (which the
    // 随手记 export shares) or the 超级理财 export.
    m_fileButton->setText(
        m_kind == ImportKind::Calls ? QStringLiteral("选择通话记录Excel（按模板）")
        : m_kind == ImportKind::Investments ? QStringLiteral("选择投资记录Excel（按模板）")
                                            : QStringLiteral("模板或安卓【随手记】文件导入"));
    m_superButton = new QPushButton(QStringLiteral("安卓【超级理财】文件导入"), central);
    m_superButton->setObjectName(QStringLiteral("按钮_超级理财"));
    m_superButton->setVisible(m_kind == ImportKind::Finance);
    m_mappingButton = new QPushButton(QStringLiteral("按列导入银行流水等"), central);
    m_mappingButton->setObjectName(QStringLiteral("按钮_按列导入"));
    m_mappingButton->setVisible(m_kind == ImportKind::Finance);
    m_format = new QComboBox(central);
    m_format->setObjectName(QStringLiteral("组合框1"));
    m_serial = new QCheckBox(info.noun + QStringLiteral("第一行是序号"), central);
    m_serial->setObjectName(QStringLiteral("选择框_序号"));
    m_serial->setChecked(m_kind == ImportKind::Calls);
    m_scroll = new QCheckBox(QStringLiteral("滚动数据"), central);
    m_scroll->setObjectName(QStringLiteral("选择框_滚动"));
    m_save = new QPushButton(QStringLiteral("保存数据"), central);
    m_save->setObjectName(QStringLiteral("按钮_保存"));
    m_templateButton = new QPushButton(QStringLiteral("模板下载"), central);
    m_templateButton->setObjectName(QStringLiteral("按钮_模板下载"));
    m_templateButton->setToolTip(QStringLiteral("保存") + info.noun +
                                 QStringLiteral("模板，按它的格式填好再导入"));
    m_unitPrice = new QPushButton(QStringLiteral("更新收益单价"), central);
    m_unitPrice->setObjectName(QStringLiteral("按钮_更新单价"));
    m_unitPrice->setVisible(m_kind == ImportKind::Investments);
    m_format->setVisible(m_kind != ImportKind::Finance);
    m_serial->setVisible(m_kind != ImportKind::Finance);
    // Calls choose between two source layouts; investments list the investment accounts, and the
    // chosen text becomes the account of the read rows.
    if (m_kind == ImportKind::Calls) {
        m_format->addItems({layoutName(SourceLayout::Calls1), layoutName(SourceLayout::Calls2)});
    } else if (m_kind == ImportKind::Investments) {
        namespace acc = table::accounts;
        const ComboItems accounts = fillComboFromQuery(
            m_context.db, acc::account.name, acc::name,
            Condition::equals(acc::type.name, QStringLiteral("投资")), true, false);
        m_format->addItems(accounts.texts);
        if (accounts.texts.isEmpty()) {
            m_format->addItem(QStringLiteral("请在账户管理新增投资账户"), kNoAccountItem);
            m_format->setEnabled(false);
        }
    }
    // The remembered index is kept per kind; an index past the end, e.g. after accounts were
    // removed, leaves the first item. The change handler is connected only afterwards, so
    // restoring the index does not write it back.
    const int remembered =
        intSetting(m_context.db, formatSettingKey(m_kind), SettingAccess::Read, 0);
    if (remembered >= 0 && remembered < m_format->count())
        m_format->setCurrentIndex(remembered);
    connect(m_format, &QComboBox::currentIndexChanged, this, [this](int index) {
        intSetting(m_context.db, formatSettingKey(m_kind), SettingAccess::Write, index);
    });
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_fileButton, m_superButton, m_mappingButton,
                                         m_templateButton, m_format,
                                         m_serial, m_scroll, m_unitPrice, m_save})
        buttons->addWidget(w);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_model = new ImportGridModel(m_kind, this);
    m_grid = new QTableView(central);
    m_grid->setObjectName(QStringLiteral("高级表格1"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    // Grid column 0 gets a fixed width and is not one of the kind's columns; info.widths apply
    // from column 1, and a width of 0 hides that column.
    m_grid->setColumnWidth(0, 45);
    for (int c = 0; c < info.widths.size(); ++c) {
        m_grid->setColumnWidth(c + 1, info.widths.at(c));
        m_grid->setColumnHidden(c + 1, info.widths.at(c) == 0);
    }
    // Drops are taken on the viewport, whose events eventFilter() handles.
    m_grid->setAcceptDrops(true);
    m_grid->viewport()->setAcceptDrops(true);
    m_grid->viewport()->installEventFilter(this);
    // The actions added to the grid in buildMenus() become its right-click menu.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(m_grid, 1);
    // The list of rows that were not imported stays hidden until showReport() has rows for it.
    m_refused = new QTreeWidget(central);
    m_refused->setObjectName(QStringLiteral("列表_未导入"));
    m_refused->setHeaderLabels(
        {QStringLiteral("行"), QStringLiteral("结果"), QStringLiteral("未导入的原因")});
    m_refused->setRootIsDecorated(false);
    m_refused->setColumnWidth(0, 60);
    m_refused->setColumnWidth(1, 50);
    m_refused->setMaximumHeight(130);
    m_refused->hide();
    layout->addWidget(m_refused);

    auto* progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(central);
    m_progress->setTextVisible(false);
    m_counter = new QLabel(central);
    m_counter->setMinimumWidth(120);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_counter);
    layout->addLayout(progressRow);
    setCentralWidget(central);

    // The last-record pane takes the spare width of the status bar; the others keep their natural
    // size.
    for (int i = 0; i < PaneCount; ++i) {
        auto* pane = new QLabel(this);
        m_panes << pane;
        statusBar()->addWidget(pane, i == LastRecordPane ? 1 : 0);
    }

    connect(m_fileButton, &QPushButton::clicked, this, [this] { chooseAndRead(false); });
    connect(m_superButton, &QPushButton::clicked, this, [this] { chooseAndRead(true); });
    connect(m_mappingButton, &QPushButton::clicked, this, [this] { readWithMapping(); });
    connect(m_save, &QPushButton::clicked, this, &ImportWindow::save);
    connect(m_templateButton, &QPushButton::clicked, this, [this] { saveTemplate(false); });
    connect(m_unitPrice, &QPushButton::clicked, this, &ImportWindow::updateUnitPrices);
}

void ImportWindow::buildMenus()
{
    QMenu* actions = menuBar()->addMenu(QStringLiteral("&A.功能操作"));
    // The menu item copies the file button's text, so buildControls() must run before
    // buildMenus().
    m_chooseAction = actions->addAction(QStringLiteral("01.") + m_fileButton->text(), this,
                                        [this] { chooseAndRead(false); });
    m_deleteAction =
        actions->addAction(QStringLiteral("02.删除行"), this, [this] { deleteCurrentRow(true); });
    m_reportAction =
        actions->addAction(QStringLiteral("03.保存未导入行报告"), this, &ImportWindow::saveReport);
    // Only showReport() enables it, once there are rows to report.
    m_reportAction->setEnabled(false);
    m_grid->addAction(m_chooseAction);
    m_grid->addAction(m_deleteAction);
    addExportItems(m_grid, m_context, m_grid, QStringLiteral("导入预览"));
    QMenu* templates = menuBar()->addMenu(QStringLiteral("&B.模板下载"));
    templates->addAction(QStringLiteral("01.保存") + kindInfo(m_kind).noun + QStringLiteral("模板"),
                         this, [this] { saveTemplate(false); });
    if (m_kind == ImportKind::Investments)
        templates->addAction(QStringLiteral("02.更新投资单价模板"), this,
                             [this] { saveTemplate(true); });
}

void ImportWindow::prefillMissingDays()
{
    // With only the placeholder account there are no account names to prefill for.
    if (m_format->itemData(0).toInt() == kNoAccountItem)
        return;
    const QDate today = m_context.clock.now().date();
    QList<ImportRow> rows;
    QList<QString> titles;
    // Every account's missing income days up to today become rows with the account, the day as
    // yyyy-MM-dd and a fixed 万 in cell 4. The cells list is sized to the kind's columns so every
    // column exists, and titles count 1, 2, 3… across all accounts.
    for (int m = 0; m < m_format->count(); ++m) {
        const QString account = m_format->itemText(m);
        for (const QDate& day : finance::missingIncomeDays(m_context.db, account, today)) {
            ImportRow row;
            row.cells = QStringList(kindInfo(m_kind).columns.size());
            row.cells[0] = account;
            row.cells[1] = day.toString(QStringLiteral("yyyy-MM-dd"));
            row.cells[4] = QStringLiteral("万");
            row.colour = accountColour(m);
            rows << row;
            titles << QString::number(rows.size());
        }
    }
    m_model->appendRows(std::move(rows), std::move(titles));
}

LayoutOptions ImportWindow::currentLayout(bool superFinance) const
{
    LayoutOptions o;
    // The finance layouts ignore the serial option, whose box is hidden for finance.
    o.serialColumn = m_kind != ImportKind::Finance && m_serial->isChecked();
    switch (m_kind) {
    case ImportKind::Calls:
        // Combo index 1 selects Calls2; any other index selects Calls1.
        o.layout = m_format->currentIndex() == 1 ? SourceLayout::Calls2 : SourceLayout::Calls1;
        break;
    case ImportKind::Finance:
        o.layout = superFinance ? SourceLayout::SuperFinance : SourceLayout::Finance;
        break;
    case ImportKind::Investments:
        o.layout = SourceLayout::Investments;
        // The placeholder leaves the account empty.
        if (m_format->currentData().toInt() != kNoAccountItem)
            o.account = m_format->currentText();
        break;
    }
    return o;
}

void ImportWindow::chooseAndRead(bool superFinance)
{
    // A second read can't start while the reading loop of the first is still running.
    if (m_state == State::Reading || m_state == State::StopRequested)
        return;
    QString caption;
    if (m_kind == ImportKind::Calls)
        caption = QStringLiteral("请选择【通话记录】") + m_format->currentText() +
                  QStringLiteral("Excel文件...");
    else if (m_kind == ImportKind::Investments)
        caption = QStringLiteral("请选择【财务投资】") + m_format->currentText() +
                  QStringLiteral("Excel文件...");
    else
        caption = superFinance ? QStringLiteral("请选择【超级理财】安卓版本导出的CSV数据文件...")
                               : QStringLiteral("请选择【随手记】安卓版本导出的CSV数据文件...");
    // An empty path means the user cancelled.
    const QString path = m_context.prompter.openFile(caption, {}, kOpenFilter);
    if (!path.isEmpty())
        readFile(path, superFinance);
}

void ImportWindow::readWithMapping(QString path)
{
    if (m_state == State::Reading || m_state == State::StopRequested)
        return;
    if (path.isEmpty())
        path = m_context.prompter.openFile(
            QStringLiteral("请选择要按列导入的银行流水或其他CSV、Excel文件..."), {}, kOpenFilter);
    if (path.isEmpty())
        return;
    // The dialog needs the rows around the header and a preview after it.
    QList<QStringList> rows;
    SheetCallbacks first;
    // Returning false after the 60th row ends readSheet, so only the first 60 rows are read,
    // however large the file.
    first.row = [&rows](qint64, const QStringList& cells) {
        rows << cells;
        return rows.size() < 60;
    };
    const SheetReadResult read = readSheet(path, first);
    if (!read.ok) {
        m_context.prompter.warning(defaultCaption(), read.error);
        return;
    }
    ColumnMappingDialog dialog(m_context.db, QFileInfo(path).fileName(), rows, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    LayoutOptions options;
    options.layout = SourceLayout::Mapped;
    options.mapping = dialog.mapping();
    // readFile takes this mapped layout instead of the window's own one for this read only, then
    // clears it.
    m_nextLayout = options;
    readFile(path);
}

void ImportWindow::setLocked(bool locked)
{
    // The save button is left out because it becomes the cancel button during a read. The format
    // combo stays disabled while it holds only the placeholder.
    for (QWidget* w : std::initializer_list<QWidget*>{m_fileButton, m_superButton, m_mappingButton,
                                                      m_templateButton,
                                                      m_format, m_serial, m_unitPrice})
        w->setEnabled(!locked &&
                      !(w == m_format && m_format->itemData(0).toInt() == kNoAccountItem));
    m_chooseAction->setEnabled(!locked);
    m_deleteAction->setEnabled(!locked);
}

void ImportWindow::setProgress(qint64 value, qint64 total)
{
    // The progress bar takes an int, so the qint64 value is clamped to the bar's maximum.
    m_progress->setValue(int(qMin<qint64>(value, m_progress->maximum())));
    m_panes[CurrentPane]->setText(QString::number(value));
    m_counter->setText(QStringLiteral("%1/%2").arg(value).arg(total));
}

void ImportWindow::readFile(const QString& path, bool superFinance)
{
    if (m_state == State::Reading || m_state == State::StopRequested)
        return;
    // The state is set first so that events handled during the read see it.
    m_state = State::Reading;
    setLocked(true);
    m_save->setText(QStringLiteral("取消导入"));
    setWindowTitle(QStringLiteral("正在导入.....请稍后......"));
    m_started.start();
    m_model->clear();
    m_report.clear();
    m_fileName = QFileInfo(path).fileName();
    // Called with the report just cleared, this hides the list of the previous file.
    showReport();
    QString recognised;
    qint64 total = 0;
    QList<ImportRow> batch;
    QList<QString> titles;
    // Hands the gathered rows to the model and empties both lists, so the next batch starts fresh.
    auto flush = [&] {
        m_model->appendRows(std::move(batch), std::move(titles));
        batch.clear();
        titles.clear();
        if (m_scroll->isChecked() && m_model->rowCount() > 0)
            m_grid->scrollToBottom();
    };
    ImportRowCallbacks callbacks;
    callbacks.usedRows = [&](qint64 rows) {
        total = rows;
        // The total can exceed an int; the bar's range is clamped to INT_MAX while the text keeps
        // the full number.
        m_progress->setRange(0, int(qBound(qint64(0), rows, qint64(INT_MAX))));
        m_panes[RowsPane]->setText(QString::number(rows));
    };
    ProgressPacer pacer;
    // Rows are handed over in kBatch groups, and events are handled only after a full batch when
    // the pacer is due. Returning false once a stop was requested ends the reading after this row.
    callbacks.row = [&](qint64 number, ImportRow row) {
        batch << std::move(row);
        titles << QString::number(number);
        if (batch.size() >= kBatch) {
            flush();
            if (pacer.due()) {
                setProgress(number, total);
                QApplication::processEvents();
            }
        }
        return m_state == State::Reading;
    };
    callbacks.skipped = [&](qint64 number, const QString& reason) {
        m_report.add(number, RefusedRow::Outcome::Skipped, reason);
    };
    // The bill's name goes into the window caption after the read.
    callbacks.recognised = [&](SourceLayout layout) {
        recognised = QStringLiteral("（%1账单）").arg(layoutName(layout));
    };
    const LayoutOptions layout = m_nextLayout.value_or(currentLayout(superFinance));
    m_nextLayout.reset();
    // From here on the callbacks run inside readImportRows, which returns only when the file is
    // read or a callback returned false.
    const SheetReadResult result = readImportRows({path, layout, m_lastRecordTime}, callbacks);
    // Hands over the remaining rows of a last, partial batch.
    flush();
    setProgress(result.rows, total);
    // A failed read keeps no rows, even those already shown.
    if (!result.ok)
        m_model->clear(); // nothing of a file that could not be read
    else
        finance::markBalancesStale(m_context.db, 1);
    // The window is unlocked before the warning, so a failed read leaves the controls usable.
    m_state = State::Read;
    setLocked(false);
    m_save->setText(QStringLiteral("保存数据库"));
    setWindowTitle(QStringLiteral("导入完成.....") + recognised);
    showReport();
    m_unsaved = m_model->rowCount() > 2;
    m_counter->setText(elapsedText(m_started.elapsed()));
    if (!result.ok)
        m_context.prompter.warning(defaultCaption(), result.error);
}

void ImportWindow::save()
{
    // During a read the save button acts as cancel; a second click while stopping does nothing.
    if (m_state == State::Reading) {
        m_state = State::StopRequested;
        m_save->setText(QStringLiteral("禁止"));
        return;
    }
    if (m_state == State::StopRequested)
        return;
    // The confirmation counts only data rows, not header rows.
    const int count = m_model->dataRowCount();
    if (count == 0) {
        m_context.prompter.information(
            defaultCaption(), QStringLiteral("请用手机理财软件导出为Excel文件来导入数据。"));
        return;
    }
    if (m_context.prompter.question(
            Prompter::Icon::Information, defaultCaption(),
            QStringLiteral("您确定要把列表中的%1笔数据保存到数据库中吗？").arg(count),
            Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
        return;
    saveRows();
}

void ImportWindow::saveRows()
{
    // The loop runs over all grid rows, header rows included; those are marked and skipped, while
    // the progress uses this full count.
    const int count = m_model->rowCount();
    const int dataRows = m_model->dataRowCount();
    setWindowTitle(QStringLiteral("正在保存数据.....请稍后......"));
    m_started.start();
    m_progress->setRange(0, count);
    m_panes[RowsPane]->setText(QString::number(dataRows));
    // The ImportSave lives on this stack frame; any early return destroys it, and nothing is kept
    // without finish().
    ImportSave batch(m_context.db, m_kind);
    if (!batch.begin()) {
        m_context.prompter.error(defaultCaption(),
                                 QStringLiteral("数据库不能写入：%1").arg(batch.error()));
        return;
    }
    // Passes the data-row count so a large batch can have its indexes rebuilt once.
    batch.expectRows(dataRows);
    // What the reading skipped stays in the report; the save's refusals follow.
    ImportReport refused;
    // Rows the reading skipped stay in the new report ahead of the save's own refusals.
    for (const RefusedRow& r : m_report.rows()) {
        if (r.outcome == RefusedRow::Outcome::Skipped)
            refused.add(r.row, r.outcome, r.reason);
    }
    ProgressPacer pacer;
    for (int i = 0; i < count; ++i) {
        if (m_model->rowAt(i).header) {
            m_model->markRow(i, QStringLiteral("表头"), RowColour::Grey);
            continue;
        }
        const QString title = m_model->titleAt(i);
        const SaveOutcome outcome =
            batch.saveRow(m_model->rowAt(i).cells, m_model->rowAt(i).refusal);
        // The row that stopped the save and every later row are left unmarked; finish() then
        // returns false and its error is shown.
        if (batch.stopped())
            break;
        const SaveCounts& c = batch.counts();
        switch (outcome) {
        case SaveOutcome::Saved:
            // Each mark shows the running count of its outcome, so the fifth saved row reads 5.
            m_model->markRow(i, QString::number(c.saved), m_model->rowAt(i).colour);
            break;
        case SaveOutcome::Failed:
            m_model->markRow(i, QString::number(c.failed), RowColour::Red);
            // The grid title holds the file's row number, which the report uses.
            refused.add(title.toLongLong(), RefusedRow::Outcome::Failed, batch.reason());
            break;
        case SaveOutcome::Duplicate:
            m_model->markRow(i, QString::number(c.duplicates), RowColour::Purple);
            refused.add(title.toLongLong(), RefusedRow::Outcome::Duplicate, batch.reason());
            break;
        }
        if (pacer.due()) {
            setProgress(i + 1, count);
            // User input is held back while saving, so no click can reach another entry point
            // mid-save.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    setProgress(count, count);
    m_report = refused;
    showReport();
    // Checked before finish(), so a file that fits nowhere is never committed.
    if (batch.nothingFitted()) {
        setWindowTitle(QStringLiteral("导入失败"));
        m_context.prompter.error(
            defaultCaption(),
            QStringLiteral("列表中没有一行符合%1的格式，这个文件无法导入，数据库没有改动。\r\n"
                           "原因见窗口下方的列表。")
                .arg(kindInfo(m_kind).noun));
        return; // the batch rolls back
    }
    if (!batch.finish()) {
        m_context.prompter.error(defaultCaption(),
                                 QStringLiteral("保存失败，数据库没有改动：%1").arg(batch.error()));
        return;
    }
    const SaveCounts& c = batch.counts();
    QString caption = QStringLiteral("导入完成.....成功:%1→失败:%2").arg(c.saved).arg(c.failed);
    if (c.duplicates > 0)
        caption += QStringLiteral("→重复:%1").arg(c.duplicates);
    setWindowTitle(caption);
    m_counter->setText(elapsedText(m_started.elapsed()));

    // The follow-up checks may ask the user questions, answered through the prompter.
    const Aftermath after =
        afterImportSave(m_context.db, m_kind, [this](const finance::Notice& question) {
            return m_context.prompter.confirm(question.caption, question.text);
        });
    if (!after.adoption.isEmpty())
        m_context.prompter.information(after.adoption.caption, after.adoption.text);
    // The home page and open lists follow from here, once per save.
    if (m_kind == ImportKind::Calls)
        emit m_context.changes.callsChanged();
    else if (m_kind == ImportKind::Investments)
        emit m_context.changes.investmentsChanged();
    else
        emit m_context.changes.ledgerChanged();
    // Accounts created by the follow-up checks are announced separately.
    if (after.accountsAdded > 0)
        emit m_context.changes.accountsChanged();
    const QString& line = m_context.session.separatorLine;
    QString report = QStringLiteral("数据导入数据库操作完成，报表如下：\r\n") + line +
                     QStringLiteral("\r\n成功:%1 笔\r\n").arg(c.saved) + line +
                     QStringLiteral("\r\n失败:%1 笔【列表中红色字表示失败记录】").arg(c.failed);
    if (c.duplicates > 0)
        report += QStringLiteral("\r\n") + line +
                  QStringLiteral("\r\n重复:%1 笔【列表中紫色字表示重复记录】").arg(c.duplicates);
    m_context.prompter.information(defaultCaption(), report);
    m_unsaved = false;
}

void ImportWindow::showReport()
{
    // Rebuilt from m_report each time; the list and the report action follow whether it has rows.
    m_refused->clear();
    QList<QTreeWidgetItem*> items;
    for (const RefusedRow& r : m_report.rows())
        items << new QTreeWidgetItem({QString::number(r.row), outcomeText(r.outcome), r.reason});
    m_refused->addTopLevelItems(items);
    m_refused->setVisible(!items.isEmpty());
    m_reportAction->setEnabled(!items.isEmpty());
}

void ImportWindow::saveReport()
{
    if (m_report.rows().isEmpty())
        return;
    const QString path = m_context.prompter.saveFile(QStringLiteral("保存未导入行报告"),
                                                     QFileInfo(m_fileName).completeBaseName() +
                                                         QStringLiteral("-未导入.csv"),
                                                     QStringLiteral("CSV文件(*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    // An existing file is removed first because the report is appended; a file that can't be
    // removed counts as a failure.
    if ((QFile::exists(path) && !QFile::remove(path)) ||
        !m_report.appendCsv(path, m_fileName, error))
        m_context.prompter.error(defaultCaption(),
                                 QStringLiteral("报告保存失败！\r\n%1").arg(error));
}

void ImportWindow::updateUnitPrices()
{
    // While reading, this button acts like the cancel button.
    if (m_state == State::Reading) {
        save(); // requests the stop
        return;
    }
    // Grid positions of the data rows, so results can be matched back to their rows.
    QList<int> dataRows;
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (!m_model->rowAt(i).header)
            dataRows << i;
    const int count = int(dataRows.size());
    if (count == 0) {
        m_context.prompter.information(defaultCaption(),
                                       QStringLiteral("请导入投资收益单价信息数据。"));
        return;
    }
    const QString& line = m_context.session.separatorLine;
    if (m_context.prompter.question(
            Prompter::Icon::Information, defaultCaption(),
            QStringLiteral("您确定要更新列表中的【金额】至投资收益的单价中吗？\r\n") + line +
                QStringLiteral("\r\n此次共更新%1笔单价数据。").arg(count),
            Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
        return;
    setWindowTitle(QStringLiteral("正在更新单价.....请稍后......"));
    m_started.start();
    QList<QStringList> rows;
    for (const int i : dataRows)
        rows << m_model->rowAt(i).cells;
    const UnitPriceResult r = importing::updateUnitPrices(m_context.db, rows);
    // Results are marked only when the update committed; outcome n belongs to the grid row
    // dataRows.at(n).
    for (int n = 0; n < count && r.committed; ++n) {
        if (r.outcomes.at(n) == SaveOutcome::Failed)
            m_model->markRow(dataRows.at(n), m_model->titleAt(dataRows.at(n)), RowColour::Red);
    }
    setWindowTitle(QStringLiteral("更新单价完成.....成功:%1→失败:%2")
                       .arg(r.counts.saved)
                       .arg(r.counts.failed));
    m_counter->setText(elapsedText(m_started.elapsed()));
    // Sent even when every row failed.
    emit m_context.changes.investmentsChanged();
    m_context.prompter.information(
        defaultCaption(),
        QStringLiteral("更新投资单价操作完成，报表如下：\r\n") + line +
            QStringLiteral("\r\n成功:%1 笔\r\n").arg(r.counts.saved) + line +
            QStringLiteral("\r\n失败:%1 笔【列表中红色字表示失败记录】").arg(r.counts.failed));
    m_unsaved = false;
}

void ImportWindow::deleteCurrentRow(bool ask)
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) {
        if (ask)
            m_context.prompter.information(defaultCaption(),
                                           QStringLiteral("请选择要删除的行号。"));
        return;
    }
    // The prompt shows the row's title, the file's row number, not the grid position.
    if (ask && m_context.prompter.question(
                   Prompter::Icon::Question, defaultCaption(),
                   QStringLiteral("您确定要删除第%1行吗？").arg(m_model->titleAt(current.row())),
                   Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
        return;
    m_model->removeRowAt(current.row());
}

void ImportWindow::saveTemplate(bool unitPrices)
{
    // The unit price template is chosen before the kind; otherwise the kind picks its own
    // template.
    const ImportTemplate which = unitPrices                      ? ImportTemplate::UnitPrices
                                 : m_kind == ImportKind::Calls   ? ImportTemplate::Calls
                                 : m_kind == ImportKind::Finance ? ImportTemplate::Finance
                                                                 : ImportTemplate::Investments;
    const QString name = templateName(which);
    const QString path =
        m_context.prompter.saveFile(QStringLiteral("保存") + name, name + QStringLiteral(".xlsx"),
                                    QStringLiteral("EXCEL2007文件(*.xlsx)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!writeTemplate(which, path, error)) {
        m_context.prompter.error(defaultCaption(),
                                 QStringLiteral("模板保存失败！\r\n%1").arg(error));
        return;
    }
    // Opens the saved template with the system's handler for the file.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ImportWindow::closeEvent(QCloseEvent* event)
{
    // Closing during a read only requests the stop; the window stays open until the loop ends.
    if (m_state == State::Reading || m_state == State::StopRequested) {
        // The reading loop is still on the stack: stop it and stay open.
        m_state = State::StopRequested;
        event->ignore();
        return;
    }
    // Closing asks first only when a read left unsaved rows.
    if (m_unsaved &&
        m_context.prompter.question(
            Prompter::Icon::Question, QStringLiteral("未保存数据"),
            QStringLiteral("系统检测到您导入的数据还未保存到数据库中，请问是否要退出？"),
            Prompter::Buttons::OkCancel) != Prompter::Answer::Ok) {
        event->ignore();
        return;
    }
    event->accept();
}

void ImportWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels a running read instead of closing the window.
    if (event->key() == Qt::Key_Escape) {
        if (m_state == State::Reading)
            save(); // stops after the current row
        else
            close();
        return;
    }
    // Deleting rows is ignored while a read is filling the grid.
    if (event->key() == Qt::Key_Delete && m_state != State::Reading) {
        deleteCurrentRow(false);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool ImportWindow::acceptsFile(const QString& path) const
{
    // Sheet files are accepted for every kind.
    if (isSheetFileName(path))
        return true;
    // Finance also takes the exchange files of other home-finance programs.
    return m_kind == ImportKind::Finance &&
           (path.endsWith(QLatin1String(".qif"), Qt::CaseInsensitive) ||
            path.endsWith(QLatin1String(".ofx"), Qt::CaseInsensitive) ||
            path.endsWith(QLatin1String(".qfx"), Qt::CaseInsensitive));
}

bool ImportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport()) {
        // Only the first dropped URL counts; a drag is accepted only for a local file this kind
        // can read.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            const QList<QUrl> urls = drag->mimeData()->urls();
            if (!urls.isEmpty() && urls.first().isLocalFile() &&
                acceptsFile(urls.first().toLocalFile())) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            // The drop is consumed even when refused, and readFile itself ignores it while a read
            // is running.
            auto* drop = static_cast<QDropEvent*>(event);
            const QList<QUrl> urls = drop->mimeData()->urls();
            if (!urls.isEmpty() && urls.first().isLocalFile() &&
                acceptsFile(urls.first().toLocalFile())) {
                drop->acceptProposedAction();
                readFile(urls.first().toLocalFile());
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tessaly::importing
