#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace tessaly {

class Database;
class GridModel;

// One data row of a grid as the rules of a GridStyle read it: its values by the
// query's field names.
class GridRow
{
public:
    GridRow(const GridModel& model, int row) : m_model(model), m_row(row) {}

    int row() const { return m_row; }
    // The column of a field, or -1 when the query has no such field.
    int columnOf(const QString& caption) const;
    // The value as the query gave it; invalid without the field.
    QVariant value(const QString& caption) const;
    // The text of a text value; empty for any other value and without the field.
    QString text(const QString& caption) const;
    // A number, or number text; nothing for the rest.
    std::optional<double> number(const QString& caption) const;

private:
    const GridModel& m_model;
    int m_row;
};

// A picture kept in the database: read when a cell first shows it, then cached
// under its key.
struct StoredPicture
{
    QString key;
    std::function<QByteArray(Database&)> read;
};

// What the page that shows a grid adds to the grid's own formats (number
// colours, dates, totals): colours that follow the meaning of a row, the
// row-number cell, and pictures kept in the database. The grid asks while it
// paints, so a style judges the row it is given and keeps no state; one style
// may serve many grids.
class GridStyle
{
public:
    virtual ~GridStyle() = default;

    // Text colour of every cell of the row, over the colours of its columns.
    virtual std::optional<QColor> rowColour(const GridRow&) const { return std::nullopt; }
    // Text colour of a cell the row colour leaves alone, over its column's colours.
    virtual std::optional<QColor> cellColour(const GridRow&, int /*column*/) const
    {
        return std::nullopt;
    }
    // Text and background colour of the row-number cell.
    virtual std::optional<QColor> rowNumberColour(const GridRow&) const { return std::nullopt; }
    virtual std::optional<QColor> rowNumberBackground(const GridRow&) const { return std::nullopt; }
    // A cell's text in place of its value's own; the value stays as it is.
    virtual std::optional<QString> cellText(const GridRow&, int /*column*/) const
    {
        return std::nullopt;
    }
    // What a picture cell of the row shows when its file cannot be loaded.
    virtual std::optional<StoredPicture> storedPicture(const GridRow&) const
    {
        return std::nullopt;
    }
};

} // namespace tessaly
