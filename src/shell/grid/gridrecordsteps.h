#pragma once

#include <functional>

class QPushButton;

namespace tessaly {

class GridView;

// "上条"/"下条" (the ledger's "上单"/"下单") of a record window: they walk the
// current row of the page's grid (which may be null) and load the record of the
// row they reach. "下条" stops before the 合计 row or the end and only disables
// itself there; "上条" stops at the first row. Either one enables the other.
void showPreviousRecord(GridView* grid, QPushButton* previous, QPushButton* next,
                        const std::function<void(int row)>& load);
void showNextRecord(GridView* grid, QPushButton* previous, QPushButton* next,
                    const std::function<void(int row)>& load);

} // namespace tessaly
