/*
 * Reads an exported sheet back through the program's own CSV or XLSX reader, so tests compare
 * cells rather than file bytes.
 */
#pragma once

// An exported sheet read back with the program's own import readers.
#include "import/csvreader.h"
#include "import/xlsxreader.h"

#include <QFile>
#include <QList>
#include <QStringList>

namespace tessaly::test {

// Returns every row, header included. A file whose name does not end in .csv is read as XLSX, and
// a CSV that cannot be opened yields an empty list.
inline QList<QStringList> readBack(const QString& path)
{
    QList<QStringList> rows;
    importing::SheetCallbacks callbacks;
    callbacks.row = [&rows](qint64, const QStringList& cells) {
        rows << cells;
        return true;
    };
    if (path.endsWith(QLatin1String(".csv"))) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            importing::readCsv(file, callbacks);
    } else {
        importing::readXlsx(path, callbacks);
    }
    return rows;
}

} // namespace tessaly::test
