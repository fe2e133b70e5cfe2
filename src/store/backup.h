#pragma once

#include <QDateTime>
#include <QString>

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
// copies of that file. Copies are readable by their owner only.
BackupResult writeRollingBackup(Database& db, const QDateTime& now, int keep = 7);

} // namespace tessaly
