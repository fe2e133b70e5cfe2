#include "finance/ledgeraccounts.h"

#include "finance/balances.h"
#include "store/database.h"
#include "store/transaction.h"

namespace tessaly::finance {

namespace {

// Names of the ledger that no account row carries. Empty names are no account.
const QString kMissingCondition =
    QStringLiteral("账户 not in (select 账户 from 财务_账户 where 账户<>'') and 账户<>''");

QString adoptionQuestion(const QStringList& names)
{
    QString list;
    for (int i = 0; i < names.size(); ++i)
        list += QStringLiteral("\r\n%1.%2").arg(i + 1).arg(names.at(i));
    return QStringLiteral("系统检测到你本次共有【%1】个新账户").arg(names.size()) + list +
           QStringLiteral("\r\n请问是否导入到账户中来？");
}

} // namespace

LedgerAccountOffer offerLedgerAccounts(Database& db)
{
    LedgerAccountOffer offer;
    // The ledger's account names, found by hopping through the account index
    // from one name to the next: a few lookups per name instead of a pass
    // over every ledger row.
    Statement st = db.prepare(
        QStringLiteral("with recursive names(账户) as ("
                       "select (select min(账户) from 财务_明细 where 账户>'') "
                       "union all select (select min(账户) from 财务_明细 where 账户>names.账户) "
                       "from names where names.账户 is not null) "
                       "select 账户 from names where 账户 is not null and 账户 not in "
                       "(select 账户 from 财务_账户 where 账户<>'') order by 账户"));
    while (st.next())
        offer.names << st.text(0);
    offer.ok = st.ok();
    if (!offer.ok)
        offer.names.clear();
    if (!offer.names.isEmpty())
        offer.question = Notice::question(adoptionQuestion(offer.names));
    return offer;
}

AdoptResult adoptLedgerAccounts(Database& db, bool announce)
{
    AdoptResult result;
    Transaction tx(db);
    const ExecResult insert =
        db.exec(QStringLiteral("insert into 财务_账户 (账户,备注,开户日期) select 账户, ?, "
                               "min(日期) from 财务_明细 where %1 group by 账户")
                    .arg(kMissingCondition),
                {QStringLiteral("导入数据账户")});
    if (!insert.ok) {
        result.error = insert.error;
        return result;
    }
    if (!markBalancesStale(db, 1)) {
        result.error = db.lastError();
        return result;
    }
    if (!tx.commit()) {
        result.error = tx.error();
        return result;
    }
    result.ok = true;
    result.added = int(insert.changes);
    if (announce)
        result.notice = Notice::information(QStringLiteral("账户已经成功导入，请到账户管理查看。"));
    return result;
}

} // namespace tessaly::finance
