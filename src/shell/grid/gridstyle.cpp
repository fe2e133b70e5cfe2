/*
 * Reads one model row's values by field name for GridStyle rules. Each call resolves the caption
 * to a column through the model.
 */
#include "shell/grid/gridstyle.h"

#include "shell/grid/gridmodel.h"

namespace tessaly {

int GridRow::columnOf(const QString& caption) const
{
    return m_model.columnOf(caption);
}

QVariant GridRow::value(const QString& caption) const
{
    return m_model.rawValue(m_row, caption);
}

QString GridRow::text(const QString& caption) const
{
    const int column = columnOf(caption);
    // A caption the query lacks gives empty text or no number, and the table is not read.
    return column >= 0 ? m_model.m_table.text(m_row, column) : QString();
}

std::optional<double> GridRow::number(const QString& caption) const
{
    const int column = columnOf(caption);
    return column >= 0 ? m_model.m_table.number(m_row, column) : std::nullopt;
}

} // namespace tessaly
