#include "store/backup.h"

#include "store/database.h"
#include "store/dataversion.h"
#include "store/privatefiles.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <unistd.h>

namespace tessaly {

namespace {

const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");
const QString kPartPrefix = QStringLiteral(".tessaly-copy-");
const QString kPartSuffix = QStringLiteral(".part");
// Pages copied per slice: a few megabytes, so a stop is heard quickly.
constexpr int kPagesPerSlice = 1024;
constexpr int kBusyTimeoutMs = 5000;
// "-" + the time + "_NNN" for a copy made within the same second, and room for
// the "-journal" the engine puts beside the copy while writing it.
constexpr int kTimePartBytes = 1 + 15 + 4 + 8;
// A suffix longer than this is taken as part of the name.
constexpr int kLongestSuffixBytes = 32;
constexpr int kHashChars = 8;

struct NameParts
{
    QString stem;
    QString suffix;
};

int longestFileName(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? int(qMin(limit, 255L)) : 255;
}

// Cuts to at most `bytes` bytes of the file system's encoding, never inside a
// character.
QString cutToBytes(const QString& text, int bytes)
{
    QString cut;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype step = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = cut + text.mid(i, step);
        if (QFile::encodeName(next).size() > bytes)
            break;
        cut = next;
        i += step;
    }
    return cut;
}

NameParts nameParts(const QString& databasePath)
{
    const QFileInfo file(databasePath);
    NameParts parts{file.completeBaseName(),
                    file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix()};
    if (QFile::encodeName(parts.suffix).size() > kLongestSuffixBytes)
        parts = {file.fileName(), QString()};
    const int room = longestFileName(backupFolder(databasePath)) - kTimePartBytes -
                     int(QFile::encodeName(parts.suffix).size());
    if (QFile::encodeName(parts.stem).size() > room) {
        const QByteArray hash =
            QCryptographicHash::hash(parts.stem.toUtf8(), QCryptographicHash::Sha1).toHex();
        parts.stem = cutToBytes(parts.stem, room - 1 - kHashChars) + QLatin1Char('~') +
                     QString::fromLatin1(hash.left(kHashChars));
    }
    return parts;
}

QRegularExpression backupPattern(const NameParts& parts)
{
    return QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(parts.stem) +
                              QStringLiteral("-\\d{8}-\\d{6}(?:_\\d{2,})?") +
                              QRegularExpression::escape(parts.suffix) + QLatin1Char('$'));
}

// A second copy within the same second gets "_02", "_03"…, which sort after the
// first one, so name order stays age order.
QString freeName(const QDir& folder, const QString& stem, const QString& suffix)
{
    QString name = stem + suffix;
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1_%2%3").arg(stem).arg(n, 2, 10, QLatin1Char('0')).arg(suffix);
    return folder.filePath(name);
}

// A copy being written: a short hidden name that is no backup's, whatever the
// length of the database's name.
QString partName(const QString& folder)
{
    return QStringLiteral("%1/%2%3-%4%5")
        .arg(folder, kPartPrefix)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))
        .arg(kPartSuffix);
}

// Copies left half-written by a program that was killed: a day old, so no
// copy still being written (by this program or another) is touched.
void removeStaleParts(const QString& folder, const QDateTime& now)
{
    const QDir dir(folder);
    const QStringList all = dir.entryList({kPartPrefix + QStringLiteral("*") + kPartSuffix},
                                          QDir::Files | QDir::Hidden);
    for (const QString& name : all) {
        if (QFileInfo(dir.filePath(name)).lastModified().addDays(1) < now)
            QFile::remove(dir.filePath(name));
    }
}

QString engineMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

struct Connection
{
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
    bool open(const QString& path, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
        if (db)
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
        return rc == SQLITE_OK;
    }
    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == 0; }
};

// A read transaction that stays open: its first read fixes the snapshot every
// slice is copied from.
bool beginSnapshot(Connection& c)
{
    return c.exec("BEGIN") && c.exec("SELECT count(*) FROM sqlite_schema");
}

std::optional<qint64> versionOfBackup(const QString& path)
{
    Connection c;
    if (!c.open(path, SQLITE_OPEN_READONLY))
        return std::nullopt;
    return dataversion::read(c.db);
}

// Copies the source's snapshot into `target` slice by slice.
bool copyPages(Connection& source, const QString& target, const std::atomic_bool* stop,
               BackupResult& result)
{
    Connection out;
    if (!out.open(target, SQLITE_OPEN_READWRITE)) {
        result.error = engineMessage(out.db);
        return false;
    }
    sqlite3_backup* copy = sqlite3_backup_init(out.db, "main", source.db, "main");
    if (!copy) {
        result.error = engineMessage(out.db);
        return false;
    }
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (stop && stop->load()) {
            result.stopped = true;
            break;
        }
        rc = sqlite3_backup_step(copy, kPagesPerSlice);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            QThread::msleep(20);
    }
    sqlite3_backup_finish(copy);
    if (result.stopped)
        return false;
    if (rc != SQLITE_DONE) {
        // A page the copy could not read: the file itself is damaged.
        const bool damaged = (rc & 0xff) == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
        result.error = damaged ? QStringLiteral("数据库文件已经损坏，没有备份：%1")
                                     .arg(QString::fromUtf8(sqlite3_errstr(rc)))
                               : QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    // The pages carry the source's write-ahead mode; a copy stands alone.
    if (!out.exec("PRAGMA journal_mode=DELETE")) {
        result.error = engineMessage(out.db);
        return false;
    }
    return true;
}

int stopRequested(void* stop)
{
    return static_cast<const std::atomic_bool*>(stop)->load() ? 1 : 0;
}

// The full integrity check of a copy before it counts as one: the check made
// before writing looks at the pages only, so damage inside an index passes it
// and would otherwise push an intact copy out of the rotation.
QString failedCheckText(const QString& detail)
{
    return QStringLiteral("备份的副本没有通过完整性检查，已经删除（%1）。数据库文件本身"
                          "可能已经损坏，请用 tessaly-cli check 检查它。")
        .arg(detail);
}

bool verifyCopy(const QString& copy, const std::atomic_bool* stop, BackupResult& result)
{
    Connection c;
    if (!c.open(copy, SQLITE_OPEN_READONLY)) {
        result.error = engineMessage(c.db);
        return false;
    }
    if (stop)
        sqlite3_progress_handler(c.db, 10000, &stopRequested, const_cast<std::atomic_bool*>(stop));
    sqlite3_stmt* st = nullptr;
    // A copy the check cannot even read is as damaged as one it finds faults in.
    if (sqlite3_prepare_v2(c.db, "PRAGMA integrity_check(3)", -1, &st, nullptr) != SQLITE_OK) {
        result.error = failedCheckText(engineMessage(c.db));
        return false;
    }
    QStringList problems;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (stop && stop->load()) {
        result.stopped = true;
        return false;
    }
    if (rc != SQLITE_DONE) {
        result.error = failedCheckText(engineMessage(c.db));
        return false;
    }
    if (problems == QStringList{QStringLiteral("ok")})
        return true;
    result.error = failedCheckText(problems.join(QStringLiteral("；")));
    return false;
}

std::optional<QDate> dateOfBackup(const QString& path)
{
    static const QRegularExpression time(QStringLiteral("-(\\d{8})-\\d{6}(?:_\\d{2,})?[^-]*$"));
    const QRegularExpressionMatch m = time.match(QFileInfo(path).fileName());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd"));
    return day.isValid() ? std::optional(day) : std::nullopt;
}

QStringList ownBackupNames(const QString& databasePath)
{
    const QRegularExpression pattern = backupPattern(nameParts(databasePath));
    QStringList names;
    const QStringList all =
        QDir(backupFolder(databasePath)).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : all) {
        if (pattern.match(name).hasMatch())
            names << name;
    }
    // The names differ only in the time, so name order is age order.
    std::sort(names.begin(), names.end());
    return names;
}

void pruneOldCopies(const QString& databasePath, const QString& kept, int keep)
{
    QStringList older = ownBackupNames(databasePath);
    older.removeAll(QFileInfo(kept).fileName());
    const QDir folder(backupFolder(databasePath));
    while (older.size() > qMax(keep - 1, 0))
        QFile::remove(folder.filePath(older.takeFirst()));
}

} // namespace

QString backupFolder(const QString& databasePath)
{
    return QFileInfo(databasePath).absolutePath() + QStringLiteral("/backups");
}

QString backupStem(const QString& databasePath)
{
    return nameParts(databasePath).stem;
}

bool isBackupOf(const QString& databasePath, const QString& fileName)
{
    return backupPattern(nameParts(databasePath)).match(fileName).hasMatch();
}

QStringList backupsOf(const QString& databasePath)
{
    QStringList paths;
    const QDir folder(backupFolder(databasePath));
    const QStringList names = ownBackupNames(databasePath);
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        paths << folder.filePath(*it);
    return paths;
}

namespace {

BackupResult writeFrom(Connection& source, const QString& databasePath, const QDateTime& now,
                       int keep, const std::atomic_bool* stop)
{
    BackupResult result;
    const QString folder = backupFolder(databasePath);
    // Through a link the rotation would remove files in a folder that is not
    // this database's.
    if (QFileInfo(folder).isSymLink()) {
        result.error = QStringLiteral("备份文件夹 %1 是一个链接，为了不误删别处的文件，"
                                      "不经过它写备份。请换成一个普通的文件夹。")
                           .arg(folder);
        return result;
    }
    if (!privatefiles::makeFolders(folder)) {
        result.error = QStringLiteral("无法建立备份文件夹 %1").arg(folder);
        return result;
    }
    removeStaleParts(folder, now);
    const NameParts parts = nameParts(databasePath);
    result.path = freeName(QDir(folder), parts.stem + QLatin1Char('-') + now.toString(kTimeFormat),
                           parts.suffix);
    const QString part = partName(folder);
    // Creating the file first gives it its private mode.
    QFile::remove(part);
    if (!privatefiles::createFile(part)) {
        result.error = QStringLiteral("无法建立备份文件 %1").arg(part);
        return result;
    }
    if (!copyPages(source, part, stop, result) || !verifyCopy(part, stop, result) ||
        !privatefiles::syncFile(part) || !privatefiles::renameWithoutReplacing(part, result.path)) {
        QFile::remove(part);
        if (result.error.isEmpty() && !result.stopped)
            result.error = QStringLiteral("无法写入备份文件 %1").arg(result.path);
        return result;
    }
    privatefiles::syncFolder(folder);
    pruneOldCopies(databasePath, result.path, keep);
    result.ok = true;
    return result;
}

bool openSource(Connection& source, const QString& databasePath, BackupResult& result)
{
    // Read-write so that a file in write-ahead mode opens like the program's
    // own connection; nothing is written through it.
    if (source.open(databasePath, SQLITE_OPEN_READWRITE))
        return true;
    result.error = engineMessage(source.db);
    return false;
}

bool recentEnough(const QString& newest, const QDate& today, int minimumDays)
{
    const std::optional<QDate> made = dateOfBackup(newest);
    // A copy dated in the future (a clock that was wrong) holds nothing back.
    return minimumDays > 0 && made && *made <= today && today < made->addDays(minimumDays);
}

} // namespace

BackupResult writeRollingBackup(const QString& databasePath, const QDateTime& now, int keep,
                                const std::atomic_bool* stop)
{
    BackupResult result;
    Connection source;
    if (!openSource(source, databasePath, result))
        return result;
    beginSnapshot(source);
    return writeFrom(source, databasePath, now, keep, stop);
}

BackupResult writeTemporaryCopy(const QString& databasePath)
{
    BackupResult result;
    const QString folder = backupFolder(databasePath);
    if (QFileInfo(folder).isSymLink() || !privatefiles::makeFolders(folder)) {
        result.error = QStringLiteral("无法使用备份文件夹 %1").arg(folder);
        return result;
    }
    Connection source;
    if (!openSource(source, databasePath, result))
        return result;
    beginSnapshot(source);
    const QString part = partName(folder);
    if (!privatefiles::createFile(part)) {
        result.error = QStringLiteral("无法建立备份文件 %1").arg(part);
        return result;
    }
    if (!copyPages(source, part, nullptr, result) || !verifyCopy(part, nullptr, result)) {
        QFile::remove(part);
        return result;
    }
    result.ok = true;
    result.path = part;
    return result;
}

BackupResult writeRollingBackup(Database& db, const QDateTime& now, int keep)
{
    return writeRollingBackup(db.path(), now, keep);
}

BackupResult keepRollingBackup(const QString& databasePath, const QDateTime& now,
                               const BackupRules& rules, const std::atomic_bool* stop)
{
    BackupResult result;
    const QStringList existing = backupsOf(databasePath);
    const QString newest = existing.isEmpty() ? QString() : existing.first();
    if (!newest.isEmpty() && recentEnough(newest, now.date(), rules.minimumDays)) {
        result.ok = true;
        result.skipped = BackupResult::Skipped::RecentEnough;
        return result;
    }
    Connection source;
    if (!openSource(source, databasePath, result))
        return result;
    const std::optional<qint64> version =
        beginSnapshot(source) ? dataversion::read(source.db) : std::nullopt;
    if (!newest.isEmpty() && version && versionOfBackup(newest) == version) {
        result.ok = true;
        result.skipped = BackupResult::Skipped::Unchanged;
        return result;
    }
    return writeFrom(source, databasePath, now, rules.keep, stop);
}

} // namespace tessaly
