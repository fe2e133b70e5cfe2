/*
 * Inspects a path before the database engine opens it, telling a missing, unreadable, empty,
 * foreign or damaged file from an SQLite file. probeFile checks the path with stat and skips files
 * this process already holds. Otherwise it opens the file without blocking, reads up to the first
 * 100 bytes and lets readHeader classify them. probeProblem turns the result into a message, which
 * is empty when the file may be opened.
 */
#include "store/fileprobe.h"

#include "store/heldfiles.h"
#include "store/schema.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

constexpr int kHeaderSize = 100;
// sizeof kMagic is 16, so the comparison includes the zero byte after the 15 letters.
const char kMagic[] = "SQLite format 3"; // followed by its terminating zero

quint32 bigEndian32(const unsigned char* p)
{
    // Reads four bytes most significant first, the order in which the SQLite header stores its
    // integers.
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

FileProbe failed(FileProbe::Kind kind, int error)
{
    FileProbe probe;
    probe.kind = kind;
    probe.systemError = error;
    return probe;
}

FileProbe::Kind kindOfError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileProbe::Missing;
    case EACCES:
    case EPERM:
        return FileProbe::NoPermission;
    default:
        return FileProbe::Unreadable;
    }
}

void readHeader(const unsigned char* h, qint64 got, FileProbe& probe)
{
    // Fewer than the 16 magic bytes, or different bytes there, means the file is not read as
    // SQLite.
    if (got < qint64(sizeof kMagic) || std::memcmp(h, kMagic, sizeof kMagic) != 0) {
        // The rest of the header may still say whose file it was.
        const bool ours =
            got >= kHeaderSize && bigEndian32(h + 68) == quint32(schema::kApplicationId);
        probe.kind = ours ? FileProbe::DamagedOurs : FileProbe::NotSqlite;
        return;
    }
    probe.kind = FileProbe::Sqlite;
    // A file shorter than 100 bytes keeps the default applicationId.
    if (got >= kHeaderSize)
        probe.applicationId = bigEndian32(h + 68);
}

} // namespace

FileProbe probeFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return failed(kindOfError(errno), errno);
    // stat follows links, so a link to a regular file passes, while folders, pipes and devices
    // stop here.
    if (!S_ISREG(st.st_mode))
        return failed(FileProbe::NotRegular, 0);
    // Opening and closing it would drop the engine's locks (see heldfiles.h).
    if (heldfiles::isHeld({quint64(st.st_dev), quint64(st.st_ino), true})) {
        FileProbe held;
        held.kind = FileProbe::Sqlite;
        // This result comes from stat alone: the header is not read, so applicationId keeps its
        // default.
        held.size = st.st_size;
        held.heldHere = true;
        return held;
    }
    // Non-blocking, and checked again after opening: the path may have been
    // swapped for a pipe in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failed(kindOfError(errno), errno);
    FileProbe probe;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(FileProbe::NotRegular, 0);
    }
    probe.size = st.st_size;
    unsigned char header[kHeaderSize] = {};
    const ssize_t got = probe.size > 0 ? ::pread(fd, header, kHeaderSize, 0) : 0;
    // errno is saved before close, which may change it.
    const int readError = errno;
    ::close(fd);
    if (got < 0)
        return failed(kindOfError(readError), readError);
    // An empty file is never read: pread is skipped and got stays 0.
    if (probe.size == 0) {
        probe.kind = FileProbe::Empty;
        return probe;
    }
    readHeader(header, got, probe);
    return probe;
}

QString probeProblem(const FileProbe& probe, const QString& path, bool emptyAllowed)
{
    switch (probe.kind) {
    case FileProbe::Missing:
        return QStringLiteral("数据库文件不存在：%1").arg(path);
    case FileProbe::NoPermission:
        return QStringLiteral("没有权限读取 %1（文件或它所在的文件夹不允许读取）。").arg(path);
    case FileProbe::NotRegular:
        return QStringLiteral("%1 不是普通文件（是文件夹、管道或设备），没有打开它。").arg(path);
    case FileProbe::Unreadable:
        return QStringLiteral("无法读取 %1：%2")
            .arg(path, QString::fromLocal8Bit(std::strerror(probe.systemError)));
    case FileProbe::Empty:
        // Empty counts as a problem only when emptyAllowed is false.
        return emptyAllowed ? QString()
                            : QStringLiteral("%1 是空文件，不是数据库文件，没有打开它。").arg(path);
    case FileProbe::NotSqlite:
        return QStringLiteral("%1 不是数据库文件，没有打开它。").arg(path);
    case FileProbe::DamagedOurs:
        return QStringLiteral("%1 是本系统的数据库文件，但文件头已经损坏，没有打开它。"
                              "请用完好的备份恢复。")
            .arg(path);
    case FileProbe::Sqlite:
        return {};
    }
    return {};
}

} // namespace tessaly
