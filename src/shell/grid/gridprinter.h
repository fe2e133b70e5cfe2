#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrintPreviewDialog;
class QWidget;

namespace tessaly {

class GridView;

namespace gridprint {

// Page margins in tenths of a millimetre. The title sits at the top margin;
// the header margin is the gap between the title and the grid.
struct Margins
{
    int left = 35;
    int right = 35;
    int top = 80;
    int header = 80;
};
// Grids of up to 10 columns (counting the row-number column) get roomier tops.
Margins marginsFor(int gridColumns);

// The title as printed: every blank removed.
QString titleText(const QString& title);
// "黑体" where it is installed, otherwise the closest bold CJK face.
QFont titleFont(int pointSize);

// Portrait unless the grid is wider than a portrait A4 page.
QPageLayout::Orientation orientationFor(const GridView& view);

// Paints the grid onto the pages of a printer or PDF writer: the title on each
// page, the header row repeated on each page, hidden columns left out, black
// grid lines, the 合计 row. Returns the number of pages.
int paintGrid(QPagedPaintDevice& device, const GridView& view, const QString& title, int titleSize);

} // namespace gridprint

// The print preview of a grid, not yet shown; it owns its printer. The view
// must outlive it.
QPrintPreviewDialog* createPrintPreview(const GridView& view, const QString& title, int titleSize,
                                        QWidget* parent = nullptr);
// Opens the print preview (modal) from which the grid is printed.
void printGrid(const GridView& view, const QString& title, int titleSize,
               QWidget* parent = nullptr);

// Where a window sends a grid to be printed: printGrid in the program, a
// recorder in the tests (the preview is modal).
using GridPrintTarget =
    std::function<void(const GridView& view, const QString& title, int titleSize, QWidget* parent)>;

} // namespace tessaly
