#include "shell/frame/statusprogress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace tessaly {

StatusProgress::StatusProgress(QLabel* countPane, QProgressBar* bar, QLabel* timePane)
    : m_count(countPane), m_bar(bar), m_time(timePane)
{}

void StatusProgress::progress(int row, int count)
{
    m_count->setText(progressText(row, count));
    if (count != 1) {
        // An unknown total shows a moving bar.
        m_bar->setRange(0, count);
        m_bar->setValue(qMin(row, count));
        m_time->hide();
        m_bar->show();
    }
    // Keeps the window painting during a long load.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StatusProgress::finished(int count, qint64 elapsedMs)
{
    m_bar->hide();
    m_count->setText(progressText(count, count));
    m_time->setText(elapsedText(elapsedMs));
    m_time->show();
}

} // namespace tessaly
