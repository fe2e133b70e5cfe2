/*
 * Thin POSIX wrappers for making owner-only folders and files, flushing them to disk and renaming
 * without overwriting. Each descriptor opened here is closed before the function returns.
 */
#include "store/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly::privatefiles {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool syncDescriptorOf(const QString& path, int flags)
{
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool makeFolders(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    QString path;
    // Walks down from the root one component at a time, so each missing folder is made with mode
    // 0700 while existing ones keep theirs. EEXIST accepts a folder made in the meantime.
    for (const QString& part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isDir())
            continue;
        if (::mkdir(native(path).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // This final check catches a component that exists but is not a folder, whose mkdir also
    // reports EEXIST.
    return QFileInfo(clean).isDir();
}

bool createFile(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool syncFile(const QString& path)
{
    return syncDescriptorOf(path, O_RDONLY);
}

bool syncFolder(const QString& folder)
{
    return syncDescriptorOf(folder, O_RDONLY | O_DIRECTORY);
}

bool renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray a = native(from);
    const QByteArray b = native(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only a kernel or file system lacking RENAME_NOREPLACE falls through. A taken name or any
    // other error fails here.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link fails when the name is taken.
    if (::link(a.constData(), b.constData()) == 0)
        return ::unlink(a.constData()) == 0;
    if (errno == EEXIST)
        return false;
    // When link fails for a reason other than a taken name, any entry at the target, a link
    // included, stops the plain rename.
    struct stat st;
    if (::lstat(b.constData(), &st) == 0)
        return false;
    return std::rename(a.constData(), b.constData()) == 0;
}

} // namespace tessaly::privatefiles
