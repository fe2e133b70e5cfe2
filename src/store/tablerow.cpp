/*
 * Keeps a row's columns and values as two parallel lists of equal length, extended only by
 * setValue; assignments() pairs them up in the same order.
 */
#include "store/tablerow.h"

#include "store/database.h"

namespace tessaly {

QList<Assignment> TableRow::assignments() const
{
    QList<Assignment> pairs;
    pairs.reserve(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        pairs.append({m_columns.at(i), m_values.at(i)});
    return pairs;
}

void TableRow::setValue(const QString& column, const QVariant& value)
{
    const qsizetype at = m_columns.indexOf(column);
    if (at >= 0) {
        m_values[at] = value;
        return;
    }
    m_columns.append(column);
    m_values.append(value);
}

} // namespace tessaly
