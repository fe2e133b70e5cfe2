#pragma once

#include "store/condition.h"

#include <QDate>
#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

enum class AccountView { Management, DetailQuery };

// The account list of a view under a condition and the hidden filter item.
Condition accountListQuery(AccountView view, const Condition& condition, int hiddenItem);
// The query box's search over the accounts, narrowed to a type unless "全部类型".
Condition accountSearch(const QString& text, const QString& type);

// The year box: "所有记录", then the ledger's years.
QStringList ledgerYears(Database& db);
// The year term applies only to an account of more than 100 ledger rows and a
// year chosen (not "所有记录").
bool yearFilterApplies(const QString& year, qint64 accountRows);
// Which accounts the detail grid shows: rows of several accounts carry an
// 账户 column at the end, so that no row seems to belong to the selected one.
enum class DetailAccounts { One, Several };
// The detail grid: the ledger rows of the condition, newest first.
Condition detailQuery(const Condition& condition, const QString& year, qint64 accountRows,
                      DetailAccounts accounts = DetailAccounts::One);
// Ledger rows of the last 15 days, of every account.
Condition recentDetailCondition(const QDate& today);
Condition detailSearch(const QString& text);

} // namespace tessaly::finance
