#pragma once

#include "demo/demolookups.h"
#include "demo/demowriter.h"

#include <QDate>
#include <QString>

#include <vector>

namespace tessaly::demo {

// Indexes into Ledger::accounts, in the order the accounts are opened.
enum AccountId {
    Cash,
    Icbc,
    Cmb,
    CreditCard,
    Alipay,
    WeChat,
    YuEBao,
    ZhaoZhao,
    Dollars,
    Lent,
    Mortgage,
    AccountCount
};

struct Account
{
    QString name;
    QString card;
    QString type;
    QString currency;
    QString remark;
    QDate opened;
    qint64 opening = 0; // cents, written as a 余额变更 row
    bool exists = false;
    // Sums of the rows already in the ledger under this name (an existing account).
    qint64 oldCount = 0;
    double oldIncome = 0, oldExpense = 0, oldIn = 0, oldOut = 0, oldChange = 0;
    // Sums of the rows written here, in cents.
    qint64 count = 0, income = 0, expense = 0, in = 0, out = 0, change = 0;
    qint64 balance() const { return income + in + change - expense - out; }
};

// The 交易类型 texts. Ledger::write tells them apart by address, so pass these
// very strings.
struct EntryTypes
{
    QString income = QStringLiteral("收入"), expense = QStringLiteral("支出"),
            transferOut = QStringLiteral("转出"), transferIn = QStringLiteral("转入"),
            change = QStringLiteral("余额变更");
};

const EntryTypes& entryTypes();

// Something that happens to the household's money on a day.
struct Event
{
    int second = 0;
    int kind = 0; // 0 income, 1 expense, 2 transfer
    QString category, sub;
    int account = 0, to = 0; // for a transfer: account pays, `to` receives
    qint64 cents = 0;
    QString item, merchant, member, remark;
};

// Writes 财务_明细 rows and keeps each account's sums and the values used.
class Ledger
{
public:
    Ledger(Writer& w, qint64 firstLink);

    std::vector<Account> accounts;
    qint64 rows = 0;
    UsedValues used;

    bool write(const QString& type, const QString& when, const QString& category,
               const QString& sub, int account, qint64 cents, const QString& item,
               const QString& merchant, const QString& member, const QString& remark,
               const QString& link);
    // A transfer becomes two rows joined by a fresh 关联ID.
    bool writeEvent(const Event& e, const QString& when);

    qint64 balance(int account) const { return accounts[std::size_t(account)].balance(); }

private:
    RowInsert m_insert;
    qint64 m_link;
};

} // namespace tessaly::demo
