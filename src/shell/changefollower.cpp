#include "shell/changefollower.h"

#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tessaly {

namespace {

constexpr int kModalRetryMs = 300;

} // namespace

ChangeFollower::ChangeFollower(QWidget* page, std::function<void()> rerun, GridView* grid)
    : QObject(page), m_page(page), m_rerun(std::move(rerun)), m_grid(grid)
{
    m_page->installEventFilter(this);
}

void ChangeFollower::follow(DataChanges& changes, void (DataChanges::*signal)())
{
    connect(&changes, signal, this, &ChangeFollower::markStale);
}

void ChangeFollower::markStale()
{
    m_stale = true;
    // The window the page sits in is known only once the page is placed.
    if (QWidget* window = m_page->window(); window != m_page)
        window->installEventFilter(this);
    if (m_pending)
        return;
    // After the change's own handling, so that several changes cost one re-run.
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        applyIfShown();
    });
}

void ChangeFollower::applyIfShown()
{
    if (!m_stale || !m_page->isVisible())
        return;
    // A modal window may be stepping through this page's rows: look again
    // once it is likely closed.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_page->window()) {
        if (!m_retrying) {
            m_retrying = true;
            QTimer::singleShot(kModalRetryMs, this, [this] {
                m_retrying = false;
                applyIfShown();
            });
        }
        return;
    }
    rerun();
}

void ChangeFollower::rerun()
{
    m_stale = false;
    QVariant key;
    if (m_grid) {
        const int row = m_grid->currentDataRow();
        if (row >= 0 && m_grid->gridModel()->columnCount() > 0)
            key = m_grid->gridModel()->rawValue(row, 0);
    }
    m_rerun();
    if (!m_grid || !key.isValid())
        return;
    const GridModel& model = *m_grid->gridModel();
    const int row = model.columnCount() > 0 ? model.findRow(model.caption(0), key) : -1;
    if (row >= 0)
        m_grid->selectRow(row);
}

bool ChangeFollower::eventFilter(QObject* watched, QEvent* event)
{
    if (m_stale && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
        QTimer::singleShot(0, this, &ChangeFollower::applyIfShown);
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
