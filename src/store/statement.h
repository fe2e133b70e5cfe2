#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3_stmt;

namespace tessaly {

class Database;

// A prepared statement owned jointly by the statement cache and the Statement
// that is using it; finalized when the last owner lets go.
struct PreparedStatement
{
    explicit PreparedStatement(sqlite3_stmt* s) : stmt(s) {}
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    sqlite3_stmt* stmt;
    bool inUse = false;
};

// One prepared statement with its bound values, stepped row by row. Move-only;
// it resets itself for the next user when it goes away.
class Statement
{
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Moves to the next row; false at the end or on failure (see ok()).
    bool next();
    // Runs a statement that returns no rows.
    bool run();

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    int columnCount() const;
    QString columnName(int column) const;
    // The declared type of a plain table column (INTEGER, TEXT(30), DATETIME…);
    // empty for computed columns.
    QString declaredType(int column) const;
    int columnIndex(const QString& name) const;

    QVariant value(int column) const;
    QVariant value(const QString& name) const { return value(columnIndex(name)); }
    bool isNull(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArray bytes(int column) const;

private:
    friend class Database;
    Statement(std::shared_ptr<PreparedStatement> prepared, QString error);
    void release();
    sqlite3_stmt* stmt() const { return m_prepared ? m_prepared->stmt : nullptr; }

    std::shared_ptr<PreparedStatement> m_prepared;
    bool m_done = false;
    QString m_error;
};

} // namespace tessaly
