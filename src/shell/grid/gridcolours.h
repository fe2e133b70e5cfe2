#pragma once

#include "shell/grid/gridcolumns.h"

#include <QColor>
#include <QDate>

#include <optional>

namespace tessaly::gridcolours {

inline const QColor kDouble{0, 0, 255};
inline const QColor kCurrency{128, 0, 0};
inline const QColor kLater{255, 0, 0};
inline const QColor kToday{0, 0, 255};
inline const QColor kEarlier{0, 128, 0};
inline const QColor kFixedCells{224, 244, 254};
inline const QColor kTotalsRow{199, 255, 142};
inline const QColor kShareColumn{0, 0, 255}; // totalled captions containing 份
inline const QColor kFailure{255, 0, 0};
inline const QColor kGridLines{128, 128, 255};

// Text colour of a number column; none for other kinds.
std::optional<QColor> kindColour(ColumnKind kind);
// A date compared with today by calendar day: later, today, earlier.
QColor dateColour(const QDate& day, const QDate& today);

} // namespace tessaly::gridcolours
