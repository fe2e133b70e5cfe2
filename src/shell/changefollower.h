#pragma once

#include "shell/datachanges.h"

#include <QObject>

#include <functional>

class QWidget;

namespace tessaly {

class GridView;

// Keeps a page in step with data changed anywhere (another window, an import,
// the options): a change marks the page stale, and a stale page re-runs its
// query once it can be seen — right after the change while the page is shown
// and no modal window covers it, otherwise when it is shown again or its window
// becomes active again (a modal window closed). Several changes in a row cost
// one re-run. The grid's current row stays on the same record when it is still
// listed.
class ChangeFollower : public QObject
{
    Q_OBJECT

public:
    ChangeFollower(QWidget* page, std::function<void()> rerun, GridView* grid = nullptr);

    // Follows one kind of change.
    void follow(DataChanges& changes, void (DataChanges::*signal)());
    void markStale();
    bool isStale() const { return m_stale; }
    // Re-runs now when stale and the page can be seen.
    void applyIfShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rerun();

    QWidget* m_page;
    std::function<void()> m_rerun;
    GridView* m_grid;
    bool m_stale = false;
    bool m_pending = false;
    bool m_retrying = false;
};

} // namespace tessaly
