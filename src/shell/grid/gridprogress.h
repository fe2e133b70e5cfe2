#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

// Where a grid or list reports how far its loading got (the main window's
// status bar). The total is 0 while it is not known yet: rows stream from the
// query and are counted only at its end.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void progress(int row, int count) = 0;
    virtual void finished(int count, qint64 elapsedMs) = 0;
};

// How often a long load reports, in rows: often enough for a moving bar, rare
// enough that reporting costs nothing next to reading.
inline constexpr int kProgressEvery = 4096;

// "n/count" of the status pane; just "n" while the total is not known.
QString progressText(int row, int count);
// "共:" + m分s秒 from a minute on, s秒 from a second on, otherwise n毫秒.
QString elapsedText(qint64 elapsedMs);

} // namespace tessaly
