#include "clirunner.h"
#include "financefixture.h"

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
    void failures_data();
    void failures();
};

void TestRecalcCli::printsEveryAccountAfterRecomputing()
{
    QString path;
    QTemporaryDir keep;
    {
        TempDatabase t;
        addAccount(t.db, "现金", "现金");
        addAccount(t.db, "房贷", "债务");
        addAccount(t.db, "空\t账户", "现金");
        addLedgerRow(t.db, "余额变更", "现金", 5000);
        addLedgerRow(t.db, "支出", "现金", 12.5);
        addLedgerRow(t.db, "余额变更", "房贷", -2000);
        t.db.close();
        path = keep.filePath("ledger.QXdata");
        QVERIFY(QFile::copy(t.path, path));
    }
    const Run r = cli({"recalc", "--db", path});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("房贷\t1\t-2000\n现金\t2\t4987.5\n空\\t账户\t0\t0\n"));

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
        QVERIFY(run(t.db, "insert into 辈份表 (功能, 辈份, 排名) values (10000, '更新余额', 0)"));
        t.db.close();
        QVERIFY(QFile::copy(t.path, path));
    }
    const Run r = cli({"recalc", "--db", path});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("现金\t1\t8\n"));
}

void TestRecalcCli::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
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
