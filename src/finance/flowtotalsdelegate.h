#pragma once

#include "shell/grid/griddelegate.h"

namespace tessaly {
class GridModel;
}

namespace tessaly::finance {

// The 合计 row of the flow list as the status bar sums it: incomes and expenses
// apart, in the remark cell; transfers and opening balances are in neither. One
// sum of the amount column would add all four kinds into a meaningless figure,
// so that cell stays empty.
class FlowTotalsDelegate : public GridDelegate
{
    Q_OBJECT

public:
    using GridDelegate::GridDelegate;

    // What the cell shows.
    QString shownText(const QModelIndex& index) const;
    static QString totalsText(const GridModel& model);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace tessaly::finance
