#include "shell/grid/gridrecordsteps.h"

#include "shell/grid/gridview.h"

#include <QPushButton>

namespace tessaly {

void showPreviousRecord(GridView* grid, QPushButton* previous, QPushButton* next,
                        const std::function<void(int row)>& load)
{
    const int row = grid ? grid->currentDataRow() : -1;
    next->setEnabled(true);
    if (row <= 0) {
        previous->setEnabled(false);
        return;
    }
    grid->selectRow(row - 1);
    load(row - 1);
}

void showNextRecord(GridView* grid, QPushButton* previous, QPushButton* next,
                    const std::function<void(int row)>& load)
{
    const int row = grid ? grid->currentDataRow() : -1;
    previous->setEnabled(true);
    if (row < 0 || !grid->gridModel()->isDataRow(row + 1)) {
        next->setEnabled(false);
        return;
    }
    grid->selectRow(row + 1);
    load(row + 1);
}

} // namespace tessaly
