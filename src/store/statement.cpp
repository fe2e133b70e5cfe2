/*
 * Wraps SQLite prepared statements. PreparedStatement owns the handle and finalizes it, while a
 * Statement holds a shared reference during use, steps it row by row and reads the columns of the
 * current row. On release a Statement resets the handle, clears its bindings and clears inUse, so
 * the other holder of the reference can hand it out again. The first engine failure is kept as
 * text in m_error, and after that nothing steps.
 */
#include "store/statement.h"

#include "store/engineerrors.h"

#include <sqlite3.h>

namespace tessaly {

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(stmt);
}

Statement::Statement(std::shared_ptr<PreparedStatement> prepared, QString error)
    : m_prepared(std::move(prepared)), m_error(std::move(error))
{}

// The source is left without a prepared statement, so its destructor releases nothing.
Statement::Statement(Statement&& other) noexcept
    : m_prepared(std::move(other.m_prepared)), m_done(other.m_done),
      m_error(std::move(other.m_error))
{}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        release();
        m_prepared = std::move(other.m_prepared);
        m_done = other.m_done;
        m_error = std::move(other.m_error);
    }
    return *this;
}

Statement::~Statement()
{
    release();
}

void Statement::release()
{
    if (!m_prepared)
        return;
    // Reset rewinds to before the first row and clear_bindings sets every parameter to NULL, so no
    // values carry over to the next user.
    sqlite3_reset(m_prepared->stmt);
    sqlite3_clear_bindings(m_prepared->stmt);
    m_prepared->inUse = false;
    m_prepared.reset();
}

bool Statement::next()
{
    if (!m_prepared || m_done || !ok())
        return false;
    const int rc = sqlite3_step(m_prepared->stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Once finished, no further step runs; stepping a finished statement would start it over.
    m_done = true;
    if (rc != SQLITE_DONE)
        m_error = engineerrors::describe(sqlite3_db_handle(m_prepared->stmt));
    return false;
}

bool Statement::run()
{
    while (next()) {
    }
    return ok() && m_prepared;
}

int Statement::columnCount() const
{
    return m_prepared ? sqlite3_column_count(stmt()) : 0;
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt(), column));
}

QString Statement::declaredType(int column) const
{
    const char* type = sqlite3_column_decltype(stmt(), column);
    return type ? QString::fromUtf8(type).toUpper() : QString();
}

int Statement::columnIndex(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        // Names compare without regard to case and the first match wins; -1 makes value() return
        // an invalid QVariant.
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt(), column) == SQLITE_NULL;
}

QVariant Statement::value(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    switch (sqlite3_column_type(stmt(), column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt(), column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt(), column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    case SQLITE_BLOB:
        return QVariant(bytes(column));
    default:
        return {};
    }
}

QString Statement::text(int column) const
{
    // The text is fetched before its byte count because the count is of the converted UTF-8 form.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt(), column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(stmt(), column)) : QString();
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt(), column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(stmt(), column);
}

QByteArray Statement::bytes(int column) const
{
    const void* data = sqlite3_column_blob(stmt(), column);
    return data ? QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt(), column))
                : QByteArray();
}

} // namespace tessaly
