/*
 * Maps ledger type texts to the entry window's modes and back, and builds the condition that
 * selects an entry's rows.
 */
#include "finance/ledgertypes.h"

#include "store/tables.h"

namespace tessaly::finance {

bool isBalanceChangeType(const QString& type)
{
    // Matches 余额变更 and any other type ending in 变更.
    return type.endsWith(QStringLiteral("变更"));
}

EntryMode modeOfType(const QString& type)
{
    if (type == ledgertype::income)
        return EntryMode::Income;
    if (type == ledgertype::expense)
        return EntryMode::Expense;
    if (type == ledgertype::transferIn || type == ledgertype::transferOut)
        return EntryMode::Transfer;
    // 余额变更 and every unknown type fall to Other.
    return EntryMode::Other;
}

QString modeText(EntryMode mode, const QString& storedType)
{
    switch (mode) {
    case EntryMode::Income:
        return ledgertype::income;
    case EntryMode::Expense:
        return ledgertype::expense;
    case EntryMode::Transfer:
        return ledgertype::transfer;
    case EntryMode::Other:
        break;
    }
    return storedType;
}

Condition EntryKey::condition() const
{
    // A transfer key selects both of its rows through their shared link; any other key selects one
    // row by 记录顺序.
    return isTransfer() ? Condition::equals(table::ledger::link, link)
                        : Condition::equals(table::ledger::id, recordId);
}

} // namespace tessaly::finance
