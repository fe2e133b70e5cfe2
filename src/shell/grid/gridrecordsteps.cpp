#include "shell/grid/gridrecordsteps.h"

#include "shell/grid/gridview.h"

#include <QPushButton>

namespace tessaly {

GridRecordSteps::GridRecordSteps(GridView* grid, QPushButton* previous, QPushButton* next,
                                 std::function<void(int row)> load, QObject* parent)
    : QObject(parent), m_grid(grid), m_previous(previous), m_next(next), m_load(std::move(load))
{
    connect(m_previous, &QPushButton::clicked, this, &GridRecordSteps::showPrevious);
    connect(m_next, &QPushButton::clicked, this, &GridRecordSteps::showNext);
}

void GridRecordSteps::reset()
{
    m_previous->setEnabled(true);
    m_next->setEnabled(true);
}

void GridRecordSteps::showPrevious()
{
    const int row = m_grid ? m_grid->currentDataRow() : -1;
    m_next->setEnabled(true);
    if (row <= 0) {
        m_previous->setEnabled(false);
        return;
    }
    m_grid->selectRow(row - 1);
    m_load(row - 1);
}

void GridRecordSteps::showNext()
{
    const int row = m_grid ? m_grid->currentDataRow() : -1;
    m_previous->setEnabled(true);
    if (row < 0 || !m_grid->gridModel()->isDataRow(row + 1)) {
        m_next->setEnabled(false);
        return;
    }
    m_grid->selectRow(row + 1);
    m_load(row + 1);
}

} // namespace tessaly
