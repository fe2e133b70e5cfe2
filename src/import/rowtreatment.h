#pragma once

#include "import/importkinds.h"

#include <QStringList>

namespace tessaly::importing {

// The text colour of an import row; the window maps it to its palette.
enum class RowColour { Black, Blue, Green, Magenta, Red, Purple, Orange };

struct ImportRow
{
    QStringList cells; // grid columns 1..n
    RowColour colour = RowColour::Black;
    // Why the row cannot be saved, known before saving (a mapped row without
    // its date or amount); empty for a row the save decides on.
    QString refusal;
};

// A laid-out row made ready for the grid: finance and investment rows coloured
// by their type; a call's charges added, its minutes taken from the duration and
// its price computed; a row whose date equals the last stored record's time
// marked as a likely repeat. lastRecordTime is canonical text, empty for none.
ImportRow treatRow(ImportKind kind, QStringList cells, const QString& lastRecordTime);

// A call row after a cell was edited: the price follows charge ÷ minutes.
void recomputeCallPrice(QStringList& cells);

} // namespace tessaly::importing
