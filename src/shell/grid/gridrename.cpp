/*
 * After a rename, changes every matching cell of one grid column to the new text.
 */
#include "shell/grid/gridrename.h"

#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"

namespace tessaly {

void renameCells(GridView& grid, const QString& caption, const QString& from, const QString& to)
{
    GridModel* model = grid.gridModel();
    const int column = model ? model->columnOf(caption) : -1;
    // With no model, or no column of that caption, nothing changes.
    if (column < 0)
        return;
    // Only rows below dataRowCount() are checked, and each value is compared as text.
    for (int row = 0; row < model->dataRowCount(); ++row) {
        if (model->rawValue(row, column).toString() == from)
            model->setRawValue(row, column, to);
    }
}

} // namespace tessaly
