/*
 * Collects the refused rows of one import and appends them to a CSV report. Every text field is
 * first disarmed against formula evaluation and then quoted when it needs it. The byte-order mark
 * and the heading line are written only into a new or empty file. Lines end in CRLF, and each line
 * carries the source file's name.
 */
#include "import/importreport.h"

#include "export/sheetwriter.h"
#include "store/outputtarget.h"

#include <QFile>

#include <algorithm>

namespace tessaly::importing {

namespace {

// One CSV field: quoted when it holds a separator, quote or line break; a text
// a spreadsheet program would run as a formula is disarmed.
QByteArray csvField(const QString& text)
{
    // Neutralising comes first, so the quoting check sees the very text that is written.
    QString field = exporting::neutralisedText(text);
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')))
        field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                QLatin1Char('"');
    return field.toUtf8();
}

} // namespace

QString outcomeText(RefusedRow::Outcome outcome)
{
    switch (outcome) {
    case RefusedRow::Outcome::Failed:
        return QStringLiteral("失败");
    case RefusedRow::Outcome::Duplicate:
        return QStringLiteral("重复");
    case RefusedRow::Outcome::Skipped:
        break;
    }
    return QStringLiteral("跳过");
}

void ImportReport::add(qint64 row, RefusedRow::Outcome outcome, const QString& reason)
{
    m_rows.append({row, outcome, reason});
}

qint64 ImportReport::skipped() const
{
    // Counts only the Skipped rows; Failed and Duplicate ones are left out.
    return std::count_if(m_rows.cbegin(), m_rows.cend(), [](const RefusedRow& r) {
        return r.outcome == RefusedRow::Outcome::Skipped;
    });
}

bool ImportReport::appendCsv(const QString& path, const QString& fileName, QString& error) const
{
    if (const QString problem = outputTargetProblem(path); !problem.isEmpty()) {
        error = problem;
        return false;
    }
    QFile file(path);
    // This is checked before opening, because opening for append creates a missing file; an
    // existing but empty file still gets the heading.
    const bool fresh = !file.exists() || file.size() == 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        error = file.errorString();
        return false;
    }
    QByteArray bytes;
    if (fresh)
        bytes = QByteArray("\xEF\xBB\xBF") + QStringLiteral("文件,行,结果,原因\r\n").toUtf8();
    for (const RefusedRow& r : m_rows) {
        // The row number is written bare, since digits never need quoting.
        bytes += csvField(fileName) + ',' + QByteArray::number(r.row) + ',' +
                 csvField(outcomeText(r.outcome)) + ',' + csvField(r.reason) + "\r\n";
    }
    // Both a short write and a failed flush are reported with the file's error text.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace tessaly::importing
