#pragma once

#include <QDateTime>
#include <QString>

namespace tessaly::home {

// The home page clock: "农历:丙午年冬月初四 星期:天\n阳历:2026-12-13 10:30:00".
// Computed from the time alone; the clock costs no database query.
QString clockText(const QDateTime& now);

} // namespace tessaly::home
