#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::home {

// The accounts the home page keeps an eye on, in this order: investment
// accounts (by their records), then claim and debt accounts whose balance is
// not settled (by their ledger rows).
enum class AccountGroup { Investment = 1, Claim = 2, Debt = 3 };

struct WatchedAccount
{
    AccountGroup group = AccountGroup::Investment;
    QString account;
    QDate first;
    QDate last;
    // Investments: the days from the first to the last record; claims and
    // debts: the days from the first row to today (both ends counted).
    qint64 days = 0;
    // Records with a positive amount.
    qint64 records = 0;
};

// Each group ordered by its first date. Empty when the statements fail.
QList<WatchedAccount> watchedAccounts(Database& db, const QDate& today);

// The sentence about a selected account and whether it is good news (shown in
// red) or not (green).
struct AccountSentence
{
    QString text;
    bool good = false;
};
AccountSentence accountSentence(const WatchedAccount& account, const QDate& today);

// The group caption of the separator in front of a group, empty for the first.
QString groupCaption(AccountGroup group);

} // namespace tessaly::home
