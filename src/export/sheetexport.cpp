/*
 * Exports a SheetSource to an xlsx or CSV file that appears whole or not at all. `exportSheet`
 * first checks that the target can be written, then streams the header and rows into a hidden
 * ".part" file in the same folder. At the end it renames that file over the target. Cancelling, a
 * writer error or a source error leaves the temporary file to QTemporaryFile, which removes it
 * when the function returns. The other functions pick the format from the suffix and propose a
 * file name.
 */
#include "export/sheetexport.h"

#include "store/outputtarget.h"

#include "export/sheetwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tessaly::exporting {

namespace {

QString writeFailure(const QString& path, const QString& reason)
{
    // Shows the path with the platform's separators, so the user sees the folder as their system
    // writes it.
    return QStringLiteral("无法写入文件“%1”（%2），导出失败！")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString reasonOfErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间不足");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在");
    default:
        // Errno values not mapped to a short phrase fall back to the C library's message, decoded
        // from the local 8-bit encoding.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Why the target cannot be written, before anything is written; empty when it can.
QString targetProblem(const QFileInfo& target)
{
    // The checks run in order from the folder to the file, so a missing folder is reported before
    // permissions. The shared `outputTargetProblem` check comes last.
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("文件夹不存在");
    if (target.isDir())
        return QStringLiteral("这是一个文件夹");
    if (!folder.isWritable())
        return QStringLiteral("没有权限");
    if (target.exists() && !target.isWritable())
        return QStringLiteral("文件是只读的");
    return outputTargetProblem(target.absoluteFilePath());
}

std::unique_ptr<SheetWriter> writerFor(SheetFormat format, const QString& path,
                                       const QString& sheetName)
{
    if (format == SheetFormat::Csv)
        return csvSheetWriter(path);
    return xlsxSheetWriter(path, sheetName);
}

} // namespace

std::optional<SheetFormat> sheetFormatOf(const QString& path)
{
    // Compared in lower case, so "DATA.CSV" is CSV too.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return SheetFormat::Xlsx;
    if (suffix == QLatin1String("csv"))
        return SheetFormat::Csv;
    return std::nullopt;
}

QString suffixOf(SheetFormat format)
{
    return format == SheetFormat::Csv ? QStringLiteral("csv") : QStringLiteral("xlsx");
}

QString proposedFileName(const QString& caption, const QDate& day, SheetFormat format)
{
    QString name = caption.trimmed();
    // For example, caption " a/b " on 2024-05-01 as xlsx gives "a_b 2024-05-01.xlsx". A caption
    // that is blank after trimming falls back to 导出.
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    if (name.isEmpty())
        name = QStringLiteral("导出");
    return QStringLiteral("%1 %2.%3")
        .arg(name, day.toString(QStringLiteral("yyyy-MM-dd")), suffixOf(format));
}

SheetExportResult exportSheet(SheetSource& source, const QString& path, SheetFormat format,
                              const ExportProgress& progress)
{
    SheetExportResult result;
    const QFileInfo target(path);
    if (const QString problem = targetProblem(target); !problem.isEmpty()) {
        result.error = writeFailure(path, problem);
        return result;
    }
    // Placed in the target's folder, so that the final rename stays within one file system.
    // QTemporaryFile fills in the XXXXXX.
    QTemporaryFile part(target.absoluteDir().filePath(QLatin1Char('.') + target.fileName() +
                                                      QStringLiteral(".XXXXXX.part")));
    if (!part.open()) {
        result.error = writeFailure(path, part.errorString());
        return result;
    }
    // It is opened only to create a unique name and then closed, so that the writer can open the
    // file by path. The name remains reserved until the object goes away.
    part.close();

    const QList<SheetColumn> columns = source.columns();
    const std::unique_ptr<SheetWriter> writer =
        writerFor(format, part.fileName(), target.completeBaseName());
    writer->header(columns);
    QVariantList cells;
    while (source.nextRow(cells)) {
        writer->row(cells);
        ++result.rows;
        // Writer errors and the progress callback are checked only every kExportProgressEvery
        // rows. A writer error stops the loop, and `finish()` then reports it.
        if (result.rows % kExportProgressEvery == 0) {
            if (!writer->error().isEmpty())
                break;
            if (progress && !progress(result.rows)) {
                result.cancelled = true;
                return result;
            }
        }
    }
    // A read failure is reported before `finish()`, so a truncated file is never renamed into
    // place.
    if (!source.error().isEmpty()) {
        result.error = QStringLiteral("读取数据失败：%1").arg(source.error());
        return result;
    }
    if (!writer->finish()) {
        result.error = writeFailure(path, writer->error());
        return result;
    }
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        result.error = writeFailure(path, reasonOfErrno(errno));
        return result;
    }
    part.setAutoRemove(false); // it has the target's name now
    // A last call reports the full count; its return value is ignored because the file is already
    // in place.
    if (progress)
        progress(result.rows);
    result.ok = true;
    return result;
}

} // namespace tessaly::exporting
