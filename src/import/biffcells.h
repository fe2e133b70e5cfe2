#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace tessaly::importing {

// The number and formula cells of a BIFF8 workbook's first worksheet, read from
// its records: a date cell keeps its time of day whatever its display format
// shows, and a formula cell gives its stored result. The other cells (texts,
// shared strings) are not here.
class BiffCells
{
public:
    // The cell's text as the readers give it ("YYYY-MM-DD HH:MM:SS" for a date),
    // or nothing when the sheet holds no number or formula result there.
    std::optional<QString> text(unsigned row, unsigned column) const;

    QHash<quint64, QString> cells;
};

// Nothing when the file is no compound file with a BIFF8 workbook stream, or
// its records end early; the caller then keeps what its library gives.
std::optional<BiffCells> readBiffCells(const QByteArray& file);

// The workbook stream of an OLE compound file ("Workbook", or "Book" of older
// programs); nothing when the container is damaged.
std::optional<QByteArray> compoundFileStream(const QByteArray& file);

} // namespace tessaly::importing
