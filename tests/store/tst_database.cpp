/*
 * Exercises the Database wrapper, its file-opening checks and its error classification through Qt
 * Test slots. Most tests start from a fresh test::TempDatabase, whose template already holds one
 * 记事本 row with 记录顺序 1 and 主题 学会做人. They write through insertRow, updateRows or exec, then read
 * back through firstValue, countRows, maxValue or query. The file tests instead build a file in a
 * QTemporaryDir, change or damage it, and expect openDatabaseFile to refuse it with a given
 * DatabaseFileResult outcome while leaving its bytes unchanged. Each slot ending in _data is run
 * by QTest first and supplies the rows its partner slot fetches with QFETCH.
 */
#include "damagedfiles.h"
#include "testsupport.h"

#include "store/databasecheck.h"

#include "store/backup.h"
#include "store/engineerrors.h"
#include "store/schema.h"
#include "store/sqllimits.h"
#include "store/transaction.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace tessaly;

// Each private slot is one test case, and each _data slot feeds the slot of the same name without
// the suffix.
class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void valuesWithQuotesAndWildcardsRoundTrip();
    void containsMatchesWildcardsLiterally();
    void countRowsUsesConditionOnlyWhenAsked_data();
    void countRowsUsesConditionOnlyWhenAsked();
    void maxValueIsEmptyWithoutRows();
    void firstValueTellsFailureFromStoredZero();
    void insertNormalisesDates_data();
    void insertNormalisesDates();
    void engineRefusesWhatTheColumnCannotHold_data();
    void engineRefusesWhatTheColumnCannotHold();
    void moneyIsRoundedToFourDecimals();
    void updateWithoutConditionIsRefused();
    void transactionRollsBackUnlessCommitted();
    void nestedTransactionRollsBackOnlyItsPart();
    void readOnlyQueryDeniesWrites_data();
    void readOnlyQueryDeniesWrites();
    void sameStatementCanBeNested();
    void newFileIsOwnerOnlyInNewFolders();
    void usesWriteAheadLogWithFullSync();
    void refusesFilesThatAreNotOurs_data();
    void refusesFilesThatAreNotOurs();
    void damagedFileIsNeverWritten_data();
    void damagedFileIsNeverWritten();
    void cleanFileOpensForWritingWithoutAPassOverItsPages();
    void damagedHeaderOfOurFileIsCalledDamaged();
    void nulInsideTextIsRefused_data();
    void nulInsideTextIsRefused();
    void typedSqlStopsAtItsTimeLimit();
    void typedSqlValuesHaveALengthLimit();
    void tokenizerAddressIsUnreachable();
    void engineFailuresAreToldByCause_data();
    void engineFailuresAreToldByCause();
    void fullDiskIsCalledAFullDisk();
    void lockedFileIsCalledLocked();

private:
    // A new file whose middle is diary pages, closed.
    static void makeDiaryFile(const QString& path, const Clock& clock)
    {
        {
            // The Database lives in its own scope so it is destroyed, and the file closed, before
            // addDiaryPages changes the bytes on disk.
            Database db(clock);
            QVERIFY(createDatabaseFile(db, path).ok());
        }
        test::addDiaryPages(path);
    }
    // Reads 主题 of the 记事本 row whose 记录顺序 equals id and returns only the value, dropping
    // FirstValue's ok and found flags.
    static QVariant diarySubject(Database& db, qint64 id)
    {
        return db
            .firstValue(QStringLiteral("主题"), QStringLiteral("记事本"),
                        Condition::equals(QStringLiteral("记录顺序"), id))
            .value;
    }
};

void TestDatabase::valuesWithQuotesAndWildcardsRoundTrip()
{
    test::TempDatabase t;
    // The text mixes single and double quotes, a percent sign, an underscore and a backslash.
    // Splicing it into SQL or a LIKE pattern would break or widen the match, so both the exact
    // round trip and an equals count of 1 are expected.
    const QString subject = QStringLiteral("O'Brien \"说\" 100% a_b \\ end");
    QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {subject}));
    const qint64 id = t.db.lastInsertId();
    QCOMPARE(diarySubject(t.db, id).toString(), subject);
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"),
                            Condition::equals(QStringLiteral("主题"), subject)),
             1);
}

void TestDatabase::containsMatchesWildcardsLiterally()
{
    test::TempDatabase t;
    // Five rows are built so that a wildcard reading would give a different count. "0%" as a
    // pattern would also match "1000 好", and "a_b" would also match "axb".
    for (const char* s : {"100% 好", "1000 好", "a_b", "axb", "back\\slash"})
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")},
                               {QString::fromUtf8(s)}));
    auto count = [&t](const QString& text) {
        return t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"),
                              Condition::contains(QStringLiteral("主题"), text));
    };
    // Expected counts: "0%" occurs literally only in "100% 好", "a_b" only in itself, and the
    // backslash only in "back\\slash". 好 appears in two rows.
    QCOMPARE(count(QStringLiteral("0%")), 1);
    QCOMPARE(count(QStringLiteral("a_b")), 1);
    QCOMPARE(count(QStringLiteral("\\")), 1);
    QCOMPARE(count(QStringLiteral("好")), 2);
}

void TestDatabase::countRowsUsesConditionOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("use");
    QTest::addColumn<qint64>("expected");
    // The template holds one diary entry; the test adds two more.
    QTest::newRow("flag clear ignores the condition") << "类别='工作'" << false << qint64(3);
    // With the flag set but the text empty there is nothing to filter on, so all 3 rows are
    // counted. The template row lacks 类别='工作', which is why the last case counts only the 2 added
    // rows.
    QTest::newRow("flag set, empty condition") << "" << true << qint64(3);
    QTest::newRow("flag set with condition") << "类别='工作'" << true << qint64(2);
}

void TestDatabase::countRowsUsesConditionOnlyWhenAsked()
{
    QFETCH(QString, condition);
    QFETCH(bool, use);
    QFETCH(qint64, expected);
    test::TempDatabase t;
    for (const char* s : {"甲", "乙"})
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"),
                               {QStringLiteral("主题"), QStringLiteral("类别")},
                               {QString::fromUtf8(s), QStringLiteral("工作")}));
    // This overload takes the condition as raw SQL text, and the use flag decides whether it is
    // applied at all.
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), condition, use),
             expected);
}

void TestDatabase::maxValueIsEmptyWithoutRows()
{
    test::TempDatabase t;
    // No 辈份表 row with 功能=0 exists yet, so the maximum has no rows to work from.
    const Condition generations = Condition::equals(QStringLiteral("功能"), 0);
    // An empty result comes back as an empty QString rather than "0". An empty string's toInt() is
    // 0, so the caller's +1 still gives 1.
    QCOMPARE(t.db.maxValue(QStringLiteral("排名"), QStringLiteral("辈份表"), generations),
             QString());
    // Callers add 1 to it: the first rank of a kind is 1.
    QCOMPARE(t.db.maxValue(QStringLiteral("排名"), QStringLiteral("辈份表"), generations).toInt() +
                 1,
             1);
    QVERIFY(t.db.insertRow(QStringLiteral("辈份表"),
                           {QStringLiteral("辈份"), QStringLiteral("排名"), QStringLiteral("功能")},
                           {QStringLiteral("德"), 7, 0}));
    // After one row with 排名 7 the maximum comes back as the text "7".
    QCOMPARE(t.db.maxValue(QStringLiteral("排名"), QStringLiteral("辈份表"), generations),
             QStringLiteral("7"));
}

void TestDatabase::firstValueTellsFailureFromStoredZero()
{
    test::TempDatabase t;
    QVERIFY(t.db.insertRow(QStringLiteral("辈份表"),
                           {QStringLiteral("辈份"), QStringLiteral("排名"), QStringLiteral("功能")},
                           {QStringLiteral("零"), 0, 1}));
    // A stored 0 has to read as ok and found with text "0", not as a miss.
    const FirstValue zero = t.db.firstValue(QStringLiteral("排名"), QStringLiteral("辈份表"),
                                            Condition::equals(QStringLiteral("辈份"), "零"));
    QVERIFY(zero.ok && zero.found);
    QCOMPARE(zero.text(), QStringLiteral("0"));

    // A condition that matches no row is still ok, but it is not found, and its text is empty.
    const FirstValue none = t.db.firstValue(QStringLiteral("排名"), QStringLiteral("辈份表"),
                                            Condition::equals(QStringLiteral("辈份"), "无"));
    QVERIFY(none.ok && !none.found);
    QCOMPARE(none.text(), QString());

    // An unknown column makes the query itself fail, so ok is false and lastError carries the
    // engine's message.
    const FirstValue failed =
        t.db.firstValue(QStringLiteral("没有这列"), QStringLiteral("辈份表"), Condition::all());
    QVERIFY(!failed.ok);
    QVERIFY(!t.db.lastError().isEmpty());
}

void TestDatabase::insertNormalisesDates_data()
{
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("stored");
    QTest::newRow("canonical") << QVariant("2024-05-01 08:30:15") << "2024-05-01 08:30:15";
    // Every input is stored as "yyyy-MM-dd HH:mm:ss". A missing time becomes 00:00:00, single
    // digits are zero-padded, slashes become dashes, and a T separator and the fraction are
    // dropped, so 08:30:15.250 is stored as 08:30:15.
    QTest::newRow("short month and day") << QVariant("2024-5-1") << "2024-05-01 00:00:00";
    QTest::newRow("slashes") << QVariant("2024/05/01") << "2024-05-01 00:00:00";
    QTest::newRow("minutes only") << QVariant("2024-05-01 8:30") << "2024-05-01 08:30:00";
    QTest::newRow("ISO T and fraction")
        << QVariant("2024-05-01T08:30:15.250") << "2024-05-01 08:30:15";
    QTest::newRow("QDate") << QVariant(QDate(2024, 2, 29)) << "2024-02-29 00:00:00";
    QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)))
                               << "2024-02-29 23:59:59";
}

void TestDatabase::insertNormalisesDates()
{
    QFETCH(QVariant, input);
    QFETCH(QString, stored);
    test::TempDatabase t;
    QVERIFY(t.db.insertRow(QStringLiteral("记事本"),
                           {QStringLiteral("日期"), QStringLiteral("主题")},
                           {input, QStringLiteral("x")}));
    QCOMPARE(t.db.firstValue(QStringLiteral("日期"), QStringLiteral("记事本"),
                             Condition::equals(QStringLiteral("主题"), "x"))
                 .text(),
             stored);
}

void TestDatabase::engineRefusesWhatTheColumnCannotHold_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    // 51 characters is one more than the 50-character width of 主题.
    QTest::newRow("text past its width") << "主题" << QVariant(QString(51, QChar(u'字')));
    // 2023 is not a leap year, so February 29 does not exist; hour 24 is outside 0 to 23.
    QTest::newRow("impossible date") << "日期" << QVariant("2023-02-29");
    QTest::newRow("not a date") << "日期" << QVariant("明天");
    QTest::newRow("hour 24") << "日期" << QVariant("2024-05-01 24:00:00");
}

void TestDatabase::engineRefusesWhatTheColumnCannotHold()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    test::TempDatabase t;
    // An empty Condition counts every row, which gives a baseline to prove the refused insert
    // added nothing.
    const qint64 before = t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {});
    QVERIFY(!t.db.insertRow(QStringLiteral("记事本"), {column}, {value}));
    QVERIFY(!t.db.lastError().isEmpty());
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), before);

    // Raw statements meet the same constraints in the engine.
    QVERIFY(!t.db.exec(QStringLiteral("insert into 记事本 (%1) values(?)").arg(column), {value}));
    // Text in number columns too.
    QVERIFY(!t.db.exec(QStringLiteral("insert into 辈份表 (排名) values('三')")));
    // Text in a money column is refused the same way as text in 排名.
    QVERIFY(!t.db.exec(QStringLiteral("insert into 财务_明细 (金额) values('很多')")));
    QVERIFY(!t.db.exec(QStringLiteral("insert into 家庭成员 (成家) values(1)")));
}

void TestDatabase::moneyIsRoundedToFourDecimals()
{
    test::TempDatabase t;
    QVERIFY(t.db.insertRow(QStringLiteral("财务_明细"),
                           {QStringLiteral("交易类型"), QStringLiteral("金额")},
                           {QStringLiteral("支出"), 12.345678}));
    QVERIFY(t.db.insertRow(QStringLiteral("财务_明细"),
                           {QStringLiteral("交易类型"), QStringLiteral("金额")},
                           {QStringLiteral("支出"), QStringLiteral("0.00005")}));
    const QueryResult r =
        t.db.query(QStringLiteral("select 金额 from 财务_明细 order by 记录顺序"));
    // 12.345678 rounds at the fourth decimal to 12.3457, and 0.00005 rounds half up to 0.0001.
    QCOMPARE(r.value(0, 0).toDouble(), 12.3457);
    QCOMPARE(r.value(1, 0).toDouble(), 0.0001);
    // Both rows have 交易类型 支出, so both become 1.00004. That rounds to 1.0000, which maxValue reads
    // back as "1".
    QVERIFY(t.db.updateRows(QStringLiteral("财务_明细"), {{QStringLiteral("金额"), 1.00004}},
                            Condition::equals(QStringLiteral("交易类型"), "支出")));
    QCOMPARE(t.db.maxValue(QStringLiteral("金额"), QStringLiteral("财务_明细"), {}),
             QStringLiteral("1"));
}

void TestDatabase::updateWithoutConditionIsRefused()
{
    test::TempDatabase t;
    // An update with an empty condition would touch every row, so it is refused, and the template
    // row keeps its subject.
    QVERIFY(!t.db.updateRows(QStringLiteral("记事本"), {{QStringLiteral("主题"), "x"}}, {}));
    QCOMPARE(diarySubject(t.db, 1).toString(), QStringLiteral("学会做人"));
}

void TestDatabase::transactionRollsBackUnlessCommitted()
{
    test::TempDatabase t;
    {
        // Leaving the scope without commit rolls the insert back, so only the template row is
        // left.
        Transaction tx(t.db);
        QVERIFY(tx.isActive());
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"甲"}));
    }
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), 1);
    {
        Transaction tx(t.db);
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"乙"}));
        // A committed transaction keeps its row, the count becomes 2, and the depth returns to 0
        // once the guard is gone.
        QVERIFY(tx.commit());
    }
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), 2);
    QCOMPARE(t.db.transactionDepth(), 0);
}

void TestDatabase::nestedTransactionRollsBackOnlyItsPart()
{
    test::TempDatabase t;
    {
        Transaction outer(t.db);
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"外"}));
        {
            // This inner guard ends without commit, which undoes only 内. 外, written before it, and
            // 留, written by the committed second inner guard, both survive the outer commit.
            Transaction inner(t.db);
            QVERIFY(inner.isActive());
            QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"内"}));
        }
        {
            Transaction inner(t.db);
            QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"留"}));
            QVERIFY(inner.commit());
        }
        QVERIFY(outer.commit());
    }
    const QueryResult r =
        t.db.query(QStringLiteral("select 主题 from 记事本 where 记录顺序>1 order by 记录顺序"));
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.value(0, 0).toString(), QStringLiteral("外"));
    QCOMPARE(r.value(1, 0).toString(), QStringLiteral("留"));
}

void TestDatabase::readOnlyQueryDeniesWrites_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("delete") << "delete from 记事本";
    QTest::newRow("update") << "update 记事本 set 主题='x'";
    QTest::newRow("insert") << "insert into 记事本 (主题) values('x')";
    QTest::newRow("drop") << "drop table 记事本";
    QTest::newRow("pragma") << "pragma journal_mode=delete";
    QTest::newRow("attach") << "attach database '/tmp/x.db' as x";
    // A harmless select followed by a delete must be refused as a whole, not run up to the first
    // semicolon.
    QTest::newRow("second statement") << "select 1; delete from 记事本";
    QTest::newRow("syntax error") << "select from where";
}

void TestDatabase::readOnlyQueryDeniesWrites()
{
    QFETCH(QString, sql);
    test::TempDatabase t;
    // Every row must fail with a message and leave the template row in place. A plain select using
    // Year() must still succeed afterwards on the same connection.
    const QueryResult r = t.db.queryReadOnly(sql);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), 1);
    QVERIFY(t.db.queryReadOnly(QStringLiteral("select 主题 from 记事本 where Year(日期)=2014")).ok);
}

void TestDatabase::sameStatementCanBeNested()
{
    test::TempDatabase t;
    for (const char* s : {"甲", "乙", "丙"})
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")},
                               {QString::fromUtf8(s)}));
    const QString sql = QStringLiteral("select 主题 from 记事本 order by 记录顺序");
    // The outer statement is stepped by hand while query() runs the same SQL text to completion
    // inside the loop. Each inner run must see all 4 rows (3 added plus the template), and the
    // outer one must still reach 4.
    Statement outer = t.db.prepare(sql);
    int outerRows = 0;
    while (outer.next()) {
        ++outerRows;
        QCOMPARE(t.db.query(sql).rowCount(), 4); // same text while the outer one runs
    }
    QVERIFY(outer.ok());
    QCOMPARE(outerRows, 4);
}

void TestDatabase::newFileIsOwnerOnlyInNewFolders()
{
    QTemporaryDir dir;
    FixedClock clock(test::fixedNow());
    Database db(clock);
    const QString path = dir.filePath(QStringLiteral("a/b/TSData.QXdata"));
    // Whatever the umask allows, only the owner gets in.
    const mode_t umaskBefore = ::umask(0);
    const bool created = openDatabaseFile(db, path, MissingFile::Create).ok();
    // The umask is restored before any QVERIFY, because a failing QVERIFY returns from the slot
    // and would otherwise leave the mask at 0.
    const BackupResult backup = writeRollingBackup(db, clock.now());
    ::umask(umaskBefore);
    QVERIFY(created);
    QVERIFY(backup.ok);
    auto mode = [](const QString& p) {
        struct stat st;
        // Returns only the permission bits of the path, or -1 if stat fails, so a missing file
        // cannot pass as a mode.
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    QCOMPARE(mode(path), 0600);
    QCOMPARE(mode(backup.path), 0600);
    for (const char* folder : {"a", "a/b", "a/b/backups"})
        QCOMPARE(mode(dir.filePath(QString::fromLatin1(folder))), 0700);
    // Nothing is left of the file the layout was written into.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("a/b")))
                 .entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestDatabase::usesWriteAheadLogWithFullSync()
{
    test::TempDatabase t;
    // journal_mode reports "wal", and synchronous 2 is SQLite's FULL level.
    QCOMPARE(t.db.query(QStringLiteral("PRAGMA journal_mode")).value(0, 0).toString(),
             QStringLiteral("wal"));
    QCOMPARE(t.db.query(QStringLiteral("PRAGMA synchronous")).value(0, 0).toInt(), 2);
}

void TestDatabase::refusesFilesThatAreNotOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    using R = DatabaseFileResult;
    // Files that are not SQLite at all, including a pipe and a folder, map to NotADatabase. SQLite
    // files without our markers map to NotOurs, and ones that carry our application id with a
    // higher layout version map to NewerLayout.
    QTest::newRow("text file") << "text" << int(R::NotADatabase);
    QTest::newRow("empty file") << "empty" << int(R::NotADatabase);
    QTest::newRow("pipe") << "fifo" << int(R::NotADatabase);
    QTest::newRow("folder") << "folder" << int(R::NotADatabase);
    QTest::newRow("SQLite file without tables") << "bare" << int(R::NotOurs);
    QTest::newRow("another program's database") << "foreign" << int(R::NotOurs);
    QTest::newRow("newer layout") << "newer" << int(R::NewerLayout);
    QTest::newRow("missing") << "missing" << int(R::Missing);
}

void TestDatabase::refusesFilesThatAreNotOurs()
{
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    QTemporaryDir dir;
    FixedClock clock(test::fixedNow());
    const QString path = dir.filePath(QStringLiteral("file.QXdata"));
    const QByteArray native = QFile::encodeName(path);
    if (kind == u"text" || kind == u"empty") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == u"text")
            f.write("家庭账本 2024\n");
    } else if (kind == u"fifo") {
        // A FIFO stands in for a non-regular file; its mode does not matter to the outcome.
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind != u"missing") {
        Database other(clock);
        // The file is created by a plain Database, not by openDatabaseFile, so it is a valid
        // SQLite file without our layout.
        QVERIFY(other.open(path, Database::OpenMode::Create));
        if (kind == u"bare")
            QVERIFY(other.exec(QStringLiteral("PRAGMA user_version=0")));
        else
            QVERIFY(other.exec(QStringLiteral("create table t (a)")));
        if (kind == u"newer") {
            // Our application id together with a layout version one above kLayoutVersion makes the
            // file look like it comes from a later release of this program.
            QVERIFY(
                other.exec(QStringLiteral("PRAGMA application_id=%1").arg(schema::kApplicationId)));
            QVERIFY(other.exec(
                QStringLiteral("PRAGMA user_version=%1").arg(schema::kLayoutVersion + 1)));
        }
    }
    // A pipe is never opened for reading here either: that would wait for a writer.
    const bool regular = QFileInfo(path).isFile();
    const QByteArray before = regular ? test::fileBytes(path) : QByteArray();

    // Only a file that was missing is given the layout, never one that exists.
    for (const MissingFile missing : {MissingFile::Refuse, MissingFile::Create}) {
        // Create on a missing path is expected to build a new file, so that pairing is skipped.
        // Every other kind must give the same outcome under both Refuse and Create.
        if (kind == u"missing" && missing == MissingFile::Create)
            continue;
        Database db(clock);
        const DatabaseFileResult r = openDatabaseFile(db, path, missing);
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY(!r.message.isEmpty());
        QVERIFY(!db.isOpen());
        // The path must keep its kind, and a regular file its exact bytes. A -wal file, if one
        // appears, must be empty, so nothing was written through the log either.
        QCOMPARE(QFileInfo(path).isFile(), regular);
        if (regular)
            QCOMPARE(test::fileBytes(path), before);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")) ||
                QFileInfo(path + QStringLiteral("-wal")).size() == 0);
    }
}

void TestDatabase::damagedFileIsNeverWritten_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("crashed");
    QTest::addColumn<int>("check");
    const int atOpen = int(PageCheck::AtOpen);
    const int afterCrash = int(PageCheck::AfterCrash);
    // PageCheck::AtOpen is needed to notice a single overwritten page. A leftover log or a cut
    // tail is expected to be caught by the lighter AfterCrash check.
    QTest::newRow("a page overwritten, checked at open") << false << false << atOpen;
    QTest::newRow("a page overwritten, a log left by a crash") << false << true << afterCrash;
    QTest::newRow("the last byte cut") << true << false << afterCrash;
}

void TestDatabase::damagedFileIsNeverWritten()
{
    QFETCH(bool, cut);
    QFETCH(bool, crashed);
    QFETCH(int, check);
    QTemporaryDir dir;
    FixedClock clock(test::fixedNow());
    const QString path = dir.filePath(QStringLiteral("TSData.QXdata"));
    makeDiaryFile(path, clock);
    // A cut file loses its last byte, which leaves it no longer a whole number of pages; otherwise
    // one page in the middle is overwritten.
    cut ? test::cutLastByte(path) : test::damageMiddlePage(path);
    if (crashed) {
        // What a killed writer leaves: a log nobody holds open.
        QFile log(path + QStringLiteral("-wal"));
        // 32 bytes of filler make a non-empty log beside the file with no connection holding it
        // open.
        QVERIFY(log.open(QIODevice::WriteOnly) && log.write(QByteArray(32, '\x37')) == 32);
    }
    const QByteArray before = test::fileBytes(path);

    Database db(clock);
    // PageCheck(check) turns the int from the data row back into the enum.
    const DatabaseFileResult r = openDatabaseFile(db, path, MissingFile::Refuse, PageCheck(check));
    // The open must report Damaged with a message containing 损坏, leave db closed, and leave the
    // main file byte for byte as before.
    QCOMPARE(int(r.outcome), int(DatabaseFileResult::Damaged));
    QVERIFY(r.message.contains(QStringLiteral("损坏")));
    QVERIFY(!db.isOpen());
    QCOMPARE(test::fileBytes(path), before);
}

void TestDatabase::cleanFileOpensForWritingWithoutAPassOverItsPages()
{
    // A damaged page that the open does not read is left to the check behind
    // the window, `check` and the verified backups: a write does not wait for
    // a pass over the whole file.
    QTemporaryDir dir;
    FixedClock clock(test::fixedNow());
    const QString path = dir.filePath(QStringLiteral("TSData.QXdata"));
    makeDiaryFile(path, clock);
    test::damageMiddlePage(path);
    Database db(clock);
    // Opening succeeds even though a middle page is damaged. A quick integrity check run
    // afterwards is still expected to report the file as not intact.
    QVERIFY(openDatabaseFile(db, path, MissingFile::Refuse).ok());
    QVERIFY(!databasecheck::checkIntegrity(db, databasecheck::Depth::Quick).intact);
}

void TestDatabase::damagedHeaderOfOurFileIsCalledDamaged()
{
    QTemporaryDir dir;
    FixedClock clock(test::fixedNow());
    const QString path = dir.filePath(QStringLiteral("TSData.QXdata"));
    {
        Database db(clock);
        QVERIFY(createDatabaseFile(db, path).ok());
    }
    {
        QFile f(path);
        // The first 16 bytes of an SQLite file hold its format string. Overwriting them is
        // expected to give Damaged here, not the NotADatabase a foreign text file gets.
        QVERIFY(f.open(QIODevice::ReadWrite) && f.write(QByteArray(16, 'x')) == 16);
    }
    const QByteArray before = test::fileBytes(path);
    Database db(clock);
    const DatabaseFileResult r = openDatabaseFile(db, path, MissingFile::Refuse);
    // Damaged, so the start offers the newest intact backup.
    QCOMPARE(int(r.outcome), int(DatabaseFileResult::Damaged));
    QVERIFY2(r.message.contains(QStringLiteral("损坏")), qPrintable(r.message));
    QCOMPARE(test::fileBytes(path), before);
}

void TestDatabase::nulInsideTextIsRefused_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    // 主题 is 50 wide: the engine's length() would stop counting at the NUL.
    QTest::newRow("past the width behind a NUL")
        << "主题" << QString(10, QChar(u'字')) + QChar(u'\0') + QString(60, QChar(u'字'));
    QTest::newRow("memo") << "内容" << QStringLiteral("前") + QChar(u'\0') + QStringLiteral("后");
}

void TestDatabase::nulInsideTextIsRefused()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    test::TempDatabase t;
    // Both the insert and the update must be refused with a message mentioning 空字符. The row count
    // and the template subject must stay as they were.
    QVERIFY(!t.db.insertRow(QStringLiteral("记事本"), {column}, {text}));
    QVERIFY(t.db.lastError().contains(QStringLiteral("空字符")));
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), 1);

    QVERIFY(!t.db.updateRows(QStringLiteral("记事本"), {{column, text}},
                             Condition::equals(QStringLiteral("记录顺序"), 1)));
    QVERIFY(t.db.lastError().contains(QStringLiteral("空字符")));
    QCOMPARE(diarySubject(t.db, 1).toString(), QStringLiteral("学会做人"));
}

void TestDatabase::typedSqlStopsAtItsTimeLimit()
{
    test::TempDatabase t;
    // The recursive CTE has no end condition, so only the time limit can stop it.
    const QString endless = QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c");
    {
        // The guard's limit applies only while it exists. The expected message gives 300
        // milliseconds as "0.3 秒".
        const TypedSqlLimits limits(t.db, std::chrono::milliseconds(300));
        const QueryResult r = t.db.queryReadOnly(endless);
        QVERIFY(!r.ok);
        QVERIFY(limits.timedOut());
        QVERIFY(limits.timeoutMessage().contains(QStringLiteral("0.3 秒")));
    }
    // The limit ends with its guard: the program's own statements run unhindered.
    const TypedSqlLimits limits(t.db, std::chrono::milliseconds(300));
    QVERIFY(t.db.queryReadOnly(QStringLiteral("select count(*) from 记事本")).ok);
    QVERIFY(!limits.timedOut());
}

void TestDatabase::typedSqlValuesHaveALengthLimit()
{
    test::TempDatabase t;
    // One byte past kTypedValueLimitBytes is the smallest value the limit must reject.
    const QString big =
        QStringLiteral("select length(zeroblob(%1))").arg(kTypedValueLimitBytes + 1);
    {
        const TypedSqlLimits limits(t.db, std::chrono::seconds(30));
        const QueryResult r = t.db.queryReadOnly(big);
        QVERIFY(!r.ok);
        QVERIFY(r.error.contains(QStringLiteral("数据太长")));
        // Under the same guard a small zeroblob still passes, so only size triggers the refusal.
        // Once the guard is gone the oversized query succeeds.
        QVERIFY(t.db.queryReadOnly(QStringLiteral("select length(zeroblob(1000))")).ok);
    }
    QVERIFY(t.db.query(big).ok);
}

void TestDatabase::tokenizerAddressIsUnreachable()
{
    test::TempDatabase t;
    // A two-argument fts3_tokenizer call would bind a tokenizer to a raw address, and the typed
    // read-only path refuses even the one-argument form.
    const QueryResult typed =
        t.db.queryReadOnly(QStringLiteral("select hex(fts3_tokenizer('simple'))"));
    QVERIFY(!typed.ok);
    // Registering a tokenizer from an address is switched off on the connection.
    QVERIFY(!t.db.query(QStringLiteral("select fts3_tokenizer('mine', x'0000000000000000')")).ok);
}

void TestDatabase::engineFailuresAreToldByCause_data()
{
    using C = engineerrors::Cause;
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("systemErrno");
    QTest::addColumn<int>("cause");
    // Extended codes such as SQLITE_IOERR_WRITE are classified together with errno. A write error
    // counts as DiskFull only for ENOSPC or EDQUOT, and SQLITE_CANTOPEN splits into NoPermission
    // for EACCES or EROFS and Missing for ENOENT.
    QTest::newRow("disk full") << SQLITE_FULL << 0 << int(C::DiskFull);
    QTest::newRow("write error, no space") << SQLITE_IOERR_WRITE << ENOSPC << int(C::DiskFull);
    QTest::newRow("write error, quota") << SQLITE_IOERR_WRITE << EDQUOT << int(C::DiskFull);
    QTest::newRow("busy") << SQLITE_BUSY << 0 << int(C::Locked);
    QTest::newRow("lock error") << SQLITE_IOERR_LOCK << 0 << int(C::Locked);
    QTest::newRow("read-only") << SQLITE_READONLY << 0 << int(C::NoPermission);
    QTest::newRow("cannot open, refused") << SQLITE_CANTOPEN << EACCES << int(C::NoPermission);
    QTest::newRow("cannot open, read-only disk")
        << SQLITE_CANTOPEN << EROFS << int(C::NoPermission);
    QTest::newRow("cannot open, gone") << SQLITE_CANTOPEN << ENOENT << int(C::Missing);
    QTest::newRow("not a database") << SQLITE_NOTADB << 0 << int(C::NotADatabase);
    QTest::newRow("damaged") << SQLITE_CORRUPT << 0 << int(C::Damaged);
    QTest::newRow("read error") << SQLITE_IOERR_READ << EIO << int(C::ReadWrite);
    QTest::newRow("constraint") << SQLITE_CONSTRAINT_CHECK << 0 << int(C::Other);
}

void TestDatabase::engineFailuresAreToldByCause()
{
    QFETCH(int, code);
    QFETCH(int, systemErrno);
    QFETCH(int, cause);
    const auto found = engineerrors::causeOf(code, systemErrno);
    QCOMPARE(int(found), cause);
    // Each cause except Other must have its own non-empty text, and Other must have none.
    QCOMPARE(engineerrors::causeText(found).isEmpty(), found == engineerrors::Cause::Other);
}

void TestDatabase::fullDiskIsCalledAFullDisk()
{
    test::TempDatabase t;
    const int pages = t.db.query(QStringLiteral("PRAGMA page_count")).value(0, 0).toInt();
    // Capping max_page_count at the current page count makes any write that needs a new page fail
    // with SQLite's full error, without filling a real disk.
    QVERIFY(t.db.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(pages)));
    bool written = true;
    // Up to 200 rows of 2000 characters are written, and the loop stops at the first refusal. The
    // test needs at least one refusal within those 200 rows.
    for (int i = 0; i < 200 && written; ++i)
        written = t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("内容")},
                                 {QString(2000, QChar(u'满'))});
    QVERIFY(!written);
    QVERIFY2(t.db.lastError().startsWith(QStringLiteral("磁盘空间不足")),
             qPrintable(t.db.lastError()));
}

void TestDatabase::lockedFileIsCalledLocked()
{
    test::TempDatabase t;
    // Another program holds the file in the old journal mode, in the middle of a write.
    QVERIFY(t.db.query(QStringLiteral("PRAGMA journal_mode=DELETE")).ok);
    QVERIFY(t.db.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    Database db(t.clock);
    // A second connection opening the file must fail with a message that mentions another program,
    // not one that calls the file damaged.
    const DatabaseFileResult r = openDatabaseFile(db, t.path, MissingFile::Refuse);
    QVERIFY(!r.ok());
    QVERIFY2(r.message.contains(QStringLiteral("另一个程序")), qPrintable(r.message));
    QVERIFY(!r.message.contains(QStringLiteral("损坏")));
    // ROLLBACK releases the exclusive lock before TempDatabase is destroyed.
    QVERIFY(t.db.exec(QStringLiteral("ROLLBACK")));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
