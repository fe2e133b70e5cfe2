#pragma once

#include "shell/grid/gridstyle.h"

#include <memory>

namespace tessaly::finance {

// Text colour of a ledger row by its 交易类型: 收入 red, 支出 green, 余额变更
// magenta; none for the others (transfers keep their columns' colours).
std::optional<QColor> transactionTypeColour(const QString& type);
// Text colour of an account row by its 类型: 现金 blue, 债务 red, 债权 green.
std::optional<QColor> accountTypeColour(const QString& type);

// The rows of the finance lists: ledger rows coloured by 交易类型, account rows
// by 类型. A list with both columns takes the colour of the later one.
class FinanceGridStyle : public GridStyle
{
public:
    std::optional<QColor> rowColour(const GridRow& row) const override;
};

// The grouped statistics: a group without a value (a transfer has no category)
// reads "(无类别)" rather than an empty cell.
class GroupedStatisticsStyle final : public FinanceGridStyle
{
public:
    explicit GroupedStatisticsStyle(QString grouping) : m_grouping(std::move(grouping)) {}
    std::optional<QString> cellText(const GridRow& row, int column) const override;

private:
    QString m_grouping;
};

// The style the flow, statistics and account lists hand to their grids.
std::shared_ptr<const GridStyle> financeGridStyle();

} // namespace tessaly::finance
