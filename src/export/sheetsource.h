#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

namespace tessaly::exporting {

// How a column's cells go into a file: numbers stay numbers, dates real dates.
enum class CellKind { Text, Number, Date };

struct SheetColumn
{
    QString caption;
    CellKind kind = CellKind::Text;
    // Decimals a number column shows.
    int decimals = 0;
    int widthPixels = 80;
};

// A table read once from the top, row by row: what a grid shows, or what a
// query yields. Cells are null (empty), a number (qint64 or double), a
// QDateTime in a date column, or text.
class SheetSource
{
public:
    virtual ~SheetSource() = default;
    virtual QList<SheetColumn> columns() const = 0;
    // Rows in all, or -1 when only the end will tell.
    virtual qint64 rowCount() const = 0;
    // False at the end, or when reading failed (see error()).
    virtual bool nextRow(QVariantList& cells) = 0;
    // Why the rows ended early; empty when they simply ended.
    virtual QString error() const { return {}; }
};

// A stored date text ("YYYY-MM-DD HH:MM:SS") as a calendar value; invalid for
// anything else.
QDateTime parseStoredDateTime(const QString& text);

} // namespace tessaly::exporting
