/*
 * Finds a directory only the effective user may use: the XDG runtime folder if it passes the test,
 * otherwise a per-uid folder under the temporary path.
 */
#include "shell/startup/runtimefolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

bool isPrivateFolder(const QString& folder)
{
    struct stat st;
    // lstat does not follow links, so a symlink fails S_ISDIR.
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString privateRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    // Another user may have made this name first: then it fails the check.
    const QString own =
        QDir::tempPath() + QStringLiteral("/tessaly-%1").arg(qulonglong(::geteuid()));
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return isPrivateFolder(own) ? own : QString();
}

} // namespace tessaly
