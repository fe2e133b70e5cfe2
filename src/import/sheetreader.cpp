/*
 * Opens a sheet file for import. readSheet refuses a file that fails the input check, cannot be
 * opened, is empty or is too large. It then wraps the row callback so that blank rows are dropped.
 * readFormat reads the first bytes and either hands the open file to the CSV reader or closes it
 * so the xlsx or xls reader can open the path.
 */
#include "import/sheetreader.h"

#include "import/csvreader.h"
#include "import/xlsreader.h"
#include "import/xlsxreader.h"
#include "store/outputtarget.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tessaly::importing {

SheetFormat detectSheetFormat(const QByteArray& head)
{
    if (head.startsWith("PK\x03\x04"))
        return SheetFormat::Xlsx;
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return SheetFormat::Xls;
    return SheetFormat::Csv;
}

// A substring test, not a suffix test: "a.csv.bak" is taken as well.
bool isSheetFileName(const QString& fileName)
{
    // ".xls" is part of ".xlsx".
    return fileName.contains(QLatin1String(".csv"), Qt::CaseInsensitive) ||
           fileName.contains(QLatin1String(".xls"), Qt::CaseInsensitive);
}

namespace {

bool isEmptyRow(const QStringList& cells)
{
    return std::all_of(cells.begin(), cells.end(),
                       [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

SheetReadResult readFormat(QFile& file, const QString& path, const SheetCallbacks& callbacks)
{
    // peek leaves the bytes unread, so the CSV reader still starts at the first byte.
    switch (detectSheetFormat(file.peek(8))) {
    case SheetFormat::Xlsx:
        file.close();
        return readXlsx(path, callbacks);
    case SheetFormat::Xls:
        file.close();
        return readXls(path, callbacks);
    case SheetFormat::Csv:
        break;
    }
    return readCsv(file, callbacks);
}

} // namespace

SheetReadResult readSheet(const QString& path, const SheetCallbacks& callbacks)
{
    SheetReadResult refused;
    if (const QString problem = inputSourceProblem(path); !problem.isEmpty()) {
        refused.error = problem;
        return refused;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refused.error = QStringLiteral("无法打开文件：%1").arg(QFileInfo(path).fileName());
        return refused;
    }
    if (file.size() == 0) {
        refused.error = QStringLiteral("文件是空的，没有可以导入的数据。");
        return refused;
    }
    // The size shown is in whole mebibytes, rounded down: 170,000,000 bytes shows as 162.
    if (file.size() > kLargestSheetFile) {
        refused.error =
            QStringLiteral("文件太大（%1 MB），一次最多导入 %2 MB 的文件，请分成几个文件。")
                .arg(file.size() >> 20)
                .arg(kLargestSheetFile >> 20);
        return refused;
    }
    SheetCallbacks withoutEmptyRows = callbacks;
    if (callbacks.row) {
        // The lambda holds callbacks by reference, which is only used while readFormat runs inside
        // this call. A blank row returns true, so it is skipped without stopping the read.
        withoutEmptyRows.row = [&callbacks](qint64 number, const QStringList& cells) {
            return isEmptyRow(cells) || callbacks.row(number, cells);
        };
    }
    return readFormat(file, path, withoutEmptyRows);
}

} // namespace tessaly::importing
