/*
 * Builds the diary list's select statement and the conditions that feed it. listStatement wraps
 * any Condition in parentheses and keeps its bound values. entryStatement, dayCondition and
 * recentCondition supply only the where part. The recent range is counted back from the latest
 * stored date, not from today.
 */
#include "diary/diaryconditions.h"

#include "store/database.h"
#include "store/sqlbuilders.h"
#include "store/tables.h"

namespace tessaly::diary {

namespace {

namespace columns = table::diary;

constexpr int kRecentDays = 31;

QString selectedColumns(ListMode mode)
{
    // Icon mode swaps only the first two columns. Category, content and id always follow in that
    // order, so id is the last column in both modes.
    const QStringList first = mode == ListMode::Icons
                                  ? QStringList{columns::subject, columns::date}
                                  : QStringList{columns::date, columns::subject};
    return (first + QStringList{columns::category, columns::content, columns::id})
        .join(QLatin1Char(','));
}

} // namespace

Condition listStatement(ListMode mode, const Condition& where)
{
    // The parentheses keep a condition built with "or" in one group. Ordering by id after date
    // gives entries with the same moment a fixed order.
    return Condition(QStringLiteral("select ") + selectedColumns(mode) + QStringLiteral(" from ") +
                         columns::name + QStringLiteral(" where (") + where.sql() +
                         QStringLiteral(") order by ") + columns::date + QStringLiteral(", ") +
                         columns::id,
                     where.values());
}

Condition entryStatement(ListMode mode, qint64 id)
{
    return listStatement(mode, Condition::equals(columns::id, id));
}

Condition dayCondition(const QDate& day)
{
    return betweenDays(columns::date, day, day);
}

Condition recentCondition(Database& db)
{
    // The latest stored date text; left(10) keeps its YYYY-MM-DD part. An empty table gives an
    // invalid date and so Condition::none().
    const QString latest = db.maxValue(columns::date, columns::name, Condition::all(), false);
    const QDate last = QDate::fromString(latest.left(10), Qt::ISODate);
    if (!last.isValid())
        return Condition::none();
    // The range starts 31 days before the latest day, which is where kRecentDays is used.
    return betweenDays(columns::date, last.addDays(-kRecentDays), last);
}

} // namespace tessaly::diary
