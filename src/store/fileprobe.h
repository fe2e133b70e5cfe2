#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

// What a path holds, found out without letting the engine near it and without
// blocking: a pipe or a device is never opened for reading.
struct FileProbe
{
    enum Kind {
        Missing,      // nothing there
        NoPermission, // a folder on the way, or the file, may not be read
        NotRegular,   // a folder, a pipe, a device, a socket
        Unreadable,   // any other error of the system
        Empty,        // 0 bytes
        NotSqlite,    // bytes, but not SQLite's header
        DamagedOurs,  // not SQLite's header, but our application id where it stands
        Sqlite,       // SQLite's header; the fields below are read from it
    };
    Kind kind = Missing;
    int systemError = 0;
    qint64 size = 0;
    quint32 applicationId = 0;
    // Held open by this process's engine (heldfiles.h): answered without
    // opening it, so the header fields above are not read.
    bool heldHere = false;

    bool isSqlite() const { return kind == Sqlite; }
};

FileProbe probeFile(const QString& path);

// Why the engine must not open the file, in a sentence naming it; empty for an
// SQLite file (and for an empty one when emptyAllowed).
QString probeProblem(const FileProbe& probe, const QString& path, bool emptyAllowed = false);

} // namespace tessaly
