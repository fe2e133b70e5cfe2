/*
 * Writes one sheet of an .xlsx workbook row by row through libxlsxwriter, behind the SheetWriter
 * interface. The constructor opens the workbook and sets up the formats. header() then writes the
 * bold caption row and records each column's decimals. Each row() call writes the next data row.
 * finish() closes the workbook and reports the first error met. m_row is shared by these calls as
 * the next sheet row, and in constant-memory mode rows must arrive in ascending order. Number
 * cells get a format cached per format string, so equal formats are reused.
 */
#include "export/sheetwriter.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QLocale>

#include <xlsxwriter.h>

namespace tessaly::exporting {

namespace {

// The most a cell of the format holds; longer text is cut there.
constexpr int kLongestCellText = 32767;
// A sheet of the format has this many rows, the header included.
constexpr qint64 kSheetRows = 1048576;

// Characters the format forbids in sheet names become underscores, and the name is cut to 31
// characters. A name left empty after trimming becomes Sheet1.
QString sheetNameOf(QString name)
{
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, QLatin1Char('_'));
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

QByteArray numberFormat(int decimals)
{
    // Builds the number format from the count of decimals: 3 gives "0.000", and 0 or less gives
    // "0".
    return decimals > 0 ? "0." + QByteArray(decimals, '0') : QByteArray("0");
}

// The decimals a value needs to show as stored: 0.6043 needs 4, 12.5 needs 1.
int decimalsOf(double value)
{
    const QString shortest = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf(QLatin1Char('.'));
    // With 0.6043 the text is "0.6043", the point is at 1 and the size is 6, so 6 - 1 - 1 = 4. The
    // count is capped at 15, and text with no point gives 0.
    return point < 0 ? 0 : int(qMin<qsizetype>(shortest.size() - point - 1, 15));
}

class XlsxSheetWriter : public SheetWriter
{
public:
    XlsxSheetWriter(const QString& path, const QString& sheetName)
    {
        lxw_workbook_options options{};
        // Constant-memory mode flushes each row as it is passed, so rows and cells must be written
        // in order and earlier rows cannot be revisited.
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_book) {
            m_error = QStringLiteral("无法建立工作簿");
            return;
        }
        m_sheet = workbook_add_worksheet(m_book, sheetNameOf(sheetName).toUtf8().constData());
        // If the cleaned name is rejected, the sheet falls back to the library's default name
        // instead of leaving m_sheet null.
        if (!m_sheet)
            m_sheet = workbook_add_worksheet(m_book, nullptr);
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
        m_day = workbook_add_format(m_book);
        format_set_num_format(m_day, "yyyy-mm-dd");
        m_dayTime = workbook_add_format(m_book);
        format_set_num_format(m_dayTime, "yyyy-mm-dd hh:mm:ss");
    }

    ~XlsxSheetWriter() override
    {
        // Closes the workbook when finish() was not called; finish() nulls m_book so the book is
        // never closed twice.
        if (m_book)
            workbook_close(m_book);
    }

    void header(const QList<SheetColumn>& columns) override
    {
        if (!m_book)
            return;
        // Columns narrower than 20 pixels are widened to 20. Each column's decimals are kept by
        // position for numberFormatFor.
        m_columns = columns;
        for (int c = 0; c < columns.size(); ++c) {
            const SheetColumn& column = columns.at(c);
            worksheet_set_column_pixels(m_sheet, lxw_col_t(c), lxw_col_t(c),
                                        uint32_t(qMax(column.widthPixels, 20)), nullptr);
            writeText(0, c, column.caption, m_bold);
            m_decimals << column.decimals;
        }
        // Freezing at row 1 keeps the caption row visible while scrolling, and data starts at row
        // 1.
        worksheet_freeze_panes(m_sheet, 1, 0);
        m_row = 1;
    }

    void row(const QVariantList& cells) override
    {
        if (!m_book || !m_error.isEmpty())
            return;
        // m_row counts the header, so data fills rows 1 to 1048575. The first row past that sets
        // the error, and every later row is then ignored.
        if (m_row >= kSheetRows) {
            m_error = QStringLiteral("一张 .xlsx 表最多 %1 行，请导出为 CSV").arg(kSheetRows);
            return;
        }
        for (int c = 0; c < cells.size(); ++c)
            writeCell(c, cells.at(c));
        ++m_row;
    }

    bool finish() override
    {
        if (!m_book)
            return false;
        // The close result is only reported when no earlier error was stored, so the first error
        // wins.
        const lxw_error closed = workbook_close(m_book);
        m_book = nullptr;
        if (closed != LXW_NO_ERROR && m_error.isEmpty())
            m_error = QString::fromUtf8(lxw_strerror(closed));
        return m_error.isEmpty();
    }

    QString error() const override { return m_error; }

private:
    // The column's format, or one with more decimals where the value has them.
    lxw_format* numberFormatFor(int column, double value)
    {
        // For a column set to 2 decimals, 12.5 gives max(2, 1) = 2, so "0.00". 0.6043 gives max(2,
        // 4) = 4, so "0.0000". A column beyond the header gives 0 from value().
        const int decimals = qMax(m_decimals.value(column), decimalsOf(value));
        const QByteArray format = numberFormat(decimals);
        if (lxw_format* known = m_numberFormats.value(format))
            return known;
        lxw_format* made = workbook_add_format(m_book);
        format_set_num_format(made, format.constData());
        m_numberFormats.insert(format, made);
        return made;
    }

    void writeCell(int c, const QVariant& value)
    {
        // Null cells are skipped, which leaves them blank in the sheet.
        if (value.isNull())
            return;
        const auto row = lxw_row_t(m_row);
        const auto col = lxw_col_t(c);
        switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            worksheet_write_number(m_sheet, row, col, value.toDouble(),
                                   numberFormatFor(c, value.toDouble()));
            return;
        case QMetaType::QDateTime: {
            const QDateTime at = value.toDateTime();
            lxw_datetime stamp{at.date().year(), at.date().month(),  at.date().day(),
                               at.time().hour(), at.time().minute(), double(at.time().second())};
            // A time of exactly midnight is taken as a plain date and gets the date-only format.
            worksheet_write_datetime(m_sheet, row, col, &stamp,
                                     at.time() == QTime(0, 0) ? m_day : m_dayTime);
            return;
        }
        default:
            writeText(m_row, c, value.toString(), nullptr);
        }
    }

    void writeText(qint64 row, int c, const QString& text, lxw_format* format)
    {
        // Empty text with no format is not written. Header captions always carry the bold format,
        // so they are written even when empty.
        if (text.isEmpty() && !format)
            return;
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(c),
                               text.left(kLongestCellText).toUtf8().constData(), format);
    }

    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    lxw_format* m_day = nullptr;
    lxw_format* m_dayTime = nullptr;
    // Number formats already added to the workbook, keyed by format string such as "0.00".
    QHash<QByteArray, lxw_format*> m_numberFormats;
    QList<int> m_decimals;
    QList<SheetColumn> m_columns;
    qint64 m_row = 0;
    QString m_error;
};

} // namespace

// The writer is returned even if the workbook could not be created; the caller learns that from
// error() or a false finish().
std::unique_ptr<SheetWriter> xlsxSheetWriter(const QString& path, const QString& sheetName)
{
    return std::make_unique<XlsxSheetWriter>(path, sheetName);
}

} // namespace tessaly::exporting
