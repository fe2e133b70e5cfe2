#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace tessaly {

class Statement;

// The raw values of a grid, row-major, nine bytes a cell: a tag and eight bytes
// of payload. Text lives in a pool so that the many repeats of a category, an
// account or a type are stored once; date text of date columns is kept as a
// number, which is what the colours and the lunar text need anyway.
class GridTable
{
public:
    enum class Tag : quint8 { Null, Integer, Real, Text, Blob, Date };

    // Empties the table and sets its width. parseDates marks the columns whose
    // canonical date text is kept as a date.
    void reset(int columnCount, std::vector<bool> parseDates);

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }

    void appendRow(const Statement& statement);
    void insertRow(int row, const QVariantList& values);
    void setRow(int row, const QVariantList& values);
    void setValue(int row, int column, const QVariant& value);
    void removeRow(int row);
    // The intern table is only worth its memory while a query streams in.
    void finishLoading();

    Tag tag(int row, int column) const { return m_tags[index(row, column)]; }
    bool isNull(int row, int column) const { return tag(row, column) == Tag::Null; }
    qint64 integer(int row, int column) const;
    double real(int row, int column) const;
    // Text and blob cells; empty for the others.
    const QString& text(int row, int column) const;
    const QByteArray& blob(int row, int column) const;
    QDateTime dateTime(int row, int column) const;
    QDate date(int row, int column) const;
    // Integer, real and number text; nothing for the rest.
    std::optional<double> number(int row, int column) const;
    // The value as the query gave it (dates as their canonical text).
    QVariant value(int row, int column) const;

private:
    std::size_t index(int row, int column) const
    {
        return std::size_t(row) * std::size_t(m_columns) + std::size_t(column);
    }
    void store(std::size_t at, int column, const QVariant& value);
    void storeText(std::size_t at, int column, const QString& text);
    quint32 pooled(const QString& text);

    int m_columns = 0;
    int m_rows = 0;
    std::vector<bool> m_parseDates;
    std::vector<Tag> m_tags;
    std::vector<quint64> m_payload;
    QList<QString> m_texts;
    QList<QByteArray> m_blobs;
    QHash<QString, quint32> m_intern;
};

} // namespace tessaly
