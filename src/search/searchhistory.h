#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {
class SettingsStore;
}

namespace tessaly::search {

// The texts searched before, oldest first, without duplicates; kept per user in
// the settings so the drop-down offers them again in the next run.
class SearchHistory
{
public:
    // The most entries kept; the oldest go first.
    static constexpr int kLimit = 50;

    SearchHistory() = default;
    explicit SearchHistory(QStringList entries);

    // Adds a text not yet held (an empty text is not recorded). True when added.
    bool add(const QString& text);
    const QStringList& entries() const { return m_entries; }

    static SearchHistory load(const SettingsStore& settings, const QString& user);
    bool save(SettingsStore& settings, const QString& user) const;

private:
    QStringList m_entries;
};

} // namespace tessaly::search
