/*
 * Exercises the account store functions against a fresh temporary database per test. It covers
 * saveAccount validation, opening balances, balance changes, duplicate names and renames,
 * deleteAccount, the hidden-account filters, and the caption and question texts the account page
 * uses. Each test builds data through the shared finance fixture helpers, calls the store, then
 * reads the account table 财务_账户, the ledger 财务_明细 and the investment table 财务_投资 back to check
 * what was written. saveAccount takes the edit, the record id of an existing account or
 * std::nullopt for a new one, and the balance stored before the edit. The difference between that
 * stored balance and the edited one is what reaches the ledger.
 */
#include "financefixture.h"

#include "finance/accountstore.h"
#include "finance/balances.h"

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;

namespace {

// Builds a complete edit that passes validation; tests blank out single fields afterwards. The
// opening date 2024-03-01 reappears as the date of the opening-balance ledger row checked in
// openingBalanceThenChange.
AccountEdit account(const QString& name, double balance = 0, const QString& type = "现金")
{
    AccountEdit edit;
    edit.name = name;
    edit.type = type;
    edit.currency = QStringLiteral("人民币");
    edit.opened = QDate(2024, 3, 1);
    edit.balance = balance;
    return edit;
}

// Looks up the 记录顺序 of the account with this name. The tests read a result of 0 as the account
// being gone, as after a rename or a delete.
qint64 idOf(Database& db, const QString& name)
{
    return db.firstValue("记录顺序", "财务_账户", Condition::equals("账户", name))
        .value.toLongLong();
}

} // namespace

class AccountStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row leaves exactly one required field empty and names the expected notice text and the
    // AccountFocus field the page should move to. The blank name row shows that a name of spaces
    // only is refused like an empty one.
    void refusesIncompleteAccounts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("name") << ""
                              << "人民币"
                              << "现金"
                              << "请输入账户名！" << int(AccountFocus::Name);
        QTest::newRow("blank name") << "  "
                                    << "人民币"
                                    << "现金"
                                    << "请输入账户名！" << int(AccountFocus::Name);
        QTest::newRow("currency") << "A"
                                  << ""
                                  << "现金"
                                  << "请选择账户种币种！" << int(AccountFocus::Currency);
        QTest::newRow("type") << "A"
                              << "人民币"
                              << ""
                              << "请选择账户类型！" << int(AccountFocus::Type);
    }
    void refusesIncompleteAccounts()
    {
        QFETCH(QString, name);
        QFETCH(QString, currency);
        QFETCH(QString, type);
        QFETCH(QString, message);
        QFETCH(int, focus);
        TempDatabase t;
        // A balance of 100 would otherwise produce an opening ledger row, so the two final counts
        // show that a refused save writes neither the account nor the ledger.
        AccountEdit edit = account(name, 100);
        edit.currency = currency;
        edit.type = type;
        const AccountSaved saved = saveAccount(t.db, edit, std::nullopt, 0);
        QVERIFY(!saved.ok);
        QCOMPARE(saved.notice.text, message);
        // Validation refusals carry the caption 温馨提示, while the duplicate-name refusal below uses
        // 保存提示.
        QCOMPARE(saved.notice.caption, QStringLiteral("温馨提示"));
        QCOMPARE(int(saved.focus), focus);
        QCOMPARE(t.db.countRows("账户", "财务_账户", Condition::all()), 0);
        QCOMPARE(ledgerRows(t.db), 0);
    }

    void openingBalanceThenChange()
    {
        TempDatabase t;
        // New account: no record id and a stored balance of 0, so the whole 500 is written as the
        // opening 余额变更 row.
        const AccountSaved added = saveAccount(t.db, account("钱包", 500), std::nullopt, 0);
        QVERIFY(added.ok);
        QCOMPARE(added.recordId, idOf(t.db, "钱包"));
        QCOMPARE(added.initialAmount, 500.0);
        AccountState s = accountState(t.db, "钱包");
        QCOMPARE(s.rows, 1);
        QCOMPARE(s.balance, 500.0);
        QCOMPARE(s.initial, 500.0);
        QCOMPARE(s.income, 0.0);
        const QueryResult first =
            read(t.db, "select 交易类型, 日期, 金额, 类别, 子类别 from 财务_明细");
        QCOMPARE(first.value(0, 0).toString(), QStringLiteral("余额变更"));
        // The ledger row is dated from the edit's opening date; only the prefix is compared,
        // leaving the time part free.
        QVERIFY(first.value(0, 1).toString().startsWith("2024-03-01"));
        QCOMPARE(first.value(0, 3).toString(), QStringLiteral("系统记账"));
        QCOMPARE(first.value(0, 4).toString(), QStringLiteral("初期"));

        // Editing passes the stored balance 500. The new 450 gives 450 - 500 = -50, written as a
        // second row rather than changing the first, and initial becomes 500 + (-50) = 450.
        const AccountSaved edited = saveAccount(t.db, account("钱包", 450), added.recordId, 500);
        QVERIFY(edited.ok);
        QCOMPARE(edited.initialAmount, 450.0);
        const QueryResult rows = read(t.db, "select 金额 from 财务_明细 order by 记录顺序");
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.value(1, 0).toDouble(), -50.0);
        s = accountState(t.db, "钱包");
        QCOMPARE(s.balance, 450.0);
        QCOMPARE(s.initial, 450.0);

        // An unchanged balance writes nothing.
        QVERIFY(saveAccount(t.db, account("钱包", 450), added.recordId, 450).ok);
        QCOMPARE(ledgerRows(t.db), 2);
    }

    void duplicateNamesRefused()
    {
        TempDatabase t;
        QVERIFY(saveAccount(t.db, account("A"), std::nullopt, 0).ok);
        QVERIFY(saveAccount(t.db, account("B"), std::nullopt, 0).ok);
        // Same name as A with no record id: refused, and focus returns to the name field.
        const AccountSaved again = saveAccount(t.db, account("A"), std::nullopt, 0);
        QVERIFY(!again.ok);
        QCOMPARE(again.notice.text, QStringLiteral("【A】已经存在，请重新编辑！"));
        QCOMPARE(again.notice.caption, QStringLiteral("保存提示"));
        QCOMPARE(again.focus, AccountFocus::Name);
        // Its own name is no duplicate; another account's is.
        QVERIFY(saveAccount(t.db, account("A"), idOf(t.db, "A"), 0).ok);
        // Renaming A onto B's name is a clash; the final count of 2 shows that neither refused
        // save added a row.
        const AccountSaved clash = saveAccount(t.db, account("B"), idOf(t.db, "A"), 0);
        QVERIFY(!clash.ok);
        QCOMPARE(clash.notice.text, QStringLiteral("【B】已经存在，请重新编辑！"));
        QCOMPARE(t.db.countRows("账户", "财务_账户", Condition::all()), 2);
    }

    void renameCarriesIntoLedgerAndInvestments()
    {
        TempDatabase t;
        // The investment-type account has one ledger row and one 财务_投资 row under its old name. 别的
        // is a bystander whose row must not move.
        addAccount(t.db, "旧", "投资");
        addAccount(t.db, "别的");
        addLedgerRow(t.db, "收入", "旧", 10);
        addLedgerRow(t.db, "收入", "别的", 5);
        QVERIFY(t.db.insertRow("财务_投资", {"账户", "金额", "功能"}, {"旧", 3, 0}));
        AccountEdit edit = account("新", 0, "投资");
        // Edit balance and stored balance are both 0, so only the rename is written and no balance
        // row appears.
        const AccountSaved saved = saveAccount(t.db, edit, idOf(t.db, "旧"), 0);
        QVERIFY(saved.ok);
        QCOMPARE(ledgerRows(t.db, "账户=?", {"新"}), 1);
        QCOMPARE(ledgerRows(t.db, "账户=?", {"旧"}), 0);
        QCOMPARE(ledgerRows(t.db, "账户=?", {"别的"}), 1);
        QCOMPARE(t.db.countRows("账户", "财务_投资", Condition::equals("账户", "新")), 1);
        // The old name no longer resolves to any account row.
        QCOMPARE(idOf(t.db, "旧"), 0);
    }

    void failedRenameWritesNothing()
    {
        TempDatabase t;
        addAccount(t.db, "旧");
        addLedgerRow(t.db, "收入", "旧", 10);
        // The investment table refuses every change: the account row must stay.
        QVERIFY(run(t.db, "create trigger no_change before update on 财务_投资 begin select "
                          "raise(abort, 'refused'); end"));
        // The trigger fires only before updates, so this insert still succeeds and gives the
        // rename an investment row to touch.
        QVERIFY(t.db.insertRow("财务_投资", {"账户", "金额"}, {"旧", 1}));
        // Rename plus a balance change from 0 to 100; the trigger aborts when the save updates
        // 财务_投资.
        const AccountSaved saved = saveAccount(t.db, account("新", 100), idOf(t.db, "旧"), 0);
        QVERIFY(!saved.ok);
        QCOMPARE(saved.notice.text, QStringLiteral("【新】修改保存失败！"));
        QCOMPARE(saved.notice.icon, Notice::Icon::Error);
        // The account keeps its old name and its ledger rows, and the 100 change left no row: the
        // test expects nothing of the failed save to persist, whatever order its writes run in.
        QVERIFY(idOf(t.db, "旧") > 0);
        QCOMPARE(ledgerRows(t.db, "账户=?", {"旧"}), 1);
        QCOMPARE(ledgerRows(t.db), 1); // no balance change either
    }

    // Each type maps to the captions of the two transfer buttons. 债权 and 债务 use the same two words
    // in swapped roles, and an empty type falls back to the 金融 and 现金 captions.
    void transferButtonCaptions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("pays");
        QTest::addColumn<QString>("receives");
        QTest::newRow("金融") << "金融"
                              << "转入"
                              << "转出";
        QTest::newRow("现金") << "现金"
                              << "转入"
                              << "转出";
        QTest::newRow("投资") << "投资"
                              << "取钱"
                              << "投钱";
        QTest::newRow("债权") << "债权"
                              << "还钱"
                              << "再借";
        QTest::newRow("债务") << "债务"
                              << "再借"
                              << "还钱";
        QTest::newRow("none") << ""
                              << "转入"
                              << "转出";
    }
    void transferButtonCaptions()
    {
        QFETCH(QString, type);
        QFETCH(QString, pays);
        QFETCH(QString, receives);
        QCOMPARE(transferCaptions(type).pays, pays);
        QCOMPARE(transferCaptions(type).receives, receives);
    }

    // Three accounts cover 隐藏 = 0, 隐藏 null, and hidden through setAccountHidden; 金额 is nonzero
    // only on shown.
    void hiddenFilters()
    {
        TempDatabase t;
        addAccount(t.db, "shown");
        addAccount(t.db, "null");
        addAccount(t.db, "hidden");
        QVERIFY(run(t.db, "update 财务_账户 set 隐藏=0, 金额=5 where 账户='shown'"));
        QVERIFY(run(t.db, "update 财务_账户 set 隐藏=null, 金额=0 where 账户='null'"));
        QVERIFY(setAccountHidden(t.db, idOf(t.db, "hidden"), true));
        QVERIFY(run(t.db, "update 财务_账户 set 金额=0 where 账户='hidden'"));
        // One expected list per filter index. 0 keeps the not-hidden accounts, with null counting
        // as not hidden. 1 keeps the hidden one. 2 matches only shown, the one account with
        // nonzero 金额. 3 matches the two with 金额 0. The size check ties hiddenFilterItems to these
        // four filters.
        const QList<QStringList> expected{
            {"null", "shown"}, {"hidden"}, {"shown"}, {"hidden", "null"}};
        QCOMPARE(hiddenFilterItems().size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const Condition c = hiddenFilter(i);
            // The Condition supplies both SQL text and bound values, so sql() is spliced into the
            // query and values() is passed alongside it.
            const QueryResult r = t.db.query(
                "select 账户 from 财务_账户 where " + c.sql() + " order by 账户", c.values());
            QStringList names;
            for (const auto& row : r.rows)
                names << row.at(0).toString();
            QCOMPARE(names, expected.at(i));
        }
        // Unhiding puts the account back under filter 0, which then matches all three.
        QVERIFY(setAccountHidden(t.db, idOf(t.db, "hidden"), false));
        QCOMPARE(t.db.countRows("账户", "财务_账户", hiddenFilter(0)), 3);
    }

    void questions()
    {
        // Hiding and showing ask different questions about the same account.
        QCOMPARE(hideQuestion("A", true).text, QStringLiteral("您确定要隐藏账户【A】吗？"));
        QCOMPARE(hideQuestion("A", false).text, QStringLiteral("您确定要显示隐藏账户【A】吗？"));
        QCOMPARE(deleteAccountQuestion("A").text, QStringLiteral("您确定要删除【A】吗？"));
    }

    // An account the ledger still names is not deleted: its rows would point
    // at nothing. Without rows it goes.
    void deleteOnlyAnAccountWithoutLedgerRows()
    {
        TempDatabase t;
        addAccount(t.db, "A");
        addAccount(t.db, "B");
        addLedgerRow(t.db, "收入", "A", 10);
        // A still has one ledger row, so deletion is refused and the notice reports that count in
        // brackets.
        const AccountDeleted refused = deleteAccount(t.db, idOf(t.db, "A"), "A");
        QVERIFY(!refused.ok);
        QVERIFY(refused.notice.text.contains(QStringLiteral("【1】笔收支记录")));
        QVERIFY(idOf(t.db, "A") != 0);
        QCOMPARE(ledgerRows(t.db), 1);
        const AccountDeleted deleted = deleteAccount(t.db, idOf(t.db, "B"), "B");
        QVERIFY(deleted.ok);
        QCOMPARE(deleted.notice.text, QStringLiteral("账户【B】删除成功！"));
        QCOMPARE(idOf(t.db, "B"), 0);
    }
};

// Builds a QCoreApplication main, since these store tests need no widgets.
QTEST_GUILESS_MAIN(AccountStoreTest)
#include "tst_accountpagestore.moc"
