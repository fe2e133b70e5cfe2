/*
 * Lists growth records whose owner no longer exists and moves the selected ones to a member picked
 * from a list. The constructor builds the grid, the owner list and the buttons, then calls reload.
 * reload refills the grid from orphanedGrowthQuery, rewrites the caption with the row count and
 * refills the owner list from growthOwners. reassignSelected collects record ids through
 * selectedIds and passes them, with the chosen owner's key, to reassignGrowthRecords. After a
 * successful move it reloads, so the moved records drop out of the grid.
 */
#include "genealogy/orphanedgrowthwindow.h"

#include "genealogy/orphanedgrowth.h"
#include "shell/appcontext.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly::genealogy {

namespace {

const QString kCaption = QStringLiteral("温馨提示");
// Column that holds each row's record id. reload hides it and selectedIds reads its raw value, so
// the query must keep producing a column by this name.
const QString kIdColumn = QStringLiteral("记录顺序");

} // namespace

OrphanedGrowthWindow::OrphanedGrowthWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("无主成长记录窗口"));
    setWindowTitle(QStringLiteral("无主成长记录"));
    resize(640, 420);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("标签_无主成长记录"));
    m_caption->setWordWrap(true);
    m_records = new GridView(this);
    m_records->setObjectName(QStringLiteral("高级表格_无主成长记录"));
    m_records->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_records->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_owners = new QComboBox(this);
    m_owners->setObjectName(QStringLiteral("组合框_成员"));
    m_owners->setMinimumContentsLength(16);
    m_reassign = new QPushButton(QStringLiteral("改归所选成员"), this);
    m_reassign->setObjectName(QStringLiteral("按钮_改归"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("按钮_关闭"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("改归成员"), this));
    bottom->addWidget(m_owners, 1);
    bottom->addWidget(m_reassign);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_records, 1);
    layout->addLayout(bottom);

    connect(m_reassign, &QPushButton::clicked, this, &OrphanedGrowthWindow::reassignSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

void OrphanedGrowthWindow::reload()
{
    GridOptions options;
    options.noTotals = true;
    // Totals are off so the grid holds only data rows. Each call refills the grid, which lets
    // reload run again after every reassignment.
    m_records->fillGrid(m_context.db, orphanedGrowthQuery(), options);
    m_records->setColumnHidden(m_records->gridModel()->columnOf(kIdColumn), true);
    // The old key tells whose records they were.
    const int key = m_records->gridModel()->columnOf(QStringLiteral("原编号"));
    // columnOf gives a negative index when the query has no such column, and the column is then
    // left as fillGrid set it.
    if (key >= 0) {
        m_records->setColumnHidden(key, false);
        m_records->setColumnWidth(key, 90);
    }
    const int rows = m_records->gridModel()->dataRowCount();
    m_caption->setText(
        rows == 0 ? QStringLiteral("没有无主的成长记录：每条成长记录都属于一位家庭成员。")
                  : QStringLiteral("以下%1条成长记录的成员或家庭已被删除，它们仍按原编号保留。"
                                   "选中记录，再选一位成员，按“改归所选成员”。")
                        .arg(rows));
    m_owners->clear();
    for (const GrowthOwner& owner : growthOwners(m_context.db))
        m_owners->addItem(owner.caption, owner.key);
    // The button needs both records to move and an owner to receive them: with 3 rows but an empty
    // owner list it stays disabled.
    m_reassign->setEnabled(rows > 0 && m_owners->count() > 0);
}

QList<qint64> OrphanedGrowthWindow::selectedIds() const
{
    QList<qint64> ids;
    const GridModel& model = *m_records->gridModel();
    // A selection can cover grid rows that are not data rows; isDataRow skips them so that only
    // record ids are collected.
    for (const QModelIndex& index : m_records->selectionModel()->selectedRows()) {
        if (model.isDataRow(index.row()))
            ids << model.rawValue(index.row(), kIdColumn).toLongLong();
    }
    return ids;
}

void OrphanedGrowthWindow::reassignSelected()
{
    const QList<qint64> ids = selectedIds();
    if (ids.isEmpty())
        return m_context.prompter.information(kCaption, QStringLiteral("请选择要改归的成长记录。"));
    // Reads the owner key that reload stored as item data, not the shown caption; an empty key
    // counts as no choice.
    const QString key = m_owners->currentData().toString();
    if (key.isEmpty())
        return m_context.prompter.information(kCaption, QStringLiteral("请选择成员。"));
    if (!reassignGrowthRecords(m_context.db, ids, key))
        return m_context.prompter.error(kCaption, QStringLiteral("改归成长记录操作失败！"));
    m_context.prompter.information(kCaption, QStringLiteral("已把%1条成长记录改归【%2】。")
                                                 .arg(ids.size())
                                                 .arg(m_owners->currentText()));
    reload();
}

} // namespace tessaly::genealogy
