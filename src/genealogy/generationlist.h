#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

inline constexpr int kMaxGenerations = 20;

// One item of a generation drop-down: the name and its ordinal as item value.
struct GenerationChoice
{
    QString name;
    int ordinal = 0;
    friend bool operator==(const GenerationChoice&, const GenerationChoice&) = default;
};

// The ordered generation names; a name's 1-based position is its ordinal.
class GenerationList
{
public:
    // Twenty empty names until a load finds names.
    GenerationList();

    // Reads the names of lookup kind 0 in rank order; keeps the list unchanged
    // when there are none (or the read fails). Returns whether names were read.
    bool load(Database& db);
    void setNames(const QStringList& names);

    const QStringList& names() const { return m_names; }
    int size() const { return int(m_names.size()); }
    // Empty outside 1 … size().
    QString nameAt(int ordinal) const;
    // 0 when the name is not in the list.
    int ordinalOf(const QString& name) const;

private:
    QStringList m_names;
};

// The items of a generation drop-down: ordinals start … N in list order (a
// start of 0 counts as 1).
QList<GenerationChoice> fillGenerationChoices(const GenerationList& list, int startOrdinal);

} // namespace tessaly::genealogy
