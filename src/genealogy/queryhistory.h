#pragma once

#include <QStringList>

namespace tessaly::genealogy {

// The texts queried in the family window during the run, in the order first
// used. Not stored.
class QueryHistory
{
public:
    // Adds the text unless it is empty or already there.
    void add(const QString& text);
    const QStringList& entries() const { return m_entries; }
    // The entries a drop-down with these items lacks, in history order.
    QStringList missingFrom(const QStringList& items) const;

private:
    QStringList m_entries;
};

} // namespace tessaly::genealogy
