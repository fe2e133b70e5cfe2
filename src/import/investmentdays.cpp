/*
 * Saves the grid's unit-price rows inside one transaction. Each row's account, value date and
 * price go to finance::setUnitPrice, and the row's outcome, record key and count are collected in
 * input order.
 */
#include "import/investmentdays.h"

#include "finance/investmentrecords.h"

#include "store/database.h"
#include "store/datetimetext.h"
#include "store/tables.h"
#include "store/transaction.h"

namespace tessaly::importing {

namespace inv = table::investments;

UnitPriceResult updateUnitPrices(Database& db, const QList<QStringList>& rows)
{
    UnitPriceResult result;
    Transaction transaction(db);
    for (const QStringList& cells : rows) {
        const auto when = datetimetext::parse(cells.value(1));
        std::optional<qint64> id;
        bool isNumber = false;
        const double price = cells.value(2).trimmed().toDouble(&isNumber);
        // A row whose date does not parse, or whose third cell is no number, is counted as failed
        // without touching the database.
        if (when && isNumber)
            id = finance::setUnitPrice(db, cells.value(0),
                                       QDate(when->year, when->month, when->day), price);
        result.outcomes << (id ? SaveOutcome::Saved : SaveOutcome::Failed);
        result.records << id.value_or(0);
        ++(id ? result.counts.saved : result.counts.failed);
    }
    result.committed = transaction.commit();
    return result;
}

} // namespace tessaly::importing
