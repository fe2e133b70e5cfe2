#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace tessaly {

// A piece of SQL text with `?` placeholders and the values bound to them.
// Search and filter builders return Conditions and combine them; user text only
// ever travels in values(), never in sql().
class Condition
{
public:
    Condition() = default;
    Condition(QString sql, QVariantList values = {}) // NOLINT: text converts naturally
        : m_sql(std::move(sql)), m_values(std::move(values))
    {}
    Condition(const char* sql) : m_sql(QString::fromUtf8(sql)) {} // NOLINT

    static Condition all() { return Condition(QStringLiteral("1=1")); }
    static Condition none() { return Condition(QStringLiteral("1=2")); }
    // column = value
    static Condition equals(const QString& column, const QVariant& value);
    // column like %text% — % and _ in the text match themselves.
    static Condition contains(const QString& column, const QString& text);

    const QString& sql() const { return m_sql; }
    const QVariantList& values() const { return m_values; }
    bool isEmpty() const { return m_sql.trimmed().isEmpty(); }

    // Both sides in parentheses; an empty side leaves the other unchanged.
    Condition andWith(const Condition& other) const;
    Condition orWith(const Condition& other) const;
    // Appends plain SQL text (an operator and a constant, for example " <= 31").
    Condition appended(const QString& sqlText, const QVariantList& values = {}) const;

    friend bool operator==(const Condition&, const Condition&) = default;

private:
    Condition joined(const char* op, const Condition& other) const;

    QString m_sql;
    QVariantList m_values;
};

} // namespace tessaly
