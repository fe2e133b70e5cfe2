/*
 * Lays a diary entry out on A4 paper in units of a tenth of a millimetre and paints it onto any
 * paged device. paintEntry sets up the page and scales the painter. It then draws the heading with
 * paintHeading on every page, followed by the lines from contentLines, which splits the text at
 * line breaks and wraps each piece by grapheme so it fits kContentWidth. pageFont gives fonts a
 * pixel size in the same units, so the metrics and the drawing coordinates agree.
 * createDiaryPrintPreview connects a preview dialog to paintEntry, and printDiaryEntry shows that
 * dialog modally and then deletes it.
 */
#include "diary/diaryprint.h"

#include "shell/grid/gridprinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBoundaryFinder>

#include <memory>

namespace tessaly::diary::diaryprint {

namespace {

// Both pageFont and the painter scale use this value, so 1 mm is 10 drawing units.
constexpr double kUnitsPerMm = 10.0;
// The title's top edge sits 7 mm below the top of the paper, above the heading line and the frame,
// which starts at 170.
constexpr int kTitleTop = 70;
constexpr int kTitleSize = 20;
constexpr int kHeadingSize = 13;
constexpr int kFramePen = 5;
constexpr int kBottomGap = 10;
// The category text is right-aligned to end here, 3 mm inside the frame's right edge at 1940.
constexpr int kCategoryRight = 1910;

// The characters of a text as a reader sees them (an emoji with its modifiers
// is one), so a line never breaks inside one.
QStringList graphemes(const QString& text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Each call moves to the next grapheme boundary and returns -1 past the end. The slice from
    // the previous boundary to this one is one grapheme.
    while (finder.toNextBoundary() != -1) {
        out << text.mid(start, finder.position() - start);
        start = finder.position();
    }
    return out;
}

void wrapLine(const QString& line, const QFontMetricsF& metrics, QStringList& out)
{
    QString current;
    for (const QString& character : graphemes(line)) {
        // The width test is skipped while the line is empty, so a single grapheme wider than
        // kContentWidth still gets a line of its own and is not dropped.
        if (!current.isEmpty() && metrics.horizontalAdvance(current + character) > kContentWidth) {
            out << current;
            current.clear();
        }
        current += character;
    }
    // An empty source line still adds one empty string, so blank lines in the content keep their
    // space on paper.
    out << current;
}

void paintHeading(QPainter& painter, const PrintedEntry& entry)
{
    painter.setPen(QPen(Qt::black, kFramePen));
    painter.drawRect(kFrame);

    const QFont title = pageFont(kTitleSize, true);
    const QFontMetricsF titleMetrics(title);
    painter.setFont(title);
    const double titleWidth = titleMetrics.horizontalAdvance(entry.subject);
    // Centres the subject in the frame. The frame is 1861 units wide, so a subject 400 units wide
    // starts at 80 + (1861 − 400) / 2 = 810.5. The baseline is kTitleTop plus the ascent, so the
    // text's top sits at kTitleTop.
    painter.drawText(QPointF(kFrame.left() + (kFrame.width() - titleWidth) / 2,
                             kTitleTop + titleMetrics.ascent()),
                     entry.subject);

    const QFont heading = pageFont(kHeadingSize);
    const QFontMetricsF headingMetrics(heading);
    painter.setFont(heading);
    // The date and category line ends kBottomGap above the frame: its top is 170 − height − 10.
    const double top = kFrame.top() - headingMetrics.height() - kBottomGap;
    const double baseline = top + headingMetrics.ascent();
    painter.drawText(QPointF(kContentLeft, baseline), QStringLiteral("日期:") + entry.date);
    const QString category = QStringLiteral("类别:") + entry.category;
    painter.drawText(QPointF(kCategoryRight - headingMetrics.horizontalAdvance(category), baseline),
                     category);
}

} // namespace

QString jobTitle(const QString& subject)
{
    return QStringLiteral("打印日记(") + subject + QLatin1Char(')');
}

QFont pageFont(int pointSize, bool bold)
{
    QFont font = gridprint::titleFont(pointSize);
    font.setBold(bold);
    // Points become units: 12 pt gives 12 × 25.4 × 10 / 72 ≈ 42.3, which rounds to 42 units, or
    // 4.2 mm. qMax keeps the size at least 1 for zero or negative sizes.
    font.setPixelSize(qMax(1, qRound(pointSize * 25.4 * kUnitsPerMm / 72.0)));
    return font;
}

QStringList contentLines(const QString& content, const QFont& font)
{
    const QFontMetricsF metrics(font);
    QString text = content;
    // CRLF is replaced before lone CR. Doing it the other way round would turn each CRLF into two
    // line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), u'\n');
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        wrapLine(line, metrics, out);
    return out;
}

int paintEntry(QPagedPaintDevice& device, const PrintedEntry& entry)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter(&device);
    // If the device cannot be painted on, nothing is drawn and 0 pages are reported.
    if (!painter.isActive())
        return 0;
    // Without margins the painter starts at the paper's corner; draw in tenths of a
    // millimetre from there.
    painter.scale(device.logicalDpiX() / 25.4 / kUnitsPerMm,
                  device.logicalDpiY() / 25.4 / kUnitsPerMm);

    const QFont content = pageFont(entry.pointSize);
    const QFontMetricsF metrics(content);
    // The content must stay above 2760, which is kBottomGap inside the frame's bottom.
    const double bottom = kFrame.bottom() - kBottomGap;
    int pages = 1;
    paintHeading(painter, entry);
    double top = kContentTop;
    for (const QString& line : contentLines(entry.content, content)) {
        // The fit test runs before drawing and uses the line's height. A line that would cross the
        // bottom starts a new page, which repeats the heading.
        if (top + metrics.height() > bottom) {
            device.newPage();
            ++pages;
            paintHeading(painter, entry);
            top = kContentTop;
        }
        // The font is set again for every line because paintHeading leaves the painter on the
        // heading font.
        painter.setFont(content);
        painter.drawText(QPointF(kContentLeft, top + metrics.ascent()), line);
        top += metrics.lineSpacing();
    }
    return pages;
}

} // namespace tessaly::diary::diaryprint

namespace tessaly::diary {

QPrintPreviewDialog* createDiaryPrintPreview(const PrintedEntry& entry, QWidget* parent)
{
    // setFullPage puts the painter's origin at the paper corner, which matches the zero margins
    // and the scaling in paintEntry.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setDocName(diaryprint::jobTitle(entry.subject));
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setWindowTitle(QStringLiteral("打印预览"));
    // The entry is captured by value, so repaints still work after the caller's copy is gone. With
    // the dialog as context object, the connection ends when the dialog does.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [entry](QPrinter* target) { diaryprint::paintEntry(*target, entry); });
    // The dialog does not own a printer it was given.
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    return dialog;
}

void printDiaryEntry(const PrintedEntry& entry, QWidget* parent)
{
    // When exec returns, the unique_ptr deletes the dialog, and its destroyed connection then
    // deletes the printer.
    const std::unique_ptr<QPrintPreviewDialog> dialog(createDiaryPrintPreview(entry, parent));
    dialog->exec();
}

} // namespace tessaly::diary
