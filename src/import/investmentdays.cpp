#include "import/investmentdays.h"

#include "store/database.h"
#include "store/datetimetext.h"
#include "store/tables.h"
#include "store/transaction.h"

namespace tessaly::importing {

namespace inv = table::investments;

QList<QDate> missingIncomeDays(Database& db, const QString& account, const QDate& today)
{
    const QueryResult r = db.query(QStringLiteral("select max(%1) from %2 where %3 = ?")
                                       .arg(inv::date, inv::name, inv::account),
                                   {account});
    QList<QDate> days;
    if (!r.ok || r.rows.isEmpty() || r.value(0, 0).isNull())
        return days;
    const auto last = datetimetext::parse(r.value(0, 0).toString());
    if (!last)
        return days;
    const QDate lastDay(last->year, last->month, last->day);
    for (QDate d = today.addDays(-1); d > lastDay; d = d.addDays(-1))
        days << d;
    return days;
}

std::optional<qint64> setUnitPrice(Database& db, const QString& account, const QDate& day,
                                   double price)
{
    if (!day.isValid())
        return std::nullopt;
    Transaction transaction(db);
    const QString from = datetimetext::canonical(day);
    const QString to = datetimetext::canonical(day.addDays(1));
    const QueryResult found =
        db.query(QStringLiteral("select min(%1) from %2 where %3 >= ? and %3 < ? and %4 = ?")
                     .arg(inv::id, inv::name, inv::date, inv::account),
                 {from, to, account});
    if (!found.ok)
        return std::nullopt;
    qint64 id = found.rows.isEmpty() ? 0 : found.value(0, 0).toLongLong();
    if (id == 0) {
        Row<inv::Table> row;
        row.set(inv::account, account)
            .set(inv::unit, QStringLiteral("万"))
            .set(inv::book, 0)
            .set(inv::amount, 0)
            .set(inv::date, from)
            .set(inv::imported, db.nowText());
        if (!db.insertRow(row))
            return std::nullopt;
        id = db.lastInsertId();
    }
    Row<inv::Table> priced;
    priced.set(inv::price, price);
    if (!db.updateRows(priced, Condition::equals(inv::id.name, id)) || !transaction.commit())
        return std::nullopt;
    return id;
}

UnitPriceResult updateUnitPrices(Database& db, const QList<QStringList>& rows)
{
    UnitPriceResult result;
    Transaction transaction(db);
    for (const QStringList& cells : rows) {
        const auto when = datetimetext::parse(cells.value(1));
        std::optional<qint64> id;
        bool isNumber = false;
        const double price = cells.value(2).trimmed().toDouble(&isNumber);
        if (when && isNumber)
            id = setUnitPrice(db, cells.value(0), QDate(when->year, when->month, when->day), price);
        result.outcomes << (id ? SaveOutcome::Saved : SaveOutcome::Failed);
        result.records << id.value_or(0);
        ++(id ? result.counts.saved : result.counts.failed);
    }
    result.committed = transaction.commit();
    return result;
}

} // namespace tessaly::importing
