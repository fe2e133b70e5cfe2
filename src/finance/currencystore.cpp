#include "finance/currencystore.h"

#include "store/database.h"

namespace tessaly::finance {

namespace {

const QString kTable = QStringLiteral("币种");

Notice warning(const QString& text)
{
    return {Notice::Icon::Warning, Notice::defaultCaption(), text};
}

} // namespace

QList<Currency> currencies(Database& db)
{
    QList<Currency> list;
    const QueryResult r =
        db.query(QStringLiteral("select 币种, 符号, 对换人民币率 from 币种 order by 记录顺序"));
    for (const QVariantList& row : r.rows)
        list.append({row.at(0).toString(), row.at(1).toString(), row.at(2).toDouble()});
    return list;
}

QStringList currencyNames(Database& db)
{
    QStringList names;
    const QueryResult r =
        db.query(QStringLiteral("select distinct 币种 from 币种 where 币种<>'' order by 币种"));
    for (const QVariantList& row : r.rows)
        names.append(row.at(0).toString());
    return names;
}

CurrencySaved saveCurrency(Database& db, const Currency& currency, const QString& oldName)
{
    const QString name = currency.name.trimmed();
    if (name.isEmpty())
        return {false, warning(QStringLiteral("请输入币种名称！"))};
    Condition same = Condition::equals(kTable, name);
    if (!oldName.isEmpty())
        same = same.andWith(Condition(QStringLiteral("币种<>?"), {oldName}));
    if (db.countRows(kTable, kTable, same) > 0)
        return {false,
                warning(QStringLiteral("您输入的币种【%1】系统已经存在！请重新输入").arg(name))};
    if (oldName.isEmpty()) {
        if (!db.insertRow(kTable, {kTable, QStringLiteral("符号"), QStringLiteral("对换人民币率")},
                          {name, currency.symbol, currency.rate}))
            return {false, warning(QStringLiteral("新增币种记录操作失败！"))};
        return {true, {}};
    }
    if (!db.updateRows(kTable,
                       {{kTable, name},
                        {QStringLiteral("符号"), currency.symbol},
                        {QStringLiteral("对换人民币率"), currency.rate}},
                       Condition::equals(kTable, oldName)))
        return {false, warning(QStringLiteral("修改币种记录操作失败！"))};
    return {true, {}};
}

Notice deleteCurrencyQuestion(const QString& name)
{
    return Notice::question(QStringLiteral("您确定要删除【%1】币种？").arg(name));
}

CurrencySaved deleteCurrency(Database& db, const QString& name)
{
    if (!db.deleteRows(kTable, Condition::equals(kTable, name)))
        return {false, Notice::error(QStringLiteral("删除失败！"))};
    return {true, Notice::information(QStringLiteral("删除成功！"))};
}

} // namespace tessaly::finance
