#pragma once

#include "shell/grid/gridprogress.h"

class QLabel;
class QProgressBar;

namespace tessaly {

// Shows a grid's loading in the status bar: the row count in one pane, a bar
// while rows come in, and the time it took when done.
class StatusProgress final : public ProgressSink
{
public:
    StatusProgress(QLabel* countPane, QProgressBar* bar, QLabel* timePane);

    void progress(int row, int count) override;
    void finished(int count, qint64 elapsedMs) override;

private:
    QLabel* m_count;
    QProgressBar* m_bar;
    QLabel* m_time;
};

} // namespace tessaly
