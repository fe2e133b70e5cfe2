/*
 * Tests SettingsStore, which keeps application-wide and per-user values in an ini file, along with
 * the database-backed intSetting and textSetting helpers and fillComboFromQuery. Each store test
 * opens a SettingsStore on a path inside a fresh QTemporaryDir. It then reads back through the
 * same object or reopens the path, so the checks cover what actually reached the file. The
 * database tests run on a test::TempDatabase and count rows in 辈份表 to see how many rows the
 * helpers create.
 */
#include "testsupport.h"

#include "store/combofill.h"
#include "store/dbsettings.h"
#include "store/settingsstore.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

using namespace tessaly;

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths locations at test-only directories, so nothing found through
    // them touches the user's real files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void freshStoreReadsDefaultsAndWritesNothing();
    void numbersRoundTripAsThirtyTwoBits_data();
    void numbersRoundTripAsThirtyTwoBits();
    void usersKeepTheirOwnValues();
    void fileIsOwnerOnlyWhateverTheUmask();
    void databaseSettingIsCreatedOnceWithItsDefault();
    void databaseSettingWriteUpdatesTheRow();
    void photoFolderIsCreatedOnRead();
    void comboListsDistinctValues();
};

// A store on a path that does not exist yet answers each read with the key's default, and reading
// must not create the file.
void TestSettings::freshStoreReadsDefaultsAndWritesNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    const SettingsStore store(file);
    QCOMPARE(store.read(appvalues::skinId), 4);
    QCOMPARE(store.read(appvalues::databasePath), QString());
    QCOMPARE(store.read(appvalues::diaryFontColor), 0xC06000);
    QCOMPARE(store.read(appvalues::diaryFontName), QStringLiteral("Arial"));
    // Per-user keys take a user name; with nothing stored for that user they also fall back to the
    // key's default.
    QCOMPARE(store.read(uservalues::firstPage, QStringLiteral("张三")), 0);
    QCOMPARE(store.read(uservalues::sideBarIconStyle, QStringLiteral("张三")), 2);
    QVERIFY(!QFileInfo::exists(file));
}

// A negative value and both ends of the int range, to catch sign loss or truncation in storage.
void TestSettings::numbersRoundTripAsThirtyTwoBits_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("negative hue") << -30;
    QTest::newRow("largest") << 2147483647;
    QTest::newRow("smallest") << int(-2147483647 - 1);
}

void TestSettings::numbersRoundTripAsThirtyTwoBits()
{
    QFETCH(int, value);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        SettingsStore store(file);
        QVERIFY(store.write(appvalues::skinHue, value));
    }
    const SettingsStore reopened(file);
    QCOMPARE(reopened.read(appvalues::skinHue), value);
    // Reading the raw name under applicationKey() checks that skinHue is stored as SDID beneath
    // the application key, not merely readable through the typed key.
    QCOMPARE(reopened.readNumber(SettingsStore::applicationKey() + QStringLiteral("\\SDID"), 0),
             value);
}

// Each user name keeps its own copy of a per-user key, and one user's read never returns another's
// value, while application keys are shared.
void TestSettings::usersKeepTheirOwnValues()
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    QVERIFY(store.write(uservalues::firstPage, 5, QStringLiteral("爸爸")));
    QVERIFY(store.write(uservalues::diaryIcons, 1, QStringLiteral("妈妈")));
    QVERIFY(store.write(appvalues::databasePath, QStringLiteral("/data/家.QXdata")));
    QCOMPARE(store.read(uservalues::firstPage, QStringLiteral("爸爸")), 5);
    QCOMPARE(store.read(uservalues::firstPage, QStringLiteral("妈妈")), 0);
    QCOMPARE(store.read(uservalues::diaryIcons, QStringLiteral("爸爸")), 0);
    QCOMPARE(store.read(uservalues::diaryIcons, QStringLiteral("妈妈")), 1);
    // Shared by both: the database path under the application key.
    QCOMPARE(store.read(appvalues::databasePath), QStringLiteral("/data/家.QXdata"));
    QCOMPARE(store.read(uservalues::firstPage), 0); // not the application key's
}

void TestSettings::fileIsOwnerOnlyWhateverTheUmask()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new/settings.ini"));
    const QString older = dir.filePath(QStringLiteral("older.ini"));
    {
        QFile f(older);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ReadOther));
    }
    // With the umask cleared, nothing masks the mode the store asks for, so any group or other
    // bits it set would show below. Both a file in a directory not yet created and an existing
    // world-readable file are checked.
    const mode_t before = ::umask(0);
    // Results are collected rather than checked inside the loop, because a failing QVERIFY returns
    // at once and would leave the umask at zero.
    bool written = true;
    for (const QString& path : {file, older}) {
        SettingsStore store(path);
        written =
            written && store.write(appvalues::databasePath, QStringLiteral("/data/家.QXdata"));
        written = written && store.write(appvalues::skinHue, 30); // the file is rewritten
    }
    ::umask(before);
    QVERIFY(written);
    auto mode = [](const QString& p) {
        struct stat st;
        // Yields only the permission bits, or -1 when stat fails, so a missing file fails the
        // comparison instead of matching.
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    QCOMPARE(mode(file), 0600);
    QCOMPARE(mode(older), 0600);
    QCOMPARE(mode(dir.filePath(QStringLiteral("new"))), 0700);
    QCOMPARE(SettingsStore(file).read(appvalues::skinHue), 30);
}

void TestSettings::databaseSettingIsCreatedOnceWithItsDefault()
{
    test::TempDatabase t;
    // Reading a missing key inserts it with the caller's default, so the second read gets the
    // stored 50 and only one matching row exists.
    QCOMPARE(intSetting(t.db, settingkeys::growthRowHeight, SettingAccess::Read, 50), 50);
    // The stored value wins over a later caller's default.
    QCOMPARE(intSetting(t.db, settingkeys::growthRowHeight, SettingAccess::Read, 80), 50);
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("辈份表"),
                            Condition::equals(QStringLiteral("功能"), 10000)),
             1);
    // Apostrophes in both the key and the default must survive the insert and the read.
    QCOMPARE(textSetting(t.db, QStringLiteral("O'键"), SettingAccess::Read, QStringLiteral("值'")),
             QStringLiteral("值'"));
}

void TestSettings::databaseSettingWriteUpdatesTheRow()
{
    test::TempDatabase t;
    // Write returns the value written, and the later write updates the single row rather than
    // adding one, as the row count shows.
    QCOMPARE(intSetting(t.db, settingkeys::balancesStale, SettingAccess::Write, 0), 0);
    QCOMPARE(intSetting(t.db, settingkeys::balancesStale, SettingAccess::Read, 1), 0);
    intSetting(t.db, settingkeys::balancesStale, SettingAccess::Write, -7);
    QCOMPARE(intSetting(t.db, settingkeys::balancesStale, SettingAccess::Read, 1), -7);
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("辈份表"), {}), 1);
    const QString longKey = QString(40, QChar(u'键'));
    textSetting(t.db, longKey, SettingAccess::Write, QStringLiteral("甲"));
    QCOMPARE(textSetting(t.db, longKey, SettingAccess::Read, QString()), QStringLiteral("甲"));
}

void TestSettings::photoFolderIsCreatedOnRead()
{
    test::TempDatabase t;
    const QString folder = t.dir.filePath(QStringLiteral("相片/二〇二六/家"));
    textSetting(t.db, settingkeys::photoFolder, SettingAccess::Write, folder);
    // Writing the path does not create the folder; the read creates every missing level of it.
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(textSetting(t.db, settingkeys::photoFolder, SettingAccess::Read, QString()), folder);
    QVERIFY(QDir(folder).exists());
}

void TestSettings::comboListsDistinctValues()
{
    test::TempDatabase t;
    for (const char* s : {"餐饮", "交通", "餐饮", ""})
        QVERIFY(t.db.insertRow(QStringLiteral("财务_明细"), {QStringLiteral("类别")},
                               {QString::fromUtf8(s)}));
    const ComboItems items = fillComboFromQuery(t.db, QStringLiteral("类别"),
                                                QStringLiteral("财务_明细"), {}, false, false);
    // The duplicate and the empty value are dropped, and the result is not in insertion order.
    QCOMPARE(items.texts, (QStringList{QStringLiteral("交通"), QStringLiteral("餐饮")}));

    for (const char* s : {"1", "12"})
        QVERIFY(t.db.insertRow(QStringLiteral("家庭成员"), {QStringLiteral("编号")},
                               {QString::fromUtf8(s)}));
    // With the last flag set, "1" comes back as "01" while "12" is unchanged.
    QCOMPARE(fillComboFromQuery(t.db, QStringLiteral("编号"), QStringLiteral("家庭成员"), {}, false,
                                true)
                 .texts,
             (QStringList{QStringLiteral("01"), QStringLiteral("12")}));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
