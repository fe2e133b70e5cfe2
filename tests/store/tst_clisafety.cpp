/*
 * Runs the command-line tool under hostile conditions and checks that it fails with a true message
 * and leaves no partial results: too little room per file, typed SQL built to run long or make
 * huge values, control characters in output, a damaged index, a linked backups folder and
 * encrypted copies. Helpers start the tool under a shell file-size limit or with text piped to
 * standard input, and open the database read-only to count rows afterwards. Each case makes its
 * own temporary folder and database, so cases share no files.
 */
#include "clirunner.h"
#include "damagedfiles.h"

#include "store/backup.h"
#include "store/clock.h"
#include "store/database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;

namespace {

using Run = test::CliRun;

Run cli(const QStringList& arguments)
{
    return test::runCli(QStringLiteral(TESSALY_CLI), arguments);
}

// The tool with room for `kilobytes` per file, as on a nearly full disk.
Run cliWithRoomFor(qint64 kilobytes, const QStringList& arguments)
{
    // The shell caps each file the tool writes at the given number of kilobytes and ignores
    // SIGXFSZ so a write past it fails with an error; $0 is the tool and "$@" forwards the
    // arguments.
    return test::runCli(
        QStringLiteral("/bin/sh"),
        QStringList{QStringLiteral("-c"),
                    QStringLiteral("ulimit -f %1; trap '' XFSZ; exec \"$0\" \"$@\"").arg(kilobytes),
                    QStringLiteral(TESSALY_CLI)} +
            arguments);
}

// The tool with `input` on its standard input (a passphrase for scripts).
Run cliWithInput(const QStringList& arguments, const QByteArray& input)
{
    QProcess p;
    p.start(QStringLiteral(TESSALY_CLI), arguments);
    p.write(input);
    // Closing the write channel gives the tool end of input right after the passphrase.
    p.closeWriteChannel();
    // qFatal aborts the whole run, since a hung tool would otherwise stall every later case.
    if (!p.waitForFinished(60000))
        qFatal("tessaly-cli did not finish");
    // Same shape as CliRun: exit code, then standard output and error decoded as UTF-8.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

qint64 countOf(const QString& path, const QString& sql)
{
    SystemClock clock;
    Database db(clock);
    // -1 when the file cannot be opened or the query fails, which no real count equals.
    if (!db.open(path, Database::OpenMode::ReadOnly))
        return -1;
    const QueryResult r = db.query(sql);
    // The first column of the first row holds the count.
    return r.ok ? r.value(0, 0).toLongLong() : -1;
}

QString newDatabase(const QTemporaryDir& dir, const QString& name = QStringLiteral("家.QXdata"))
{
    const QString path = dir.filePath(name);
    // qFatal rather than QVERIFY, because QVERIFY's bare return does not compile in a function
    // that returns a value.
    if (cli({"init", "--db", path}).exitCode != 0)
        qFatal("init failed");
    return path;
}

QStringList allNames(const QString& folder)
{
    // Hidden and system files included, so leftover journal or .part files show.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Points an index at its column in the other order: every page stays sound,
// so the quick check passes, but the index no longer finds its rows.
void damageAnIndex(const QString& path)
{
    SystemClock clock;
    Database db(clock);
    QVERIFY(db.open(path));
    // A fresh index on the diary subject column, so only an index made for this test is damaged.
    QVERIFY(db.exec(QStringLiteral("create index test_diary_subject on 记事本(主题)")));
    // Without writable_schema the schema table cannot be updated.
    QVERIFY(db.exec(QStringLiteral("PRAGMA writable_schema=ON")));
    // Only the stored SQL changes; the index pages stay in ascending order, so reading them as
    // descending misleads lookups.
    QVERIFY(
        db.exec(QStringLiteral("update sqlite_schema set sql = 'CREATE INDEX test_diary_subject ON "
                               "记事本(主题 DESC)' where name = 'test_diary_subject'")));
}

} // namespace

class TestCliSafety : public QObject
{
    Q_OBJECT

private slots:
    // The engine gives up the whole transaction when the disk is full; the
    // rows after it must not be committed one by one, and the message is true.
    void importOnAFullDiskKeepsNothing()
    {
        QTemporaryDir dir;
        const QString path = newDatabase(dir);
        QByteArray csv = "交易类型,日期,类别,子类别,项目,账户,账户币种,金额,成员,商家,备注\n";
        // 40,000 rows with long notes make several megabytes, far more than the room given below.
        for (int i = 0; i < 40000; ++i)
            csv += "支出,2024-05-01 10:00:00,餐饮,,,现金,人民币," + QByteArray::number(i) +
                   ",,,一顿很长很长的午饭，备注写得也很长很长很长很长很长很长很长\n";
        QFile file(dir.filePath("money.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size());
        file.close();
        // Database size in kilobytes plus 1024: a 200 KiB file gets 1224 KiB, room for the
        // database as it is but not for the import.
        const qint64 room = QFileInfo(path).size() / 1024 + 1024;
        const Run r =
            cliWithRoomFor(room, {"import", "--db", path, "--kind", "finance", file.fileName()});
        QVERIFY2(r.exitCode != 0, qPrintable(r.out));
        QVERIFY2(r.err.contains(QStringLiteral("磁盘空间不足")), qPrintable(r.err));
        // Zero rows: nothing written before the disk filled was kept.
        QCOMPARE(countOf(path, "select count(*) from 财务_明细"), 0);
        // The file is still whole after the failed import.
        QCOMPARE(cli({"check", "--db", path}).exitCode, 0);
    }

    // Typed SQL in `sql` and `export --query`: no value past 1 MiB, so one
    // function call cannot run for minutes on giant texts (printf gives no
    // text past the cap), and a time limit.
    void typedSqlHasItsLimitsInEveryCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message"); // empty: the command succeeds
        // Two multi-megabyte repeated texts fed to instr; with values capped at 1 MiB the search
        // stays short and the command succeeds.
        const QString quadratic = "select instr(printf('%.*c',3200000,'a'), "
                                  "printf('%.*c',1600000,'a')||'b')";
        const QString endless =
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c";
        // 2,000,000 bytes, just past the 1 MiB cap.
        const QString twoMegabytes = "select length(zeroblob(2000000))";
        QTest::newRow("sql: search in giant texts") << "sql" << quadratic << QString();
        QTest::newRow("sql: a value over 1 MiB") << "sql" << twoMegabytes << "数据太长";
        QTest::newRow("export: search in giant texts") << "export" << quadratic << QString();
        QTest::newRow("export: a value over 1 MiB") << "export" << twoMegabytes << "数据太长";
        // With --timeout 2 the endless query stops with the over-two-seconds message.
        QTest::newRow("export: endless rows") << "export" << endless << "超过 2 秒";
    }
    void typedSqlHasItsLimitsInEveryCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = newDatabase(dir);
        const QString out = dir.filePath("out.csv");
        const QStringList arguments =
            command == u"sql" ? QStringList{"sql", "--db", path, "--timeout", "2", sql}
                              : QStringList{"export",  "--db", path,    "--timeout", "2",
                                            "--query", sql,    "--out", out};
        QElapsedTimer took;
        took.start();
        const Run r = cli(arguments);
        // Well under 30 seconds: no case may run unbounded.
        QVERIFY(took.elapsed() < 30000);
        // An empty message means success; an empty string is contained in any error text, so the
        // next check passes for those rows.
        QCOMPARE(r.exitCode, message.isEmpty() ? 0 : 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The export file exists only after a successful export.
        QCOMPARE(QFileInfo::exists(out), command == u"export" && message.isEmpty());
        // No .part file survives in any case.
        QCOMPARE(allNames(dir.path()).filter(".part"), QStringList());
    }

    void csvExportOnAFullDiskSaysSo()
    {
        QTemporaryDir dir;
        const QString path = newDatabase(dir);
        const QString out = dir.filePath("big.csv");
        // 64 KiB of room against 3,000 rows of over 1,000 bytes each, so the export runs out of
        // space part way.
        const Run r = cliWithRoomFor(
            64, {"export", "--db", path, "--out", out, "--query",
                 "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 3000) "
                 "SELECT x, printf('%.*c', 1000, 'x') FROM c"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("磁盘空间不足")), qPrintable(r.err));
        // Neither the final file nor a partial one is left.
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(allNames(dir.path()).filter(".part"), QStringList());
    }

    void sqlShowsControlCharactersEscaped()
    {
        QTemporaryDir dir;
        const QString path = newDatabase(dir);
        const Run r = cli({"sql", "--db", path,
                           "select char(27) || '[2J' || char(7) || '红' || char(155) || 'x'"});
        QCOMPARE(r.exitCode, 0);
        // The line after the header: each control character is written as \x and two hex digits,
        // the printable text unchanged.
        QCOMPARE(r.out.section('\n', 1, 1), QStringLiteral("\\x1b[2J\\x07红\\x9bx"));
        // No raw escape character reaches the output.
        QVERIFY(!r.out.contains(QChar(27)));
    }

    // Damage inside an index passes the quick check of the write path; the
    // copy's full check catches it, and the copy never counts as a backup.
    void damagedCopyIsRemovedAndReported()
    {
        QTemporaryDir dir;
        const QString path = newDatabase(dir);
        test::addDiaryPages(path, 500);
        // One good backup first, so the folder holds exactly one file before the damage.
        QCOMPARE(cli({"backup", "--db", path}).exitCode, 0);
        const QString folder = backupFolder(path);
        const QStringList before = allNames(folder);
        QCOMPARE(before.size(), 1);
        damageAnIndex(path);

        // The second backup is refused with an integrity-check message, and the folder keeps only
        // the first copy.
        const Run r = cli({"backup", "--db", path});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("完整性检查")), qPrintable(r.err));
        QCOMPARE(allNames(folder), before);
        // check also finds the damage.
        QVERIFY(cli({"check", "--db", path}).exitCode != 0);
    }

    // Through a linked backups folder the rotation would delete another
    // folder's files of the same names.
    void backupsNeverGoThroughALink()
    {
        QTemporaryDir dir;
        const QString path = newDatabase(dir);
        const QString elsewhere = dir.filePath("elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        // Nine empty files named like this database's backups.
        for (int day = 1; day <= 9; ++day) {
            QFile f(QStringLiteral("%1/家-202612%2-080000.QXdata")
                        .arg(elsewhere)
                        .arg(day, 2, 10, QLatin1Char('0')));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The backups folder is a symbolic link to elsewhere.
        QVERIFY(QFile::link(elsewhere, backupFolder(path)));
        const Run r = cli({"backup", "--db", path});
        // backup refuses, mentions the link and deletes none of the nine files.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("链接")), qPrintable(r.err));
        QCOMPARE(allNames(elsewhere).size(), 9);
    }

    // A copy for outside the computer: nothing of the data readable without
    // the passphrase, nothing written with a wrong one or from a changed copy,
    // and the right one gives back the data, also through `restore`.
    void encryptedBackupOpensOnlyWithItsPassphrase()
    {
        QTemporaryDir dir;
        const QString path = newDatabase(dir);
        test::addDiaryPages(path, 200);
        const QString sealed = dir.filePath("家.enc");
        // A trailing newline ends the passphrase as a script would send it.
        const QByteArray passphrase = "长城 long wall 1987\n";
        Run r = cliWithInput({"backup", "--db", path, "--encrypt", "--out", sealed}, passphrase);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Group and others have no read permission on the sealed file.
        QCOMPARE(QFile::permissions(sealed) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        const QByteArray bytes = test::fileBytes(sealed);
        // Neither the SQLite header nor the text of a diary page is visible in the sealed bytes.
        QVERIFY(!bytes.contains("SQLite format 3"));
        QVERIFY(!bytes.contains(QStringLiteral("第199篇").toUtf8()));
        QCOMPARE(cliWithInput({"backup", "--db", path, "--encrypt", "--out", sealed}, passphrase)
                     .exitCode,
                 1); // never over an existing file
        // A passphrase of five characters is refused.
        QVERIFY(cliWithInput({"backup", "--db", path, "--encrypt", "--out", dir.filePath("x")},
                             "short\n")
                    .exitCode != 0);

        const QString opened = dir.filePath("opened.QXdata");
        r = cliWithInput({"decrypt", "--in", sealed, "--out", opened}, "wrong passphrase\n");
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("口令不对")), qPrintable(r.err));
        QFile changed(dir.filePath("changed.enc"));
        QVERIFY(changed.open(QIODevice::WriteOnly));
        QByteArray flipped = bytes;
        // One bit flipped in the middle byte of a copy.
        flipped[flipped.size() / 2] = char(flipped.at(flipped.size() / 2) ^ 1);
        changed.write(flipped);
        changed.close();
        // The changed copy is refused even with the right passphrase.
        QCOMPARE(cliWithInput({"decrypt", "--in", changed.fileName(), "--out", opened}, passphrase)
                     .exitCode,
                 1);
        // The failed decrypts left neither the output nor a .part file.
        QVERIFY(!QFileInfo::exists(opened));
        QCOMPARE(allNames(dir.path()).filter(".part"), QStringList());

        r = cliWithInput({"decrypt", "--in", sealed, "--out", opened}, passphrase);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(cli({"check", "--db", opened}).exitCode, 0);
        // Same row count as the source.
        QCOMPARE(countOf(opened, "select count(*) from 记事本"),
                 countOf(path, "select count(*) from 记事本"));

        // Ten more pages, then a restore from the sealed copy brings the count back to what was
        // sealed.
        test::addDiaryPages(path, 10);
        r = cliWithInput({"restore", "--db", path, "--from", sealed}, passphrase);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(countOf(path, "select count(*) from 记事本"),
                 countOf(opened, "select count(*) from 记事本"));
        QCOMPARE(allNames(dir.path()).filter(".part"), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCliSafety)
#include "tst_clisafety.moc"
