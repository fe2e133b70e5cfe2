/*
 * Tests the rolling backups kept beside a database. Copies are named after the database's stem and
 * a date and time, and are pruned to seven per database. A restore sets the replaced file aside
 * together with its log and refuses backups that are not whole, and a search picks the newest
 * intact copy. Further tests cover the rules for when keepRollingBackup copies, the data-version
 * count that marks changes, a stopped copy, and the clearing of leftovers from killed runs. Times
 * are passed in through day(), so expected file names are fixed.
 */
#include "damagedfiles.h"
#include "testsupport.h"

#include "store/backup.h"
#include "store/databaserestore.h"
#include "store/dataversion.h"
#include "store/leftovers.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tessaly;

namespace {

// 8 o'clock on day d of December 2026; day(3) gives the name part 20261203-080000.
QDateTime day(int d, int hour = 8)
{
    return QDateTime(QDate(2026, 12, d), QTime(hour, 0));
}

// Empty files named as backups are enough for the rotation.
void plantBackups(const QString& folder, const QString& stem, int count, int year = 2026)
{
    QVERIFY(QDir().mkpath(folder));
    for (int n = 1; n <= count; ++n) {
        // For n = 1 and the default year the name is stem-20261201-080000.QXdata: the year, then
        // 1200 + n padded to four digits as month and day.
        QFile f(QStringLiteral("%1/%2-%3%4-080000.QXdata")
                    .arg(folder, stem)
                    .arg(year)
                    .arg(1200 + n, 4, 10, QLatin1Char('0')));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

QStringList names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The start is escaped, so its characters match literally at the head of each name.
QStringList namesStartingWith(const QString& folder, const QString& start)
{
    return names(folder).filter(
        QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(start)));
}

// Opens the file read only on its own connection and returns the row count of 记事本, or -1 when the
// file does not open.
qint64 diaryRows(const QString& path)
{
    FixedClock clock(test::fixedNow());
    Database db(clock);
    if (!openDatabaseFileReadOnly(db, path).ok())
        return -1;
    return db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {});
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void pruningTouchesOnlyThisDatabasesBackups();
    void theCopyJustMadeIsAlwaysKept();
    void longNamesFitAndStayApart();
    void restoreKeepsTheReplacedFileWithItsLog();
    void restoreRefusesABackupThatIsNotWhole_data();
    void restoreRefusesABackupThatIsNotWhole();
    void newestIntactBackupPassesOverDamagedOnes();
    void startCopyOnlyWhenDueAndChanged();
    void everyChangeOfDataCountsHousekeepingDoesNot();
    void stoppedCopyLeavesNothingBehind();
    void copyIsAStandAloneSnapshot();
    void staleLeftoversOfKilledRunsGo();
};

void TestBackup::pruningTouchesOnlyThisDatabasesBackups()
{
    test::TempDatabase t;
    const QString folder = backupFolder(t.path);
    // Names that start like this database's: other databases in the same folder.
    plantBackups(folder, QStringLiteral("TSData-2023"), 7);
    plantBackups(folder, QStringLiteral("TSData-旧"), 7);
    // Nine daily copies of this database: days 1 and 2 are pruned, so the oldest left is day 3,
    // while the fourteen planted files of the other stems stay untouched.
    for (int d = 1; d <= 9; ++d) {
        const BackupResult b = writeRollingBackup(t.db, day(d));
        QVERIFY2(b.ok, qPrintable(b.error));
        QVERIFY(QFileInfo::exists(b.path));
    }
    QCOMPARE(namesStartingWith(folder, QStringLiteral("TSData-2023-")).size(), 7);
    QCOMPARE(namesStartingWith(folder, QStringLiteral("TSData-旧-")).size(), 7);
    const QStringList own = namesStartingWith(folder, QStringLiteral("TSData-202612"));
    QCOMPARE(own.size(), 7);
    QCOMPARE(own.first(), QStringLiteral("TSData-20261203-080000.QXdata"));
    // isBackupOf tells this database's copies from those of the longer stems, which a plain prefix
    // test would confuse.
    QVERIFY(isBackupOf(t.path, own.first()));
    QVERIFY(!isBackupOf(t.path, QStringLiteral("TSData-2023-20261201-080000.QXdata")));
}

void TestBackup::theCopyJustMadeIsAlwaysKept()
{
    test::TempDatabase t;
    const QString folder = backupFolder(t.path);
    // A clock that was once set ahead left seven copies from the future.
    plantBackups(folder, QStringLiteral("TSData"), 7, 2030);
    // day(13) of 2026 is older than all seven planted copies, yet it stays; the folder stays at
    // seven because the oldest future copy, 20301201, is the one removed.
    const BackupResult b = writeRollingBackup(t.db, day(13));
    QVERIFY(b.ok);
    QVERIFY(QFileInfo::exists(b.path));
    QCOMPARE(names(folder).size(), 7);
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/TSData-20301201-080000.QXdata")));
}

void TestBackup::longNamesFitAndStayApart()
{
    QTemporaryDir dir;
    FixedClock clock(test::fixedNow());
    // 241-byte names that differ only at their end.
    const QString common = QString(116, QLatin1Char('a')) + QString(39, QChar(u'家'));
    QStringList paths;
    for (const char* tail : {"1", "2"}) {
        const QString path = dir.filePath(common + QLatin1String(tail) + QStringLiteral(".QXdata"));
        QCOMPARE(QFile::encodeName(QFileInfo(path).fileName()).size(), 241);
        Database db(clock);
        QVERIFY(openDatabaseFile(db, path, MissingFile::Create).ok());
        for (int d = 1; d <= 8; ++d) {
            const BackupResult b = writeRollingBackup(db, day(d));
            QVERIFY2(b.ok, qPrintable(b.error));
            QVERIFY(QFileInfo::exists(b.path));
            // Each backup name has to stay at least 8 bytes under 255, although the database name
            // alone is already 241 bytes.
            QVERIFY(QFile::encodeName(QFileInfo(b.path).fileName()).size() <= 255 - 8);
        }
        // A second copy within the same second still fits.
        QVERIFY(QFileInfo::exists(writeRollingBackup(db, day(8)).path));
        paths << path;
    }
    // The shortened stems must still differ, and each database keeps its own seven of the nine
    // copies written, fourteen in the shared folder.
    QVERIFY(backupStem(paths.at(0)) != backupStem(paths.at(1)));
    QCOMPARE(backupsOf(paths.at(0)).size(), 7);
    QCOMPARE(backupsOf(paths.at(1)).size(), 7);
    QCOMPARE(names(backupFolder(paths.at(0))).size(), 14);
}

void TestBackup::restoreKeepsTheReplacedFileWithItsLog()
{
    test::TempDatabase t;
    const BackupResult backup = writeRollingBackup(t.db, day(1));
    QVERIFY(backup.ok);
    // Rows still in the write-ahead log, as after a crash.
    QVERIFY(t.db.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
    for (const char* subject : {"甲", "乙"})
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")},
                               {QString::fromUtf8(subject)}));
    const QString crashed = t.dir.filePath(QStringLiteral("crashed.QXdata"));
    for (const char* tail : {"", "-wal", "-shm"})
        QVERIFY(QFile::copy(t.path + QLatin1String(tail), crashed + QLatin1String(tail)));
    QCOMPARE(diaryRows(crashed), 3);

    const RestoreResult r = restoreDatabase(crashed, backup.path, t.clock);
    QVERIFY2(r.ok, qPrintable(r.error));
    // The replaced file is renamed with .damaged- and the clock's date and time, here
    // 20261213-103000.
    QCOMPARE(r.keptAs, crashed + QStringLiteral(".damaged-20261213-103000"));
    for (const char* tail : {"-wal", "-shm"})
        QVERIFY(!QFileInfo::exists(crashed + QLatin1String(tail)));
    QCOMPARE(diaryRows(crashed), 1);
    // The kept file took its log along: nothing of it is lost.
    QVERIFY(QFileInfo::exists(r.keptAs + QStringLiteral("-wal")));
    QCOMPARE(diaryRows(r.keptAs), 3);
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The restored file must not be readable by group or others.
    QCOMPARE(QFileInfo(crashed).permissions() & others, QFileDevice::Permissions());

    // A second restore in the same second keeps both earlier files.
    const RestoreResult again = restoreDatabase(crashed, backup.path, t.clock);
    QVERIFY(again.ok);
    QVERIFY(again.keptAs != r.keptAs);
    QVERIFY(QFileInfo::exists(r.keptAs));
}

void TestBackup::restoreRefusesABackupThatIsNotWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("damaged page") << "page";
    QTest::newRow("last byte cut") << "cut";
    QTest::newRow("another program's file") << "foreign";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("missing") << "missing";
}

void TestBackup::restoreRefusesABackupThatIsNotWhole()
{
    QFETCH(QString, kind);
    test::TempDatabase t;
    const QString backup = t.dir.filePath(QStringLiteral("backup.QXdata"));
    // page and cut start from a real backup with extra pages, then damage a middle page or drop
    // the last byte; foreign is a database holding only a 记事本 table; empty is a zero-byte file;
    // missing creates nothing at all.
    if (kind == u"page" || kind == u"cut") {
        QVERIFY(writeRollingBackup(t.db, day(1)).ok);
        QVERIFY(QFile::copy(backupsOf(t.path).first(), backup));
        test::addDiaryPages(backup);
        kind == u"page" ? test::damageMiddlePage(backup) : test::cutLastByte(backup);
    } else if (kind == u"foreign") {
        Database other(t.clock);
        QVERIFY(other.open(backup, Database::OpenMode::Create));
        QVERIFY(other.exec(QStringLiteral("create table 记事本 (主题)")));
    } else if (kind == u"empty") {
        QFile f(backup);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Closed first so the file's bytes can be compared before and after; a refused restore must
    // leave them alone and set no .damaged- file aside.
    t.db.close();
    const QByteArray before = test::fileBytes(t.path);
    const RestoreResult r = restoreDatabase(t.path, backup, t.clock);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(test::fileBytes(t.path), before);
    QCOMPARE(QDir(t.dir.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files),
             QStringList());
}

void TestBackup::newestIntactBackupPassesOverDamagedOnes()
{
    test::TempDatabase t;
    test::addDiaryPages(t.path, 10);
    QVERIFY(writeRollingBackup(t.db, day(1)).ok);
    QVERIFY(writeRollingBackup(t.db, day(2)).ok);
    const BackupResult newest = writeRollingBackup(t.db, day(3));
    // Extra pages give the newest copy a middle page to damage; day 3's copy then fails its check
    // and day 2's is chosen.
    test::addDiaryPages(newest.path);
    test::damageMiddlePage(newest.path);
    QCOMPARE(QFileInfo(newestIntactBackup(t.path, t.clock)).fileName(),
             QStringLiteral("TSData-20261202-080000.QXdata"));
}

void TestBackup::startCopyOnlyWhenDueAndChanged()
{
    test::TempDatabase t;
    const BackupRules daily;
    // Default rules throughout unless given; the lambda returns only why a copy was skipped and
    // logs any error.
    const auto keep = [&](const QDateTime& now, const BackupRules& rules) {
        const BackupResult r = keepRollingBackup(t.path, now, rules);
        if (!r.ok)
            qWarning("%s", qPrintable(r.error));
        return r.skipped;
    };
    using Skipped = BackupResult::Skipped;
    QCOMPARE(keep(day(1), daily), Skipped::No);
    QCOMPARE(backupsOf(t.path).size(), 1);
    // The same day: one copy a day is enough, changed or not.
    QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"a"}));
    QCOMPARE(keep(day(1, 20), daily), Skipped::RecentEnough);
    // The next day the change is copied; a day later nothing changed.
    QCOMPARE(keep(day(2), daily), Skipped::No);
    QCOMPARE(keep(day(3), daily), Skipped::Unchanged);
    // Even rules asking for a copy every start give Unchanged while nothing has changed.
    QCOMPARE(keep(day(3), BackupRules{7, 0}), Skipped::Unchanged);
    // Every start when asked, as soon as something changed.
    QVERIFY(t.db.exec(QStringLiteral("delete from 记事本")));
    QCOMPARE(keep(day(3, 9), BackupRules{7, 0}), Skipped::No);
    // Three copies now: days 1, 2 and 3 at 9:00.
    QCOMPARE(backupsOf(t.path).size(), 3);
    // A copy dated in the future does not hold copies back.
    QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"b"}));
    QCOMPARE(keep(QDateTime(QDate(2030, 1, 1), QTime(8, 0)), daily), Skipped::No);
    // Day 4 lies before the 2030 copy, yet the result is Unchanged rather than RecentEnough.
    QCOMPARE(keep(day(4), daily), Skipped::Unchanged);
}

void TestBackup::everyChangeOfDataCountsHousekeepingDoesNot()
{
    test::TempDatabase t;
    Database& db = t.db;
    const auto version = [&db] { return dataversion::read(db).value_or(-1); };
    const qint64 start = version();
    QVERIFY(start >= 0);
    {
        // Writes inside this scope leave the version as it was; statements after the scope count
        // again.
        const dataversion::UncountedWrites housekeeping(db);
        QVERIFY(db.exec(QStringLiteral("update User_management set CHECKED=-1")));
    }
    QCOMPARE(version(), start);
    // One count per transaction, however many rows it changes.
    {
        Transaction tx(db);
        for (const char* subject : {"a", "b", "c"})
            QVERIFY(db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {subject}));
        QVERIFY(tx.commit());
    }
    QCOMPARE(version(), start + 1);
    // A single statement outside a transaction counts as one change.
    QVERIFY(db.exec(QStringLiteral("delete from 记事本 where 主题='a'")));
    QCOMPARE(version(), start + 2);
    // A rolled back transaction counts nothing, and the next one counts again.
    {
        // Destroyed without commit, the transaction rolls back its delete.
        Transaction tx(db);
        QVERIFY(db.exec(QStringLiteral("delete from 记事本")));
    }
    QCOMPARE(version(), start + 2);
    // A change inside a savepoint that is rolled back, then one that stays.
    {
        Transaction outer(db);
        {
            // Nested in the outer one; left without commit, only its delete is undone, and the
            // outer commit counts once, giving start + 3.
            Transaction inner(db);
            QVERIFY(db.exec(QStringLiteral("delete from 记事本 where 主题='b'")));
        }
        QVERIFY(db.exec(QStringLiteral("delete from 记事本 where 主题='c'")));
        QVERIFY(outer.commit());
    }
    QCOMPARE(version(), start + 3);
}

void TestBackup::stoppedCopyLeavesNothingBehind()
{
    test::TempDatabase t;
    // The stop flag is already set when the copy starts, so the copy reports itself stopped.
    const std::atomic_bool stop = true;
    // A copy a killed program left half-written goes too.
    QVERIFY(QDir().mkpath(backupFolder(t.path)));
    QFile stale(backupFolder(t.path) + QStringLiteral("/.tessaly-copy-1-0123456789abcdef.part"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    QVERIFY(stale.open(QIODevice::ReadWrite));
    // Dated two days before day(1), so three days before the copy's now of day(2); old enough to
    // be removed.
    QVERIFY(stale.setFileTime(day(1).addDays(-2), QFileDevice::FileModificationTime));
    stale.close();
    const BackupResult r = writeRollingBackup(t.path, day(2), 7, &stop);
    QVERIFY(!r.ok);
    QVERIFY(r.stopped);
    QVERIFY(names(backupFolder(t.path)).isEmpty());
    // Hidden files are listed too, so neither the new copy's .part file nor the stale one may
    // remain.
    QVERIFY(QDir(backupFolder(t.path)).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestBackup::copyIsAStandAloneSnapshot()
{
    test::TempDatabase t;
    test::addDiaryPages(t.path);
    // Counted before the insert below; the copy must hold rows + 1, so it takes in what the open
    // connection wrote, and no -wal file may sit beside it.
    const qint64 rows = diaryRows(t.path);
    // The program's own connection holds the file open in write-ahead mode.
    QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"last"}));
    const BackupResult b = writeRollingBackup(t.db, day(1));
    QVERIFY2(b.ok, qPrintable(b.error));
    QCOMPARE(diaryRows(b.path), rows + 1);
    QVERIFY(!QFileInfo::exists(b.path + QStringLiteral("-wal")));
    QCOMPARE(QFile::permissions(b.path) & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
}

// A killed restore leaves a full-size hidden copy, a killed init or demo a
// half-built file: removed once a day old; younger ones may still be written.
void TestBackup::staleLeftoversOfKilledRunsGo()
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("家.QXdata"));
    // Each stale name follows a .tessaly- leftover pattern ending in .restore, .new or .part; the
    // kept names either stay young or do not match.
    const QStringList stale{".tessaly-0123456789abcdef.restore", ".tessaly-fedcba9876543210.new",
                            ".tessaly-demo-0011223344556677.new",
                            ".tessaly-enc-12-0011223344556677.part"};
    const QStringList kept{".tessaly-aaaaaaaaaaaaaaaa.restore", "家.QXdata", ".tessaly-notes.txt"};
    for (const QString& name : stale + kept) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Every name but kept.first() is dated two days before day(1). That one matches the
        // .restore pattern but keeps its creation time, so it stands for a leftover that may still
        // be written; the other kept names are old but do not match.
        if (stale.contains(name) || name != kept.first())
            QVERIFY(f.setFileTime(day(1).addDays(-2), QFileDevice::FileModificationTime));
    }
    // A link of the pattern is not followed, nor removed.
    QVERIFY(QFile::link(dir.filePath("家.QXdata"), dir.filePath(".tessaly-link.new")));
    // All four stale files go; the link and the three kept names stay.
    QCOMPARE(removeStaleLeftovers(db, day(1)), stale.size());
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.sort();
    QStringList expected = kept + QStringList{".tessaly-link.new"};
    expected.sort();
    QCOMPARE(left, expected);
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
