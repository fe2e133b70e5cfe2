#pragma once

#include <QString>

struct sqlite3;

namespace tessaly {

// The engine's failures told by their cause, so that a full disk does not read
// like a damaged file.
namespace engineerrors {

enum class Cause {
    Other,
    DiskFull,
    Locked,
    NoPermission,
    NotADatabase,
    Damaged,
    Missing,
    ReadWrite,
    TooLong,
    Interrupted,
};

// From the extended result code and the system's errno of the failed call.
Cause causeOf(int extendedCode, int systemErrno);
// A short Chinese sentence for the cause; empty for Other.
QString causeText(Cause cause);
// The connection's last failure: the cause first, the engine's own words after.
QString describe(sqlite3* db);
Cause lastCause(sqlite3* db);

} // namespace engineerrors
} // namespace tessaly
