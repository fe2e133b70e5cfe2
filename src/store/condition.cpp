/*
 * Builds Conditions. Single-column tests keep user text in the bound values, and combinations wrap
 * each side in parentheses and join the two value lists in the same order as their placeholders
 * appear in the text.
 */
#include "store/condition.h"

namespace tessaly {

Condition Condition::equals(const QString& column, const QVariant& value)
{
    return Condition(column + QStringLiteral("=?"), {value});
}

Condition Condition::contains(const QString& column, const QString& text)
{
    // Backslash is escaped first so the escapes added for % and _ are not doubled; for example,
    // "5%_a" is bound as "%5\%\_a%".
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return Condition(column + QStringLiteral(" like ? escape '\\'"),
                     {QVariant(QLatin1Char('%') + escaped + QLatin1Char('%'))});
}

Condition Condition::joined(const char* op, const Condition& other) const
{
    // An empty side adds no parentheses and no operator.
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    // Left values come first because the left SQL comes first in the joined text.
    QVariantList values = m_values;
    values += other.m_values;
    return Condition(QLatin1Char('(') + m_sql + QStringLiteral(") ") + QLatin1String(op) +
                         QStringLiteral(" (") + other.m_sql + QLatin1Char(')'),
                     std::move(values));
}

Condition Condition::andWith(const Condition& other) const
{
    return joined("and", other);
}

Condition Condition::orWith(const Condition& other) const
{
    return joined("or", other);
}

Condition Condition::appended(const QString& sqlText, const QVariantList& values) const
{
    QVariantList all = m_values;
    all += values;
    return Condition(m_sql + sqlText, std::move(all));
}

} // namespace tessaly
