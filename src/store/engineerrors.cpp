/*
 * Turns an SQLite failure into a Cause and a Chinese sentence for it. causeOf sorts by the primary
 * result code, and for open and I/O errors also by the system errno. lastCause and describe read
 * both values from a connection.
 */
#include "store/engineerrors.h"

#include <cerrno>
#include <sqlite3.h>

namespace tessaly::engineerrors {

namespace {

bool noRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool refused(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

} // namespace

Cause causeOf(int extendedCode, int systemErrno)
{
    // The low byte of an extended code is its primary code, so SQLITE_IOERR_LOCK masks to
    // SQLITE_IOERR.
    switch (extendedCode & 0xff) {
    case SQLITE_FULL:
        return Cause::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Cause::NoPermission;
    case SQLITE_NOTADB:
        return Cause::NotADatabase;
    case SQLITE_CORRUPT:
        return Cause::Damaged;
    case SQLITE_TOOBIG:
        return Cause::TooLong;
    case SQLITE_INTERRUPT:
        return Cause::Interrupted;
    case SQLITE_CANTOPEN:
        // A failed open is split by errno into denied access, a missing file or folder, or some
        // other disk error.
        if (refused(systemErrno))
            return Cause::NoPermission;
        if (systemErrno == ENOENT)
            return Cause::Missing;
        return Cause::ReadWrite;
    case SQLITE_IOERR:
        if (noRoom(systemErrno))
            return Cause::DiskFull;
        if (refused(systemErrno))
            return Cause::NoPermission;
        // The lock variants are compared as full extended codes, and only after the errno checks.
        if (extendedCode == SQLITE_IOERR_LOCK || extendedCode == SQLITE_IOERR_RDLOCK)
            return Cause::Locked;
        return Cause::ReadWrite;
    default:
        return Cause::Other;
    }
}

QString causeText(Cause cause)
{
    switch (cause) {
    case Cause::DiskFull:
        return QStringLiteral("磁盘空间不足，无法写入");
    case Cause::Locked:
        return QStringLiteral("数据库文件正被另一个程序使用（已锁定）");
    case Cause::NoPermission:
        return QStringLiteral("没有权限读写数据库文件或它所在的文件夹");
    case Cause::NotADatabase:
        return QStringLiteral("不是数据库文件");
    case Cause::Damaged:
        return QStringLiteral("数据库文件已经损坏");
    case Cause::Missing:
        return QStringLiteral("找不到数据库文件或它所在的文件夹");
    case Cause::ReadWrite:
        return QStringLiteral("读写磁盘出错");
    case Cause::TooLong:
        return QStringLiteral("数据太长");
    case Cause::Interrupted:
        return QStringLiteral("操作被中止");
    case Cause::Other:
        break;
    }
    return {};
}

Cause lastCause(sqlite3* db)
{
    return db ? causeOf(sqlite3_extended_errcode(db), sqlite3_system_errno(db)) : Cause::Other;
}

QString describe(sqlite3* db)
{
    if (!db)
        return QStringLiteral("数据库没有打开");
    const QString engine = QString::fromUtf8(sqlite3_errmsg(db));
    const QString cause = causeText(lastCause(db));
    // Other has no text, so the engine's message stands alone; otherwise the message follows the
    // cause in full-width parentheses.
    return cause.isEmpty() ? engine : QStringLiteral("%1（%2）").arg(cause, engine);
}

} // namespace tessaly::engineerrors
