#pragma once

#include <QString>

namespace tessaly {

class GridView;

// After a rename in the database: every shown row whose column `caption`
// holds `from` shows `to`.
void renameCells(GridView& grid, const QString& caption, const QString& from, const QString& to);

} // namespace tessaly
