#include "store/combofill.h"

#include "store/database.h"

namespace tessaly {

QString noInvestmentAccountText()
{
    return QStringLiteral("请在账户管理新增投资账户");
}

Condition investmentAccountCondition()
{
    return Condition::equals(QStringLiteral("类型"), QStringLiteral("投资"));
}

ComboItems fillComboFromQuery(Database& db, const QString& column, const QString& table,
                              const Condition& condition, bool useCondition, bool twoDigits,
                              const QString& orderColumn)
{
    const QString order = orderColumn.isEmpty() ? column : orderColumn;
    const bool investmentList = condition == investmentAccountCondition();
    QString sql;
    QVariantList params;
    if (column == QStringLiteral("账户") && table == QStringLiteral("财务_账户") &&
        !investmentList) {
        sql =
            QStringLiteral("select %1 from %2 where %1<>'' order by %3").arg(column, table, order);
    } else if (useCondition && !condition.isEmpty()) {
        sql = QStringLiteral("select distinct %1 from %2 where %3 order by %4")
                  .arg(column, table, condition.sql(), order);
        params = condition.values();
    } else {
        sql = QStringLiteral("select distinct %1 from %2 where %1<>'' order by %3")
                  .arg(column, table, order);
    }

    ComboItems items;
    Statement st = db.prepare(sql, params);
    while (st.next()) {
        QString text = st.text(0);
        if (twoDigits && text.size() == 1)
            text.prepend(QLatin1Char('0'));
        items.texts << text;
    }
    if (investmentList && items.texts.isEmpty()) {
        items.texts << noInvestmentAccountText();
        items.noInvestmentAccount = true;
    }
    return items;
}

} // namespace tessaly
