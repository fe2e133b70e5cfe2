/*
 * Prints a GridView: it splits the visible rows into pages that fit below a title, then paints
 * each page in screen pixels scaled onto the paper. paintGrid sets the margins and measures the
 * title. It picks a scale of 96 screen pixels to the inch, or a smaller one when the grid is wider
 * than the page. It then has PagePainter paginate and paint page after page. PagePainter takes
 * widths, heights, hidden rows and columns, and merges from the view, and takes cell content from
 * the model's roles, so the print follows what the screen shows. createPrintPreview wraps this in
 * a preview dialog that paints on request, and printGrid shows that dialog modally.
 */
#include "shell/grid/gridprinter.h"

#include "shell/grid/gridcolumns.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

namespace tessaly::gridprint {

namespace {

// Grid measures are screen pixels; on paper a pixel is 1/96 inch.
constexpr double kScreenDpi = 96.0;
const QString kCheckMark = QStringLiteral("√");

// A font given in points, as pixels: the painter's scale then sizes it.
QFont inPixels(QFont font)
{
    // For example, 9 pt becomes 9×96/72 = 12 px. A font set in pixels has no point size and is
    // returned unchanged.
    if (font.pointSizeF() > 0)
        font.setPixelSize(qMax(1, qRound(font.pointSizeF() * kScreenDpi / 72.0)));
    return font;
}

// Model columns that print: the shown ones.
QList<int> printedColumns(const GridView& view)
{
    QList<int> columns;
    for (int c = 0; c < view.gridModel()->columnCount(); ++c) {
        // Zero-width columns are left out as well, so they get no empty frame.
        if (!view.isColumnHidden(c) && view.columnWidth(c) > 0)
            columns.append(c);
    }
    return columns;
}

int rowNumberWidth(const GridView& view)
{
    // The row-number strip prints only when the view shows it, and at its on-screen width.
    return view.verticalHeader()->isHidden() ? 0 : view.verticalHeader()->width();
}

int printedWidth(const GridView& view)
{
    int width = rowNumberWidth(view);
    for (const int c : printedColumns(view))
        width += view.columnWidth(c);
    return width;
}

// A run of model rows on one page. A lastRow below firstRow means the page has no rows.
struct Page
{
    int firstRow = 0;
    int lastRow = -1;
};

// Paints one grid page by page, in screen pixels scaled onto the device.
class PagePainter
{
public:
    PagePainter(QPainter& painter, const GridView& view);

    int gridWidth() const;
    QList<Page> paginate(double rowArea) const;
    void paintPage(const Page& page);

private:
    void paintHeader();
    void paintRow(int row, int y, const Page& page);
    void paintCell(const QRect& rect, const QModelIndex& index);
    void paintRowNumber(const QRect& rect, int row);
    void paintText(const QRect& rect, const QString& text, Qt::Alignment alignment,
                   const QFont& font, const QColor& colour);
    void paintFrame(const QRect& rect, const QVariant& background);
    const GridView::Merge* mergeAt(int row, int column) const;
    QRect mergedRect(const GridView::Merge& merge, int row, int y, const Page& page) const;
    int columnX(int visibleIndex) const;

    QPainter& m_painter;
    const GridView& m_view;
    const GridModel& m_model;
    QList<int> m_columns; // model columns that print
    // 0 when row numbers are hidden, which drops the header corner and every row-number cell.
    int m_numberWidth = 0;
    int m_headerHeight = 0;
    QFont m_font;
};

PagePainter::PagePainter(QPainter& painter, const GridView& view)
    : m_painter(painter), m_view(view), m_model(*view.gridModel()), m_columns(printedColumns(view)),
      m_numberWidth(rowNumberWidth(view)), m_headerHeight(view.horizontalHeader()->height()),
      m_font(inPixels(view.font()))
{}

int PagePainter::gridWidth() const
{
    // The x just past the last printed column is the grid's total width.
    return columnX(int(m_columns.size()));
}

// Left edge of the printed column at that index, after the row-number strip. An index equal to
// m_columns.size() gives the right edge of the grid.
int PagePainter::columnX(int visibleIndex) const
{
    int x = m_numberWidth;
    for (int i = 0; i < visibleIndex; ++i)
        x += m_view.columnWidth(m_columns.at(i));
    return x;
}

// Rows are added until the next one would overflow rowArea, which is in grid pixels. For example,
// rowArea 100 with heights 40, 40 and 40 gives the pages 0–1 and 2–2.
QList<Page> PagePainter::paginate(double rowArea) const
{
    QList<Page> pages;
    Page page;
    double used = 0;
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (m_view.isRowHidden(row))
            continue;
        const int height = m_view.rowHeight(row);
        // A page always takes its first row, even one taller than rowArea, so pagination never
        // stalls.
        if (page.lastRow >= page.firstRow && used + height > rowArea) {
            pages.append(page);
            // Opens an empty page at this row; lastRow is set just below.
            page = Page{row, row - 1};
            used = 0;
        }
        page.lastRow = row;
        used += height;
    }
    // An empty grid still yields one page, so its title and header are printed.
    if (page.lastRow >= page.firstRow || pages.isEmpty())
        pages.append(page);
    return pages;
}

void PagePainter::paintPage(const Page& page)
{
    // The header is repeated on every page, and the rows start directly under it.
    paintHeader();
    int y = m_headerHeight;
    for (int row = page.firstRow; row <= page.lastRow; ++row) {
        // Hidden rows inside the page's range take no space.
        if (m_view.isRowHidden(row))
            continue;
        paintRow(row, y, page);
        y += m_view.rowHeight(row);
    }
}

void PagePainter::paintFrame(const QRect& rect, const QVariant& background)
{
    // An invalid variant, or a brush with no style, leaves only the frame.
    if (background.canConvert<QBrush>()) {
        const QBrush brush = qvariant_cast<QBrush>(background);
        if (brush.style() != Qt::NoBrush)
            m_painter.fillRect(rect, brush);
    }
    // The 0.5 width is in grid pixels, so it shrinks or grows with the painter's scale.
    m_painter.setPen(QPen(Qt::black, 0.5));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(rect);
}

void PagePainter::paintText(const QRect& rect, const QString& text, Qt::Alignment alignment,
                            const QFont& font, const QColor& colour)
{
    if (text.isEmpty())
        return;
    m_painter.save();
    // The clip keeps text inside its cell. The text is inset 3 pixels at the sides and 1 pixel at
    // the top and bottom.
    m_painter.setClipRect(rect);
    m_painter.setFont(font);
    m_painter.setPen(colour);
    int flags = int(alignment.toInt());
    // Wrapping follows the view's own setting.
    if (m_view.wordWrap())
        flags |= Qt::TextWordWrap;
    m_painter.drawText(rect.adjusted(3, 1, -3, -1), flags, text);
    m_painter.restore();
}

void PagePainter::paintHeader()
{
    const QColor face(236, 236, 236);
    if (m_numberWidth > 0) {
        const QRect corner(0, 0, m_numberWidth, m_headerHeight);
        paintFrame(corner, face);
        // The corner above the row numbers is labelled 行.
        paintText(corner, QStringLiteral("行"), Qt::AlignCenter, m_font, Qt::black);
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        const int c = m_columns.at(i);
        const QRect rect(columnX(i), 0, m_view.columnWidth(c), m_headerHeight);
        paintFrame(rect, face);
        paintText(rect, m_model.headerData(c, Qt::Horizontal).toString(), Qt::AlignCenter, m_font,
                  Qt::black);
    }
}

void PagePainter::paintRowNumber(const QRect& rect, int row)
{
    // The row-number cell takes its colours from the model's vertical-header roles, with black
    // text when none is given.
    paintFrame(rect, m_model.headerData(row, Qt::Vertical, Qt::BackgroundRole));
    const QVariant fg = m_model.headerData(row, Qt::Vertical, Qt::ForegroundRole);
    const QColor colour = fg.canConvert<QBrush>() ? qvariant_cast<QBrush>(fg).color() : Qt::black;
    paintText(rect, m_model.headerData(row, Qt::Vertical).toString(), Qt::AlignCenter, m_font,
              colour);
}

// A linear scan of all the view's merges; the first one that covers the cell wins.
const GridView::Merge* PagePainter::mergeAt(int row, int column) const
{
    for (const GridView::Merge& m : m_view.merges()) {
        if (row >= m.row && row < m.row + m.rowSpan && column >= m.column &&
            column < m.column + m.columnSpan)
            return &m;
    }
    return nullptr;
}

// The part of a merge that lies on this page, from `row` (its first row here) on.
QRect PagePainter::mergedRect(const GridView::Merge& merge, int row, int y, const Page& page) const
{
    // Only printed columns inside the merge add width, so a merge that spans hidden columns prints
    // narrower.
    int left = -1, right = -1;
    for (int i = 0; i < m_columns.size(); ++i) {
        const int c = m_columns.at(i);
        if (c >= merge.column && c < merge.column + merge.columnSpan) {
            if (left < 0)
                left = columnX(i);
            right = columnX(i + 1);
        }
    }
    int height = 0;
    // A merge that runs past the page stops at the page's last row. The next page paints the rest
    // of it from that page's first row.
    const int last = qMin(merge.row + merge.rowSpan - 1, page.lastRow);
    for (int r = row; r <= last; ++r)
        height += m_view.isRowHidden(r) ? 0 : m_view.rowHeight(r);
    return QRect(left, y, right - left, height);
}

void PagePainter::paintRow(int row, int y, const Page& page)
{
    const int height = m_view.rowHeight(row);
    if (m_numberWidth > 0)
        paintRowNumber(QRect(0, y, m_numberWidth, height), row);
    for (int i = 0; i < m_columns.size(); ++i) {
        const int c = m_columns.at(i);
        if (const GridView::Merge* merge = mergeAt(row, c)) {
            // Each merge is painted once per page, at its first printed column and on its first
            // row or the page's first row. Its other cells are skipped, and the content comes from
            // the merge's top-left model cell.
            const bool firstColumnHere = i == 0 || m_columns.at(i - 1) < merge->column;
            const bool firstRowHere = row == merge->row || row == page.firstRow;
            if (firstColumnHere && firstRowHere)
                paintCell(mergedRect(*merge, row, y, page),
                          m_model.index(merge->row, merge->column));
            continue;
        }
        paintCell(QRect(columnX(i), y, m_view.columnWidth(c), height), m_model.index(row, c));
    }
}

void PagePainter::paintCell(const QRect& rect, const QModelIndex& index)
{
    paintFrame(rect, index.data(Qt::BackgroundRole));
    const QVariant picture = index.data(Qt::DecorationRole);
    // A picture fills the cell, and the cell's text is then not printed.
    if (picture.canConvert<QPixmap>() && !picture.value<QPixmap>().isNull()) {
        const QPixmap pixmap = picture.value<QPixmap>();
        const QRect area = rect.adjusted(2, 2, -2, -2);
        QSize size = pixmap.size();
        // Fits the picture into a 2-pixel inset, keeping its shape. For example, 256×192 in a
        // 76×46 area becomes 61×46, centred.
        size.scale(area.size(), Qt::KeepAspectRatio);
        m_painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area),
                             pixmap);
        return;
    }
    QString text = index.data(Qt::DisplayRole).toString();
    const QVariant check = index.data(Qt::CheckStateRole);
    // A checkable cell prints √ when checked and nothing otherwise, centred, whatever its display
    // text is.
    if (check.isValid())
        text = check.toInt() == Qt::Checked ? kCheckMark : QString();
    const QVariant fg = index.data(Qt::ForegroundRole);
    const QColor colour = fg.canConvert<QBrush>() ? qvariant_cast<QBrush>(fg).color() : Qt::black;
    const QVariant fontValue = index.data(Qt::FontRole);
    // A font from the model is converted to pixels in the same way as the grid's font.
    const QFont font = fontValue.isValid() ? inPixels(qvariant_cast<QFont>(fontValue)) : m_font;
    const QVariant align = index.data(Qt::TextAlignmentRole);
    Qt::Alignment alignment =
        align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    // Every cell sits in the middle of its row, as on screen.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    paintText(rect, text, check.isValid() ? Qt::AlignCenter : alignment, font, colour);
}

} // namespace

Margins marginsFor(int gridColumns)
{
    // Values are {left, right, top, header}. Up to 10 columns get an 8 mm top and gap; wider grids
    // get 3.5 mm and 5 mm.
    if (gridColumns <= 10)
        return {35, 35, 80, 80};
    return {35, 35, 35, 50};
}

QString titleText(const QString& title)
{
    QString text;
    // Every whitespace character is removed, including those between words: "收 支 表" becomes "收支表".
    for (const QChar c : title) {
        if (!c.isSpace())
            text += c;
    }
    return text;
}

QFont titleFont(int pointSize)
{
    static const QStringList kFaces = {QStringLiteral("黑体"),
                                       QStringLiteral("SimHei"),
                                       QStringLiteral("Noto Sans CJK SC"),
                                       QStringLiteral("Source Han Sans SC"),
                                       QStringLiteral("WenQuanYi Zen Hei"),
                                       QStringLiteral("Microsoft YaHei")};
    const QStringList installed = QFontDatabase::families();
    QFont font;
    // The first installed face in the list is used. When none is installed, the font keeps the
    // default family.
    for (const QString& face : kFaces) {
        if (installed.contains(face)) {
            font.setFamily(face);
            break;
        }
    }
    font.setBold(true);
    font.setPointSize(qMax(1, pointSize));
    return font;
}

QPageLayout::Orientation orientationFor(const GridView& view)
{
    // marginsFor(0) gives 3.5 mm sides, which leaves 210 − 7 = 203 mm. A grid 800 pixels wide is
    // 800×25.4/96 ≈ 211.7 mm, so it prints landscape.
    const double portraitMm = 210.0 - (marginsFor(0).left + marginsFor(0).right) / 10.0;
    const double gridMm = printedWidth(view) * 25.4 / kScreenDpi;
    return gridMm > portraitMm ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int paintGrid(QPagedPaintDevice& device, const GridView& view, const QString& title, int titleSize)
{
    // The +1 counts the row-number column. Margins are in tenths of a millimetre, hence the
    // divisions by 10.
    const Margins m = marginsFor(view.gridModel()->columnCount() + 1);
    device.setPageMargins(QMarginsF(m.left / 10.0, m.top / 10.0, m.right / 10.0, m.top / 10.0),
                          QPageLayout::Millimeter);
    QPainter painter(&device);
    // A device that cannot be painted on yields 0 pages.
    if (!painter.isActive())
        return 0;
    const double dotsPerMm = device.logicalDpiY() / 25.4;
    const QRect area(0, 0, device.width(), device.height());

    const QString text = titleText(title);
    const QFont font = titleFont(titleSize);
    const int titleHeight = QFontMetrics(font, &device).height();
    // The grid starts below the title and the header gap, both in device dots.
    const int gridTop = titleHeight + qRound(m.header / 10.0 * dotsPerMm);

    PagePainter pages(painter, view);
    // One grid pixel maps to 1/96 inch, for example 12.5 dots on a 1200 dpi printer. A grid that
    // would be wider than the page is shrunk to fit the width instead.
    double scale = device.logicalDpiX() / kScreenDpi;
    if (pages.gridWidth() * scale > area.width())
        scale = double(area.width()) / pages.gridWidth();
    // The rows get the height left under the title, converted back to grid pixels, minus the
    // header that each page repeats.
    const double rowArea = (area.height() - gridTop) / scale - view.horizontalHeader()->height();
    const QList<Page> list = pages.paginate(rowArea);
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0)
            device.newPage();
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The title is drawn unscaled on every page, centred across the full page width.
        painter.drawText(QRect(0, 0, area.width(), titleHeight), Qt::AlignCenter, text);
        painter.save();
        // Translating before scaling keeps gridTop in device dots.
        painter.translate(0, gridTop);
        painter.scale(scale, scale);
        pages.paintPage(list.at(i));
        painter.restore();
    }
    return int(list.size());
}

} // namespace tessaly::gridprint

namespace tessaly {

QPrintPreviewDialog* createPrintPreview(const GridView& view, const QString& title, int titleSize,
                                        QWidget* parent)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // The orientation is chosen from the grid's printed width before the dialog opens.
    printer->setPageOrientation(gridprint::orientationFor(view));
    printer->setDocName(gridprint::titleText(title));
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setWindowTitle(QStringLiteral("打印预览"));
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [&view, title, titleSize](QPrinter* target) {
                         gridprint::paintGrid(*target, view, title, titleSize);
                     });
    // The dialog does not own a printer it was given.
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    return dialog;
}

void printGrid(const GridView& view, const QString& title, int titleSize, QWidget* parent)
{
    // The unique_ptr deletes the dialog after exec() returns, and destroying the dialog deletes
    // its printer.
    const std::unique_ptr<QPrintPreviewDialog> dialog(
        createPrintPreview(view, title, titleSize, parent));
    dialog->exec();
}

} // namespace tessaly
