/*
 * Reads the first worksheet of an .xlsx workbook into rows of text. readXlsx opens the zip and
 * follows the package relationships to the workbook, its own relationships, the shared-string
 * table and the styles. It reads each of those parts whole, under size and packing-ratio limits.
 * The sheet part is then streamed in chunks through SheetParser, which turns each row element into
 * a list of cell texts for the callbacks. One inflated flag is shared by every part read; once
 * set, it replaces the message of any later refusal. The rows are counted in a separate pass only
 * when the sheet has no usable dimension.
 */
#include "import/xlsxreader.h"

#include "import/spreadsheetdates.h"

#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace tessaly::importing {

namespace {

// The parts read whole (not the sheet, which is streamed) may not grow past
// this when unpacked: a tiny archive can claim gigabytes.
constexpr zip_uint64_t kLargestPart = zip_uint64_t(64) * 1024 * 1024;
// Ordinary workbooks pack 5 to 50 times; a part that unpacks to far more than
// that is built to exhaust the memory.
constexpr zip_uint64_t kLargestRatio = 200;
// The ratio test starts only above 1 MiB unpacked. For example, 4 MiB packed into 16 KiB is 256 to
// 1 and refused.
constexpr zip_uint64_t kRatioFrom = zip_uint64_t(1) * 1024 * 1024;
// The format's own limits: characters in a cell, rows in a sheet.
constexpr qsizetype kLongestCell = 32767;
constexpr qint64 kLastRow = 1048576;
// All shared strings together, in characters.
constexpr qsizetype kLargestSharedStrings = qsizetype(32) * 1024 * 1024;
// Bytes taken from an entry per read, both when streaming the sheet and when counting its rows.
constexpr zip_int64_t kChunk = 1 << 16;

const QString kBroken = QStringLiteral("这个Excel文件已损坏或不是.xlsx格式，无法读取。");
const QString kInflated =
    QStringLiteral("这个Excel文件解压后大得不合常理（可能是故意做成的），为了安全不读取它。");
QString cellTooLong()
{
    return QStringLiteral("这个Excel文件里有超过 %1 个字的单元格，超出了Excel的限制，无法读取。")
        .arg(kLongestCell);
}

// What a part unpacks to, checked against its packed size before reading.
enum class PartSize { Fine, Missing, TooLarge };
// size is set before the limits are tested, so the caller sees the claimed size even on TooLarge.
// A packed size of 0 is divided as 1.
PartSize checkPartSize(zip_t* zip, zip_int64_t index, zip_uint64_t largest, zip_uint64_t& size)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE))
        return PartSize::Missing;
    size = st.size;
    if (st.size > largest)
        return PartSize::TooLarge;
    if (st.size > kRatioFrom && st.size / std::max<zip_uint64_t>(st.comp_size, 1) > kLargestRatio)
        return PartSize::TooLarge;
    return PartSize::Fine;
}

// "_x000D_" stands for a character the XML could not carry; "_x005F_" for the
// underscore that would otherwise start one.
QString decodeEscapes(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape needs seven characters: underscore, x, four hex digits and underscore. In
        // "a_x005F_b", i = 1 matches, 005F reads as one character, i jumps to the closing
        // underscore, and the result is "a_b". Digits that do not read as hex leave the text
        // copied as it stands.
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() &&
            text.at(i + 1) == QLatin1Char('x') && text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

struct ZipCloser
{
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser
{
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// Opens a part unless it is missing or unpacks to more than largest (or to
// more than its packed size allows), which sets inflated.
Entry openEntry(zip_t* zip, const QString& name, zip_uint64_t largest, zip_uint64_t& size,
                bool& inflated)
{
    const zip_int64_t index = zip_name_locate(zip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        return {};
    switch (checkPartSize(zip, index, largest, size)) {
    case PartSize::Missing:
        return {};
    case PartSize::TooLarge:
        inflated = true;
        return {};
    case PartSize::Fine:
        break;
    }
    // zip_fopen_index can also fail; the empty Entry then reads as missing to the caller.
    return Entry(zip_fopen_index(zip, zip_uint64_t(index), 0));
}

// A small part read whole; nothing when missing, too large or unreadable.
std::optional<QByteArray> readPart(zip_t* zip, const QString& name, bool& inflated)
{
    zip_uint64_t size = 0;
    Entry entry = openEntry(zip, name, kLargestPart, size, inflated);
    if (!entry)
        return std::nullopt;
    // The buffer is sized from the claimed size, already capped at kLargestPart, and filled by
    // repeated reads. A read that fails or ends early makes the whole part unreadable.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    zip_uint64_t done = 0;
    while (done < size) {
        const zip_int64_t n = zip_fread(entry.get(), bytes.data() + done, size - done);
        if (n <= 0)
            return std::nullopt;
        done += zip_uint64_t(n);
    }
    return bytes;
}

// Matches the local name, so a prefixed attribute such as r:id is found as "id". A missing
// attribute and an empty one both give an empty string.
QString attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.name() == name)
            return a.value().toString();
    }
    return {};
}

// The rows of a sheet without a used range, counted before its rows are read:
// the last row number (or the number of rows, when they are not numbered).
// One pass over the unpacked bytes, far cheaper than parsing them.
qint64 countSheetRows(zip_t* zip, const QString& name)
{
    zip_uint64_t size = 0;
    bool inflated = false;
    // No size cap here, only the packing ratio. The local inflated flag is dropped, so a refused
    // part just yields -1.
    Entry entry = openEntry(zip, name, std::numeric_limits<zip_uint64_t>::max(), size, inflated);
    if (!entry)
        return -1;
    static const QByteArray kRow("<row");
    QByteArray text;
    qint64 rows = 0;
    qint64 last = 0;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), chunk.data(), zip_uint64_t(kChunk));
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        text.append(chunk.constData(), qsizetype(n));
        // Whole tags only: one cut by the chunk's end waits for the next chunk.
        qsizetype at = 0;
        // By default all but the last four bytes are dropped after scanning, so a "<row" split
        // across two chunks is found once the rest arrives.
        qsizetype kept = qMax<qsizetype>(0, text.size() - kRow.size());
        while ((at = text.indexOf(kRow, at)) >= 0) {
            const qsizetype close = text.indexOf('>', at);
            if (close < 0) {
                // No row tag is this long: not a sheet to count.
                if (text.size() - at > kChunk)
                    return -1;
                kept = at;
                break;
            }
            const char next = text.at(at + kRow.size());
            // The character after "<row" must end the name, so elements such as rowBreaks are not
            // counted.
            if (next == ' ' || next == '>' || next == '/' || next == '\t' || next == '\n' ||
                next == '\r') {
                ++rows;
                const QByteArrayView tag(text.constData() + at, close - at);
                // Digits are read one by one, and accumulation stops once the number passes the
                // row limit, so it cannot overflow; <row r="12" spans="1:4"> gives 12.
                if (const qsizetype r = tag.indexOf(" r=\""); r >= 0) {
                    qint64 number = 0;
                    for (qsizetype i = r + 4;
                         i < tag.size() && std::isdigit(uchar(tag.at(i))) && number <= 1048576; ++i)
                        number = number * 10 + (tag.at(i) - '0');
                    last = qMax(last, number);
                }
            }
            // Scanning resumes at the tag's '>', and everything up to it may be dropped.
            at = close;
            kept = qMax(kept, close + 1);
        }
        text.remove(0, qMin(kept, text.size()));
    }
    // Sparse numbered rows count up to the highest number, so rows 1, 5 and 40 give 40. Unnumbered
    // rows count their tags. Zero rows, or more than the format allows, give -1.
    const qint64 count = qMax(rows, last);
    return count > 0 && count <= 1048576 ? count : -1;
}

// The relationship targets of a .rels part by id, and the target of the first
// relationship whose type ends as given.
struct Relations
{
    QHash<QString, QString> byId;
    QString ofType;
};
Relations readRelations(const QByteArray& bytes, QLatin1StringView typeSuffix)
{
    Relations r;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("Relationship"))
            continue;
        const QString target = attribute(xml, QLatin1String("Target"));
        // A repeated Id keeps the last target, while ofType keeps only the first match.
        r.byId.insert(attribute(xml, QLatin1String("Id")), target);
        if (r.ofType.isEmpty() && attribute(xml, QLatin1String("Type")).endsWith(typeSuffix))
            r.ofType = target;
    }
    return r;
}

// A target relative to the folder of the part that names it.
QString resolve(const QString& folder, const QString& target)
{
    // A leading slash names a path from the archive root. ".." drops one folder (ignored at the
    // root) and "." is skipped. From folder "xl", "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml" and "../docProps/app.xml" gives "docProps/app.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = folder.isEmpty() ? QStringList() : folder.split(QLatin1Char('/'));
    for (const QString& piece : target.split(QLatin1Char('/'))) {
        if (piece == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (piece != QLatin1String("."))
            parts << piece;
    }
    return parts.join(QLatin1Char('/'));
}

// "xl/workbook.xml" gives "xl"; a name without a slash gives an empty folder.
QString folderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

struct Workbook
{
    DateSystem dates = DateSystem::From1900;
    // The relationship id of the first sheet element, looked up later in the workbook's
    // relationships.
    QString firstSheetId;
};

bool readWorkbook(const QByteArray& bytes, Workbook& book)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QString v = attribute(xml, QLatin1String("date1904"));
            // date1904 counts when it is 1 or true in any case; anything else keeps the 1900
            // system.
            if (v == QLatin1String("1") ||
                v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                book.dates = DateSystem::From1904;
        } else if (xml.name() == QLatin1String("sheet") && book.firstSheetId.isEmpty()) {
            book.firstSheetId = attribute(xml, QLatin1String("id"));
        }
    }
    // A workbook that fails to parse or lists no sheet is refused.
    return !xml.hasError() && !book.firstSheetId.isEmpty();
}

// The table of shared strings; an error (empty when the table reads) when it
// is broken or beyond the format's limits.
QStringList readSharedStrings(const QByteArray& bytes, QString& error)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    QString current;
    qsizetype total = 0;
    // Nesting depth of rPh elements; text in t elements under them is not added to the string.
    int phonetic = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("si"))
                current.clear();
            else if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                current += xml.readElementText();
            // Checked after each start element, so one oversized string stops the read before the
            // table is finished.
            if (current.size() > kLongestCell) {
                error = cellTooLong();
                return {};
            }
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == QLatin1String("si")) {
                // Every si, empty or not, adds one entry, which keeps positions equal to the
                // indexes cells use. The running total is taken before escapes are decoded.
                total += current.size();
                if (total > kLargestSharedStrings) {
                    error = kInflated;
                    return {};
                }
                strings << decodeEscapes(current);
            } else if (xml.name() == QLatin1String("rPh")) {
                --phonetic;
            }
            break;
        default:
            break;
        }
    }
    // A parse error still returns what was read, but the non-empty error makes the caller refuse
    // the file.
    if (xml.hasError())
        error = kBroken;
    return strings;
}

// Whether each cell style (by its index in cellXfs) shows a date.
QList<bool> readDateStyles(const QByteArray& bytes)
{
    QHash<int, QString> codes;
    QList<bool> styles;
    bool inCellXfs = false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Only xf elements inside cellXfs are counted as cell styles; xf elements in other lists
        // fall outside this flag.
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("numFmt")) {
            // Custom codes are collected by id wherever numFmt appears. Built-in ids have no code
            // here, so isDateFormat gets an empty code for them. A missing numFmtId reads as 0.
            codes.insert(attribute(xml, QLatin1String("numFmtId")).toInt(),
                         attribute(xml, QLatin1String("formatCode")));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int id = attribute(xml, QLatin1String("numFmtId")).toInt();
            // The position in the list is the style index: the first xf is style 0.
            styles << isDateFormat(id, codes.value(id));
        }
    }
    return styles;
}

// "AB12" → column 28 (from 1); 0 when the reference has no letters.
int columnOfReference(QStringView ref)
{
    int column = 0;
    for (const QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        // Letters are read in either case until the first non-letter. A gives 1, then AB gives
        // 1·26 + 2 = 28. Past column 16384 the reference is rejected with 0, and the parser counts
        // on from the previous cell instead.
        column = column * 26 + (u - u'A' + 1);
        if (column > 16384)
            return 0;
    }
    return column;
}

qint64 lastRowOfDimension(const QString& ref)
{
    // Only the part after the last colon counts: "A1:D250" gives 250 and a lone "A1" gives 1. No
    // number, 0, or more than 1048576 rows gives -1.
    const QString last = ref.section(QLatin1Char(':'), -1);
    qsizetype i = 0;
    while (i < last.size() && last.at(i).isLetter())
        ++i;
    bool ok = false;
    const qint64 row = last.mid(i).toLongLong(&ok);
    return ok && row > 0 && row <= 1048576 ? row : -1;
}

// Streams the sheet's rows to the callbacks.
class SheetParser
{
public:
    // countRows counts the rows of a sheet that gives no used range.
    SheetParser(const QStringList& strings, const QList<bool>& dateStyles, DateSystem dates,
                const SheetCallbacks& callbacks, std::function<qint64()> countRows)
        : m_strings(strings), m_dateStyles(dateStyles), m_dates(dates), m_callbacks(callbacks),
          m_countRows(std::move(countRows))
    {}

    // Feeds each chunk to the XML reader as it arrives; parseAvailable consumes every complete
    // token and waits for more data at a premature end. After the last chunk, any remaining error,
    // including a document cut short, refuses the file, and so does a missing worksheet element.
    SheetReadResult read(zip_file_t* entry)
    {
        QByteArray chunk(kChunk, Qt::Uninitialized);
        for (;;) {
            const zip_int64_t n = zip_fread(entry, chunk.data(), zip_uint64_t(kChunk));
            if (n < 0)
                return failed(kBroken);
            if (n == 0)
                break;
            m_xml.addData(QByteArray(chunk.constData(), qsizetype(n)));
            if (!parseAvailable())
                return m_result;
        }
        if (m_xml.hasError() || !m_sawSheet)
            return failed(kBroken);
        m_result.ok = true;
        return m_result;
    }

private:
    SheetReadResult failed(const QString& error)
    {
        m_result.ok = false;
        m_result.error = error;
        return m_result;
    }

    // False when finished early: stopped or broken.
    bool parseAvailable()
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::Invalid) {
                if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    return true;
                failed(kBroken);
                return false;
            }
            if (token == QXmlStreamReader::StartElement && !startElement())
                return false;
            if (token == QXmlStreamReader::EndElement && !endElement())
                return false;
            // Value text can arrive in several pieces, split by entities or chunk ends, so it is
            // appended and its length checked each time.
            if (token == QXmlStreamReader::Characters && m_inValue) {
                m_value += m_xml.text();
                if (m_value.size() > kLongestCell) {
                    failed(cellTooLong());
                    return false;
                }
            }
        }
        return true;
    }

    bool startElement()
    {
        const QStringView name = m_xml.name();
        if (name == QLatin1String("worksheet")) {
            m_sawSheet = true;
        } else if (name == QLatin1String("dimension")) {
            m_dimensionRows = lastRowOfDimension(attribute(m_xml, QLatin1String("ref")));
        } else if (name == QLatin1String("sheetData")) {
            // Without the count a large import keeps every index of its table
            // up to date row by row.
            if (m_dimensionRows < 0 && m_countRows && m_callbacks.usedRows)
                m_dimensionRows = m_countRows();
            // usedRows receives -1 when the count is still unknown: no dimension and no counter,
            // or a failed count.
            if (m_callbacks.usedRows)
                m_callbacks.usedRows(m_dimensionRows);
        } else if (name == QLatin1String("row")) {
            // The attributes are read in place, once per element: no copies
            // of their texts for millions of cells.
            bool ok = false;
            const qint64 r = m_xml.attributes().value(QLatin1String("r")).toLongLong(&ok);
            // Numbers must rise. A missing, unreadable or not-larger r takes the previous number
            // plus one, so rows numbered 3 and then 3 again read as 3 and 4. An unnumbered first
            // row is 1.
            m_rowNumber = ok && r > m_lastRow ? r : m_lastRow + 1;
            if (m_rowNumber > kLastRow) {
                failed(QStringLiteral("这个Excel文件的行号超过了Excel的最大行数 %1，无法读取。")
                           .arg(kLastRow));
                return false;
            }
            m_cells.clear();
            m_column = 0;
        } else if (name == QLatin1String("c")) {
            const QXmlStreamAttributes attributes = m_xml.attributes();
            const int column = columnOfReference(attributes.value(QLatin1String("r")));
            // Without a usable r, the cell takes the column after the previous one. The first cell
            // of a row is column 1 because m_column is reset with the row.
            m_column = column > 0 ? column : m_column + 1;
            const QStringView type = attributes.value(QLatin1String("t"));
            // m_type is reassigned only when the type changes, which avoids building a new string
            // for every cell.
            if (type != m_type)
                m_type = type.toString();
            m_style = attributes.value(QLatin1String("s")).toInt();
            m_value.clear();
        } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
            m_inValue = true;
        } else if (name == QLatin1String("rPh")) {
            ++m_phonetic;
        }
        // A t inside a phonetic run turns collection back off right after the branch above turned
        // it on.
        if (name == QLatin1String("t") && m_phonetic > 0)
            m_inValue = false;
        return true;
    }

    bool endElement()
    {
        const QStringView name = m_xml.name();
        if (name == QLatin1String("v") || name == QLatin1String("t")) {
            m_inValue = false;
        } else if (name == QLatin1String("rPh")) {
            --m_phonetic;
        } else if (name == QLatin1String("c")) {
            // Cells the row skips are padded as empty strings up to this cell's column, so the
            // list index is always column − 1.
            while (m_cells.size() < m_column)
                m_cells << QString();
            m_cells[m_column - 1] = cellText();
        } else if (name == QLatin1String("row")) {
            return emitRow();
        }
        return true;
    }

    QString cellText() const
    {
        // Shared-string cells hold an index into the table; an unreadable or out-of-range index
        // gives empty text.
        if (m_type == QLatin1String("s")) {
            bool ok = false;
            const qsizetype index = m_value.trimmed().toLongLong(&ok);
            return ok && index >= 0 && index < m_strings.size() ? m_strings.at(index) : QString();
        }
        if (m_type == QLatin1String("b"))
            return m_value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE")
                                                           : QStringLiteral("FALSE");
        // Date values are ISO text: T becomes a space, and anything past 19 characters, such as
        // fractions of a second or a zone, is cut.
        if (m_type == QLatin1String("d"))
            return QString(m_value).replace(QLatin1Char('T'), QLatin1Char(' ')).left(19);
        if (m_type.isEmpty() || m_type == QLatin1String("n")) {
            bool ok = false;
            const double number = m_value.toDouble(&ok);
            // A numeric cell with no value, or with text that is not a number, returns that text
            // unchanged, so an empty cell stays empty.
            if (!ok)
                return m_value;
            // A date style turns the serial into date text through the workbook's date system. The
            // style index must fall inside the list read from the styles part.
            const bool date =
                m_style >= 0 && m_style < m_dateStyles.size() && m_dateStyles.at(m_style);
            return date ? serialDateText(number, m_dates) : numberCellText(number);
        }
        if (m_type == QLatin1String("e"))
            return m_value;
        return decodeEscapes(m_value); // str, inlineStr
    }

    // Rows the sheet leaves out are empty: they are neither visited nor handed on.
    bool emitRow()
    {
        // m_lastRow is updated before delivery so that the next row's number is checked against
        // this one.
        m_lastRow = m_rowNumber;
        return deliver(m_rowNumber, m_cells);
    }

    bool deliver(qint64 number, const QStringList& cells)
    {
        ++m_result.rows;
        // A callback returning false ends the read as a success marked stopped; the stopping row
        // is counted in rows.
        if (m_callbacks.row && !m_callbacks.row(number, cells)) {
            m_result.ok = true;
            m_result.stopped = true;
            return false;
        }
        return true;
    }

    // These references point at objects owned by readXlsx, which outlive the parser's single read.
    const QStringList& m_strings;
    const QList<bool>& m_dateStyles;
    DateSystem m_dates;
    const SheetCallbacks& m_callbacks;
    std::function<qint64()> m_countRows;
    QXmlStreamReader m_xml;
    SheetReadResult m_result;
    bool m_sawSheet = false;
    // -1 until a dimension or a row count is known.
    qint64 m_dimensionRows = -1;
    qint64 m_rowNumber = 0;
    qint64 m_lastRow = 0;
    QStringList m_cells;
    int m_column = 0;
    QString m_type;
    int m_style = -1;
    QString m_value;
    bool m_inValue = false;
    int m_phonetic = 0;
};

} // namespace

SheetReadResult readXlsx(const QString& path, const SheetCallbacks& callbacks)
{
    SheetReadResult failed;
    failed.error = kBroken;
    int error = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks. An archive that fails them or does
    // not open gives the broken-file message.
    Archive zip(zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip)
        return failed;

    bool inflated = false;
    // Once any part has been refused as oversized, that message replaces the reason given.
    auto refused = [&](const QString& why) {
        failed.error = inflated ? kInflated : why;
        return failed;
    };
    // Used when the package relationships are missing or name no office document.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (const auto rels = readPart(zip.get(), QStringLiteral("_rels/.rels"), inflated)) {
        const Relations r = readRelations(*rels, QLatin1String("/officeDocument"));
        if (!r.ofType.isEmpty())
            workbookPart = resolve(QString(), r.ofType);
    }
    const QString folder = folderOf(workbookPart);
    // The workbook's relationships sit in a _rels folder beside it: "xl/workbook.xml" gives
    // "xl/_rels/workbook.xml.rels".
    const QString relsPart = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
                             QStringLiteral("_rels/") + workbookPart.section(QLatin1Char('/'), -1) +
                             QStringLiteral(".rels");
    const auto workbookBytes = readPart(zip.get(), workbookPart, inflated);
    const auto relsBytes = readPart(zip.get(), relsPart, inflated);
    Workbook book;
    if (!workbookBytes || !relsBytes || !readWorkbook(*workbookBytes, book))
        return refused(QStringLiteral("Excel文件里找不到工作表，无法读取。"));
    const Relations rels = readRelations(*relsBytes, QLatin1String("/sharedStrings"));
    // An id not among the relationships gives an empty target, which is refused below as a missing
    // sheet.
    const QString sheetTarget = rels.byId.value(book.firstSheetId);
    QStringList strings;
    // Shared strings are optional, but a table that is named and cannot be read, or exceeds the
    // limits, refuses the file.
    if (!rels.ofType.isEmpty()) {
        const auto bytes = readPart(zip.get(), resolve(folder, rels.ofType), inflated);
        if (!bytes)
            return refused(kBroken);
        QString why;
        strings = readSharedStrings(*bytes, why);
        if (!why.isEmpty())
            return refused(why);
    }
    QList<bool> dateStyles;
    const Relations styles = readRelations(*relsBytes, QLatin1String("/styles"));
    if (!styles.ofType.isEmpty()) {
        // Styles are optional too. Unless inflated is set, an unreadable styles part leaves no
        // date styles, so date cells read as plain numbers.
        if (const auto bytes = readPart(zip.get(), resolve(folder, styles.ofType), inflated))
            dateStyles = readDateStyles(*bytes);
        else if (inflated)
            return refused(kInflated);
    }
    // The sheet is streamed, so only its packing ratio is bounded.
    zip_uint64_t sheetSize = 0;
    const QString sheetPart = resolve(folder, sheetTarget);
    Entry sheet = sheetTarget.isEmpty()
                      ? Entry()
                      : openEntry(zip.get(), sheetPart, std::numeric_limits<zip_uint64_t>::max(),
                                  sheetSize, inflated);
    if (!sheet)
        return refused(QStringLiteral("Excel文件里找不到工作表，无法读取。"));
    // The counter opens a second entry on the same sheet part. It captures zip and sheetPart by
    // reference, and both stay alive through parser.read.
    SheetParser parser(strings, dateStyles, book.dates, callbacks,
                       [&zip, &sheetPart] { return countSheetRows(zip.get(), sheetPart); });
    return parser.read(sheet.get());
}

} // namespace tessaly::importing
