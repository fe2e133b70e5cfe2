#pragma once

#include "shell/grid/gridprogress.h"

#include <functional>

class QProgressBar;

namespace tessaly {

class PageStatus;

// Shows a grid's loading in the status bar: the row count in pane 15 of the
// page that loads, the shared bar while rows come in, and the time it took
// when done.
class StatusProgress final : public ProgressSink
{
public:
    StatusProgress(std::function<PageStatus*()> status, QProgressBar* bar);

    void progress(int row, int count) override;
    void finished(int count, qint64 elapsedMs) override;

private:
    std::function<PageStatus*()> m_status;
    QProgressBar* m_bar;
};

} // namespace tessaly
