#pragma once

#include "import/importkinds.h"

#include <QStringList>

namespace tessaly::importing {

// The text colour of an import row; the window maps it to its palette.
enum class RowColour { Black, Blue, Green, Magenta, Red, Purple, Orange, Grey };

struct ImportRow
{
    QStringList cells; // grid columns 1..n
    RowColour colour = RowColour::Black;
    // Why the row cannot be saved, known before saving (a mapped row without
    // its date or amount); empty for a row the save decides on.
    QString refusal;
    // The file's column titles: shown, never saved and never a failure.
    bool header = false;
};

// A row of column titles rather than data: most of its texts name the kind's
// columns ("开始时间", "类型" for 交易类型, …).
bool looksLikeHeader(ImportKind kind, const QStringList& cells);

// A laid-out row made ready for the grid: finance and investment rows coloured
// by their type; a call's charges added, its minutes taken from the duration and
// its price computed; a row whose date equals the last stored record's time
// marked as a likely repeat. lastRecordTime is canonical text, empty for none.
ImportRow treatRow(ImportKind kind, QStringList cells, const QString& lastRecordTime);

// A call row after a cell was edited: the price follows charge ÷ minutes.
void recomputeCallPrice(QStringList& cells);

} // namespace tessaly::importing
