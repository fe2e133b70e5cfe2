/*
 * Formats a duration in milliseconds as minutes and seconds, seconds, or milliseconds, dropping
 * fractions: 125400 gives 2分5秒.
 */
#include "import/elapsedtext.h"

namespace tessaly::importing {

QString elapsedText(qint64 milliseconds)
{
    const qint64 s = milliseconds / 1000;
    if (s >= 60)
        return QStringLiteral("%1分%2秒").arg(s / 60).arg(s % 60);
    if (s >= 1)
        return QStringLiteral("%1秒").arg(s);
    return QStringLiteral("%1毫秒").arg(milliseconds);
}

} // namespace tessaly::importing
