/*
 * Copies a FamilyTree's pictures into an export folder and points the tree's picture references at
 * the copies. copyTreeMedia walks every person, and a single MediaCopier copies each stored photo,
 * portrait and growth photo in turn. The copier counts the copies, lists the photos it cannot find
 * and keeps the first write error. Once that error is set, every later picture keeps its stored
 * reference and no further file is written.
 */
#include "export/gedcommedia.h"

#include "store/outputtarget.h"
#include "store/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace tessaly::exporting {

namespace {

// The format of a stored portrait from its first bytes.
QString pictureSuffix(const QByteArray& bytes)
{
    // Recognised by leading signature bytes; anything else is named png.
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith("\xFF\xD8"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("gif");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    return QStringLiteral("png");
}

bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The owner-only mode is set before any byte is written; if any step fails the file is not
    // committed, so no partial copy replaces the target.
    return file.open(QIODevice::WriteOnly) && ::fchmod(file.handle(), 0600) == 0 &&
           file.write(bytes) == bytes.size() && file.commit();
}

class MediaCopier
{
public:
    MediaCopier(const QString& folder, const QString& gedcomFolder, const QString& databaseFolder)
        : m_folder(folder), m_gedcomFolder(gedcomFolder), m_databaseFolder(databaseFolder)
    {}

    // The reference to write for a stored photo: the copy's, or the stored path
    // when the photo is not found.
    QString photo(const QString& stored, const QString& copyName)
    {
        // After a failed write nothing more is copied; the stored path is still returned with
        // forward slashes.
        if (stored.isEmpty() || !m_result.error.isEmpty())
            return portablePath(stored);
        const QString source = sourcePath(stored);
        QFile in(source);
        // A photo counts as missing when its path is not a regular file, inputSourceProblem
        // reports something, or it cannot be opened; it is listed once for each reference to it.
        if (!QFileInfo(source).isFile() || !inputSourceProblem(source).isEmpty() ||
            !in.open(QIODevice::ReadOnly)) {
            m_result.missing << stored;
            return portablePath(stored);
        }
        const QString suffix = QFileInfo(source).suffix().toLower();
        // The copy keeps the source's lower-cased suffix, or jpg when it has none: with a source
        // "a.JPEG", the copy name "I12" becomes "I12.jpeg".
        return write(copyName + QLatin1Char('.') +
                         (suffix.isEmpty() ? QStringLiteral("jpg") : suffix),
                     in.readAll(), portablePath(stored));
    }

    QString portrait(const QByteArray& bytes, const QString& copyName)
    {
        if (bytes.isEmpty() || !m_result.error.isEmpty())
            return {};
        return write(copyName + QLatin1Char('.') + pictureSuffix(bytes), bytes, {});
    }

    MediaCopyResult result() const { return m_result; }

private:
    QString sourcePath(const QString& stored) const
    {
        const QString path = portablePath(stored);
        // Slashes are converted first, so a stored "pics\a.jpg" resolves to "pics/a.jpg" under the
        // database folder; an absolute path is used as it stands.
        return QDir::isRelativePath(path) ? QDir(m_databaseFolder).filePath(path) : path;
    }

    QString write(const QString& name, const QByteArray& bytes, const QString& fallback)
    {
        const QString target = QDir(m_folder).filePath(name);
        if (!writePrivateFile(target, bytes)) {
            m_result.error =
                QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(target));
            return fallback;
        }
        ++m_result.copied;
        // The reference is relative to the GEDCOM file's folder, so a reader resolves it from
        // where that file lies.
        return QDir(m_gedcomFolder).relativeFilePath(target);
    }

    QString m_folder;
    QString m_gedcomFolder;
    QString m_databaseFolder;
    MediaCopyResult m_result;
};

} // namespace

QString portablePath(const QString& stored)
{
    return QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

MediaCopyResult copyTreeMedia(FamilyTree& tree, const QString& folder, const QString& gedcomFolder,
                              const QString& databaseFolder)
{
    if (!privatefiles::makeFolders(folder)) {
        MediaCopyResult failed;
        failed.error = QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(folder));
        return failed;
    }
    // Both folders are made absolute so that relativeFilePath compares paths of the same kind.
    MediaCopier copier(QFileInfo(folder).absoluteFilePath(),
                       QFileInfo(gedcomFolder).absoluteFilePath(), databaseFolder);
    for (TreePerson& p : tree.people) {
        p.photo = copier.photo(p.photo, p.xref);
        // Copy names come from the person's xref: the portrait is xref-头像, and the Nth growth
        // photo is xref-成长N, counting from 1.
        p.portraitFile = copier.portrait(p.portrait, p.xref + QStringLiteral("-头像"));
        for (qsizetype g = 0; g < p.growth.size(); ++g) {
            TreeGrowth& growth = p.growth[g];
            growth.photo =
                copier.photo(growth.photo, QStringLiteral("%1-成长%2").arg(p.xref).arg(g + 1));
        }
    }
    return copier.result();
}

} // namespace tessaly::exporting
