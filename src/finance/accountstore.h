#pragma once

#include "finance/notice.h"
#include "store/condition.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// The fixed account types of the editor, in their order.
QStringList accountTypes();

// Captions of the detail query's transfer buttons 7 (account pays) and 9
// (account receives) for an account type.
struct TransferCaptions
{
    QString pays;
    QString receives;
};
TransferCaptions transferCaptions(const QString& type);

// The items of the hidden-accounts filter 组合框3 and their conditions.
QStringList hiddenFilterItems();
Condition hiddenFilter(int item);

// The editor's fields of one account.
struct AccountEdit
{
    QString name;
    QString type;
    QString currency;
    QString card;
    QString remark;
    QDate opened;
    bool hidden = false;
    double balance = 0;
};

enum class AccountFocus { None, Name, Currency, Type };

struct AccountSaved
{
    bool ok = false;
    Notice notice;
    AccountFocus focus = AccountFocus::None;
    qint64 recordId = 0;
    // After a balance change: the account's 初始金额; the balance the grid shows.
    double initialAmount = 0;
    double balance = 0;
};

// Adds (recordId empty) or edits an account. An edit renames the account in
// 财务_明细 and 财务_投资 together with the account row; then a balance that
// differs from balanceBefore is recorded as a 余额变更 row.
AccountSaved saveAccount(Database& db, const AccountEdit& edit, std::optional<qint64> recordId,
                         double balanceBefore);

// The question before hiding (or showing) an account.
Notice hideQuestion(const QString& name, bool hidden);
bool setAccountHidden(Database& db, qint64 recordId, bool hidden);

Notice deleteAccountQuestion(const QString& name);
// Why the account cannot be deleted: ledger rows still name it and no other
// account row carries that name. Empty when it can be deleted.
Notice deleteAccountRefusal(Database& db, qint64 recordId);
// Deletes the account row unless refused above. The notice tells the outcome.
struct AccountDeleted
{
    bool ok = false;
    Notice notice;
};
AccountDeleted deleteAccount(Database& db, qint64 recordId, const QString& name);

} // namespace tessaly::finance
