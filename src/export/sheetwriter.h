#pragma once

#include "export/sheetsource.h"

#include <QString>

#include <memory>

namespace tessaly::exporting {

// One file format: a header row, then the rows in order. A writer that fails
// keeps its first error and ignores what comes after.
class SheetWriter
{
public:
    virtual ~SheetWriter() = default;
    virtual void header(const QList<SheetColumn>& columns) = 0;
    virtual void row(const QVariantList& cells) = 0;
    // Completes the file; false with error() set when anything failed.
    virtual bool finish() = 0;
    virtual QString error() const = 0;
};

// Text of a date cell: the day alone at midnight, otherwise with its time.
QString dateCellText(const QDateTime& value);

// A number cell's CSV text: with the column's decimals, or every digit it holds
// when those would cut it.
QString numberText(double value, int decimals);
// A text cell's CSV text: one that a spreadsheet program would take for a
// formula (=, +, -, @, tab, carriage return first) gets a leading apostrophe.
QString neutralisedText(const QString& text);

std::unique_ptr<SheetWriter> csvSheetWriter(const QString& path);
// A sheet named after the caption; libxlsxwriter's constant-memory mode, so a
// row is on disk once the next one begins.
std::unique_ptr<SheetWriter> xlsxSheetWriter(const QString& path, const QString& sheetName);

} // namespace tessaly::exporting
