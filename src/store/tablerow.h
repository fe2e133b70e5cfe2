#pragma once

#include "store/tables.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace tessaly {

struct Assignment;

// The column = value pairs of one row to write, in the order they were set. Built
// only through Row<Table>, so every column belongs to the row's table.
class TableRow
{
public:
    const QString& table() const { return m_table; }
    const QStringList& columns() const { return m_columns; }
    const QVariantList& values() const { return m_values; }
    // The pairs as the assignments of an update.
    QList<Assignment> assignments() const;

protected:
    explicit TableRow(QString table) : m_table(std::move(table)) {}
    // A column set twice keeps its last value.
    void setValue(const QString& column, const QVariant& value);

private:
    QString m_table;
    QStringList m_columns;
    QVariantList m_values;
};

// A row of one table: set() takes only that table's columns, so a column of
// another table, or a value without its column, does not compile.
//   Row<table::ledger::Table> row;
//   row.set(table::ledger::amount, 12.5).set(table::ledger::account, account);
//   db.insertRow(row);
template <typename Table> class Row : public TableRow
{
public:
    Row() : TableRow(Table::tableName()) {}

    Row& set(const table::ColumnOf<Table>& column, const QVariant& value)
    {
        setValue(column.name, value);
        return *this;
    }
};

} // namespace tessaly
