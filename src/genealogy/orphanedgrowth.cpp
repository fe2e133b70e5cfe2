/*
 * Counts, lists and reassigns rows of 家庭_成长历程, whose 编号 holds a member key made of the member's
 * 父编号, a dot and its 编号. Counts run by key, by household, or by the code prefix of the key.
 * Orphans are records whose key matches no current member. growthOwners lists the members a record
 * can be given to, and reassignGrowthRecords moves the chosen records inside one transaction.
 */
#include "genealogy/orphanedgrowth.h"

#include "store/database.h"
#include "store/tables.h"
#include "store/transaction.h"

namespace tessaly::genealogy {

namespace growth = table::growth;

namespace {

// The key of a 家庭成员 row, as the growth records store it.
const QString kMemberKey = QStringLiteral("m.父编号||'.'||m.编号");

// The first cell of the first row, or 0 when the query fails or returns no rows.
qint64 countOf(Database& db, const QString& sql, const QVariantList& values = {})
{
    const QueryResult r = db.query(sql, values);
    return r.ok && !r.rows.isEmpty() ? r.value(0, 0).toLongLong() : 0;
}

} // namespace

qint64 growthRecordsOf(Database& db, const QString& memberKey)
{
    return db.countRows(growth::id, growth::name, Condition::equals(growth::memberKey, memberKey));
}

// Only keys of members still in the household are counted, through the subquery on 父编号.
qint64 growthRecordsOfHousehold(Database& db, const QString& householdCode)
{
    return countOf(db,
                   QStringLiteral("select count(*) from 家庭_成长历程 where 编号 in "
                                  "(select %1 from 家庭成员 m where m.父编号=?)")
                       .arg(kMemberKey),
                   {householdCode});
}

// Prefix match on the stored key, so keys of deleted members count too. With code "L-003",
// substr(编号,1,6) must equal "L-003.", so "L-0031.01" does not match.
bool householdCodeHasGrowthRecords(Database& db, const QString& householdCode)
{
    return db.countRows(
               growth::id, growth::name,
               Condition(QStringLiteral("substr(编号,1,?)=?"),
                         {int(householdCode.size()) + 1, householdCode + QLatin1Char('.')})) > 0;
}

// Zero or negative counts give an empty string. Otherwise the sentence starts with CRLF, so it can
// be appended to a message.
QString growthRecordsStayText(qint64 records)
{
    if (records <= 0)
        return {};
    return QStringLiteral(
               "\r\n其%1条成长记录仍然保留，可在家庭信息窗口的“无主成长记录”里改归其他成员。")
        .arg(records);
}

Condition orphanedGrowthQuery()
{
    return Condition(
        QStringLiteral(
            "select g.记录顺序,g.编号 as 原编号,g.日期,g.身高,g.体重,g.备注 as 成长记事 "
            "from 家庭_成长历程 g where not exists (select 1 from 家庭成员 m where %1=g.编号) "
            "order by g.编号,g.日期")
            .arg(kMemberKey));
}

qint64 orphanedGrowthRecords(Database& db)
{
    return countOf(db, QStringLiteral("select count(*) from 家庭_成长历程 g where not exists "
                                      "(select 1 from 家庭成员 m where %1=g.编号)")
                           .arg(kMemberKey));
}

// Members whose 父编号 is null or empty are left out. Captions read "姓名 (key)", ordered by household
// and number.
QList<GrowthOwner> growthOwners(Database& db)
{
    QList<GrowthOwner> owners;
    const QueryResult r =
        db.query(QStringLiteral("select %1,m.姓名 from 家庭成员 m where ifnull(m.父编号,'')<>'' "
                                "order by m.父编号,m.编号")
                     .arg(kMemberKey));
    for (const QVariantList& row : r.rows) {
        const QString key = row.at(0).toString();
        owners.append({key, QStringLiteral("%1 (%2)").arg(row.at(1).toString(), key)});
    }
    return owners;
}

// An empty id list or key is refused before any transaction starts. The first failed update
// returns without commit, and each moved row also gets a new 修改日期.
bool reassignGrowthRecords(Database& db, const QList<qint64>& ids, const QString& memberKey)
{
    if (ids.isEmpty() || memberKey.isEmpty())
        return false;
    Transaction tx(db);
    if (!tx.isActive())
        return false;
    for (qint64 id : ids) {
        if (!db.exec(
                QStringLiteral("update 家庭_成长历程 set 编号=?,修改日期=Now() where 记录顺序=?"),
                {memberKey, id}))
            return false;
    }
    return tx.commit();
}

} // namespace tessaly::genealogy
