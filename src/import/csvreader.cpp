#include "import/csvreader.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>

#include <memory>

namespace tessaly::importing {

namespace {

constexpr qint64 kChunk = 1 << 20;

// Splits bytes into fields and records. Separators, quotes and line ends are
// ASCII, and neither UTF-8 nor GB18030 uses those bytes inside a character,
// so the split happens before decoding.
class CsvScanner
{
public:
    CsvScanner(char separator, std::function<void(QByteArray&)> field,
               std::function<bool()> recordEnd)
        : m_separator(separator), m_field(std::move(field)), m_recordEnd(std::move(recordEnd))
    {}

    // False when the record callback asked to stop.
    bool feed(const char* data, qint64 size)
    {
        for (qint64 i = 0; i < size; ++i) {
            const char c = data[i];
            if (m_pendingCr) {
                m_pendingCr = false;
                if (c == '\n')
                    continue;
            }
            switch (m_state) {
            case State::FieldStart:
                if (c == '"') {
                    m_state = State::Quoted;
                    m_quotedSince = m_records + 1;
                    continue;
                }
                m_state = State::Unquoted;
                [[fallthrough]];
            case State::Unquoted:
                if (!endsField(c))
                    m_buffer.append(c);
                else if (!finishField(c))
                    return false;
                break;
            case State::Quoted:
                if (c == '"')
                    m_state = State::QuoteInQuoted;
                else
                    m_buffer.append(c);
                break;
            case State::QuoteInQuoted:
                if (c == '"') {
                    m_buffer.append('"');
                    m_state = State::Quoted;
                } else if (endsField(c)) {
                    if (!finishField(c))
                        return false;
                } else {
                    // Text after the closing quote belongs to the field.
                    m_buffer.append(c);
                    m_state = State::Unquoted;
                }
                break;
            }
        }
        return true;
    }

    // The last record without a line end; false when a quote is still open.
    bool finish()
    {
        if (m_state == State::Quoted)
            return false;
        if (m_state != State::FieldStart || m_fieldsInRecord > 0)
            finishField('\n');
        return true;
    }

    qint64 records() const { return m_records; }
    qint64 openQuoteRecord() const { return m_quotedSince; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    bool endsField(char c) const { return c == m_separator || c == '\n' || c == '\r'; }

    bool finishField(char c)
    {
        if (m_field)
            m_field(m_buffer);
        m_buffer.clear();
        m_state = State::FieldStart;
        if (c == m_separator) {
            ++m_fieldsInRecord;
            return true;
        }
        m_pendingCr = c == '\r';
        m_fieldsInRecord = 0;
        ++m_records;
        return m_recordEnd ? m_recordEnd() : true;
    }

    char m_separator;
    std::function<void(QByteArray&)> m_field;
    std::function<bool()> m_recordEnd;
    State m_state = State::FieldStart;
    QByteArray m_buffer;
    bool m_pendingCr = false;
    int m_fieldsInRecord = 0;
    qint64 m_records = 0;
    qint64 m_quotedSince = 0;
};

// Decodes one field; GB18030 goes through ICU, which Qt does not carry.
class FieldDecoder
{
public:
    explicit FieldDecoder(TextEncoding encoding)
    {
        if (encoding == TextEncoding::Gb18030) {
            UErrorCode status = U_ZERO_ERROR;
            m_converter.reset(ucnv_open("GB18030", &status));
            if (U_FAILURE(status))
                m_converter.reset();
        }
    }

    QString decode(const QByteArray& bytes)
    {
        if (!m_converter)
            return QString::fromUtf8(bytes);
        QString text(bytes.size() + 1, Qt::Uninitialized);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_toUChars(m_converter.get(), reinterpret_cast<UChar*>(text.data()),
                          int32_t(text.size()), bytes.constData(), int32_t(bytes.size()), &status);
        if (U_FAILURE(status))
            return QString::fromUtf8(bytes);
        text.truncate(length);
        return text;
    }

private:
    struct Closer
    {
        void operator()(UConverter* c) const { ucnv_close(c); }
    };
    std::unique_ptr<UConverter, Closer> m_converter;
};

// Counts the UTF-8 sequences of more than one byte and the bytes that are no
// UTF-8, across chunks, so that the encoding is decided on the whole file.
class Utf8Census
{
public:
    void feed(const char* data, qint64 size)
    {
        for (qint64 i = 0; i < size; ++i)
            take(static_cast<unsigned char>(data[i]));
    }
    // A sequence cut off by the end of the file is no UTF-8.
    void finish()
    {
        if (m_need > 0)
            ++m_invalid;
        m_need = 0;
    }
    qint64 multibyte() const { return m_multibyte; }
    qint64 invalid() const { return m_invalid; }

private:
    void take(unsigned char c)
    {
        if (m_need > 0) {
            if ((c & 0xC0) == 0x80) {
                if (--m_need == 0)
                    ++m_multibyte;
                return;
            }
            ++m_invalid;
            m_need = 0;
        }
        if (c < 0x80)
            return;
        if (c >= 0xC2 && c <= 0xDF)
            m_need = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            m_need = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            m_need = 3;
        else
            ++m_invalid;
    }

    int m_need = 0;
    qint64 m_multibyte = 0;
    qint64 m_invalid = 0;
};

// GBK text read as UTF-8 has far more broken sequences than whole ones; a
// UTF-8 file with a damaged byte here and there has far more whole ones.
constexpr qint64 kWholePerBroken = 10;

TextEncoding encodingOf(bool bom, const Utf8Census& census)
{
    if (bom || census.invalid() == 0 || census.multibyte() >= kWholePerBroken * census.invalid())
        return TextEncoding::Utf8;
    return TextEncoding::Gb18030;
}

const QByteArray kBom("\xEF\xBB\xBF");

QString readError(const QIODevice& device)
{
    return QStringLiteral("文件读取失败：%1").arg(device.errorString());
}

} // namespace

TextEncoding detectEncoding(const QByteArray& bytes)
{
    Utf8Census census;
    census.feed(bytes.constData(), bytes.size());
    census.finish();
    return encodingOf(bytes.startsWith(kBom), census);
}

char detectSeparator(const QByteArray& sample)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const char c : sample) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

SheetReadResult readCsv(QIODevice& device, const SheetCallbacks& callbacks)
{
    SheetReadResult result;
    const QByteArray sample = device.peek(kChunk);
    const char separator = detectSeparator(sample);
    const qint64 skip = sample.startsWith(kBom) ? kBom.size() : 0;

    // The first pass counts the rows, refuses what is no text, so that nothing
    // of a broken file reaches the caller, and decides the encoding on every
    // byte: a file may turn to Chinese only after its first megabyte.
    CsvScanner counter(separator, {}, {});
    Utf8Census census;
    for (bool first = true; !device.atEnd(); first = false) {
        const QByteArray chunk = device.read(kChunk);
        if (chunk.isEmpty()) {
            result.error = readError(device);
            return result;
        }
        if (chunk.contains('\0')) {
            result.error = QStringLiteral("这不是文本格式的CSV文件，无法读取。");
            return result;
        }
        const qint64 from = first ? skip : 0;
        counter.feed(chunk.constData() + from, chunk.size() - from);
        census.feed(chunk.constData() + from, chunk.size() - from);
    }
    census.finish();
    const TextEncoding encoding = encodingOf(skip > 0, census);
    if (!counter.finish()) {
        result.error = QStringLiteral("CSV文件第%1行的引号没有结束，无法读取。")
                           .arg(counter.openQuoteRecord());
        return result;
    }
    if (callbacks.usedRows)
        callbacks.usedRows(counter.records());
    if (!device.seek(0)) {
        result.error = readError(device);
        return result;
    }

    FieldDecoder decoder(encoding);
    QStringList cells;
    qint64 number = 0;
    CsvScanner reader(
        separator, [&](QByteArray& field) { cells << decoder.decode(field); },
        [&] {
            ++number;
            const bool go = callbacks.row ? callbacks.row(number, cells) : true;
            cells.clear();
            return go;
        });
    bool going = true;
    for (bool first = true; going && !device.atEnd(); first = false) {
        const QByteArray chunk = device.read(kChunk);
        const qint64 from = first ? skip : 0;
        going = reader.feed(chunk.constData() + from, chunk.size() - from);
    }
    if (going)
        reader.finish();
    result.ok = true;
    result.rows = number;
    result.stopped = !going;
    return result;
}

} // namespace tessaly::importing
