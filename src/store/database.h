#pragma once

#include "store/condition.h"
#include "store/engineerrors.h"
#include "store/statement.h"
#include "store/tablerow.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3;

namespace tessaly {

class Clock;

// Outcome of a statement that returns no rows.
struct ExecResult
{
    bool ok = false;
    QString error;
    qint64 changes = 0;
    qint64 lastInsertId = 0;
    explicit operator bool() const { return ok; }
};

// A whole result read into memory: captions, declared column types and rows.
struct QueryResult
{
    bool ok = false;
    QString error;
    QStringList columns;
    QStringList declaredTypes;
    QList<QVariantList> rows;

    int rowCount() const { return int(rows.size()); }
    int columnIndex(const QString& name) const { return int(columns.indexOf(name)); }
    QVariant value(int row, int column) const { return rows.at(row).at(column); }
    QVariant value(int row, const QString& name) const { return value(row, columnIndex(name)); }
};

// The first column of the first row: tells a failed statement ("ok" false),
// no row ("found" false) and a stored value apart.
struct FirstValue
{
    bool ok = false;
    bool found = false;
    QVariant value;
    QString text() const { return value.toString(); }
};

// One column = value pair of an update.
struct Assignment
{
    QString column;
    QVariant value;
};

// The one connection of the process to the SQLite file. Values always travel as
// bound parameters; table and column names come from the program's own code.
class Database
{
public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };

    explicit Database(const Clock& clock);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file. Create makes missing folders (0700) and a new file (0600)
    // when the path is free; otherwise, and for ReadWrite and ReadOnly, the file
    // must exist. What is not a regular SQLite file (an empty file, a pipe, text)
    // is refused before the engine touches it.
    bool open(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    // Why the engine could not open or read the file the last time open() failed.
    engineerrors::Cause openFailureCause() const { return m_openFailure; }
    // Write-ahead log and full sync: set once the file is known to be ours.
    bool prepareForWriting();
    void close();
    // Stops the statement running on this connection (from any thread).
    void interrupt();
    bool isOpen() const { return m_db != nullptr; }
    // Whether the engine has a transaction open. An error such as a full disk
    // can end it behind the program's back (the engine rolls it back).
    bool inTransaction() const;
    // The cause of the connection's last failure, read before anything else runs.
    engineerrors::Cause lastCause() const;
    const QString& path() const { return m_path; }
    const QString& lastError() const { return m_lastError; }
    const Clock& clock() const { return m_clock; }
    QString nowText() const;

    Statement prepare(const QString& sql, const QVariantList& params = {});
    ExecResult exec(const QString& sql, const QVariantList& params = {});
    ExecResult exec(const Condition& statement)
    {
        return exec(statement.sql(), statement.values());
    }
    QueryResult query(const QString& sql, const QVariantList& params = {});
    QueryResult query(const Condition& statement)
    {
        return query(statement.sql(), statement.values());
    }
    // Typed SQL from a person runs here: every write, pragma and attach is denied
    // when the statement is prepared. Put TypedSqlLimits around the run.
    QueryResult queryReadOnly(const QString& sql, const QVariantList& params = {});
    // The same check, for reading a long result row by row.
    Statement prepareReadOnly(const QString& sql, const QVariantList& params = {});

    // The generic operations. A condition is used only when useCondition is set
    // and the condition is not empty.
    qint64 countRows(const QString& column, const QString& table, const Condition& condition,
                     bool useCondition = true);
    QString maxValue(const QString& column, const QString& table, const Condition& condition,
                     bool useCondition = true);
    // Date columns take the accepted date forms and store them canonically; money
    // columns are rounded to 4 decimals.
    bool insertRow(const QString& table, const QStringList& columns, const QVariantList& values);
    bool updateRows(const QString& table, const QList<Assignment>& assignments,
                    const Condition& condition);
    // The same with a typed row, whose columns are checked against its table when
    // it is built.
    bool insertRow(const TableRow& row)
    {
        return insertRow(row.table(), row.columns(), row.values());
    }
    bool updateRows(const TableRow& row, const Condition& condition)
    {
        return updateRows(row.table(), row.assignments(), condition);
    }
    bool deleteRows(const QString& table, const Condition& condition, bool useCondition = true);
    FirstValue firstValue(const QString& column, const QString& table, const Condition& condition);
    QString engineNow();

    qint64 lastInsertId() const;
    bool tableExists(const QString& table);
    QStringList columnNames(const QString& table);
    // Declared type of each column of a table (upper case), read once and cached.
    const QHash<QString, QString>& columnTypes(const QString& table);
    // Call after the layout changed (tables or columns added).
    void forgetLayout();

    // Used by Transaction.
    int transactionDepth() const { return m_transactionDepth; }
    void setTransactionDepth(int depth) { m_transactionDepth = depth; }

private:
    friend class TypedSqlLimits;
    Statement prepareImpl(const QString& sql, const QVariantList& params, bool readOnly);
    bool bind(sqlite3_stmt* stmt, const QVariantList& params, QString& error);
    // How the write path treats a column's values.
    enum class StoredKind { AsGiven, DateTime, Money };
    struct InsertPlan
    {
        QString table;
        QStringList columns;
        QString sql;
        QList<StoredKind> kinds;
    };
    StoredKind storedKind(const QString& table, const QString& column);
    QVariant storedValue(StoredKind kind, const QString& column, const QVariant& value,
                         bool& valid);
    const InsertPlan& insertPlan(const QString& table, const QStringList& columns);
    void setError(const QString& error) { m_lastError = error; }
    QString engineError() const;
    void clearStatementCache();

    const Clock& m_clock;
    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
    int m_transactionDepth = 0;
    bool m_readOnlyPrepare = false;
    engineerrors::Cause m_openFailure = engineerrors::Cause::Other;
    QHash<QString, std::shared_ptr<PreparedStatement>> m_cache;
    QHash<QString, QHash<QString, QString>> m_layout;
    InsertPlan m_lastInsert;
};

} // namespace tessaly
