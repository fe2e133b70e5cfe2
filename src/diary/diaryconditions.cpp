#include "diary/diaryconditions.h"

#include "store/database.h"
#include "store/sqlbuilders.h"
#include "store/tables.h"

namespace tessaly::diary {

namespace {

namespace columns = table::diary;

constexpr int kRecentDays = 31;

Condition textCondition(const QString& text)
{
    return Condition::contains(columns::subject, text)
        .orWith(Condition::contains(columns::content, text))
        .orWith(Condition::contains(columns::category, text));
}

QString selectedColumns(ListMode mode)
{
    const QStringList first = mode == ListMode::Icons
                                  ? QStringList{columns::subject, columns::date}
                                  : QStringList{columns::date, columns::subject};
    return (first + QStringList{columns::category, columns::content, columns::id})
        .join(QLatin1Char(','));
}

} // namespace

Condition listStatement(ListMode mode, const Condition& where)
{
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

Condition searchCondition(const QString& text, bool typed)
{
    if (text == u"0")
        return Condition::all();
    if (typed && !text.isEmpty())
        return Condition(text);
    return textCondition(text);
}

QStringList dateFields()
{
    return {columns::date, columns::recorded, columns::modified};
}

Condition dateRangeCondition(const QString& field, const QDate& from, const QDate& to,
                             const QString& text)
{
    if (!dateFields().contains(field))
        return {};
    const Condition range = betweenDays(field, from, to);
    if (text.isEmpty() || text == u"0")
        return range;
    return textCondition(text).andWith(range);
}

Condition dayCondition(const QDate& day)
{
    return betweenDays(columns::date, day, day);
}

Condition recentCondition(Database& db)
{
    const QString latest = db.maxValue(columns::date, columns::name, Condition::all(), false);
    const QDate last = QDate::fromString(latest.left(10), Qt::ISODate);
    if (!last.isValid())
        return Condition::none();
    return betweenDays(columns::date, last.addDays(-kRecentDays), last);
}

} // namespace tessaly::diary
