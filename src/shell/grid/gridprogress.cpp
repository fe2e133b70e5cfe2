/*
 * Formats the status-bar texts of a load: the row counter and the time it took.
 */
#include "shell/grid/gridprogress.h"

namespace tessaly {

QString progressText(int row, int count)
{
    // For example, (5, 0) gives "5" and (5, 20) gives "5/20".
    if (count <= 0)
        return QString::number(row);
    return QStringLiteral("%1/%2").arg(row).arg(count);
}

QString elapsedText(qint64 elapsedMs)
{
    // A negative time counts as 0. For example, 125000 ms gives 共:2分5秒, and 999 ms gives 共:999毫秒.
    const qint64 ms = qMax<qint64>(0, elapsedMs);
    const qint64 seconds = ms / 1000;
    if (seconds >= 60)
        return QStringLiteral("共:%1分%2秒").arg(seconds / 60).arg(seconds % 60);
    if (seconds >= 1)
        return QStringLiteral("共:%1秒").arg(seconds);
    return QStringLiteral("共:%1毫秒").arg(ms);
}

} // namespace tessaly
