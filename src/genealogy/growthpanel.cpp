/*
 * A read-only panel that shows the growth records of one person, oldest first, in a grid under a
 * name label. showPerson loads the person, fills the grid from growthSummaryQuery and sets the row
 * heights and column widths. refresh repeats that for the same person. setSideBarHidden changes
 * only the width of the notes column. Double-clicking a record row emits recordActivated with the
 * person and the record's id.
 */
#include "genealogy/growthpanel.h"

#include "genealogy/growthrecords.h"
#include "shell/appcontext.h"
#include "shell/grid/gridview.h"
#include "store/database.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly::genealogy {

namespace {

// Column 0 holds 记录顺序 and is hidden; selectedRecordId reads it.
constexpr int kIdColumn = 0;
// Column 3 is the notes column, the one whose width follows the side bar.
constexpr int kNotesColumn = 3;

} // namespace

GrowthPanel::GrowthPanel(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_name(new QLabel(this)), m_grid(new GridView(this))
{
    setObjectName(QStringLiteral("成长记事面板"));
    m_name->setObjectName(QStringLiteral("成长记事姓名"));
    m_grid->setObjectName(QStringLiteral("高级表格_成长记事"));
    m_grid->setFont(QFont(QStringLiteral("Arial")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_name);
    layout->addWidget(m_grid, 1);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // Only data rows emit, so double-clicks elsewhere in the grid are ignored.
        if (m_grid->gridModel()->isDataRow(index.row()))
            emit recordActivated(m_personId, selectedRecordId());
    });
    // The panel starts on person 0, showing no name and no person's records.
    showPerson(0);
}

QString GrowthPanel::personName() const
{
    return m_name->text();
}

qint64 GrowthPanel::selectedRecordId() const
{
    const int row = m_grid->currentDataRow();
    // A current row of -1 gives 0, the same value as "no record".
    return row < 0 ? 0 : m_grid->gridModel()->rawValue(row, kIdColumn).toLongLong();
}

void GrowthPanel::setSideBarHidden(bool hidden)
{
    m_sideBarHidden = hidden;
    // Before the first fill the notes column may not exist yet; the state is still stored, and
    // notesWidth applies it on the next showPerson.
    if (m_grid->gridModel() && m_grid->gridModel()->columnCount() > kNotesColumn)
        m_grid->setColumnWidth(kNotesColumn, notesWidth());
}

void GrowthPanel::showPerson(qint64 personId)
{
    m_personId = personId;
    const GrowthPerson person = loadGrowthPerson(m_context.db, personId);
    m_name->setText(person.name);
    GridOptions options;
    options.noTotals = true;
    options.pictureRowHeight = kRowHeight;
    // For a person who is not found, the query gets an empty key rather than a stale key from a
    // previous person.
    m_grid->fillGrid(m_context.db, growthSummaryQuery(person.found ? person.key : QString()),
                     options);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setFixedHeight(GridView::kHeaderHeight);
    // Column 0 gets width 0 and so is hidden; the others are shown at the given widths, with the
    // notes width set by the side bar state.
    const int widths[] = {0, 125, 100, notesWidth()};
    for (int column = 0; column < 4; ++column) {
        m_grid->setColumnHidden(column, widths[column] == 0);
        if (widths[column] > 0)
            m_grid->setColumnWidth(column, widths[column]);
    }
}

} // namespace tessaly::genealogy
