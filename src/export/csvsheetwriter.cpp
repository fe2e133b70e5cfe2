#include "export/sheetwriter.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>

#include <cerrno>
#include <cstdio>

namespace tessaly::exporting {

namespace {

constexpr qsizetype kFlushAt = 1 << 20;

// Why a write failed, from the system's own answer: a full disk is named as
// one rather than as "Unknown error".
QString writeFailure(const QFile& file, int error)
{
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return QStringLiteral("磁盘空间不足");
    return file.errorString();
}

// RFC 4180: CRLF line ends; a field with a separator, quote, line break or
// surrounding blanks is quoted and its quotes doubled. UTF-8 with a byte-order
// mark, which is what makes spreadsheet programs read Chinese text right.
class CsvSheetWriter : public SheetWriter
{
public:
    explicit CsvSheetWriter(const QString& path) : m_file(path)
    {
        // Unbuffered: each write reaches the system at once, so its errno is
        // the failure's own.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            m_error = m_file.errorString();
        m_buffer.reserve(kFlushAt + 4096);
        m_buffer.append("\xEF\xBB\xBF");
    }

    void header(const QList<SheetColumn>& columns) override
    {
        m_columns = columns;
        QVariantList captions;
        for (const SheetColumn& c : columns)
            captions << c.caption;
        writeLine(captions, true);
    }

    void row(const QVariantList& cells) override { writeLine(cells, false); }

    bool finish() override
    {
        flush();
        errno = 0;
        if (m_error.isEmpty() && !m_file.flush())
            m_error = writeFailure(m_file, errno);
        m_file.close();
        return m_error.isEmpty();
    }

    QString error() const override { return m_error; }

private:
    void writeLine(const QVariantList& cells, bool header)
    {
        if (!m_error.isEmpty())
            return;
        for (int c = 0; c < cells.size(); ++c) {
            if (c > 0)
                m_buffer.append(',');
            appendField(header ? neutralisedText(cells.at(c).toString())
                               : cellText(c, cells.at(c)));
        }
        m_buffer.append("\r\n");
        if (m_buffer.size() >= kFlushAt)
            flush();
    }

    QString cellText(int column, const QVariant& value) const
    {
        if (value.isNull())
            return {};
        const SheetColumn* c = column < m_columns.size() ? &m_columns.at(column) : nullptr;
        switch (value.typeId()) {
        case QMetaType::Double:
            return numberText(value.toDouble(), c ? c->decimals : 2);
        case QMetaType::LongLong:
        case QMetaType::Int:
            if (c && c->kind == CellKind::Number && c->decimals > 0)
                return QString::number(value.toDouble(), 'f', c->decimals);
            return QString::number(value.toLongLong());
        case QMetaType::QDateTime:
            return dateCellText(value.toDateTime());
        default:
            return neutralisedText(value.toString());
        }
    }

    void appendField(const QString& text)
    {
        bool quoted = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
        for (qsizetype i = 0; i < text.size() && !quoted; ++i) {
            const char16_t c = text.at(i).unicode();
            quoted = c == u',' || c == u'"' || c == u'\n' || c == u'\r';
        }
        if (!quoted) {
            appendUtf8(text);
            return;
        }
        QString doubled = text;
        doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
        m_buffer.append('"');
        appendUtf8(doubled);
        m_buffer.append('"');
    }

    // Encoded straight into the buffer: no byte array per field.
    void appendUtf8(QStringView text)
    {
        const qsizetype at = m_buffer.size();
        m_buffer.resize(at + m_utf8.requiredSpace(text.size()));
        char* end = m_utf8.appendToBuffer(m_buffer.data() + at, text);
        m_buffer.truncate(end - m_buffer.constData());
    }

    void flush()
    {
        errno = 0;
        if (m_error.isEmpty() && !m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
            m_error = writeFailure(m_file, errno);
        m_buffer.clear();
    }

    QFile m_file;
    QByteArray m_buffer;
    QStringEncoder m_utf8{QStringEncoder::Utf8};
    QList<SheetColumn> m_columns;
    QString m_error;
};

} // namespace

QString numberText(double value, int decimals)
{
    // The column's decimals when they lose nothing (12.5 → "12.50"), else every
    // digit the value has: a sum typed by an integer first row, or a price with
    // more decimals than money shows.
    const QString fixed = QString::number(value, 'f', decimals);
    if (fixed.toDouble() == value)
        return fixed;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString neutralisedText(const QString& text)
{
    // A spreadsheet program opening the file would run these as formulas.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QString dateCellText(const QDateTime& value)
{
    // Formatted by hand: QDateTime::toString costs more than the rest of a row.
    const QDate day = value.date();
    const QTime time = value.time();
    char text[24];
    if (time == QTime(0, 0))
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year(), day.month(), day.day());
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", day.year(), day.month(),
                      day.day(), time.hour(), time.minute(), time.second());
    return QString::fromLatin1(text);
}

std::unique_ptr<SheetWriter> csvSheetWriter(const QString& path)
{
    return std::make_unique<CsvSheetWriter>(path);
}

} // namespace tessaly::exporting
