/*
 * Test helpers that seed the finance tables through Database and read results back. Inserts are
 * wrapped in QVERIFY, so a failed insert ends the calling test function. accountState reads the
 * derived columns of one 财务_账户 row. run and read pass plain SQL through, and ledgerRows counts
 * 财务_明细 rows under an optional condition.
 */
#pragma once

#include "testsupport.h"

#include "store/database.h"

namespace tessaly::test {

// The derived columns of one 财务_账户 row.
struct AccountState
{
    // Stays -1 when accountState finds no row or the query fails, so a missing account can be told
    // apart from one with zero entries.
    qint64 rows = -1;
    double income = 0;
    double expense = 0;
    double initial = 0;
    double balance = 0;
};

inline void addAccount(Database& db, const QString& name, const QString& type = "现金",
                       const QString& currency = "人民币")
{
    QVERIFY(db.insertRow("财务_账户", {"账户", "类型", "账户币种", "开户日期"},
                         {name, type, currency, QStringLiteral("2020-01-01")}));
}

inline void addLedgerRow(Database& db, const QString& type, const QString& account, double amount,
                         const QString& link = {}, const QString& date = "2026-12-01 08:00:00")
{
    QVERIFY(db.insertRow("财务_明细", {"交易类型", "账户", "金额", "关联ID", "日期"},
                         {type, account, amount, link, date}));
}

inline AccountState accountState(Database& db, const QString& name)
{
    const QueryResult r =
        db.query("select 笔数, 总收入, 总支出, 初始金额, 金额 from 财务_账户 where 账户=?", {name});
    // A failed query and an unknown account both give the default state, with rows at -1 and every
    // amount at 0.
    if (!r.ok || r.rows.isEmpty())
        return {};
    return {r.value(0, 0).toLongLong(), r.value(0, 1).toDouble(), r.value(0, 2).toDouble(),
            r.value(0, 3).toDouble(), r.value(0, 4).toDouble()};
}

// Plain statements of the tests (a bare literal would be ambiguous with Condition).
inline ExecResult run(Database& db, const QString& sql)
{
    return db.exec(sql);
}
inline QueryResult read(Database& db, const QString& sql)
{
    return db.query(sql);
}

inline qint64 ledgerRows(Database& db, const QString& condition = "1=1",
                         const QVariantList& values = {})
{
    // The default "1=1" with no values counts every ledger row. Otherwise the condition is bound
    // with the given values.
    return db.countRows("记录顺序", "财务_明细", Condition(condition, values));
}

} // namespace tessaly::test
