/*
 * Runs one select over a single column and collects its values as text for a drop-down list. The
 * filter's SQL and bound values come from a Condition, and one-character values can be
 * zero-padded.
 */
#include "store/combofill.h"

#include "store/database.h"

namespace tessaly {

ComboItems fillComboFromQuery(Database& db, const QString& column, const QString& table,
                              const Condition& condition, bool useCondition, bool twoDigits,
                              const QString& orderColumn, ComboRows rows)
{
    const QString order = orderColumn.isEmpty() ? column : orderColumn;
    const QString select =
        rows == ComboRows::Distinct ? QStringLiteral("select distinct") : QStringLiteral("select");
    QString sql;
    QVariantList params;
    if (useCondition && !condition.isEmpty()) {
        sql = QStringLiteral("%1 %2 from %3 where %4 order by %5")
                  .arg(select, column, table, condition.sql(), order);
        params = condition.values();
    } else {
        // Without a condition, %2 is the column, used twice, so empty strings are left out of the
        // list.
        sql = QStringLiteral("%1 %2 from %3 where %2<>'' order by %4")
                  .arg(select, column, table, order);
    }

    ComboItems items;
    Statement st = db.prepare(sql, params);
    while (st.next()) {
        QString text = st.text(0);
        // Pads with a leading "0", so "5" becomes "05" while "12" stays as it is.
        if (twoDigits && text.size() == 1)
            text.prepend(QLatin1Char('0'));
        items.texts << text;
    }
    return items;
}

} // namespace tessaly
