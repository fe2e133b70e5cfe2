/*
 * Reads and writes the 币种 table for the currency editor and the account editor. Each write returns
 * an ok flag and a Notice, so callers can show the outcome without building their own text.
 */
#include "finance/currencystore.h"

#include "store/database.h"

namespace tessaly::finance {

namespace {

namespace currencies = table::currencies;
using CurrencyRow = Row<currencies::Table>;

Notice warning(const QString& text)
{
    return {Notice::Icon::Warning, Notice::defaultCaption(), text};
}

} // namespace

QList<Currency> currencies(Database& db)
{
    QList<Currency> list;
    // Rows come back in id order.
    const QueryResult r = db.query(QStringLiteral("select %1, %2, %3 from %4 order by %5")
                                       .arg(currencies::currency, currencies::symbol,
                                            currencies::rate, currencies::name, currencies::id));
    for (const QVariantList& row : r.rows)
        list.append({row.at(0).toString(), row.at(1).toString(), row.at(2).toDouble()});
    return list;
}

QStringList currencyNames(Database& db)
{
    QStringList names;
    const QueryResult r =
        db.query(QStringLiteral("select distinct %1 from %2 where %1<>'' order by %1")
                     .arg(currencies::currency, currencies::name));
    for (const QVariantList& row : r.rows)
        names.append(row.at(0).toString());
    return names;
}

CurrencySaved saveCurrency(Database& db, const Currency& currency, const QString& oldName)
{
    const QString name = currency.name.trimmed();
    if (name.isEmpty())
        return {false, warning(QStringLiteral("请输入币种名称！"))};
    // When renaming, the row being rewritten is left out of the count, so saving 美元 unchanged is
    // no clash, while renaming it to an existing 欧元 is refused.
    Condition same = Condition::equals(currencies::currency, name);
    if (!oldName.isEmpty())
        same = same.andWith(Condition(currencies::currency + QStringLiteral("<>?"), {oldName}));
    if (db.countRows(currencies::currency, currencies::name, same) > 0)
        return {false,
                warning(QStringLiteral("您输入的币种【%1】系统已经存在！请重新输入").arg(name))};
    CurrencyRow row;
    row.set(currencies::currency, name)
        .set(currencies::symbol, currency.symbol)
        .set(currencies::rate, currency.rate);
    if (oldName.isEmpty()) {
        if (!db.insertRow(row))
            return {false, warning(QStringLiteral("新增币种记录操作失败！"))};
        return {true, {}};
    }
    // The rewrite matches on the old name, so a renamed currency keeps its row.
    if (!db.updateRows(row, Condition::equals(currencies::currency, oldName)))
        return {false, warning(QStringLiteral("修改币种记录操作失败！"))};
    return {true, {}};
}

Notice deleteCurrencyQuestion(const QString& name)
{
    return Notice::question(QStringLiteral("您确定要删除【%1】币种？").arg(name));
}

CurrencySaved deleteCurrency(Database& db, const QString& name)
{
    // Both outcomes carry a notice for the caller to show.
    if (!db.deleteRows(currencies::name, Condition::equals(currencies::currency, name)))
        return {false, Notice::error(QStringLiteral("删除失败！"))};
    return {true, Notice::information(QStringLiteral("删除成功！"))};
}

} // namespace tessaly::finance
