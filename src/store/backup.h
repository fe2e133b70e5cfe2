#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>

namespace tessaly {

class Database;

struct BackupResult
{
    enum class Skipped { No, RecentEnough, Unchanged };
    bool ok = false;
    Skipped skipped = Skipped::No; // ok, but no copy was needed
    bool stopped = false;          // asked to stop: nothing was written
    QString path;
    QString error;
};

// How the copy made at start-up is kept.
struct BackupRules
{
    int keep = 7;
    int minimumDays = 1; // days between copies; 0 copies at every start
};

// Writes a consistent copy of a database into a "backups" folder beside the
// file, named with the date and time, and keeps only the newest `keep` copies
// of that file: the copy just written always stays, and files that are not this
// database's own copies are never touched. The copy is read through the
// engine's online backup from a connection of its own, in slices, from one
// snapshot, so the program may go on writing meanwhile. It is written under a
// temporary name and renamed when whole: a run that fails or is stopped through
// `stop` leaves no partial file. Before it takes its name (and so before it
// counts as one of the `keep`), the copy passes the full integrity check; a
// copy that fails is removed and the result names the problems. Copies are
// readable by their owner only. The caller has checked the database's pages.
BackupResult writeRollingBackup(const QString& databasePath, const QDateTime& now, int keep = 7,
                                const std::atomic_bool* stop = nullptr);
BackupResult writeRollingBackup(Database& db, const QDateTime& now, int keep = 7);

// A checked copy of the database's present data under a temporary, private
// name in the backups folder (result.path), outside the rotation; the caller
// uses it and removes it. For copies that are encrypted before they leave.
BackupResult writeTemporaryCopy(const QString& databasePath);

// The copy at start-up: none when the newest copy is less than
// rules.minimumDays days old, or holds the same data version as the file.
BackupResult keepRollingBackup(const QString& databasePath, const QDateTime& now,
                               const BackupRules& rules, const std::atomic_bool* stop = nullptr);

// The folder of a database's rolling backups.
QString backupFolder(const QString& databasePath);
// The start of this database's backup names: its name without the suffix,
// shortened (and made unique by a hash) when a long name would leave no room
// for the time in a file name.
QString backupStem(const QString& databasePath);
// Whether a file name is one of this database's own backups.
bool isBackupOf(const QString& databasePath, const QString& fileName);
// This database's own backups, newest first, as full paths.
QStringList backupsOf(const QString& databasePath);

} // namespace tessaly
