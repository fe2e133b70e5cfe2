/*
 * Delegate for the flow grid's 金额 and 备注 columns. It changes only the totals row: the amount cell
 * is cleared and the remark cell gets separate income and expense sums. The sums are recomputed
 * from the model's raw values on each call. shownText returns the same text the delegate draws.
 */
#include "finance/flowtotalsdelegate.h"

#include "finance/moneytext.h"
#include "shell/grid/gridmodel.h"

#include <cmath>

namespace tessaly::finance {

QString FlowTotalsDelegate::totalsText(const GridModel& model)
{
    const int type = model.columnOf(QStringLiteral("交易类型"));
    const int amount = model.columnOf(QStringLiteral("金额"));
    double income = 0;
    double expense = 0;
    // If either column is missing, the loop never runs and both sums stay 0. Example: rows 收入 200,
    // 支出 -30 and 转入 100 give income 200 and expense 30.
    for (int row = 0; type >= 0 && amount >= 0 && row < model.dataRowCount(); ++row) {
        const QString kind = model.rawValue(row, type).toString();
        if (kind == u"收入")
            income += model.rawValue(row, amount).toDouble();
        else if (kind == u"支出") // listed as a negative amount
            expense += std::abs(model.rawValue(row, amount).toDouble());
    }
    return QStringLiteral("收入 %1，支出 %2").arg(moneyText(income), moneyText(expense));
}

QString FlowTotalsDelegate::shownText(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    // Running initStyleOption yields exactly the text the delegate would draw.
    initStyleOption(&option, index);
    return option.text;
}

void FlowTotalsDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const
{
    GridDelegate::initStyleOption(option, index);
    const auto* model = qobject_cast<const GridModel*>(index.model());
    // Cells outside a GridModel's totals row keep the base text.
    if (!model || index.row() != model->totalsRow())
        return;
    if (index.column() == model->columnOf(QStringLiteral("金额")))
        option->text.clear();
    else if (index.column() == model->columnOf(QStringLiteral("备注")))
        option->text = totalsText(*model);
}

} // namespace tessaly::finance
