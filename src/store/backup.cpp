#include "store/backup.h"

#include "store/database.h"
#include "store/privatefiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <unistd.h>

namespace tessaly {

namespace {

const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");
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

QStringList ownBackupNames(const QString& databasePath)
{
    const QRegularExpression pattern = backupPattern(nameParts(databasePath));
    QStringList names;
    const QStringList all = QDir(backupFolder(databasePath)).entryList(QDir::Files | QDir::Hidden);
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

BackupResult writeRollingBackup(Database& db, const QDateTime& now, int keep)
{
    BackupResult result;
    const QString folder = backupFolder(db.path());
    if (!privatefiles::makeFolders(folder)) {
        result.error = QStringLiteral("无法建立备份文件夹 %1").arg(folder);
        return result;
    }
    const NameParts parts = nameParts(db.path());
    result.path = freeName(QDir(folder), parts.stem + QLatin1Char('-') + now.toString(kTimeFormat),
                           parts.suffix);
    // VACUUM INTO needs a missing or empty target; creating it first fixes its mode.
    if (!privatefiles::createFile(result.path)) {
        result.error = QStringLiteral("无法建立备份文件 %1").arg(result.path);
        return result;
    }
    const ExecResult copied = db.exec(QStringLiteral("VACUUM INTO ?"), {result.path});
    if (!copied.ok) {
        QFile::remove(result.path);
        result.error = copied.error;
        return result;
    }
    pruneOldCopies(db.path(), result.path, keep);
    result.ok = true;
    return result;
}

} // namespace tessaly
