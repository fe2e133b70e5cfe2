/*
 * Writes passphrase-encrypted backups and turns encrypted backups back into plain database files.
 * writeEncryptedBackup first makes a plain temporary copy through writeTemporaryCopy, then
 * encrypts that copy into the target; a PlainCopy guard deletes the plain copy on every return
 * after it exists. decryptBeside decrypts into a uniquely named file in the database's folder, and
 * the caller removes that file. runDecrypt parses --in and --out and decrypts straight to the
 * named output.
 */
#include "app/cli/encryptedbackup.h"

#include "app/cli/clioutput.h"
#include "app/cli/commands.h"
#include "app/cli/passphrase.h"

#include "store/backup.h"
#include "store/encryptedcopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace tessaly::cli {

namespace {

// Removes a plain copy however the command ends.
struct PlainCopy
{
    // Path of the plain copy; an empty path means there is nothing to delete when the guard goes
    // out of scope.
    QString path;
    ~PlainCopy()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

} // namespace

int writeEncryptedBackup(const QString& databasePath, const QString& target)
{
    // An existing target is refused before the passphrase prompt, so the user is never asked for a
    // passphrase that would go unused.
    if (QFileInfo::exists(target))
        return fail(QStringLiteral("%1 已经存在，不会覆盖它。").arg(target));
    const std::optional<QByteArray> passphrase = readPassphrase(true);
    if (!passphrase)
        return Failure;
    const BackupResult copy = writeTemporaryCopy(databasePath);
    if (!copy.ok)
        return fail(QStringLiteral("备份失败：%1").arg(copy.error));
    // The guard is made as soon as the copy exists, so the plain file is removed whether
    // encryption fails or succeeds.
    const PlainCopy plain{copy.path};
    const encryptedcopy::Result sealed = encryptedcopy::encryptFile(copy.path, target, *passphrase);
    if (!sealed.ok)
        return fail(QStringLiteral("加密备份失败：%1").arg(sealed.error));
    printLine(target);
    return Success;
}

std::optional<QString> decryptBeside(const QString& databasePath, const QString& encrypted)
{
    const std::optional<QByteArray> passphrase = readPassphrase(false);
    if (!passphrase)
        return std::nullopt;
    // The process id and a 64-bit random number in 16 zero-padded hex digits keep concurrent runs
    // apart, e.g. pid 4211 gives ".tessaly-decrypted-4211-0000000000001f2a.part" in the database's
    // folder.
    const QString target =
        QStringLiteral("%1/.tessaly-decrypted-%2-%3.part")
            .arg(QFileInfo(databasePath).absolutePath())
            .arg(QCoreApplication::applicationPid())
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    const encryptedcopy::Result opened = encryptedcopy::decryptFile(encrypted, target, *passphrase);
    // The error is reported here, so callers that get nullopt only need to stop.
    if (!opened.ok) {
        fail(opened.error);
        return std::nullopt;
    }
    return target;
}

int runDecrypt(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("把 backup --encrypt 写出的加密备份解密成普通的数据库文件。口令在终端输入"
                       "（不显示），或者从标准输入的第一行读取。"));
    const QCommandLineOption in(QStringLiteral("in"), QStringLiteral("加密的备份。"),
                                QStringLiteral("FILE"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("写出的数据库文件（新文件）。"),
                                 QStringLiteral("FILE"));
    parser.addOptions({in, out});
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    // Both files are required; when either is missing the command exits with Usage before any
    // prompt.
    if (parser.value(in).isEmpty() || parser.value(out).isEmpty())
        return fail(QStringLiteral("请给出 --in FILE 和 --out FILE。"), Usage);
    const std::optional<QByteArray> passphrase = readPassphrase(false);
    if (!passphrase)
        return Failure;
    const encryptedcopy::Result opened =
        encryptedcopy::decryptFile(parser.value(in), parser.value(out), *passphrase);
    if (!opened.ok)
        return fail(opened.error);
    printLine(parser.value(out));
    return Success;
}

} // namespace tessaly::cli
