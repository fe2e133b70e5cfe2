#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tessaly {

class Database;

struct BackupResult
{
    bool ok = false;
    QString path;
    QString error;
};

// Writes a consistent copy of the open database into a "backups" folder beside
// the file, named with the date and time, and keeps only the newest `keep`
// copies of that file: the copy just written always stays, and files that are
// not this database's own copies are never touched. Copies are readable by their
// owner only. The caller has checked the database (a damaged file is never
// copied).
BackupResult writeRollingBackup(Database& db, const QDateTime& now, int keep = 7);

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
