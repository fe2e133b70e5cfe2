/*
 * Appends the lunar date to the stored moment text, but only where the lunar table covers the day.
 */
#include "diary/datestamp.h"

#include "diary/diaryentries.h"
#include "store/lunarcalendar.h"

namespace tessaly::diary {

QString dateStamp(const QDateTime& when)
{
    const QString moment = entryDateText(when);
    // fromSolar fails for days outside the lunar table.
    if (!lunar::fromSolar(when.date()))
        return moment;
    return moment + QStringLiteral("(农历") +
           lunar::format(when.date(), QStringLiteral("%Y年%M%D")) + QStringLiteral(")");
}

} // namespace tessaly::diary
