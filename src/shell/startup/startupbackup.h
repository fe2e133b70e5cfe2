#pragma once

#include "store/backup.h"

#include <QObject>

#include <atomic>

class QThread;

namespace tessaly {

struct AppContext;

// The rolling backup of a start: written in the background once the main window
// shows, so the family never waits for it; a failure is reported, and a copy
// not finished when the program ends is stopped and leaves nothing behind.
class StartupBackup : public QObject
{
    Q_OBJECT

public:
    explicit StartupBackup(AppContext& context, QObject* parent = nullptr);
    ~StartupBackup() override;

    // Copies the session's database unless its newest copy is recent enough or
    // still holds the same data.
    void start();
    bool isRunning() const { return m_thread != nullptr; }

signals:
    void finished(const tessaly::BackupResult& result);

private:
    void onFinished(const BackupResult& result);
    void stopAndWait();

    AppContext& m_context;
    std::atomic_bool m_stop = false;
    QThread* m_thread = nullptr;
};

} // namespace tessaly
