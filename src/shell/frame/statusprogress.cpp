/*
 * Reports a grid's loading to the status bar of whatever page the callback returns at each call,
 * and to a shared progress bar. progress writes the running count, clears the elapsed pane and
 * lets the window repaint. finished hides the bar and writes the final count and the time taken.
 */
#include "shell/frame/statusprogress.h"

#include "shell/pagestatus.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace tessaly {

namespace {

constexpr int kCountPane = 15;

} // namespace

StatusProgress::StatusProgress(std::function<PageStatus*()> status, QProgressBar* bar)
    : m_status(std::move(status)), m_bar(bar)
{}

void StatusProgress::progress(int row, int count)
{
    PageStatus* status = m_status();
    if (status) {
        status->setText(kCountPane, progressText(row, count));
        status->setText(PageStatus::kElapsedPane, {});
    }
    // A count of 1 leaves the bar untouched. The row is capped at count so the value stays within
    // the range.
    if (count != 1) {
        // An unknown total shows a moving bar.
        m_bar->setRange(0, count);
        m_bar->setValue(qMin(row, count));
        m_bar->show();
    }
    // Keeps the window painting during a long load.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StatusProgress::finished(int count, qint64 elapsedMs)
{
    m_bar->hide();
    if (PageStatus* status = m_status()) {
        status->setText(kCountPane, progressText(count, count));
        status->setText(PageStatus::kElapsedPane, elapsedText(elapsedMs));
    }
}

} // namespace tessaly
