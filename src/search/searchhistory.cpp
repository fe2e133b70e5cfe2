/*
 * Keeps the search history as a capped, duplicate-free list and stores it per user as one
 * newline-joined setting. load splits that setting and passes each line through add, so add's
 * rules also filter what was stored.
 */
#include "search/searchhistory.h"

#include "store/settingsstore.h"

namespace tessaly::search {

namespace {

// One entry per line: the search box takes no line breaks.
const QLatin1Char kSeparator('\n');

} // namespace

SearchHistory::SearchHistory(QStringList entries)
{
    for (const QString& entry : entries)
        add(entry);
}

bool SearchHistory::add(const QString& text)
{
    if (text.isEmpty() || text.contains(kSeparator) || m_entries.contains(text))
        return false;
    m_entries.append(text);
    // A 51st text drops the oldest entry, keeping arrival order.
    while (m_entries.size() > kLimit)
        m_entries.removeFirst();
    return true;
}

SearchHistory SearchHistory::load(const SettingsStore& settings, const QString& user)
{
    const QString stored = settings.read(uservalues::searchHistory, user);
    return SearchHistory(stored.split(kSeparator, Qt::SkipEmptyParts));
}

bool SearchHistory::save(SettingsStore& settings, const QString& user) const
{
    return settings.write(uservalues::searchHistory, m_entries.join(kSeparator), user);
}

} // namespace tessaly::search
