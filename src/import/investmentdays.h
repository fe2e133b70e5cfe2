#pragma once

#include "import/importsave.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::importing {

// The investment operations the import needs. They belong with the investment
// records; until those offer them, they live here behind this one header.

// The days an account still lacks records for: from yesterday back to the day
// after its last record, newest first. None for an account without records.
QList<QDate> missingIncomeDays(Database& db, const QString& account, const QDate& today);

// The account's record of that day (added as an empty 万 record of the income
// book when there is none) takes the unit price. Its key, or nothing when refused.
std::optional<qint64> setUnitPrice(Database& db, const QString& account, const QDate& day,
                                   double price);

// The unit-price rows of the grid (account, value date, income per 10,000
// units), each as its own savepoint inside one transaction.
struct UnitPriceResult
{
    SaveCounts counts;
    QList<SaveOutcome> outcomes;
    QList<qint64> records; // the key of each row's record, 0 when it failed
    bool committed = false;
};
UnitPriceResult updateUnitPrices(Database& db, const QList<QStringList>& rows);

} // namespace tessaly::importing
