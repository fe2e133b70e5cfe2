#include "clirunner.h"

#include "store/clock.h"
#include "store/database.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;

namespace {

using Run = test::CliRun;

Run cli(const QStringList& arguments)
{
    return test::runCli(QStringLiteral(TESSALY_CLI), arguments);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void lunarDate_data();
    void lunarDate();
    void lunarRangeOneLinePerDay();
    void badInputFailsWithMessage_data();
    void badInputFailsWithMessage();
    void initCreatesAndRefusesExisting();
    void upgradeLeavesForeignFilesAlone();
    void sqlIsReadOnlyAndTabSeparated();

private:
    QTemporaryDir m_dir;
};

void TestCli::lunarDate_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new year") << QStringList{"lunar", "2024-02-10"} << "甲辰年正月初一\n";
    QTest::newRow("pattern") << QStringList{"lunar", "2023-03-22", "--pattern", "%M%D"}
                             << "闰二月初一\n";
    QTest::newRow("solar pattern")
        << QStringList{"lunar", "2024-5-1", "--pattern", "%y-%m-%d"} << "2024-05-01\n";
}

void TestCli::lunarDate()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const Run r = cli(arguments);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

void TestCli::lunarRangeOneLinePerDay()
{
    const Run r = cli({"lunar", "--from", "2024-02-09", "--to", "2024-02-11"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("2024-02-09\t癸卯年腊月三十\n2024-02-10\t甲辰年正月初一\n"
                                   "2024-02-11\t甲辰年正月初二\n"));
}

void TestCli::badInputFailsWithMessage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("unknown option") << QStringList{"lunar", "2024-01-01", "--colour"};
    QTest::newRow("not a date") << QStringList{"lunar", "2024-02-30"};
    QTest::newRow("before the table") << QStringList{"lunar", "1900-01-30"};
    QTest::newRow("after the table") << QStringList{"lunar", "2101-01-29"};
    QTest::newRow("range reversed")
        << QStringList{"lunar", "--from", "2024-02-11", "--to", "2024-02-09"};
    QTest::newRow("db missing") << QStringList{"upgrade"};
    QTest::newRow("missing file") << QStringList{"upgrade", "--db", "/nonexistent/x.QXdata"};
    QTest::newRow("bad scale") << QStringList{"demo", "--db", "/tmp/unused.QXdata", "--scale", "0"};
}

void TestCli::badInputFailsWithMessage()
{
    QFETCH(QStringList, arguments);
    const Run r = cli(arguments);
    QVERIFY(r.exitCode != 0);
    QVERIFY(!r.err.trimmed().isEmpty());
    QVERIFY(r.out.isEmpty() || arguments.isEmpty());
}

void TestCli::initCreatesAndRefusesExisting()
{
    const QString path = m_dir.filePath(QStringLiteral("init/家.QXdata"));
    Run r = cli({"init", "--db", path});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(QFile::exists(path));
    const QByteArray before = contents(path);
    r = cli({"init", "--db", path});
    QVERIFY(r.exitCode != 0);
    QCOMPARE(contents(path), before);
    QCOMPARE(cli({"upgrade", "--db", path}).exitCode, 0);
}

void TestCli::upgradeLeavesForeignFilesAlone()
{
    const QString path = m_dir.filePath(QStringLiteral("notes.QXdata"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    for (const char* command : {"upgrade", "sql", "demo"}) {
        QStringList args{QString::fromLatin1(command), QStringLiteral("--db"), path};
        if (QLatin1String(command) == QLatin1String("sql"))
            args << QStringLiteral("select 1");
        const Run r = cli(args);
        QVERIFY2(r.exitCode != 0, command);
        QVERIFY(r.err.contains(QStringLiteral("不是数据库文件")));
        QCOMPARE(contents(path), QByteArray(4096, 'x'));
    }
}

void TestCli::sqlIsReadOnlyAndTabSeparated()
{
    const QString path = m_dir.filePath(QStringLiteral("sql.QXdata"));
    QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
    {
        SystemClock clock;
        Database db(clock);
        QVERIFY(db.open(path));
        QVERIFY(db.insertRow(QStringLiteral("财务_明细"),
                             {QStringLiteral("交易类型"), QStringLiteral("金额"),
                              QStringLiteral("备注"), QStringLiteral("日期")},
                             {QStringLiteral("支出"), 12.5, QStringLiteral("两行\n备注"),
                              QStringLiteral("2024-05-01")}));
    }
    Run r = cli({"sql", "--db", path,
                 "select 交易类型, 金额, 备注 from 财务_明细 where 日期>=#2024-05-01#"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("交易类型\t金额\t备注\n支出\t12.5\t两行\\n备注\n"));

    r = cli({"sql", "--db", path, "delete from 财务_明细"});
    QVERIFY(r.exitCode != 0);
    QVERIFY(!r.err.isEmpty());
    r = cli({"sql", "--db", path, "select count(*) from 财务_明细"});
    QCOMPARE(r.out, QStringLiteral("count(*)\n1\n"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
