/*
 * Builds the button row of a record window and moves the grid's current row back or forth, loading
 * the record of each row it reaches. Every move goes through step(). step() first lets the
 * window's unsaved changes be kept or given up, then selects and loads the row, and then marks the
 * window clean. The step buttons call showPreviousRecord or showNextRecord with whatever grid
 * their function returns at the moment of the click.
 */
#include "shell/grid/gridrecordsteps.h"

#include "shell/grid/gridview.h"
#include "shell/unsavedchanges.h"
#include "shell/saveshortcut.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace tessaly {

namespace {

// A step leaves the record shown: its changes are saved or given up first.
void step(QWidget* window, GridView* grid, int row, const std::function<void(int row)>& load)
{
    UnsavedChanges* unsaved = UnsavedChanges::of(window);
    // If the user refuses to discard, the row and the record stay as they were.
    if (unsaved && !unsaved->mayDiscard())
        return;
    grid->selectRow(row);
    load(row);
    // The record just loaded counts as unchanged.
    if (unsaved)
        unsaved->markClean();
}

} // namespace

void showPreviousRecord(GridView* grid, QPushButton* previous, QPushButton* next,
                        const std::function<void(int row)>& load)
{
    const int row = grid ? grid->currentDataRow() : -1;
    next->setEnabled(true);
    // Also taken when there is no grid or no current row, since the row is then -1.
    if (row <= 0) {
        previous->setEnabled(false);
        return;
    }
    step(previous->window(), grid, row - 1, load);
}

void showNextRecord(GridView* grid, QPushButton* previous, QPushButton* next,
                    const std::function<void(int row)>& load)
{
    const int row = grid ? grid->currentDataRow() : -1;
    previous->setEnabled(true);
    // row < 0 is tested first, so a null grid is never dereferenced. The next row must be a data
    // row.
    if (row < 0 || !grid->gridModel()->isDataRow(row + 1)) {
        next->setEnabled(false);
        return;
    }
    step(next->window(), grid, row + 1, load);
}

void RecordWindowButtons::showSteps() const
{
    for (QPushButton* step : {previous, next}) {
        step->setVisible(true);
        step->setEnabled(true);
    }
}

RecordWindowButtons addRecordWindowButtons(QDialog* window, std::function<GridView*()> grid,
                                           std::function<void(int row)> load)
{
    const auto button = [window](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), window);
        b->setObjectName(QString::fromUtf8(name));
        // Not auto-default, so Enter in a field presses none of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    RecordWindowButtons b;
    b.previous = button("按钮_上条", "上条");
    b.next = button("按钮_下条", "下条");
    b.save = button("按钮_保存", "保存");
    b.cancel = button("按钮_取消", "取消");
    b.previous->setVisible(false);
    b.next->setVisible(false);
    b.row = new QHBoxLayout;
    b.row->addWidget(b.previous);
    b.row->addWidget(b.next);
    b.row->addStretch();
    b.row->addWidget(b.save);
    b.row->addWidget(b.cancel);
    // Closing (not rejecting) lets the window's unsaved changes be asked about.
    QObject::connect(b.cancel, &QPushButton::clicked, window, &QWidget::close);
    QObject::connect(b.previous, &QPushButton::clicked, window,
                     [b, grid, load] { showPreviousRecord(grid(), b.previous, b.next, load); });
    QObject::connect(b.next, &QPushButton::clicked, window,
                     [b, grid, load] { showNextRecord(grid(), b.previous, b.next, load); });
    addSaveShortcut(window, b.save);
    return b;
}

} // namespace tessaly
