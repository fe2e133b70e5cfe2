#include "finance/ledgeryears.h"

#include "store/database.h"

namespace tessaly::finance {

QList<int> ledgerYearList(Database& db)
{
    // The expression of the ledger's year index, so the engine seeks in it.
    const QString latestBefore =
        QStringLiteral("select max(CAST(substr(日期,1,4) AS INTEGER)) from 财务_明细 where "
                       "CAST(substr(日期,1,4) AS INTEGER) < ?");
    QList<int> years;
    for (int below = 100000;;) {
        const QueryResult r = db.query(latestBefore, {below});
        if (!r.ok || r.rows.isEmpty() || r.value(0, 0).isNull())
            break;
        below = r.value(0, 0).toInt();
        years.prepend(below);
    }
    return years;
}

} // namespace tessaly::finance
