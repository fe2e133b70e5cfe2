#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

class Database;

namespace schema {

// Identifies our files in the SQLite header, and the layout version they carry.
constexpr int kApplicationId = 0x54534C59; // "TSLY"
constexpr int kLayoutVersion = 1;

enum class Kind { AutoNumber, Long, Text, Memo, Currency, Double, DateTime, YesNo, Picture };

struct Column
{
    QString name;
    Kind kind;
    int width = 0;           // Text only
    QString defaultSql;      // the template's column default, empty for none
    bool addedLater = false; // not in the template; the upgrade list adds it
};

struct Table
{
    QString name;
    QList<Column> columns;
    bool addedLater = false; // not in the template; the upgrade list creates it

    const Column* column(const QString& name) const;
};

// The current layout: every table with every column, in stored order.
const QList<Table>& tables();
const Table* table(const QString& name);

// Column definition with its declared type and the CHECK that refuses what the
// column cannot hold (too-long text, text in a number, a non-date in a date).
QString columnSql(const Column& column, bool withDefault);
QString createTableSql(const Table& table, const QStringList& columnNames, bool withDefaults);

// Writes the template layout and contents into an empty database: the tables that
// are not marked addedLater, the administrator row and the sample diary entry.
bool createTemplate(Database& db, const QString& administratorDigest, QString& error);

// The schema as text (tables and indexes), to compare two databases.
QString schemaText(Database& db);

} // namespace schema
} // namespace tessaly
