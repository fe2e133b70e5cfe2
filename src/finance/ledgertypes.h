#pragma once

#include "store/condition.h"

#include <QDate>
#include <QString>

namespace tessaly::finance {

// 交易类型 of 财务_明细.
namespace ledgertype {
inline const QString income = QStringLiteral("收入");
inline const QString expense = QStringLiteral("支出");
inline const QString transferIn = QStringLiteral("转入");
inline const QString transferOut = QStringLiteral("转出");
inline const QString balanceChange = QStringLiteral("余额变更");
// The mode text of a transfer; the flow list shows it in the type column.
inline const QString transfer = QStringLiteral("转账");
} // namespace ledgertype

// Sums of 初始金额 take every type that ends in 变更 (交易类型 like '%变更').
bool isBalanceChangeType(const QString& type);

// The modes of the ledger entry window; Other edits a row of any further type
// (in practice 余额变更) without rewriting its type.
enum class EntryMode { Income = 0, Expense = 1, Transfer = 2, Other = 3 };

EntryMode modeOfType(const QString& type);
// 收入, 支出, 转账; for Other the stored type is the mode text.
QString modeText(EntryMode mode, const QString& storedType = {});

// The window's fields by the numbers the ledger defaults use (1 to 6).
enum class EntryField {
    None = 0,
    Item,
    Merchant,
    Member,
    Category,
    Subcategory,
    Account,
    Amount,
    Remark
};

// The texts of the ledger entry window.
struct EntryForm
{
    EntryMode mode = EntryMode::Income;
    // The type of a row edited in mode Other; unused otherwise.
    QString storedType;
    QString item;
    QString merchant;
    QString member;
    // Field 4: the category, or the paying account of a transfer.
    QString category;
    QString subcategory;
    // Field 6: the account, or the receiving account of a transfer.
    QString account;
    QDate date;
    QString hour;
    QString minute;
    QString second;
    // The amount as typed.
    QString amount;
    QString remark;

    QString modeText() const { return finance::modeText(mode, storedType); }
};

// One entry of the flow list: a transfer by its link (both rows), any other row
// by its 记录顺序.
struct EntryKey
{
    QString link;
    qint64 recordId = 0;

    bool isTransfer() const { return !link.isEmpty(); }
    bool isValid() const { return isTransfer() || recordId > 0; }
    Condition condition() const;
};

} // namespace tessaly::finance
