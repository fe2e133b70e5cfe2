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

// The single-record steps (the missing days of an account, one day's unit
// price) are the investment records' own (finance/investmentrecords.h).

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
