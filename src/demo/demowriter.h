#pragma once

#include "store/database.h"

#include <QString>
#include <QVariant>

namespace tessaly::demo {

// Writing rows: one prepared statement per SQL text, reused row after row.
class Writer
{
public:
    explicit Writer(Database& db) : m_db(db) {}

    bool run(const QString& sql, const QVariantList& values)
    {
        Statement st = m_db.prepare(sql, values);
        if (st.ok() && st.run())
            return true;
        m_error = st.error().isEmpty() ? m_db.lastError() : st.error();
        return false;
    }
    const QString& error() const { return m_error; }

private:
    Database& m_db;
    QString m_error;
};

// One insert statement for many rows: prepared once, found again by its text,
// with the slots of one row refilled each time.
class RowInsert
{
public:
    RowInsert(Writer& w, QString sql, int parameters) : m_w(w), m_sql(std::move(sql))
    {
        m_values.resize(parameters);
    }
    QVariant* next() { return m_values.data(); }
    bool added() { return m_w.run(m_sql, m_values); }

private:
    Writer& m_w;
    QString m_sql;
    QVariantList m_values;
};

} // namespace tessaly::demo
