/*
 * Keeps one process-wide map, under a mutex, from each engine connection to the device and inode
 * of the file it opened. hold and release edit that map, and isHeld compares a file's identity
 * against every entry, so any name or link of a held file matches.
 */
#include "store/heldfiles.h"

#include <QFile>
#include <QHash>

#include <mutex>
#include <sys/stat.h>

namespace tessaly::heldfiles {

namespace {

struct Registry
{
    std::mutex lock;
    // Keyed by connection, so each connection holds at most one file; a later hold by the same
    // connection replaces its entry.
    QHash<const void*, QPair<quint64, quint64>> files;
};

// Never destroyed: a Database held in a static may close after every other
// static of the process is gone.
Registry& registry()
{
    static Registry* r = new Registry;
    return *r;
}

QPair<quint64, quint64> key(const Identity& file)
{
    return {file.device, file.inode};
}

} // namespace

// stat follows symbolic links, so a link gives its target's identity; a missing or empty path
// gives an invalid identity, which is never held.
Identity identityOf(const QString& path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino), true};
}

void hold(const void* connection, const Identity& file)
{
    if (!file.valid)
        return;
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    r.files.insert(connection, key(file));
}

void release(const void* connection)
{
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    r.files.remove(connection);
}

bool isHeld(const QString& path)
{
    return isHeld(identityOf(path));
}

bool isHeld(const Identity& file)
{
    if (!file.valid)
        return false;
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    const QPair<quint64, quint64> wanted = key(file);
    // Every entry is scanned, because one file may be held by several connections.
    for (const auto& held : std::as_const(r.files)) {
        if (held == wanted)
            return true;
    }
    return false;
}

bool isHeldOrCompanion(const QString& path)
{
    if (isHeld(path))
        return true;
    for (const QLatin1String tail :
         {QLatin1String("-wal"), QLatin1String("-shm"), QLatin1String("-journal")}) {
        // A companion name is mapped back to its database by dropping the suffix: "db-wal" checks
        // "db".
        if (path.endsWith(tail) && isHeld(path.chopped(tail.size())))
            return true;
    }
    return false;
}

} // namespace tessaly::heldfiles
