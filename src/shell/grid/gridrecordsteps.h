#pragma once

#include <QObject>

#include <functional>

class QPushButton;

namespace tessaly {

class GridView;

// "上条" and "下条" of a record window: they walk the current row of the page's
// grid and load the record of the row they reach. "下条" stops before the 合计
// row or the end and only disables itself there; "上条" stops at the first row.
class GridRecordSteps : public QObject
{
public:
    GridRecordSteps(GridView* grid, QPushButton* previous, QPushButton* next,
                    std::function<void(int row)> load, QObject* parent);

    void showPrevious();
    void showNext();
    // Both buttons enabled, as when the window opens on a row.
    void reset();

private:
    GridView* m_grid;
    QPushButton* m_previous;
    QPushButton* m_next;
    std::function<void(int row)> m_load;
};

} // namespace tessaly
