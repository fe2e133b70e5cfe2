#pragma once

#include <QString>

#include <functional>

namespace tessaly {

struct AppContext;

// The start-up sequence up to the login, and the steps right after it. Each
// step that cannot go on has already told the user why when it returns false;
// the caller then ends the program.
class Startup
{
public:
    explicit Startup(AppContext& context);

    // The file named on the command line wins over the stored path and is never
    // written back.
    void setDatabaseOverride(const QString& path) { m_override = path; }

    // Finds or creates the database file (asking when it is missing), opens and
    // upgrades it (offering the newest intact backup when it is damaged) and
    // makes sure a user exists.
    bool openDatabase();
    // Whether the session should keep a rolling backup (StartupSafeguard): not
    // of a file just restored, which is the same as its backup.
    bool wantsBackup() const { return !m_restored; }
    // Whether the file was opened without its page check, which is then left to
    // StartupSafeguard.
    bool pageCheckPending() const { return m_pageCheckPending; }

    // After a successful login: online markers, generation names. A database
    // without generation names asks whether to set them now; OK runs
    // `setUpGenerations` (the options window on its generation page), Cancel
    // writes the default set.
    void afterLogin(const std::function<void()>& setUpGenerations = {});

    // The default place of the database file.
    static QString defaultDatabasePath();

private:
    QString configuredPath() const;
    bool chooseMissingDatabase(QString& path);
    bool pickExistingDatabase(QString& path);
    bool createDatabase(const QString& path);
    bool openExisting(const QString& path);
    // Offers the newest intact backup in place of a damaged file.
    bool restoreFromBackup(const QString& path, const QString& damage);
    void showConnectionFailure(const QString& reason);
    void ensureAdministrator();
    void loadOrCreateGenerationNames(const std::function<void()>& setUpGenerations);

    AppContext& m_context;
    QString m_override;
    bool m_restored = false;
    bool m_pageCheckPending = false;
};

// The page to open after the login: the home page when it has reminders for
// today, otherwise the user's chosen first page.
int firstPage(AppContext& context, bool homeHasReminders);

// Final steps when the program ends after a login: this computer's online
// markers are cleared.
void finishSession(AppContext& context);

} // namespace tessaly
