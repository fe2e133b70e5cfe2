/*
 * Runs the command-line program, whose path is the TESSALY_CLI definition, against a temporary
 * database filled by addFixtureFamily. It checks a table exported to CSV, a query exported to
 * XLSX, the refusal of writing SQL and of bad arguments, and the GEDCOM command. Data hashes the
 * database file and its -wal file once the fixture is written, and unchanged() compares against
 * that hash to show that the command wrote nothing. Output is read back with readBack and the test
 * GEDCOM parser.
 */
#include "clirunner.h"
#include "gedcomfixture.h"
#include "sheetreadback.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QFile>

using namespace tessaly;
using tessaly::test::runCli;

namespace {

const QString kCli = QStringLiteral(TESSALY_CLI);

// An unreadable or missing file gives an empty hash, so a -wal file that is absent both times
// still compares equal.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class TestExportCli : public QObject
{
    Q_OBJECT

    struct Data
    {
        Data()
        {
            if (!test::addFixtureFamily(t.db))
                qFatal("cannot add the fixture family");
            // Everything on disk, so that the file's bytes show any later write.
            t.db.exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
            // The hash joins the main file and the -wal file, so a write that reaches either one
            // changes it.
            hash = fileHash(t.path) + fileHash(t.path + QStringLiteral("-wal"));
        }
        bool unchanged() const
        {
            return fileHash(t.path) + fileHash(t.path + QStringLiteral("-wal")) == hash;
        }
        QString out(const QString& name) const { return t.dir.filePath(name); }

        test::TempDatabase t;
        QByteArray hash;
    };

private slots:
    void tableGoesToCsv()
    {
        Data d;
        const QString out = d.out(QStringLiteral("members.csv"));
        const auto run =
            runCli(kCli, {"export", "--db", d.t.path, "--table", "家庭成员", "--out", out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QList<QStringList> rows = test::readBack(out);
        // 11 rows: the header and the 10 fixture members.
        QCOMPARE(rows.size(), 11);
        // Columns are found by their header captions, so the test does not depend on column order.
        const int name = int(rows.first().indexOf(QStringLiteral("姓名")));
        const int birthday = int(rows.first().indexOf(QStringLiteral("生日")));
        const int married = int(rows.first().indexOf(QStringLiteral("成家")));
        QVERIFY(name >= 0 && birthday >= 0 && married >= 0);
        QCOMPARE(rows.at(1).at(name), QStringLiteral("张大"));
        // 生日 is written out as the stored text, time included.
        QCOMPARE(rows.at(1).at(birthday), QStringLiteral("1950-03-08 07:45:00"));
        QCOMPARE(rows.at(1).at(married), QStringLiteral("-1"));
        QVERIFY(d.unchanged());
    }

    void queryGoesToXlsx()
    {
        Data d;
        const QString out = d.out(QStringLiteral("births.xlsx"));
        const auto run = runCli(kCli, {"export", "--db", d.t.path, "--query",
                                       "select 姓名, 生日, 辈份排名*1.5 as 数值 from 家庭成员 "
                                       "where 性别='女' order by 生日",
                                       "--out", out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QList<QStringList> rows = test::readBack(out);
        // The header plus the five women; 赵一, born 1948, sorts first, and 辈份排名 1 times 1.5 gives
        // "1.5".
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows.at(0), (QStringList{"姓名", "生日", "数值"}));
        QCOMPARE(rows.at(1), (QStringList{"赵一", "1948-12-12 00:00:00", "1.5"}));
        QVERIFY(d.unchanged());
    }

    void writingQueriesAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << "delete from 家庭成员";
        QTest::newRow("update") << "update 家庭成员 set 姓名='x'";
        // Two statements are refused even when the first one only reads.
        QTest::newRow("two statements") << "select 1; delete from 家庭成员";
        QTest::newRow("drop") << "drop table 家庭成员";
    }
    void writingQueriesAreRefused()
    {
        QFETCH(QString, sql);
        Data d;
        const QString out = d.out(QStringLiteral("x.csv"));
        const auto run = runCli(kCli, {"export", "--db", d.t.path, "--query", sql, "--out", out});
        QVERIFY(run.exitCode != 0);
        QVERIFY(!run.err.isEmpty());
        // A refused query must not leave even an empty output file.
        QVERIFY(!QFile::exists(out));
        QVERIFY(d.unchanged());
        // All 10 fixture rows are still in the table.
        QCOMPARE(d.t.db.query(QStringLiteral("select count(*) from 家庭成员")).value(0, 0).toInt(),
                 10);
    }

    void badArgumentsAreTold_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such table")
            << QStringList{"--table", "没有这张表", "--out", "x.csv"} << "没有名为“没有这张表”的表";
        QTest::newRow("other suffix")
            << QStringList{"--table", "家庭成员", "--out", "x.txt"} << ".xlsx 或 .csv";
        QTest::newRow("both sources")
            << QStringList{"--table", "家庭成员", "--query", "select 1", "--out", "x.csv"}
            << "--table NAME 或 --query SQL";
        QTest::newRow("unwritable")
            << QStringList{"--table", "家庭成员", "--out", "no-such-folder/x.csv"}
            << "无法写入文件";
    }
    void badArgumentsAreTold()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Data d;
        // Output names are moved into the temporary directory; "no-such-folder/x.csv" becomes a
        // path there whose folder does not exist.
        for (QString& a : arguments) {
            if (a.endsWith(QLatin1String(".csv")) || a.endsWith(QLatin1String(".txt")))
                a = d.out(a);
        }
        const auto run = runCli(kCli, QStringList{"export", "--db", d.t.path} + arguments);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(d.unchanged());
    }

    void gedcomCommandWritesTheTree()
    {
        Data d;
        const QString out = d.out(QStringLiteral("family.ged"));
        const auto run = runCli(kCli, {"gedcom", "--db", d.t.path, "--out", out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Standard output reports the 10 people written.
        QVERIFY(run.out.contains(QStringLiteral("10 人")));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<test::GedcomRecord> records = test::parseGedcom(file.readAll());
        // The first record is HEAD, and its CHAR line must declare UTF-8.
        QCOMPARE(records.first().value(QStringLiteral("CHAR")), QStringLiteral("UTF-8"));
        QVERIFY(d.unchanged());

        // A second run whose output folder does not exist must fail with the message 无法写入文件.
        const auto refused =
            runCli(kCli, {"gedcom", "--db", d.t.path, "--out", d.out("no-such-folder/x.ged")});
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.err.contains(QStringLiteral("无法写入文件")), qPrintable(refused.err));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestExportCli)
#include "tst_exportcli.moc"
