#pragma once

#include <QString>

namespace tessaly {

// The database files this process has open through the engine.
//
// Closing any descriptor of a file drops every POSIX lock the process holds on
// it, the engine's own included; another process then takes itself for the
// last connection and removes the write-ahead log under us. So while a file is
// held, nothing outside the engine may open it: the probes read what they need
// through the connection, and readers and writers of other files refuse it.
namespace heldfiles {

// A file as the system knows it, whatever the path it was reached by.
struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;
    bool valid = false;
};

Identity identityOf(const QString& path);

// Kept per connection: two connections to one file hold it twice.
void hold(const void* connection, const Identity& file);
void release(const void* connection);

// Whether the path names a file held here (through any link or name).
bool isHeld(const Identity& file);
bool isHeld(const QString& path);

// Whether the path is a held file or one of its companions (-wal, -shm,
// -journal), which must not be opened or replaced from outside the engine
// either.
bool isHeldOrCompanion(const QString& path);

} // namespace heldfiles
} // namespace tessaly
