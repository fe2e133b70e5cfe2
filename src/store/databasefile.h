#pragma once

#include <QString>

namespace tessaly {

class Database;

// Opening the family's database file: refuses files that are not ours or that a
// newer version of the program wrote, before anything is written to them; writes
// the template into a new file; runs the upgrade list.
struct DatabaseFileResult
{
    enum Outcome { Opened, Created, Missing, NotADatabase, NotOurs, NewerLayout, Failed };
    Outcome outcome = Failed;
    QString message;
    bool ok() const { return outcome == Opened || outcome == Created; }
};

enum class MissingFile { Refuse, Create };

DatabaseFileResult openDatabaseFile(Database& db, const QString& path, MissingFile missing);
// A new file only: an existing path is refused and left as it is.
DatabaseFileResult createDatabaseFile(Database& db, const QString& path);
// Read-only use (scripts, reports): no upgrade, nothing written.
DatabaseFileResult openDatabaseFileReadOnly(Database& db, const QString& path);

} // namespace tessaly
