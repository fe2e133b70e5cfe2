#pragma once

#include "store/backup.h"
#include "store/databasecheck.h"

#include <QObject>

#include <atomic>
#include <mutex>

class QThread;

namespace tessaly {

struct AppContext;
class Database;

// What a start leaves to the background once the main window shows, so the
// family never waits for it: the page check of a file opened without it, then
// the rolling backup. A damaged file is never copied: the connection stops
// writing and the user is told to restore. A failed backup is reported; work
// not finished when the program ends is stopped and leaves nothing behind.
class StartupSafeguard : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        databasecheck::Integrity integrity; // intact when no check was asked for
        BackupResult backup;
    };

    explicit StartupSafeguard(AppContext& context, QObject* parent = nullptr);
    ~StartupSafeguard() override;

    // Checks the session's database when `checkPages` is set, then copies it
    // unless the newest copy is recent enough or holds the same data.
    void start(bool checkPages);
    bool isRunning() const { return m_thread != nullptr; }

signals:
    void finished(const tessaly::StartupSafeguard::Outcome& outcome);

private:
    Outcome run(const QString& path, const QDateTime& now, const BackupRules& rules,
                bool checkPages);
    databasecheck::Integrity checkPages(const QString& path);
    void onFinished(const Outcome& outcome);
    void stopAndWait();

    AppContext& m_context;
    std::atomic_bool m_stop = false;
    QThread* m_thread = nullptr;
    std::mutex m_checkerLock;
    Database* m_checker = nullptr; // the check's connection while it runs
};

} // namespace tessaly
