/*
 * Holds query results as two parallel row-major vectors with one tag and one 64-bit payload per
 * cell, where cell (row, column) sits at row * columns + column. The payload holds an integer, the
 * bit pattern of a double, a date packed as julian day * 86400 plus second of day, or an index
 * into the text pool or the blob list. reset must come first, since it fixes the width and the
 * per-column date flags that every later index and store relies on. Rows then stream in through
 * appendRow, and finishLoading frees the intern hash. Readers convert between integer and real,
 * and give empty or zero values for cells of other tags.
 */
#include "shell/grid/gridtable.h"

#include "store/statement.h"

#include <cstring>

namespace tessaly {

namespace {

// Longer text (remarks, notes) is rarely repeated: not worth a hash lookup.
constexpr qsizetype kInternLimit = 32;

// Reads count ASCII digits starting at from, for example "2024" becomes 2024. Any other character
// returns -1, which is why callers test for < 0.
int digits(QStringView s, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD" → julian day * 86400 + second of day.
std::optional<qint64> parseDate(QStringView s)
{
    // Only the two exact lengths are accepted, so unpadded text such as "2024-1-5" stays text.
    if (s.size() != 19 && s.size() != 10)
        return std::nullopt;
    if (s[4] != u'-' || s[7] != u'-')
        return std::nullopt;
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
    // QDate::isValid also rejects dates that do not exist, such as 2023-02-29.
    if (y < 0 || m < 0 || d < 0 || !QDate::isValid(y, m, d))
        return std::nullopt;
    int seconds = 0;
    if (s.size() == 19) {
        if (s[10] != u' ' || s[13] != u':' || s[16] != u':')
            return std::nullopt;
        const int h = digits(s, 11, 2), n = digits(s, 14, 2), c = digits(s, 17, 2);
        // Hour 24 and second 60 are refused, so the second of day stays below 86400; dateTime
        // depends on this when it splits the packed value.
        if (h < 0 || h > 23 || n < 0 || n > 59 || c < 0 || c > 59)
            return std::nullopt;
        seconds = h * 3600 + n * 60 + c;
    }
    // Example: 2000-01-01 12:00:00 has julian day 2451545, so it packs to 2451545 * 86400 + 43200
    // = 211813531200.
    return QDate(y, m, d).toJulianDay() * 86400 + seconds;
}

// memcpy reinterprets the double's bytes without breaking aliasing rules, and doubleOf reverses
// it, so Real cells round-trip bit for bit.
quint64 bitsOf(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleOf(quint64 bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// text() and blob() return references, so non-matching cells need shared empty objects that
// outlive every call.
const QString kNoText;
const QByteArray kNoBlob;

} // namespace

// resize pads parseDates with false when it is shorter than columnCount, and cuts it when it is
// longer, so storeText can index it by any column.
void GridTable::reset(int columnCount, std::vector<bool> parseDates)
{
    m_columns = columnCount;
    m_rows = 0;
    m_parseDates = std::move(parseDates);
    m_parseDates.resize(std::size_t(columnCount), false);
    m_tags.clear();
    m_payload.clear();
    m_texts.clear();
    m_blobs.clear();
    m_intern.clear();
}

quint32 GridTable::pooled(const QString& text)
{
    // Only short texts are deduplicated. Longer ones are appended every time, even when identical,
    // and after finishLoading empties the hash, deduplication starts again from new entries only.
    if (text.size() <= kInternLimit) {
        const auto found = m_intern.constFind(text);
        if (found != m_intern.constEnd())
            return *found;
        // The index recorded is the current size, which is exactly the position the append below
        // fills.
        m_intern.insert(text, quint32(m_texts.size()));
    }
    m_texts.append(text);
    return quint32(m_texts.size() - 1);
}

void GridTable::storeText(std::size_t at, int column, const QString& text)
{
    // A cell becomes a Date only when its column is flagged and the text parses. A malformed date
    // in a date column stays Text.
    if (m_parseDates[std::size_t(column)]) {
        if (const auto packed = parseDate(text)) {
            m_tags[at] = Tag::Date;
            m_payload[at] = quint64(*packed);
            return;
        }
    }
    m_tags[at] = Tag::Text;
    m_payload[at] = pooled(text);
}

void GridTable::store(std::size_t at, int column, const QVariant& value)
{
    // Booleans become Integer -1 or 0. Integer types go through toLongLong, doubles and floats are
    // kept as bit patterns, and a QDate packs to midnight. Variants of types not listed become
    // Null if they are null; otherwise their toString text goes through storeText.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        m_tags[at] = Tag::Null;
        m_payload[at] = 0;
        return;
    case QMetaType::Bool:
        // Yes/no is stored as -1 / 0.
        m_tags[at] = Tag::Integer;
        m_payload[at] = quint64(value.toBool() ? -1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        m_tags[at] = Tag::Integer;
        m_payload[at] = quint64(value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        m_tags[at] = Tag::Real;
        m_payload[at] = bitsOf(value.toDouble());
        return;
    case QMetaType::QDate:
        m_tags[at] = Tag::Date;
        m_payload[at] = quint64(value.toDate().toJulianDay() * 86400);
        return;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        m_tags[at] = Tag::Date;
        m_payload[at] =
            quint64(dt.date().toJulianDay() * 86400 + dt.time().msecsSinceStartOfDay() / 1000);
        return;
    }
    case QMetaType::QByteArray:
        m_tags[at] = Tag::Blob;
        // Blobs are never pooled; each store appends a new entry.
        m_blobs.append(value.toByteArray());
        m_payload[at] = quint64(m_blobs.size() - 1);
        return;
    default:
        if (value.isNull()) {
            m_tags[at] = Tag::Null;
            m_payload[at] = 0;
            return;
        }
        storeText(at, column, value.toString());
    }
}

void GridTable::appendRow(const Statement& statement)
{
    const std::size_t at = m_tags.size();
    // Both vectors grow by a full row before store runs, so every at index it writes is already in
    // range.
    m_tags.resize(at + std::size_t(m_columns));
    m_payload.resize(at + std::size_t(m_columns));
    for (int c = 0; c < m_columns; ++c)
        store(at + std::size_t(c), c, statement.value(c));
    ++m_rows;
}

void GridTable::insertRow(int row, const QVariantList& values)
{
    const std::size_t at = index(row, 0);
    // Opens a gap of one row of Null/0 cells at the row's start; setRow then fills it. row may
    // equal rowCount, which inserts at the end.
    m_tags.insert(m_tags.begin() + qsizetype(at), std::size_t(m_columns), Tag::Null);
    m_payload.insert(m_payload.begin() + qsizetype(at), std::size_t(m_columns), 0);
    ++m_rows;
    setRow(row, values);
}

void GridTable::setRow(int row, const QVariantList& values)
{
    // Missing trailing values become an empty QVariant and so Null cells; values beyond the column
    // count are ignored.
    for (int c = 0; c < m_columns; ++c)
        setValue(row, c, c < values.size() ? values.at(c) : QVariant());
}

void GridTable::setValue(int row, int column, const QVariant& value)
{
    store(index(row, column), column, value);
}

void GridTable::removeRow(int row)
{
    const auto at = qsizetype(index(row, 0));
    // Only the row's span of tags and payloads is erased; its pooled texts and blobs stay in their
    // lists.
    m_tags.erase(m_tags.begin() + at, m_tags.begin() + at + m_columns);
    m_payload.erase(m_payload.begin() + at, m_payload.begin() + at + m_columns);
    --m_rows;
}

void GridTable::finishLoading()
{
    // Assigning an empty hash releases its memory. squeeze and shrink_to_fit return the spare
    // capacity left over from growth.
    m_intern = {};
    m_texts.squeeze();
    m_tags.shrink_to_fit();
    m_payload.shrink_to_fit();
}

qint64 GridTable::integer(int row, int column) const
{
    const std::size_t at = index(row, column);
    if (m_tags[at] == Tag::Real)
        return qint64(doubleOf(m_payload[at]));
    return m_tags[at] == Tag::Integer ? qint64(m_payload[at]) : 0;
}

double GridTable::real(int row, int column) const
{
    const std::size_t at = index(row, column);
    if (m_tags[at] == Tag::Integer)
        return double(qint64(m_payload[at]));
    return m_tags[at] == Tag::Real ? doubleOf(m_payload[at]) : 0.0;
}

const QString& GridTable::text(int row, int column) const
{
    const std::size_t at = index(row, column);
    return m_tags[at] == Tag::Text ? m_texts.at(qsizetype(m_payload[at])) : kNoText;
}

const QByteArray& GridTable::blob(int row, int column) const
{
    const std::size_t at = index(row, column);
    return m_tags[at] == Tag::Blob ? m_blobs.at(qsizetype(m_payload[at])) : kNoBlob;
}

QDateTime GridTable::dateTime(int row, int column) const
{
    const std::size_t at = index(row, column);
    if (m_tags[at] != Tag::Date)
        return {};
    const auto packed = qint64(m_payload[at]);
    // The quotient is the julian day and the remainder the second of day; for example 211813531200
    // gives 2000-01-01 12:00:00, and date-only cells give midnight.
    return QDateTime(QDate::fromJulianDay(packed / 86400),
                     QTime::fromMSecsSinceStartOfDay(int(packed % 86400) * 1000));
}

QDate GridTable::date(int row, int column) const
{
    const std::size_t at = index(row, column);
    if (m_tags[at] != Tag::Date)
        return {};
    return QDate::fromJulianDay(qint64(m_payload[at]) / 86400);
}

std::optional<double> GridTable::number(int row, int column) const
{
    switch (tag(row, column)) {
    case Tag::Integer:
    case Tag::Real:
        return real(row, column);
    case Tag::Text: {
        bool ok = false;
        // Text is trimmed before parsing, so " 12.5 " gives 12.5, while "12 kg" gives nothing.
        const double v = text(row, column).trimmed().toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QVariant GridTable::value(int row, int column) const
{
    switch (tag(row, column)) {
    case Tag::Null:
        return {};
    case Tag::Integer:
        return QVariant(qlonglong(integer(row, column)));
    case Tag::Real:
        return QVariant(real(row, column));
    case Tag::Text:
        return QVariant(text(row, column));
    case Tag::Blob:
        return QVariant(blob(row, column));
    case Tag::Date:
        // A date-only source such as "2024-05-01" comes back as "2024-05-01 00:00:00", because the
        // time part is always written.
        return QVariant(dateTime(row, column).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    return {};
}

} // namespace tessaly
