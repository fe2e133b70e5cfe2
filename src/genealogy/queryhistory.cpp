/*
 * Keeps distinct, non-empty query texts in first-use order.
 */
#include "genealogy/queryhistory.h"

namespace tessaly::genealogy {

void QueryHistory::add(const QString& text)
{
    if (!text.isEmpty() && !m_entries.contains(text))
        m_entries << text;
}

QStringList QueryHistory::missingFrom(const QStringList& items) const
{
    QStringList missing;
    for (const QString& entry : m_entries) {
        // The comparison is exact and case-sensitive.
        if (!items.contains(entry))
            missing << entry;
    }
    return missing;
}

} // namespace tessaly::genealogy
