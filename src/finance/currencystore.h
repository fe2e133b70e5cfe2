#pragma once

#include "finance/notice.h"

#include <QList>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// A row of 币种 as the currency editor shows it.
struct Currency
{
    QString name;
    QString symbol;
    double rate = 0;
};

QList<Currency> currencies(Database& db);
// Distinct non-empty names: the currency box of the account editor.
QStringList currencyNames(Database& db);

struct CurrencySaved
{
    bool ok = false;
    Notice notice;
};

// Adds a currency (oldName empty) or rewrites the one named oldName. Accounts and
// ledger rows that use a currency keep their text.
CurrencySaved saveCurrency(Database& db, const Currency& currency, const QString& oldName);

Notice deleteCurrencyQuestion(const QString& name);
CurrencySaved deleteCurrency(Database& db, const QString& name);

} // namespace tessaly::finance
