#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QPrintPreviewDialog;
class QWidget;

namespace tessaly::diary {

// One entry as it goes onto paper.
struct PrintedEntry
{
    QString subject;
    QString date; // as the list shows it
    QString category;
    QString content;
    int pointSize = 12; // the content box's size
};

namespace diaryprint {

// Page measures in tenths of a millimetre on A4 paper.
inline constexpr QRect kFrame{QPoint(80, 170), QPoint(1940, 2770)};
inline constexpr int kContentLeft = 95;
inline constexpr int kContentTop = 190;
// The old 1,850 ran 0.5 mm past the frame's right edge; this keeps the text
// inside it with the same gap as on the left.
inline constexpr int kContentWidth = kFrame.right() - kContentLeft - (kContentLeft - kFrame.left());

// "打印日记(subject)": the print job's name.
QString jobTitle(const QString& subject);
// A CJK face of the given size, measured in tenths of a millimetre.
QFont pageFont(int pointSize, bool bold = false);
// The content as printed lines: each line of the text is broken before the
// character that would make it wider than the writing width.
QStringList contentLines(const QString& content, const QFont& font);
// Paints the entry: frame, centred subject, date and category above the frame,
// the content inside it, continued on further pages. Returns the page count.
int paintEntry(QPagedPaintDevice& device, const PrintedEntry& entry);

} // namespace diaryprint

// The print preview of an entry, not yet shown; it owns its printer.
QPrintPreviewDialog* createDiaryPrintPreview(const PrintedEntry& entry, QWidget* parent = nullptr);
// Opens the print preview (modal) from which the entry is printed.
void printDiaryEntry(const PrintedEntry& entry, QWidget* parent);

// Where the page sends an entry to be printed: printDiaryEntry in the program,
// a recorder in the tests (the preview is modal).
using DiaryPrintTarget = std::function<void(const PrintedEntry& entry, QWidget* parent)>;

} // namespace tessaly::diary
