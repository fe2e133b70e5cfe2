#pragma once

#include <functional>

class QDialog;
class QHBoxLayout;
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

// The button row of a record window: 上条 下条 … 保存 取消. The steps walk the
// grid `grid()` gives when clicked and are hidden until showSteps(); 取消 rejects
// the window; 保存 is the caller's to connect.
struct RecordWindowButtons
{
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* row = nullptr;

    // For an edit: both steps shown and enabled.
    void showSteps() const;
};
RecordWindowButtons addRecordWindowButtons(QDialog* window, std::function<GridView*()> grid,
                                           std::function<void(int row)> load);

} // namespace tessaly
