/*
 * Checks balance recalculation and its staleness flag, account totals, the net-assets text,
 * balance-change ledger rows, and the adoption of account names found only in the ledger.
 * recalcBalances takes a Condition choosing the accounts and rewrites each one's row count,
 * income, expense, initial amount and balance from its 财务_明细 rows. accountsIfStale recomputes only
 * while the balancesStale setting is not 0, and leaves it at 0 afterwards. Ledger rows added
 * through the fixture do not mark balances stale. Tests therefore either call recalcBalances with
 * an explicit condition or set the flag first.
 */
#include "financefixture.h"

#include "finance/accounttotals.h"
#include "finance/balancechange.h"
#include "finance/balances.h"
#include "finance/ledgeraccounts.h"
#include "store/dbsettings.h"

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;

class TestBalances : public QObject
{
    Q_OBJECT

private slots:
    void formulasOverEveryKindOfRow();
    void conditionSelectsTheAccounts();
    void accountWithoutRowsIsZeroed();
    void returnsFlowsOfTheLastAccount();
    void flagRule_data();
    void flagRule();
    void missingFlagCountsAsStaleAndIsCreated();
    void failedRecomputationChangesNothing();
    void valuesTravelBound();
    void totals_data();
    void totals();
    void netAssetsPaneText();
    void openingBalanceThenChange();
    void unchangedBalanceWritesNothing();
    void transferMovesBalancesNotTotals();
    void missingLedgerAccountOfferedOnce();
    void adoptionSkipsEmptyNamesAndRepeats();
    void adoptionAnnouncesOnlyWhenAsked();

private:
    // Reads the stored balancesStale flag through the same intSetting call the tests use to write
    // it, passing -1 along with the Read access.
    static int flag(Database& db)
    {
        return intSetting(db, settingkeys::balancesStale, SettingAccess::Read, -1);
    }
};

// Worked example over one account. The row count takes all eight 银行卡 rows, 其他 included, and skips
// 别的卡. Income is 1000.25 + 0.1 = 1000.35 and expense is 0.2. Initial is 500 + (-20) = 480, since
// both 余额变更 and 利息变更 feed it. Inflow is 1000.35 + 300 + 480 = 1780.35 and outflow is 0.2 + 50 =
// 50.2, and the balance is their difference.
void TestBalances::formulasOverEveryKindOfRow()
{
    TempDatabase t;
    addAccount(t.db, "银行卡");
    addLedgerRow(t.db, "余额变更", "银行卡", 500);
    addLedgerRow(t.db, "收入", "银行卡", 1000.25);
    addLedgerRow(t.db, "收入", "银行卡", 0.1);
    addLedgerRow(t.db, "支出", "银行卡", 0.2);
    addLedgerRow(t.db, "转入", "银行卡", 300, "转-00001");
    addLedgerRow(t.db, "转出", "银行卡", 50, "转-00002");
    addLedgerRow(t.db, "利息变更", "银行卡", -20);
    addLedgerRow(t.db, "其他", "银行卡", 999); // counted, but moves no money
    addLedgerRow(t.db, "收入", "别的卡", 7);

    const RecalcResult r = recalcBalances(t.db, accountNamed("银行卡"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(r.recomputed);
    QCOMPARE(r.accounts, 1);
    const AccountState s = accountState(t.db, "银行卡");
    QCOMPARE(s.rows, 8);
    QCOMPARE(s.income, 1000.35);
    QCOMPARE(s.expense, 0.2);
    QCOMPARE(s.initial, 480.0);
    QCOMPARE(s.balance, 1730.15); // 1000.35 + 300 + 480 - 0.2 - 50
    QCOMPARE(r.last.inflow, 1780.35);
    QCOMPARE(r.last.outflow, 50.2);
}

void TestBalances::conditionSelectsTheAccounts()
{
    TempDatabase t;
    addAccount(t.db, "甲");
    addAccount(t.db, "乙");
    addLedgerRow(t.db, "收入", "甲", 10);
    addLedgerRow(t.db, "收入", "乙", 20);
    QVERIFY(recalcBalances(t.db, accountNamed("甲")).ok);
    QCOMPARE(accountState(t.db, "甲").balance, 10.0);
    QCOMPARE(accountState(t.db, "乙").rows, 0); // untouched: null reads 0
    // everyAccount takes in 乙 as well; 甲 is recomputed again to the same 10.
    QVERIFY(recalcBalances(t.db, everyAccount()).ok);
    QCOMPARE(accountState(t.db, "乙").balance, 20.0);
}

void TestBalances::accountWithoutRowsIsZeroed()
{
    TempDatabase t;
    addAccount(t.db, "空");
    // Stale nonzero totals on an account without ledger rows must be overwritten with zeros, not
    // left in place.
    QVERIFY(t.db.updateRows(
        "财务_账户", {{"金额", 77}, {"笔数", 3}, {"总收入", 5}, {"总支出", 6}, {"初始金额", 8}},
        accountNamed("空")));
    QVERIFY(recalcBalances(t.db, everyAccount()).ok);
    const AccountState s = accountState(t.db, "空");
    QCOMPARE(s.rows, 0);
    QCOMPARE(s.balance, 0.0);
    QCOMPARE(s.income, 0.0);
    QCOMPARE(s.expense, 0.0);
    QCOMPARE(s.initial, 0.0);
}

void TestBalances::returnsFlowsOfTheLastAccount()
{
    TempDatabase t;
    addAccount(t.db, "先");
    addAccount(t.db, "后");
    addLedgerRow(t.db, "收入", "先", 1);
    addLedgerRow(t.db, "支出", "后", 2);
    // With both accounts recomputed, r.last holds the flows of 后, the account added second: no
    // inflow, and the 2 of its 支出 as outflow.
    const RecalcResult r = recalcBalances(t.db, everyAccount());
    QCOMPARE(r.accounts, 2);
    QCOMPARE(r.last.inflow, 0.0);
    QCOMPARE(r.last.outflow, 2.0);
}

// Only the exact text 1=1 consults the flag. When current, nothing is recomputed and the balance
// stays 0; when stale, it recomputes and clears the flag to 0. The spaced 1 = 1 and a by-name
// condition always recompute and leave the stored flag as it was.
void TestBalances::flagRule_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("storedFlag");
    QTest::addColumn<bool>("recomputes");
    QTest::addColumn<int>("flagAfter");
    QTest::newRow("1=1, current") << "1=1" << 0 << false << 0;
    QTest::newRow("1=1, stale") << "1=1" << 1 << true << 0;
    QTest::newRow("1 = 1, current") << "1 = 1" << 0 << true << 0;
    QTest::newRow("1 = 1, stale") << "1 = 1" << 1 << true << 1;
    QTest::newRow("by name, current") << "账户='甲'" << 0 << true << 0;
}

void TestBalances::flagRule()
{
    QFETCH(QString, condition);
    QFETCH(int, storedFlag);
    QFETCH(bool, recomputes);
    QFETCH(int, flagAfter);
    TempDatabase t;
    addAccount(t.db, "甲");
    addLedgerRow(t.db, "收入", "甲", 10);
    // Stores the flag before the call, so each row starts from a known value.
    intSetting(t.db, settingkeys::balancesStale, SettingAccess::Write, storedFlag);

    const RecalcResult r = recalcBalances(t.db, Condition(condition));
    QVERIFY(r.ok);
    QCOMPARE(r.recomputed, recomputes);
    QCOMPARE(accountState(t.db, "甲").balance, recomputes ? 10.0 : 0.0);
    QCOMPARE(flag(t.db), flagAfter);
}

void TestBalances::missingFlagCountsAsStaleAndIsCreated()
{
    TempDatabase t;
    addAccount(t.db, "甲");
    addLedgerRow(t.db, "收入", "甲", 10);
    // No 辈份表 row for the flag exists yet; recalcBalances must treat that as stale and store 0
    // afterwards.
    QCOMPARE(t.db.countRows("记录顺序", "辈份表", Condition("功能=10000 and 辈份='更新余额'")), 0);
    QVERIFY(recalcBalances(t.db, accountsIfStale()).recomputed);
    QCOMPARE(flag(t.db), 0);
    // Opening the window again without ledger changes recomputes nothing.
    addLedgerRow(t.db, "收入", "甲", 5);
    // The new 5 is not counted. Only markBalancesStale reopens recalculation, after which the
    // balance becomes 10 + 5 = 15.
    QVERIFY(!recalcBalances(t.db, accountsIfStale()).recomputed);
    QCOMPARE(accountState(t.db, "甲").balance, 10.0);
    QVERIFY(markBalancesStale(t.db, 1));
    QVERIFY(recalcBalances(t.db, accountsIfStale()).recomputed);
    QCOMPARE(accountState(t.db, "甲").balance, 15.0);
}

void TestBalances::failedRecomputationChangesNothing()
{
    TempDatabase t;
    addAccount(t.db, "甲");
    addAccount(t.db, "坏");
    addLedgerRow(t.db, "收入", "甲", 10);
    addLedgerRow(t.db, "收入", "坏", 20);
    // Aborts the update of 坏 only, so the write for 甲 has to be rolled back together with it.
    QVERIFY(run(t.db, "create trigger refuse before update on 财务_账户 when new.账户='坏' "
                      "begin select raise(abort, 'refused'); end"));
    intSetting(t.db, settingkeys::balancesStale, SettingAccess::Write, 1);

    const RecalcResult r = recalcBalances(t.db, accountsIfStale());
    QVERIFY(!r.ok);
    // The abort message raised by the trigger reaches r.error.
    QVERIFY(r.error.contains("refused"));
    QCOMPARE(accountState(t.db, "甲").rows, 0); // the first account's update was undone
    QCOMPARE(flag(t.db), 1);                    // still stale: the next opening tries again
}

void TestBalances::valuesTravelBound()
{
    TempDatabase t;
    // The apostrophe would end an SQL string literal if the name were pasted into the query text;
    // the balance of 3 shows the name still matched.
    const QString quoted = "O'Brien 的卡";
    addAccount(t.db, quoted);
    addLedgerRow(t.db, "收入", quoted, 3);
    QVERIFY(recalcBalances(t.db, accountNamed(quoted)).ok);
    QCOMPARE(accountState(t.db, quoted).balance, 3.0);
}

// Per row come the types and balances of the inserted accounts, then totalAssets, negativeAssets
// and netAssets. In the first row, the 债务 -2000 goes to negative, the 现金 5000 to total, and net is
// 5000 - 2000 = 3000. An empty type still counts as an asset, while a null type is left out of
// total and negative but still adds to net.
void TestBalances::totals_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QList<double>>("balances");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("negative");
    QTest::addColumn<double>("net");
    QTest::newRow("debt and cash")
        << QStringList{"债务", "现金"} << QList<double>{-2000, 5000} << 5000.0 << -2000.0 << 3000.0;
    QTest::newRow("empty type is an asset")
        << QStringList{""} << QList<double>{100} << 100.0 << 0.0 << 100.0;
    QTest::newRow("null type counts in net only")
        << QStringList{QString()} << QList<double>{100} << 0.0 << 0.0 << 100.0;
    QTest::newRow("no accounts") << QStringList{} << QList<double>{} << 0.0 << 0.0 << 0.0;
}

void TestBalances::totals()
{
    QFETCH(QStringList, types);
    QFETCH(QList<double>, balances);
    QFETCH(double, total);
    QFETCH(double, negative);
    QFETCH(double, net);
    TempDatabase t;
    for (int i = 0; i < types.size(); ++i) {
        // A null QString becomes a null QVariant, so the column is stored as SQL NULL rather than
        // an empty string; the empty-type and null-type rows depend on that difference.
        const QVariant type = types.at(i).isNull() ? QVariant() : QVariant(types.at(i));
        QVERIFY(t.db.insertRow("财务_账户", {"账户", "类型", "金额"},
                               {QString::number(i), type, balances.at(i)}));
    }
    const AccountTotals totals = accountTotals(t.db);
    QVERIFY(totals.ok);
    QCOMPARE(totals.totalAssets, total);
    QCOMPARE(totals.negativeAssets, negative);
    QCOMPARE(totals.netAssets, net);
}

void TestBalances::netAssetsPaneText()
{
    // The amount is formatted with two decimals, followed in brackets by the amount in Chinese
    // capital numerals, with 负 added when negative.
    QCOMPARE(netAssetsText(3000), QStringLiteral("3000.00【大写:叁仟元整】"));
    QCOMPARE(netAssetsText(-12.5), QStringLiteral("-12.50【大写:负壹拾贰元伍角】"));
}

void TestBalances::openingBalanceThenChange()
{
    TempDatabase t;
    addAccount(t.db, "新卡", "金融", "美元");
    // Old balance 0 against new 500 writes a 500 row. accountState already reflects it without a
    // separate recalcBalances call.
    BalanceChange c = recordBalanceChange(t.db, "新卡", 0, 500);
    QVERIFY2(c.ok && c.written, qPrintable(c.error));
    QCOMPARE(c.initialAmount, 500.0);
    AccountState s = accountState(t.db, "新卡");
    QCOMPARE(s.rows, 1);
    QCOMPARE(s.balance, 500.0);
    QCOMPARE(s.initial, 500.0);
    QCOMPARE(s.income, 0.0);
    QCOMPARE(s.expense, 0.0);

    // 500 to 450 writes only the difference, -50, and initialAmount sums both rows.
    c = recordBalanceChange(t.db, "新卡", 500, 450);
    QVERIFY(c.ok && c.written);
    QCOMPARE(c.initialAmount, 450.0);
    const QueryResult rows =
        read(t.db, "select 交易类型, 日期, 金额, 备注, 类别, 子类别, 账户币种 from 财务_明细 "
                   "order by 记录顺序");
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.value(0, "金额").toDouble(), 500.0);
    QCOMPARE(rows.value(1, "金额").toDouble(), -50.0);
    // Both rows share one fixed shape: type and 备注 余额变更, 类别 系统记账, 子类别 初期, the date 2020-01-01
    // 00:00:00, and the account's currency 美元 copied into 账户币种.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(rows.value(i, "交易类型").toString(), QStringLiteral("余额变更"));
        QCOMPARE(rows.value(i, "日期").toString(), QStringLiteral("2020-01-01 00:00:00"));
        QCOMPARE(rows.value(i, "备注").toString(), QStringLiteral("余额变更"));
        QCOMPARE(rows.value(i, "类别").toString(), QStringLiteral("系统记账"));
        QCOMPARE(rows.value(i, "子类别").toString(), QStringLiteral("初期"));
        QCOMPARE(rows.value(i, "账户币种").toString(), QStringLiteral("美元"));
    }
    s = accountState(t.db, "新卡");
    QCOMPARE(s.balance, 450.0);
    QCOMPARE(s.initial, 450.0);
    QCOMPARE(s.rows, 2);
}

void TestBalances::unchangedBalanceWritesNothing()
{
    TempDatabase t;
    addAccount(t.db, "卡");
    // A difference of 1e-8 counts as no change: ok is true but no row is written.
    const BalanceChange c = recordBalanceChange(t.db, "卡", 100, 100.00000001);
    QVERIFY(c.ok);
    QVERIFY(!c.written);
    QCOMPARE(ledgerRows(t.db), 0);
}

void TestBalances::transferMovesBalancesNotTotals()
{
    TempDatabase t;
    addAccount(t.db, "甲");
    addAccount(t.db, "乙");
    // One transfer pair linked by 转-00001 moves 100 between the balances while income and expense
    // stay 0.
    addLedgerRow(t.db, "转入", "乙", 100, "转-00001");
    addLedgerRow(t.db, "转出", "甲", 100, "转-00001");
    QVERIFY(recalcBalances(t.db, everyAccount()).ok);
    QCOMPARE(accountState(t.db, "甲").balance, -100.0);
    QCOMPARE(accountState(t.db, "乙").balance, 100.0);
    for (const char* name : {"甲", "乙"}) {
        QCOMPARE(accountState(t.db, name).income, 0.0);
        QCOMPARE(accountState(t.db, name).expense, 0.0);
    }
}

void TestBalances::missingLedgerAccountOfferedOnce()
{
    TempDatabase t;
    addAccount(t.db, "现金");
    addLedgerRow(t.db, "收入", "现金", 1);
    // 旧卡 exists only in the ledger. Its two rows are given out of date order, so adoption must
    // pick the earliest, 2018-03-04, as the opening date.
    addLedgerRow(t.db, "支出", "旧卡", 30, {}, "2019-05-02 10:00:00");
    addLedgerRow(t.db, "收入", "旧卡", 10, {}, "2018-03-04 09:00:00");

    const LedgerAccountOffer offer = offerLedgerAccounts(t.db);
    QVERIFY(offer.ok);
    QCOMPARE(offer.names, QStringList{"旧卡"});
    QCOMPARE(offer.question.icon, Notice::Icon::Question);
    QCOMPARE(
        offer.question.text,
        QStringLiteral("系统检测到你本次共有【1】个新账户\r\n1.旧卡\r\n请问是否导入到账户中来？"));

    // The flag is set to 0 first, so the 1 read afterwards can only come from the adoption.
    intSetting(t.db, settingkeys::balancesStale, SettingAccess::Write, 0);
    const AdoptResult adopted = adoptLedgerAccounts(t.db, false);
    QVERIFY2(adopted.ok, qPrintable(adopted.error));
    QCOMPARE(adopted.added, 1);
    const QueryResult row =
        read(t.db, "select 备注, 开户日期, 类型, 账户币种, 隐藏 from 财务_账户 where 账户='旧卡'");
    QCOMPARE(row.rowCount(), 1);
    QCOMPARE(row.value(0, "备注").toString(), QStringLiteral("导入数据账户"));
    QCOMPARE(row.value(0, "开户日期").toString(), QStringLiteral("2018-03-04 09:00:00"));
    // Adopted accounts get 备注 导入数据账户 and a null type, currency and 隐藏.
    QVERIFY(row.value(0, "类型").isNull());
    QVERIFY(row.value(0, "账户币种").isNull());
    QVERIFY(row.value(0, "隐藏").isNull());
    QCOMPARE(flag(t.db), 1);

    // The next opening recomputes it, and the adopted account counts in the net assets only.
    QVERIFY(recalcBalances(t.db, accountsIfStale()).recomputed);
    // -30 + 10 = -20 for 旧卡. Its null type keeps it out of totalAssets, which holds only the 1 in
    // 现金, while net is 1 - 20 = -19.
    QCOMPARE(accountState(t.db, "旧卡").balance, -20.0);
    QCOMPARE(accountTotals(t.db).netAssets, -19.0);
    QCOMPARE(accountTotals(t.db).totalAssets, 1.0);
    // Once adopted, the name is no longer offered and no question is built.
    QVERIFY(offerLedgerAccounts(t.db).names.isEmpty());
    QVERIFY(offerLedgerAccounts(t.db).question.isEmpty());
}

void TestBalances::adoptionSkipsEmptyNamesAndRepeats()
{
    TempDatabase t;
    // An empty account name and a row with no 账户 at all are never offered or adopted; 新 is adopted
    // once.
    addLedgerRow(t.db, "收入", "", 1);
    QVERIFY(run(t.db, "insert into 财务_明细 (交易类型, 金额) values ('收入', 2)"));
    addLedgerRow(t.db, "收入", "新", 3);
    QCOMPARE(offerLedgerAccounts(t.db).names, QStringList{"新"});
    QCOMPARE(adoptLedgerAccounts(t.db, false).added, 1);
    // A second adoption finds nothing left to add.
    QCOMPARE(adoptLedgerAccounts(t.db, false).added, 0);
    QCOMPARE(t.db.countRows("记录顺序", "财务_账户", {}), 1);
}

void TestBalances::adoptionAnnouncesOnlyWhenAsked()
{
    TempDatabase t;
    addLedgerRow(t.db, "收入", "甲", 1);
    // true asks for the information notice; false leaves the notice empty even when an account was
    // added.
    AdoptResult r = adoptLedgerAccounts(t.db, true);
    QCOMPARE(r.notice.text, QStringLiteral("账户已经成功导入，请到账户管理查看。"));
    QCOMPARE(r.notice.icon, Notice::Icon::Information);
    addLedgerRow(t.db, "收入", "乙", 1);
    r = adoptLedgerAccounts(t.db, false);
    QVERIFY(r.ok);
    QVERIFY(r.notice.isEmpty());
}

QTEST_GUILESS_MAIN(TestBalances)
#include "tst_balances.moc"
