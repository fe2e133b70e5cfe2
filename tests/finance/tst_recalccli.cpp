/*
 * Runs the built command-line tool at TESSALY_CLI as a child process against copies of fixture
 * databases, then checks the exit code, stdout and the stored balances. Each database is built
 * through TempDatabase, closed so that every write reaches the file, and copied into a
 * QTemporaryDir that outlives it, because the tool opens the file by path. The cases cover recalc
 * printing every account's recomputed balance, recalc ignoring a "current" mark, import leaving
 * every balance current, and bad arguments.
 */
#include "clirunner.h"
#include "financefixture.h"

#include "finance/balances.h"

using namespace tessaly;
using namespace tessaly::test;

namespace {

using Run = test::CliRun;

Run cli(const QStringList& arguments)
{
    return test::runCli(QStringLiteral(TESSALY_CLI), arguments);
}

} // namespace

class TestRecalcCli : public QObject
{
    Q_OBJECT

private slots:
    void printsEveryAccountAfterRecomputing();
    void recomputesEvenWhenMarkedCurrent();
    void importLeavesEveryBalanceCurrent_data();
    void importLeavesEveryBalanceCurrent();
    void failures_data();
    void failures();
};

void TestRecalcCli::printsEveryAccountAfterRecomputing()
{
    QString path;
    // Declared outside the inner block so the copied file survives the destruction of
    // TempDatabase.
    QTemporaryDir keep;
    {
        TempDatabase t;
        addAccount(t.db, "现金", "现金");
        addAccount(t.db, "房贷", "债务");
        addAccount(t.db, "空\t账户", "现金");
        addLedgerRow(t.db, "余额变更", "现金", 5000);
        addLedgerRow(t.db, "支出", "现金", 12.5);
        addLedgerRow(t.db, "余额变更", "房贷", -2000);
        // Closing before the copy makes the file complete; copying an open database could miss
        // writes.
        t.db.close();
        path = keep.filePath("ledger.QXdata");
        QVERIFY(QFile::copy(t.path, path));
    }
    const Run r = cli({"recalc", "--db", path});
    QCOMPARE(r.exitCode, 0);
    // One tab-separated line per account: name, number of ledger rows, balance. A tab inside a
    // name is printed as backslash-t so the columns stay split. 现金 is 5000 − 12.5 = 4987.5 from
    // two rows, and the account with no rows prints 0 and 0.
    QCOMPARE(r.out, QStringLiteral("房贷\t1\t-2000\n现金\t2\t4987.5\n空\\t账户\t0\t0\n"));

    // Reopening the file shows the balance was saved, not just printed.
    FixedClock clock(fixedNow());
    Database db(clock);
    QVERIFY(db.open(path));
    QCOMPARE(accountState(db, "现金").balance, 4987.5);
}

void TestRecalcCli::recomputesEvenWhenMarkedCurrent()
{
    QTemporaryDir keep;
    const QString path = keep.filePath("current.QXdata");
    {
        TempDatabase t;
        addAccount(t.db, "现金");
        addLedgerRow(t.db, "收入", "现金", 8);
        // The kind-10000 row named 更新余额 is what this test treats as marking balances current.
        // recalc still recomputes and prints 8 from the single income row.
        QVERIFY(run(t.db, "insert into 辈份表 (功能, 辈份, 排名) values (10000, '更新余额', 0)"));
        t.db.close();
        QVERIFY(QFile::copy(t.path, path));
    }
    const Run r = cli({"recalc", "--db", path});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("现金\t1\t8\n"));
}

void TestRecalcCli::importLeavesEveryBalanceCurrent_data()
{
    // Current before: only the accounts the rows name are summed again.
    // Stale before (a save whose sums failed): every account is.
    QTest::addColumn<bool>("staleBefore");
    QTest::newRow("balances current before") << false;
    QTest::newRow("balances stale before") << true;
}

void TestRecalcCli::importLeavesEveryBalanceCurrent()
{
    QFETCH(bool, staleBefore);
    QTemporaryDir keep;
    const QString path = keep.filePath("import.QXdata");
    {
        TempDatabase t;
        addAccount(t.db, "现金");
        addAccount(t.db, "银行");
        addLedgerRow(t.db, "余额变更", "现金", 100);
        addLedgerRow(t.db, "余额变更", "银行", 700);
        QVERIFY(finance::recalcBalances(t.db, finance::everyAccount()).ok);
        // Balances are summed and then marked with 0, so the starting state is current.
        QVERIFY(finance::markBalancesStale(t.db, 0));
        // The stale case inserts a 50 expense on 银行 with raw SQL, bypassing balance upkeep, and
        // marks balances stale with 1. After import, 银行 must show 700 − 50 = 650. In the current
        // case 银行 stays at 700, because only 现金 is named by the imported row.
        if (staleBefore)
            QVERIFY(run(t.db, "insert into 财务_明细 (交易类型, 日期, 账户, 金额) values "
                              "('支出', '2026-12-01 08:00:00', '银行', 50)") &&
                    finance::markBalancesStale(t.db, 1));
        t.db.close();
        QVERIFY(QFile::copy(t.path, path));
    }
    const QString csv = keep.filePath("rows.csv");
    QFile rows(csv);
    QVERIFY(rows.open(QIODevice::WriteOnly));
    // A header line and one 12.5 expense on 现金, so 现金 goes from 100 to 87.5.
    rows.write(
        QStringLiteral("交易类型,日期,类别,子类别,项目,账户,账户币种,金额,成员,商家,备注,关联Id\n"
                       "支出,2026-12-02 12:00:00,餐饮,午饭,,现金,人民币,12.5,,,,\n")
            .toUtf8());
    rows.close();
    QCOMPARE(cli({"import", "--db", path, "--kind", "finance", csv}).exitCode, 0);

    FixedClock clock(fixedNow());
    Database db(clock);
    QVERIFY(db.open(path));
    QCOMPARE(accountState(db, "现金").balance, 87.5);
    QCOMPARE(accountState(db, "银行").balance, staleBefore ? 650.0 : 700.0);
    // Either way, the import clears the stale mark.
    QVERIFY(!finance::balancesMarkedStale(db));
}

void TestRecalcCli::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row must fail with a non-zero exit, print something on stderr and print nothing on
    // stdout. The rows are: no --db, a file that does not exist, and an extra positional argument.
    QTest::newRow("no database") << QStringList{"recalc"};
    QTest::newRow("missing file") << QStringList{"recalc", "--db", "/nonexistent/x.QXdata"};
    QTest::newRow("extra argument") << QStringList{"recalc", "--db", "/tmp/x.QXdata", "more"};
}

void TestRecalcCli::failures()
{
    QFETCH(QStringList, arguments);
    const Run r = cli(arguments);
    QVERIFY(r.exitCode != 0);
    QVERIFY(!r.err.trimmed().isEmpty());
    QVERIFY(r.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestRecalcCli)
#include "tst_recalccli.moc"
