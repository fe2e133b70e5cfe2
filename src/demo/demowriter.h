#pragma once

#include "store/database.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace tessaly::demo {

// Writing rows: one prepared statement per SQL text, reused row after row.
class Writer
{
public:
    explicit Writer(Database& db) : m_db(db) {}

    bool run(const QString& sql, const QVariantList& values)
    {
        {
            Statement st = m_db.prepare(sql, values);
            if (!st.ok() || !st.run()) {
                m_error = st.error().isEmpty() ? m_db.lastError() : st.error();
                return false;
            }
        }
        return !m_slice || ++m_rows % m_rowsPerSlice != 0 || m_slice();
    }
    // Called after every `rows` rows written; false stops the writing.
    void setSlices(int rows, std::function<bool()> slice)
    {
        m_rowsPerSlice = rows;
        m_slice = rows > 0 ? std::move(slice) : nullptr;
    }
    const QString& error() const { return m_error; }

private:
    Database& m_db;
    QString m_error;
    qint64 m_rows = 0;
    int m_rowsPerSlice = 0;
    std::function<bool()> m_slice;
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
