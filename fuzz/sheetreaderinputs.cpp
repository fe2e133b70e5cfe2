/*
 * Feeds one input to the CSV, XLSX and XLS readers and checks what their callbacks saw. Each
 * reader gets a fresh RowOrder, whose row callback records row numbers as they arrive. check then
 * compares that record with the result the reader returned. CSV reads from an in-memory buffer;
 * the workbook readers read the bytes from a temporary file.
 */
#include "fuzzinputs.h"

#include "import/csvreader.h"
#include "import/xlsreader.h"
#include "import/xlsxreader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace tessaly::fuzz {

namespace {

// Rows arrive numbered 1, 2, 3, … and the count reported matches.
struct RowOrder
{
    qint64 last = 0;
    QString broken;
    importing::SheetCallbacks callbacks()
    {
        // The first callback is left empty. The row callback always returns true, so reading goes
        // on, and it keeps only the first gap. For example, rows 1, 2, 4 give "row 4 after 2".
        return {{}, [this](qint64 number, const QStringList&) {
                    if (number != last + 1 && broken.isEmpty())
                        broken = QStringLiteral("row %1 after %2").arg(number).arg(last);
                    last = number;
                    return true;
                }};
    }
    QString check(const importing::SheetReadResult& r) const
    {
        if (!broken.isEmpty())
            return broken;
        // The count is compared only on success; a refusal needs just a non-empty reason.
        if (r.ok && r.rows != last)
            return QStringLiteral("rows %1, reported %2").arg(last).arg(r.rows);
        if (!r.ok && r.error.isEmpty())
            return QStringLiteral("refused without a reason");
        return {};
    }
};

// The workbook readers take a path: the input goes to a file of this process.
QString inputFile(const uint8_t* data, size_t size, const char* suffix)
{
    // The name carries the process id, so parallel fuzz processes use different files. Each input
    // truncates and rewrites the same file.
    const QString path = QDir::temp().filePath(
        QStringLiteral("tessaly-fuzz-%1.%2").arg(getpid()).arg(QLatin1String(suffix)));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace

QString csvInput(const uint8_t* data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);
    RowOrder order;
    return order.check(importing::readCsv(buffer, order.callbacks()));
}

QString xlsxInput(const uint8_t* data, size_t size)
{
    RowOrder order;
    return order.check(importing::readXlsx(inputFile(data, size, "xlsx"), order.callbacks()));
}

QString xlsInput(const uint8_t* data, size_t size)
{
    RowOrder order;
    return order.check(importing::readXls(inputFile(data, size, "xls"), order.callbacks()));
}

} // namespace tessaly::fuzz
