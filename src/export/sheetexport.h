#pragma once

#include "export/sheetsource.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace tessaly::exporting {

enum class SheetFormat { Xlsx, Csv };

// By the file's suffix (.xlsx or .csv, any case); nothing for another suffix.
std::optional<SheetFormat> sheetFormatOf(const QString& path);
QString suffixOf(SheetFormat format);

// The name a save dialog proposes: the list's caption and the day, e.g.
// "收支流水 2024-05-01.xlsx". Characters a file name cannot hold become "_".
QString proposedFileName(const QString& caption, const QDate& day, SheetFormat format);

// Told the rows written so far every kExportProgressEvery rows; returning false
// cancels the export.
using ExportProgress = std::function<bool(qint64 rows)>;
inline constexpr qint64 kExportProgressEvery = 2048;

struct SheetExportResult
{
    bool ok = false;
    bool cancelled = false;
    qint64 rows = 0;
    // Why it failed, in words for the user.
    QString error;
};

// Writes the source's rows under a header row of its captions. The file
// appears whole or not at all: it is written beside the target under another
// name and takes the target's name only at the end, so a cancelled or failed
// export leaves an earlier file of that name as it was.
SheetExportResult exportSheet(SheetSource& source, const QString& path, SheetFormat format,
                              const ExportProgress& progress = {});

} // namespace tessaly::exporting
