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
        Sqlite,       // SQLite's header; the fields below are read from it
    };
    Kind kind = Missing;
    int systemError = 0;
    qint64 size = 0;
    int pageSize = 0;
    quint32 applicationId = 0;
    // The page count the header claims; trusted by the engine only when valid.
    quint32 headerPageCount = 0;
    bool headerPageCountValid = false;

    bool isSqlite() const { return kind == Sqlite; }
};

FileProbe probeFile(const QString& path);

// Why the engine must not open the file, in a sentence naming it; empty for an
// SQLite file (and for an empty one when emptyAllowed).
QString probeProblem(const FileProbe& probe, const QString& path, bool emptyAllowed = false);

// A file cut short: not a whole number of pages, or fewer pages than its header
// claims while no write-ahead log could still hold the rest.
bool looksTruncated(const FileProbe& probe, const QString& path);

} // namespace tessaly
