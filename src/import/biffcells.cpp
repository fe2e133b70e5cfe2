/*
 * Reads the number and formula cells of a BIFF8 workbook held in an OLE compound file. Container
 * checks the header, builds the sector allocation table and follows sector chains.
 * compoundFileStream walks the directory to the workbook stream, taking it from the mini stream
 * when it is small. Records steps through that stream: readGlobals gets the date system, the date
 * formats and the first worksheet's offset, then readBiffCells turns that sheet's cell records
 * into text keyed by row and column. The byte readers give 0 past the end of their buffer, so cut
 * data yields zeros rather than reads beyond it.
 */
#include "import/biffcells.h"

#include "import/spreadsheetdates.h"

#include <QList>

#include <cstring>

namespace tessaly::importing {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;

quint8 byteAt(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at < b.size() ? quint8(b[at]) : 0;
}

quint16 u16(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

double f64(const QByteArray& b, qsizetype at)
{
    quint64 bits = quint64(u32(b, at)) | quint64(u32(b, at + 4)) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The sectors of a compound file: the allocation table and how to follow a chain.
class Container
{
public:
    // It keeps a reference, so the file's bytes must outlive the Container. open must succeed
    // before chain or miniChain is used, since both follow m_fat.
    explicit Container(const QByteArray& file) : m_file(file) {}

    bool open()
    {
        if (!m_file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") || m_file.size() < 512)
            return false;
        const quint16 shift = u16(m_file, 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sectorSize = 1 << shift;
        const quint16 miniShift = u16(m_file, 0x20);
        if (miniShift != 6)
            return false;
        m_miniCutoff = u32(m_file, 0x38);
        QList<quint32> fatSectors;
        // The header itself lists up to 109 table sectors; entries at or above kEndOfChain are
        // unused and are skipped.
        for (int i = 0; i < 109; ++i) {
            const quint32 s = u32(m_file, 0x4C + 4 * i);
            if (s < kEndOfChain)
                fatSectors << s;
        }
        // Further table sectors are listed in a chain of their own.
        quint32 difat = u32(m_file, 0x44);
        // The header gives the number of extra list sectors. Each holds sectorSize/4 − 1 sector
        // numbers and ends with the link to the next, so a 512-byte sector lists 127.
        for (quint32 n = u32(m_file, 0x48); n > 0 && difat < kEndOfChain; --n) {
            const qsizetype at = offsetOf(difat);
            if (at < 0)
                return false;
            const int entries = m_sectorSize / 4 - 1;
            for (int i = 0; i < entries; ++i) {
                const quint32 s = u32(m_file, at + 4 * i);
                if (s < kEndOfChain)
                    fatSectors << s;
            }
            difat = u32(m_file, at + 4 * entries);
        }
        for (quint32 s : fatSectors) {
            const qsizetype at = offsetOf(s);
            if (at < 0)
                return false;
            // Each table sector adds sectorSize/4 entries, 128 for 512-byte sectors. Entry s names
            // the sector that follows s in its chain.
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat << u32(m_file, at + 4 * i);
        }
        return !m_fat.isEmpty();
    }

    // The bytes of a chain of whole sectors, cut to `size` (all when negative).
    std::optional<QByteArray> chain(quint32 first, qint64 size) const
    {
        QByteArray bytes;
        qsizetype steps = 0;
        // A sector number beyond the table reads as kFreeSector, which offsetOf rejects, so a
        // broken chain fails rather than ending early.
        for (quint32 s = first; s != kEndOfChain; s = m_fat.value(s, kFreeSector)) {
            const qsizetype at = offsetOf(s);
            if (at < 0 || ++steps > m_fat.size())
                return std::nullopt; // out of the file, or a loop
            bytes.append(m_file.constData() + at, m_sectorSize);
            // Example: size 1000 with 512-byte sectors stops after two sectors, 1024 bytes, which
            // are then cut to 1000. A chain that ends short of size gives nothing.
            if (size >= 0 && bytes.size() >= size)
                break;
        }
        if (size >= 0) {
            if (bytes.size() < size)
                return std::nullopt;
            bytes.truncate(qsizetype(size));
        }
        return bytes;
    }

    // A small stream lives in 64-byte pieces of the root entry's mini stream.
    std::optional<QByteArray> miniChain(const QByteArray& miniStream, quint32 first,
                                        qint64 size) const
    {
        // The mini table is an ordinary chain that starts where the header says. Its four-byte
        // entry s names the piece after s.
        const auto miniFat = chain(u32(m_file, 0x3C), -1);
        if (!miniFat)
            return std::nullopt;
        QByteArray bytes;
        qsizetype steps = 0;
        for (quint32 s = first; s != kEndOfChain && bytes.size() < size;
             s = u32(*miniFat, qsizetype(s) * 4)) {
            const qsizetype at = qsizetype(s) * 64;
            // Piece s starts at s*64. A piece past the mini stream's end, or more steps than the
            // mini table has entries, gives nothing; size 100 reads two pieces and cuts them to
            // 100.
            if (s >= kEndOfChain || at + 64 > miniStream.size() || ++steps > miniFat->size() / 4)
                return std::nullopt;
            bytes.append(miniStream.constData() + at, 64);
        }
        if (bytes.size() < size)
            return std::nullopt;
        bytes.truncate(qsizetype(size));
        return bytes;
    }

    quint32 miniCutoff() const { return m_miniCutoff; }

private:
    qsizetype offsetOf(quint32 sector) const
    {
        // Sector 0 starts right after one sector's worth of header, so with 512-byte sectors
        // sector 3 lies at 2048. The result is -1 for a marker, or for a sector that would not fit
        // in the file.
        const qint64 at = (qint64(sector) + 1) * m_sectorSize;
        return sector < kEndOfChain && at + m_sectorSize <= m_file.size() ? qsizetype(at) : -1;
    }

    const QByteArray& m_file;
    int m_sectorSize = 512;
    quint32 m_miniCutoff = 4096;
    QList<quint32> m_fat;
};

// BIFF8 records: type, length, data.
struct Record
{
    quint16 type = 0;
    QByteArray data;
};

class Records
{
public:
    explicit Records(const QByteArray& stream, qsizetype from = 0) : m_stream(stream), m_at(from) {}
    // A record is a 2-byte type and a 2-byte length, then that many bytes. A record that runs past
    // the stream ends the walk, just as the stream's end does.
    bool next(Record& r)
    {
        if (m_at + 4 > m_stream.size())
            return false;
        r.type = u16(m_stream, m_at);
        const quint16 length = u16(m_stream, m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            return false;
        r.data = m_stream.mid(m_at + 4, length);
        m_at += 4 + length;
        return true;
    }

private:
    const QByteArray& m_stream;
    qsizetype m_at;
};

namespace rec {
constexpr quint16 bof = 0x0809, eof = 0x000A, dateMode = 0x0022, format = 0x041E, xf = 0x00E0,
                  sheet = 0x0085, number = 0x0203, rk = 0x027E, mulRk = 0x00BD, formula = 0x0006,
                  string = 0x0207;
}

// A BIFF8 unicode string: character count, flags, then 8- or 16-bit characters.
QString unicodeString(const QByteArray& b, qsizetype at)
{
    const quint16 count = u16(b, at);
    const quint8 flags = byteAt(b, at + 2);
    qsizetype chars = at + 3;
    // Bits 0x08 and 0x04 each put a field of 2 or 4 bytes between the flags and the characters;
    // those fields are skipped.
    if (flags & 0x08)
        chars += 2;
    if (flags & 0x04)
        chars += 4;
    // Bit 0x01 means two bytes per character, read up to count or the buffer's end; otherwise each
    // byte is one Latin-1 character.
    if (flags & 0x01) {
        QString text;
        for (qsizetype i = 0; i < count && chars + 2 * i + 2 <= b.size(); ++i)
            text += QChar(u16(b, chars + 2 * i));
        return text;
    }
    return QString::fromLatin1(b.mid(chars, count));
}

double rkNumber(quint32 rk)
{
    double value = 0;
    // With bit 0x02 the upper 30 bits are a signed integer; otherwise they are the top of a double
    // whose low 32 bits are zero. Bit 0x01 divides by 100: 0x1F6 is 125, and 0x1F7 is 1.25.
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100.0 : value;
}

quint64 key(unsigned row, unsigned column)
{
    // The row sits above bit 16 and the 16-bit column below it, so row 2, column 3 gives 131075.
    return quint64(row) << 16 | column;
}

// What the workbook globals say about numbers: the date system, and for each
// cell format whether it shows a date.
struct Globals
{
    DateSystem system = DateSystem::From1900;
    QList<bool> dateFormats; // by XF index
    // This is the stream offset of the first worksheet's BOF record, and -1 until one is seen.
    qint64 firstSheet = -1;
};

std::optional<Globals> readGlobals(const QByteArray& stream)
{
    Records records(stream);
    Record r;
    // The globals must open with a BOF record whose first field is 0x0600; any other start gives
    // nothing.
    if (!records.next(r) || r.type != rec::bof || u16(r.data, 0) != 0x0600)
        return std::nullopt;
    Globals g;
    QHash<int, QString> formatCodes;
    QList<int> xfFormats;
    while (records.next(r) && r.type != rec::eof) {
        switch (r.type) {
        case rec::dateMode:
            g.system = u16(r.data, 0) == 1 ? DateSystem::From1904 : DateSystem::From1900;
            break;
        case rec::format:
            formatCodes.insert(u16(r.data, 0), unicodeString(r.data, 2));
            break;
        case rec::xf:
            // Each XF's format id is kept in order, so its position is its XF index. Ids are
            // matched to format codes only after the loop, so FORMAT records may come before or
            // after.
            xfFormats << u16(r.data, 2);
            break;
        case rec::sheet:
            // The first worksheet (type 0), as the library selects it.
            if (g.firstSheet < 0 && byteAt(r.data, 5) == 0)
                g.firstSheet = u32(r.data, 0);
            break;
        default:
            break;
        }
    }
    for (int id : std::as_const(xfFormats))
        g.dateFormats << isDateFormat(id, formatCodes.value(id));
    return g;
}

} // namespace

std::optional<QString> BiffCells::text(unsigned row, unsigned column) const
{
    const auto found = cells.constFind(key(row, column));
    if (found == cells.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QByteArray> compoundFileStream(const QByteArray& file)
{
    Container container(file);
    if (!container.open())
        return std::nullopt;
    const auto directory = container.chain(u32(file, 0x30), -1);
    if (!directory)
        return std::nullopt;
    QByteArray miniStream;
    // Directory entries are 128 bytes. Type 5 is the root entry and type 2 a stream; every other
    // type is skipped.
    for (qsizetype at = 0; at + 128 <= directory->size(); at += 128) {
        const quint8 type = quint8(directory->at(at + 0x42));
        const quint32 start = u32(*directory, at + 0x74);
        const qint64 size = u32(*directory, at + 0x78);
        if (type == 5) { // the root entry holds the mini stream
            const auto mini = container.chain(start, size);
            if (mini)
                miniStream = *mini;
            continue;
        }
        if (type != 2)
            continue;
        // The name length is stored in bytes with its terminator, held to at most 62. Example: 18
        // for "Workbook" leaves 16 bytes, which is 8 UTF-16 units.
        const int nameBytes = qBound(0, int(u16(*directory, at + 0x40)) - 2, 62);
        QString name;
        for (int i = 0; i + 1 < nameBytes; i += 2)
            name += QChar(u16(*directory, at + i));
        if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("Book"), Qt::CaseInsensitive) != 0)
            continue;
        // The first matching entry decides. A stream below the cutoff is read from the mini
        // stream, which is filled only if the root entry came earlier in the directory.
        if (size < container.miniCutoff())
            return container.miniChain(miniStream, start, size);
        return container.chain(start, size);
    }
    return std::nullopt;
}

std::optional<BiffCells> readBiffCells(const QByteArray& file)
{
    const auto stream = compoundFileStream(file);
    if (!stream)
        return std::nullopt;
    const auto globals = readGlobals(*stream);
    // The worksheet's offset must lie inside the stream, and the records read from there must
    // start with BOF.
    if (!globals || globals->firstSheet < 0 || globals->firstSheet >= stream->size())
        return std::nullopt;
    auto numberText = [&](quint16 xf, double value) {
        // An XF index beyond the list counts as not a date.
        return globals->dateFormats.value(xf) ? serialDateText(value, globals->system)
                                              : numberCellText(value);
    };
    BiffCells result;
    Records records(*stream, qsizetype(globals->firstSheet));
    Record r;
    if (!records.next(r) || r.type != rec::bof)
        return std::nullopt;
    quint64 pendingString = ~quint64(0); // a formula whose text result follows
    while (records.next(r) && r.type != rec::eof) {
        // Every record is read as row, column and XF at its start; only the cell records below use
        // them.
        const quint16 row = u16(r.data, 0), column = u16(r.data, 2), xf = u16(r.data, 4);
        switch (r.type) {
        case rec::number:
            result.cells.insert(key(row, column), numberText(xf, f64(r.data, 6)));
            break;
        case rec::rk:
            result.cells.insert(key(row, column), numberText(xf, rkNumber(u32(r.data, 6))));
            break;
        case rec::mulRk:
            // The record holds six-byte XF and RK pairs from offset 4, one column each counting up
            // from the first. The last two bytes hold the last column, so 24 bytes give three
            // cells.
            for (qsizetype at = 4, c = column; at + 6 <= r.data.size() - 2; at += 6, ++c)
                result.cells.insert(key(row, unsigned(c)),
                                    numberText(u16(r.data, at), rkNumber(u32(r.data, at + 2))));
            break;
        case rec::formula:
            // The result is a double at offset 6 unless bytes 12–13 are 0xFFFF. Then byte 6 gives
            // the kind: 0 waits for the next STRING record, 1 is stored as 1 or 0 from byte 8, and
            // any other kind stores no cell.
            if (u16(r.data, 12) != 0xFFFF) {
                result.cells.insert(key(row, column), numberText(xf, f64(r.data, 6)));
            } else if (byteAt(r.data, 6) == 0) {
                pendingString = key(row, column);
            } else if (byteAt(r.data, 6) == 1) {
                result.cells.insert(key(row, column), QString::number(byteAt(r.data, 8) ? 1 : 0));
            }
            break;
        case rec::string:
            // A STRING record fills only a pending formula cell, and every STRING record clears
            // the wait.
            if (pendingString != ~quint64(0))
                result.cells.insert(pendingString, unicodeString(r.data, 0));
            pendingString = ~quint64(0);
            break;
        default:
            break;
        }
    }
    return result;
}

} // namespace tessaly::importing
