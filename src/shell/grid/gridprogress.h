#pragma once

#include <QElapsedTimer>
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

// How often a long walk (rows of a query, items of a tree, rows of an import or
// an export) reports: by time, not by item. A report repaints and hands over
// the window's events, which costs more than a household or a few thousand
// rows. The first call is due, so a walk shows at once that it has begun.
inline constexpr qint64 kProgressIntervalMs = 100;

class ProgressPacer
{
public:
    // True at the first call, then once each interval.
    bool due()
    {
        if (m_last.isValid() && m_last.elapsed() < kProgressIntervalMs)
            return false;
        m_last.start();
        return true;
    }

private:
    QElapsedTimer m_last;
};

// "n/count" of the status pane; just "n" while the total is not known.
QString progressText(int row, int count);
// "共:" + m分s秒 from a minute on, s秒 from a second on, otherwise n毫秒.
QString elapsedText(qint64 elapsedMs);

} // namespace tessaly
