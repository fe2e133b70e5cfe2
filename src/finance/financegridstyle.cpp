/*
 * Colours the rows of finance grids by transaction type or account type, and fills empty group
 * cells of grouped statistics. rowColour looks up both type columns in the row; where both give a
 * colour, the column further to the right decides. financeGridStyle hands out one shared style
 * object.
 */
#include "finance/financegridstyle.h"

#include "finance/ledgertypes.h"

namespace tessaly::finance {

namespace {

const QString kTransactionType = QStringLiteral("交易类型");
const QString kAccountType = QStringLiteral("类型");

const QColor kRed{255, 0, 0};
const QColor kGreen{0, 128, 0};
const QColor kMagenta{255, 0, 255};
const QColor kBlue{0, 0, 255};

} // namespace

std::optional<QColor> transactionTypeColour(const QString& type)
{
    if (type == ledgertype::income)
        return kRed;
    if (type == ledgertype::expense)
        return kGreen;
    if (type == ledgertype::balanceChange)
        return kMagenta;
    // Any other type, transfers included, leaves the row uncoloured.
    return std::nullopt;
}

std::optional<QColor> accountTypeColour(const QString& type)
{
    if (type == u"现金")
        return kBlue;
    if (type == u"债务")
        return kRed;
    if (type == u"债权")
        return kGreen;
    return std::nullopt;
}

std::optional<QColor> FinanceGridStyle::rowColour(const GridRow& row) const
{
    const int transactionColumn = row.columnOf(kTransactionType);
    const int accountColumn = row.columnOf(kAccountType);
    std::optional<QColor> byTransaction, byAccount;
    if (transactionColumn >= 0)
        byTransaction = transactionTypeColour(row.text(kTransactionType));
    if (accountColumn >= 0)
        byAccount = accountTypeColour(row.text(kAccountType));
    if (byTransaction && byAccount)
        return accountColumn > transactionColumn ? byAccount : byTransaction;
    return byTransaction ? byTransaction : byAccount;
}

std::optional<QString> GroupedStatisticsStyle::cellText(const GridRow& row, int column) const
{
    // Only column 0 is replaced, and only when the grouping value is empty. With grouping 商家 the
    // cell reads "(无商家)".
    if (column != 0 || !row.value(m_grouping).toString().isEmpty())
        return std::nullopt;
    return QStringLiteral("(无%1)").arg(m_grouping);
}

std::shared_ptr<const GridStyle> financeGridStyle()
{
    // The style is created on the first call, and every later call returns the same object.
    static const auto style = std::make_shared<const FinanceGridStyle>();
    return style;
}

} // namespace tessaly::finance
