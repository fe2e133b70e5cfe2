#pragma once

#include <QDateTime>
#include <QString>

namespace tessaly {

class Clock;

struct RestoreResult
{
    bool ok = false;
    QString error;
    // Where the replaced file was kept; empty when there was none.
    QString keptAs;
};

// Puts a copy of a backup in the database file's place. The backup must be an
// intact file of ours (checked in full first). The file it replaces is never
// lost: it is renamed, with its -wal, -shm and -journal files, to
// "<file>.damaged-<time>" before the copy takes its name. Refused while another
// program has the database open.
RestoreResult restoreDatabase(const QString& databasePath, const QString& backupPath,
                              const Clock& clock);

// The newest of the database's own backups that passes the quick check; empty
// when there is none.
QString newestIntactBackup(const QString& databasePath, const Clock& clock);

// Whether another process holds the database open (its engine locks on the
// file or on its shared-memory index).
bool databaseInUse(const QString& databasePath);

} // namespace tessaly
