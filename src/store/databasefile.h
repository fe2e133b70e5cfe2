#pragma once

#include <QString>

namespace tessaly {

class Database;

// Opening the family's database file: refuses files that are not ours, that are
// damaged or that a newer version of the program wrote, before anything is
// written to them; builds a new file aside and moves it into place; runs the
// upgrade list and checks the layout it leaves.
struct DatabaseFileResult
{
    enum Outcome {
        Opened,
        Created,
        Missing,
        NotADatabase, // an empty file, text, a pipe, a folder…
        NotOurs,      // another program's SQLite file
        NewerLayout,
        Damaged,    // ours, but the integrity check fails: never written to
        Incomplete, // the upgrade left tables or columns missing
        Failed,
    };
    Outcome outcome = Failed;
    QString message;
    bool ok() const { return outcome == Opened || outcome == Created; }
};

enum class MissingFile { Refuse, Create };
// The page check of an existing file, a pass over every page: before it is
// opened; only when a crash left the file's log behind (a write may not wait
// for a pass over a large file: the page check runs behind the program's window,
// on `check`, and on every backup); or later by the caller (StartupSafeguard).
// A file that must be upgraded is always checked first; the size check always
// runs.
enum class PageCheck { AtOpen, AfterCrash, Deferred };

// For writing. With MissingFile::Create a missing file is created as by
// createDatabaseFile; an existing file is never given the layout, it must
// already be ours.
DatabaseFileResult openDatabaseFile(Database& db, const QString& path, MissingFile missing,
                                    PageCheck check = PageCheck::AfterCrash);
// A new file only: an existing path is refused and left as it is. The layout is
// written into a temporary file in the same folder, which takes the name only
// when it is complete, so a failure leaves nothing behind.
DatabaseFileResult createDatabaseFile(Database& db, const QString& path);
// Read-only use (scripts, reports, checks): no upgrade, no integrity check,
// nothing written.
DatabaseFileResult openDatabaseFileReadOnly(Database& db, const QString& path);

} // namespace tessaly
