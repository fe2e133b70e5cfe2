/*
 * Runs the command-line tool as a child process through the shared runner and checks its exit
 * code, standard output, standard error and the files it leaves behind. The helpers build the
 * inputs: makeFile turns a kind name into an empty file, a pipe, a foreign or table-less SQLite
 * file, or one of the tool's own databases that is intact or damaged after one backup, and
 * backupNames lists the backups folder beside a database. Each data function feeds rows to the
 * slot of the same name without _data. Most cases make their own QTemporaryDir; a few share m_dir
 * and differ only by file name.
 */
#include "clirunner.h"
#include "damagedfiles.h"

#include "store/clock.h"
#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace tessaly;

namespace {

using Run = test::CliRun;

Run cli(const QStringList& arguments)
{
    return test::runCli(QStringLiteral(TESSALY_CLI), arguments);
}

QByteArray contents(const QString& path)
{
    return test::fileBytes(path);
}

// The tool run by a user who does not own the files (as root: "nobody").
Run cliAsOtherUser(const QStringList& arguments)
{
    // Only root can switch user with setpriv, so any other user runs the tool as itself;
    // messagesNameTheCause first probes whether the switch works at all.
    if (::geteuid() != 0)
        return cli(arguments);
    // Real and effective user and group are both set and supplementary groups are dropped, so none
    // of root's rights remain; the tool path comes before the forwarded arguments.
    return test::runCli(QStringLiteral("setpriv"),
                        QStringList{QStringLiteral("--reuid=65534"),
                                    QStringLiteral("--regid=65534"),
                                    QStringLiteral("--clear-groups"), QStringLiteral(TESSALY_CLI)} +
                            arguments);
}

QStringList backupNames(const QString& databasePath)
{
    // The backups folder sits beside the database. Names are sorted, so two listings compare equal
    // only when the same files are there, and a missing folder gives an empty list.
    return QDir(QFileInfo(databasePath).absolutePath() + QStringLiteral("/backups"))
        .entryList(QDir::Files, QDir::Name);
}

// A file of the kind named: not ours in several ways, or ours, intact or damaged
// (damaged ones have one intact backup from before the damage).
void makeFile(const QString& kind, const QString& path)
{
    // Encoded with the local file-name encoding for the POSIX call below, since the path holds
    // non-ASCII characters.
    const QByteArray native = QFile::encodeName(path);
    // Opening for writing and closing at scope end leaves a zero-byte file.
    if (kind == u"empty") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == u"fifo") {
        // A named pipe: opening it for reading would block until a writer appears, so callers
        // never read its contents.
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == u"bare" || kind == u"foreign") {
        SystemClock clock;
        Database other(clock);
        QVERIFY(other.open(path, Database::OpenMode::Create));
        // Both make a real SQLite file. "bare" has no tables at all. "foreign" has a single
        // one-column table named like one the tool creates, so a name check alone would not reject
        // it.
        QVERIFY(other.exec(kind == u"bare" ? QStringLiteral("PRAGMA user_version=0")
                                           : QStringLiteral("create table 财务_明细 (金额)")));
    } else {
        // Every remaining kind starts as a database made by the tool itself.
        QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
        if (kind == u"intact")
            return;
        test::addDiaryPages(path);
        // Taken after the diary pages and before the damage; restoreKeepsTheDamagedFileAside
        // relies on it being the first name in the folder.
        QCOMPARE(cli({"backup", "--db", path}).exitCode, 0);
        // Any kind not matched above other than "page", such as "cut", ends here with its last
        // byte removed.
        kind == u"page" ? test::damageMiddlePage(path) : test::cutLastByte(path);
    }
}

} // namespace

// Each private slot is one test case that QTest runs in declared order.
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
    void sqlStopsAtItsTimeLimitAfterStreaming();
    void sqlValuesHaveALengthLimit();
    void writeCommandsRefuseWhatIsNotAWholeFileOfOurs_data();
    void writeCommandsRefuseWhatIsNotAWholeFileOfOurs();
    void checkPassesOnlyIntactFilesOfOurs_data();
    void checkPassesOnlyIntactFilesOfOurs();
    void backupPrintsACopyThatExists();
    void failedInitLeavesNothingBehind();
    void upgradeSaysWhatIsMissing();
    void messagesNameTheCause_data();
    void messagesNameTheCause();
    void restoreKeepsTheDamagedFileAside();
    void restoreWaitsUntilNobodyUsesTheFile();
    void outputsNeverReplaceADatabase_data();
    void outputsNeverReplaceADatabase();

private:
    // Created once per test object, so files placed here by one case are still present for later
    // ones; cases that need a clean folder make their own.
    QTemporaryDir m_dir;
};

void TestCli::lunarDate_data()
{
    // Each row gives the full argument list and the exact standard output, trailing newline
    // included.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new year") << QStringList{"lunar", "2024-02-10"} << "甲辰年正月初一\n";
    // %M and %D print only month and day; this date falls in a leap month, so the expected month
    // carries that marker.
    QTest::newRow("pattern") << QStringList{"lunar", "2023-03-22", "--pattern", "%M%D"}
                             << "闰二月初一\n";
    // %y, %m and %d give the solar date, zero-padded even though the input month was not.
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
    // Both ends of the range are included: three days give three lines, each the date, a tab and
    // the lunar name.
    const Run r = cli({"lunar", "--from", "2024-02-09", "--to", "2024-02-11"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("2024-02-09\t癸卯年腊月三十\n2024-02-10\t甲辰年正月初一\n"
                                   "2024-02-11\t甲辰年正月初二\n"));
}

void TestCli::badInputFailsWithMessage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // With no arguments the tool may print usage on standard output, which is why this row is
    // excused from the output check below.
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("unknown option") << QStringList{"lunar", "2024-01-01", "--colour"};
    QTest::newRow("not a date") << QStringList{"lunar", "2024-02-30"};
    // This row and the next lie just outside each end of the conversion table.
    QTest::newRow("before the table") << QStringList{"lunar", "1900-01-30"};
    QTest::newRow("after the table") << QStringList{"lunar", "2101-01-29"};
    QTest::newRow("range reversed")
        << QStringList{"lunar", "--from", "2024-02-11", "--to", "2024-02-09"};
    QTest::newRow("db missing") << QStringList{"upgrade"};
    // A path in a folder that does not exist.
    QTest::newRow("missing file") << QStringList{"upgrade", "--db", "/nonexistent/x.QXdata"};
    // Scale 0 is refused even though the other arguments are valid.
    QTest::newRow("bad scale") << QStringList{"demo", "--db", "/tmp/unused.QXdata", "--scale", "0"};
}

void TestCli::badInputFailsWithMessage()
{
    QFETCH(QStringList, arguments);
    const Run r = cli(arguments);
    // Every bad input fails with a non-empty message on standard error and nothing on standard
    // output.
    QVERIFY(r.exitCode != 0);
    QVERIFY(!r.err.trimmed().isEmpty());
    QVERIFY(r.out.isEmpty() || arguments.isEmpty());
}

void TestCli::initCreatesAndRefusesExisting()
{
    // The init/ folder does not exist yet, so passing here means init also creates the parent
    // folder.
    const QString path = m_dir.filePath(QStringLiteral("init/家.QXdata"));
    Run r = cli({"init", "--db", path});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(QFile::exists(path));
    // Byte copy taken before the second init, which must fail and leave the file identical.
    const QByteArray before = contents(path);
    r = cli({"init", "--db", path});
    QVERIFY(r.exitCode != 0);
    QCOMPARE(contents(path), before);
    // The file made by init is accepted by upgrade.
    QCOMPARE(cli({"upgrade", "--db", path}).exitCode, 0);
}

void TestCli::upgradeLeavesForeignFilesAlone()
{
    const QString path = m_dir.filePath(QStringLiteral("notes.QXdata"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Plain bytes with no SQLite header.
    f.write(QByteArray(4096, 'x'));
    f.close();
    for (const char* command : {"upgrade", "sql", "demo"}) {
        QStringList args{QString::fromLatin1(command), QStringLiteral("--db"), path};
        // sql also needs a query; the other two take only the database.
        if (QLatin1String(command) == QLatin1String("sql"))
            args << QStringLiteral("select 1");
        const Run r = cli(args);
        QVERIFY2(r.exitCode != 0, command);
        // Each command refuses with the not-a-database message and leaves every byte as it was.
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
        // The inner scope ends the Database object's lifetime before the tool runs.
        Database db(clock);
        QVERIFY(db.open(path));
        // The note holds a real newline to show how the output escapes it.
        QVERIFY(db.insertRow(QStringLiteral("财务_明细"),
                             {QStringLiteral("交易类型"), QStringLiteral("金额"),
                              QStringLiteral("备注"), QStringLiteral("日期")},
                             {QStringLiteral("支出"), 12.5, QStringLiteral("两行\n备注"),
                              QStringLiteral("2024-05-01")}));
    }
    // The #...# date literal matches the row stored with the same date, so the tool accepts that
    // form in its filter.
    Run r = cli({"sql", "--db", path,
                 "select 交易类型, 金额, 备注 from 财务_明细 where 日期>=#2024-05-01#"});
    QCOMPARE(r.exitCode, 0);
    // First line is the column names; fields are tab-separated and the embedded newline appears as
    // a backslash and n, keeping one row per line.
    QCOMPARE(r.out, QStringLiteral("交易类型\t金额\t备注\n支出\t12.5\t两行\\n备注\n"));

    // A write statement fails; the count below proves the row survived.
    r = cli({"sql", "--db", path, "delete from 财务_明细"});
    QVERIFY(r.exitCode != 0);
    QVERIFY(!r.err.isEmpty());
    r = cli({"sql", "--db", path, "select count(*) from 财务_明细"});
    // A header naming the expression, then 1.
    QCOMPARE(r.out, QStringLiteral("count(*)\n1\n"));
}

void TestCli::sqlStopsAtItsTimeLimitAfterStreaming()
{
    const QString path = m_dir.filePath(QStringLiteral("endless.QXdata"));
    QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
    // An endless recursive query with a one-second limit: rows must reach the output as they come,
    // then the tool stops.
    const Run r =
        cli({"sql", "--db", path, "--timeout", "1",
             "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c"});
    // Exit code 1 marks a failure while running, unlike 2 below for an option value the tool
    // refuses.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("超过 1 秒")), qPrintable(r.err));
    // The rows found before the stop were written as they came.
    QVERIFY(r.out.startsWith(QStringLiteral("x\n1\n2\n3\n")));
    // Zero, negative and non-numeric limits are usage errors with exit code 2.
    for (const char* bad : {"0", "-5", "soon"})
        QCOMPARE(cli({"sql", "--db", path, "--timeout", bad, "select 1"}).exitCode, 2);
}

void TestCli::sqlValuesHaveALengthLimit()
{
    const QString path = m_dir.filePath(QStringLiteral("long.QXdata"));
    QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
    // The printed result would be one small number, so the expected failure comes from the
    // 200,000,000-byte blob made along the way, not from the output.
    const Run r = cli({"sql", "--db", path, "select length(zeroblob(200000000))"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("数据太长")), qPrintable(r.err));
}

void TestCli::writeCommandsRefuseWhatIsNotAWholeFileOfOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("pipe") << "fifo";
    QTest::newRow("SQLite file without tables") << "bare";
    QTest::newRow("another program's database") << "foreign";
    // This row and the next are our own files damaged after one backup.
    QTest::newRow("ours, a page overwritten") << "page";
    QTest::newRow("ours, the last byte cut") << "cut";
}

void TestCli::writeCommandsRefuseWhatIsNotAWholeFileOfOurs()
{
    QFETCH(QString, kind);
    // A fresh folder per row, so backupNames sees only what makeFile left.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("家.QXdata"));
    makeFile(kind, path);
    // Reading a pipe would block, so byte comparisons happen only for regular files.
    const bool regular = QFileInfo(path).isFile();
    QByteArray before = regular ? contents(path) : QByteArray();
    // Compared after all four commands, so no command may change the file's mode even when it
    // refuses.
    const auto permissions = QFileInfo(path).permissions();
    const QStringList backupsBefore = backupNames(path);
    // The same file goes through each command in turn; before is refreshed only when recalc is
    // allowed to succeed.
    for (const char* command : {"upgrade", "recalc", "backup", "demo"}) {
        const Run r = cli({QString::fromLatin1(command), QStringLiteral("--db"), path});
        // recalc does not wait for a pass over every page: a damaged page it
        // does not read stays where it was, for check to find, and no copy of
        // the file enters the backups.
        if (kind == u"page" && r.exitCode == 0 && qstrcmp(command, "recalc") == 0) {
            QVERIFY(cli({"check", "--db", path}).exitCode != 0);
            QCOMPARE(backupNames(path), backupsBefore);
            // recalc may have written, so later commands compare against its result.
            before = contents(path);
            continue;
        }
        QVERIFY2(r.exitCode != 0, command);
        QVERIFY(!r.err.isEmpty());
        // Damaged files of ours must be reported as damage, not as foreign files.
        if (kind == u"page" || kind == u"cut")
            QVERIFY2(r.err.contains(QStringLiteral("损坏")), qPrintable(r.err));
        if (regular)
            QCOMPARE(contents(path), before);
        // A damaged file never enters the rotation, nor pushes a good copy out of it.
        QCOMPARE(backupNames(path), backupsBefore);
    }
    QCOMPARE(QFileInfo(path).permissions(), permissions);
}

void TestCli::checkPassesOnlyIntactFilesOfOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("exitCode");
    // Only the intact database passes; every other kind, the pipe included, gives exit code 1.
    QTest::newRow("intact") << "intact" << 0;
    QTest::newRow("a page overwritten") << "page" << 1;
    QTest::newRow("the last byte cut") << "cut" << 1;
    QTest::newRow("another program's database") << "foreign" << 1;
    QTest::newRow("empty file") << "empty" << 1;
    QTest::newRow("pipe") << "fifo" << 1;
}

void TestCli::checkPassesOnlyIntactFilesOfOurs()
{
    QFETCH(QString, kind);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("家.QXdata"));
    makeFile(kind, path);
    // Empty for the pipe, which is never read.
    const QByteArray before = QFileInfo(path).isFile() ? contents(path) : QByteArray();
    const Run r = cli({"check", "--db", path});
    QCOMPARE(r.exitCode, exitCode);
    // check writes to standard output only on success and to standard error only on failure.
    QCOMPARE(r.out.isEmpty(), exitCode != 0);
    QCOMPARE(r.err.isEmpty(), exitCode == 0);
    // check must leave a regular file unchanged, damaged or not.
    if (QFileInfo(path).isFile())
        QCOMPARE(contents(path), before);
}

void TestCli::backupPrintsACopyThatExists()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("家.QXdata"));
    QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
    // Another database in the folder whose name starts the same, with seven copies.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("backups"))));
    for (int day = 1; day <= 7; ++day) {
        // Empty files named for a database whose name only starts with the same characters.
        QFile f(dir.filePath(QStringLiteral("backups/家-旧-2026120%1-080000.QXdata").arg(day)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const Run r = cli({"backup", "--db", path});
    QCOMPARE(r.exitCode, 0);
    // Standard output is the new copy's path and nothing else, so its trimmed text names an
    // existing file.
    QVERIFY2(QFileInfo::exists(r.out.trimmed()), qPrintable(r.out));
    // None of the seven was taken for one of this database's copies and removed.
    QCOMPARE(backupNames(path).filter(QStringLiteral("家-旧-")).size(), 7);
    // The copy itself is a whole, intact database.
    QCOMPARE(cli({"check", "--db", r.out.trimmed()}).exitCode, 0);
}

void TestCli::failedInitLeavesNothingBehind()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("家.QXdata"));
    // Room for one kilobyte only, as on a full disk.
    const Run r =
        test::runCli(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("ulimit -f 1; trap '' XFSZ; exec \"$0\" init --db \"$1\""),
                      QStringLiteral(TESSALY_CLI), path});
    QVERIFY(r.exitCode != 0);
    // The message names the path that could not be made.
    QVERIFY2(r.err.contains(path), qPrintable(r.err));
    // Hidden and system entries are listed too, so a leftover journal or temporary file would
    // show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    // The path is still free for a later try.
    QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
}

void TestCli::upgradeSaysWhatIsMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("家.QXdata"));
    QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
    {
        SystemClock clock;
        Database db(clock);
        QVERIFY(db.open(path));
        // The table is swapped for a one-column view of the same name, so the name exists but not
        // as a table; upgrade must name it rather than pass.
        QVERIFY(db.exec(QStringLiteral("drop table 财务_投资")));
        QVERIFY(db.exec(QStringLiteral("create view 财务_投资 as select 1 as 账户")));
    }
    const Run r = cli({"upgrade", "--db", path});
    QVERIFY(r.exitCode != 0);
    // Nothing on standard output when upgrade refuses.
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(QStringLiteral("财务_投资")), qPrintable(r.err));
}

void TestCli::messagesNameTheCause_data()
{
    QTest::addColumn<QString>("folderMode");
    QTest::addColumn<QString>("command");
    // Modes are octal text: 555 lets others list and enter but not write, 000 denies everything.
    QTest::newRow("read-only folder") << "555"
                                      << "upgrade";
    QTest::newRow("folder that cannot be entered") << "000"
                                                   << "upgrade";
    QTest::newRow("folder that cannot be entered, check") << "000"
                                                          << "check";
}

void TestCli::messagesNameTheCause()
{
    QFETCH(QString, folderMode);
    QFETCH(QString, command);
    // Probed with a command that needs no files; if switching users fails here the case is skipped
    // rather than failed.
    if (cliAsOtherUser({"lunar", "2024-02-10"}).exitCode != 0)
        QSKIP("the tool cannot be run as another user here");
    QTemporaryDir dir;
    // The other user must be able to pass through the temporary folder to reach data/.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther |
                                          QFileDevice::ReadOther);
    const QString folder = dir.filePath(QStringLiteral("data"));
    const QString path = folder + QStringLiteral("/家.QXdata");
    QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
    // The file itself is open to everyone, so any refusal comes from the folder's mode.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    // Base 8 turns "555" into 0555.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), folderMode.toUInt(nullptr, 8)) == 0);
    const Run r = cliAsOtherUser({command, QStringLiteral("--db"), path});
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QVERIFY(r.exitCode != 0);
    // The message must name missing permission, not a missing or damaged file.
    QVERIFY2(r.err.contains(QStringLiteral("没有权限")), qPrintable(r.err));
    QVERIFY(!r.err.contains(QStringLiteral("不存在")));
    QVERIFY(!r.err.contains(QStringLiteral("损坏")));
}

void TestCli::restoreKeepsTheDamagedFileAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("家.QXdata"));
    makeFile(QStringLiteral("page"), path);
    // The only file in the backups folder is the copy makeFile took before the damage.
    const QString backup =
        QFileInfo(path).absolutePath() + QStringLiteral("/backups/") + backupNames(path).first();
    const QByteArray damaged = contents(path);
    QVERIFY(cli({"check", "--db", path}).exitCode != 0);

    // A damaged backup is refused before anything moves.
    const QString badBackup = dir.filePath(QStringLiteral("bad.QXdata"));
    // The damaged file itself serves as a damaged backup.
    QVERIFY(QFile::copy(path, badBackup));
    QVERIFY(cli({"restore", "--db", path, "--from", badBackup}).exitCode != 0);
    // The refused restore left the damaged file in place unchanged.
    QCOMPARE(contents(path), damaged);

    const Run r = cli({"restore", "--db", path, "--from", backup});
    QCOMPARE(r.exitCode, 0);
    const QStringList kept =
        QDir(dir.path()).entryList({QStringLiteral("家.QXdata.damaged-[0-9]*[0-9]")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    // The tool tells where it kept the old file.
    QVERIFY(r.out.contains(kept.first()));
    QCOMPARE(contents(dir.filePath(kept.first())), damaged);
    // After restore the database passes both check and upgrade.
    QCOMPARE(cli({"check", "--db", path}).exitCode, 0);
    QCOMPARE(cli({"upgrade", "--db", path}).exitCode, 0);
}

void TestCli::restoreWaitsUntilNobodyUsesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("家.QXdata"));
    QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
    const Run made = cli({"backup", "--db", path});
    QCOMPARE(made.exitCode, 0);
    // Another program reading the file.
    QProcess reader;
    // A long-running query keeps the database open in another process; its 30-second limit ends it
    // if the kill below is never reached.
    reader.start(QStringLiteral(TESSALY_CLI),
                 {QStringLiteral("sql"), QStringLiteral("--db"), path, QStringLiteral("--timeout"),
                  QStringLiteral("30"),
                  QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                                 "SELECT x FROM c")});
    // Waiting for the first rows makes sure the reader has the file open before restore runs.
    QVERIFY(reader.waitForReadyRead(30000));
    const QByteArray before = contents(path);
    const Run r = cli({"restore", "--db", path, "--from", made.out.trimmed()});
    // The reader is stopped as soon as restore returns, before the checks.
    reader.kill();
    reader.waitForFinished();
    // restore refuses while the file is in use, names another program as the cause, and leaves the
    // bytes unchanged and no .damaged- copy.
    QVERIFY(r.exitCode != 0);
    QVERIFY2(r.err.contains(QStringLiteral("另一个程序")), qPrintable(r.err));
    QCOMPARE(contents(path), before);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files),
             QStringList());
    // With the reader gone the same restore succeeds.
    QCOMPARE(cli({"restore", "--db", path, "--from", made.out.trimmed()}).exitCode, 0);
}

void TestCli::outputsNeverReplaceADatabase_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("target");
    // DB is the file the command reads, OTHER another database of ours.
    QTest::newRow("GEDCOM over its own database")
        << QStringList{"gedcom", "--db", "DB", "--out", "DB"} << "DB";
    // template writes a new file; its target is a database made by init under a name ending in
    // .xlsx.
    QTest::newRow("template over a database")
        << QStringList{"template", "--kind", "finance", "--out", "OTHER"} << "OTHER";
    QTest::newRow("export over another database")
        << QStringList{"export", "--db", "DB", "--table", "记事本", "--out", "OTHER"} << "OTHER";
}

void TestCli::outputsNeverReplaceADatabase()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("家.QXdata"));
    // A name a sheet could have: the suffix does not make it a sheet.
    const QString other = dir.filePath(QStringLiteral("旧账.xlsx"));
    for (const QString& path : {db, other})
        QCOMPARE(cli({"init", "--db", path}).exitCode, 0);
    // Placeholders are swapped for real paths; each is the whole argument, so replacing its prefix
    // replaces all of it.
    for (QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("DB")))
            argument.replace(0, 2, db);
        else if (argument.startsWith(QLatin1String("OTHER")))
            argument.replace(0, 5, other);
    }
    // The file the output would overwrite is the one compared.
    const QString kept = target == u"DB" ? db : other;
    const QByteArray before = contents(kept);
    const Run r = cli(arguments);
    QVERIFY2(r.exitCode != 0, qPrintable(r.out));
    // The refusal mentions a database file.
    QVERIFY2(r.err.contains(QStringLiteral("数据库文件")), qPrintable(r.err));
    QCOMPARE(contents(kept), before);
    // Nor was a write-ahead log file created beside the other database.
    QVERIFY(!QFileInfo::exists(other + QStringLiteral("-wal")));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
