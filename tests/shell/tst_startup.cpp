/*
 * Tests the start of the program: Startup opening, creating or refusing the database file,
 * StartupSafeguard's background backup and page check, the first login's effects, and
 * SingleInstance's claim on a local socket. StartFixture builds an AppContext around a database
 * that is not yet open, a settings file in a temporary folder, and a scripted prompter. The
 * prompter's queued answers drive every dialog and it records what was shown, which the tests
 * inspect afterwards. runSafeguard drives the background work to its end through the event loop.
 * Raw Unix sockets stand in for other instances, crashed ones and strangers, to test which answers
 * SingleInstance believes.
 */
#include "damagedfiles.h"
#include "scriptedprompter.h"
#include "testsupport.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/startup/singleinstance.h"
#include "shell/startup/startup.h"
#include "shell/startup/startupsafeguard.h"
#include "store/backup.h"
#include "store/databasefile.h"
#include "store/passworddigest.h"
#include "store/settingsstore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>

#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tessaly;
using Answer = Prompter::Answer;

namespace {

// A context whose database is not open yet, as at the start of the program.
struct StartFixture
{
    // Members are built in declaration order: dir before settings, whose file lies in it, and
    // clock before db. context is built from members declared before it, so it must stay declared
    // after them.
    StartFixture()
        : clock(test::fixedNow()), db(clock),
          settings(dir.filePath(QStringLiteral("s.ini"))), context{db,    settings, prompter,
                                                                   clock, session,  changes}
    {
        // loginMovesTheOnlineMarker expects this address to be written for the logged-in user.
        session.localAddress = QStringLiteral("192.168.1.20");
        // Only remembered in the settings; neither the file nor its data folder exists yet.
        path = dir.filePath(QStringLiteral("data/TSData.QXdata"));
        settings.write(appvalues::databasePath, path);
    }

    QByteArray fileBytes(const QString& file) const
    {
        QFile f(file);
        // An unreadable file gives an empty array, so a byte comparison fails instead of aborting.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    FixedClock clock;
    Database db;
    SettingsStore settings;
    test::ScriptedPrompter prompter;
    AppSession session;
    DataChanges changes;
    AppContext context;
    QString path;
};

// Uses its own clock and connection, which close when db goes out of scope, so the file is free
// for Startup to open. Failure stops the test program.
QString makeDatabase(const QString& path)
{
    FixedClock clock(test::fixedNow());
    Database db(clock);
    if (!openDatabaseFile(db, path, MissingFile::Create).ok())
        qFatal("cannot make a database");
    return path;
}

// Runs what a start leaves to the background to its end.
StartupSafeguard::Outcome runSafeguard(AppContext& context, bool checkPages = true)
{
    // outcome and done are captured by reference. qWaitFor spins the event loop for up to 30000 ms
    // so the finished signal can arrive. On a timeout an error is set on backup, so callers that
    // only check the backup see a failure.
    StartupSafeguard safeguard(context);
    StartupSafeguard::Outcome outcome;
    bool done = false;
    QObject::connect(&safeguard, &StartupSafeguard::finished,
                     [&](const StartupSafeguard::Outcome& o) {
                         outcome = o;
                         done = true;
                     });
    safeguard.start(checkPages);
    if (!QTest::qWaitFor([&done] { return done; }, 30000))
        outcome.backup.error = QStringLiteral("the safeguard did not finish");
    return outcome;
}

BackupResult runBackup(AppContext& context)
{
    return runSafeguard(context).backup;
}

QStringList backups(const QString& databasePath)
{
    // Sorted by name. With zero-padded date-time names this is oldest first.
    return QDir(QFileInfo(databasePath).absolutePath() + QStringLiteral("/backups"))
        .entryList(QDir::Files, QDir::Name);
}

qint64 diaryRows(Database& db)
{
    // The star column with an empty condition counts every row of the table.
    return db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {});
}

// A listening socket bound to `path` that answers "shown" to whoever knocks,
// until `stop` is set.
void answerShown(int fd, const std::atomic<bool>& stop)
{
    while (!stop) {
        pollfd waiting{fd, POLLIN, 0};
        // The 50 ms timeout bounds how long a set stop takes to be seen; the knock's content is
        // read and ignored.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int peer = ::accept(fd, nullptr, nullptr);
        if (peer < 0)
            continue;
        char knock[16];
        [[maybe_unused]] const auto got = ::read(peer, knock, sizeof knock);
        [[maybe_unused]] const auto sent = ::write(peer, "shown\n", 6);
        ::close(peer);
    }
}

// Returns -1 when bind or listen fails, for example when the path is already taken. The path is
// cut to leave sun_path's last byte as the terminating zero.
int listeningSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sets an environment variable for one test.
class ScopedEnvironment
{
public:
    // Records whether the variable was set, and its old value, before overwriting it. This lets
    // the destructor tell a variable that was set to empty apart from one that was unset.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points Qt's standard locations at test folders rather than the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void yesCreatesTheDatabaseAndRemembersIt();
    void noChoosesAnExistingFileAndRefusesForeignOnes();
    void cancelExplainsWhereTheFileBelongs();
    void commandLinePathIsNeverWrittenBack();
    void unreadableFileEndsWithConnectionMessage();
    void firstRunAdministrator_data();
    void firstRunAdministrator();
    void cancelWritesTwentyDefaultGenerations();
    void loginMovesTheOnlineMarker();
    void keepsTheNewestSevenBackups();
    void failedBackupWarnsAndGoesOn();
    void programEndingDuringTheBackupLeavesNoPartialFile();
    void secondStartBringsTheFirstForward();
    void staleSocketIsTakenOver();
    void damagedFileOffersTheNewestIntactBackup_data();
    void damagedFileOffersTheNewestIntactBackup();
    void damagedFileWithoutBackupsIsRefused();
    void damageFoundBehindTheWindowStopsWritingAndIsCheckedNextTime();
    void existingFileIsNeverGivenTheLayout();
    void closedFolderIsNotAMissingFile();
    void socketLivesInThePrivateRuntimeFolder();
    void answerAtTheSharedOldNameIsIgnored();
    void strangerIsNotBelieved();
};

void TestStartup::yesCreatesTheDatabaseAndRemembersIt()
{
    StartFixture f;
    f.prompter.answer(Answer::Yes);
    Startup startup(f.context);
    // The remembered path's data folder does not exist yet, and opening creates both the folder
    // and the file.
    QVERIFY(startup.openDatabase());
    QVERIFY(QFile::exists(f.path));
    QCOMPARE(f.prompter.shown().first().caption, QStringLiteral("温馨提示"));
    QVERIFY(f.prompter.shown().first().text.startsWith(
        QStringLiteral("系统检测到还没有数据库，系统将自动建立一个新的数据库！\r\n\r\n")));
    QVERIFY(f.prompter.shown().first().text.contains(f.session.separatorLine));
    QCOMPARE(f.settings.read(appvalues::databasePath), f.path);
    QCOMPARE(f.session.databasePath, f.path);
    // The copy is made in the background once the main window shows.
    QVERIFY(backups(f.path).isEmpty());
    // The template's administrator exists, so the users check is settled.
    QCOMPARE(f.settings.read(appvalues::usersChecked), 1);
}

void TestStartup::noChoosesAnExistingFileAndRefusesForeignOnes()
{
    StartFixture f;
    const QString foreign = f.dir.filePath(QStringLiteral("notes.QXdata"));
    {
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("买菜 20 元\n");
    }
    const QString existing = makeDatabase(f.dir.filePath(QStringLiteral("old/家.QXdata")));
    f.prompter.answer(Answer::No);
    // The two text answers are tried in order: the foreign file is refused, then the real database
    // is accepted.
    f.prompter.answerText(foreign);
    f.prompter.answerText(existing);
    Startup startup(f.context);
    QVERIFY(startup.openDatabase());
    // A refused file is left exactly as it was.
    QCOMPARE(f.fileBytes(foreign), QByteArray("买菜 20 元\n"));
    // The third prompt recorded is the refusal, shown as an error.
    QVERIFY(f.prompter.texts().at(2).contains(QStringLiteral("不是数据库文件")));
    QCOMPARE(f.prompter.shown().at(2).icon, Prompter::Icon::Error);
    QCOMPARE(f.settings.read(appvalues::databasePath), existing);
    QCOMPARE(f.session.databasePath, existing);

    // Choosing nothing ends the start without remembering anything.
    StartFixture g;
    // No, followed by cancelling the file choice, ends the start with the remembered path
    // untouched.
    g.prompter.answer(Answer::No);
    g.prompter.answerCancel();
    QVERIFY(!Startup(g.context).openDatabase());
    QCOMPARE(g.settings.read(appvalues::databasePath), g.path);
}

void TestStartup::cancelExplainsWhereTheFileBelongs()
{
    StartFixture f;
    // An empty remembered path means the default path.
    f.settings.write(appvalues::databasePath, QString()); // the default path
    f.prompter.answer(Answer::Cancel);
    QVERIFY(!Startup(f.context).openDatabase());
    const QString folder = QFileInfo(Startup::defaultDatabasePath()).absolutePath();
    const QString sep = f.session.separatorLine;
    // The message names the file and the default folder, set off by the session's separator line
    // and joined with \r\n.
    QCOMPARE(f.prompter.last().text,
             QStringLiteral("您不同意系统创建数据库，请您手动找到数据库文件\r\n") + sep +
                 QStringLiteral("\r\nTSData.QXdata\r\n") + sep +
                 QStringLiteral("\r\n存放到下面的目录中:\r\n") + sep + QStringLiteral("\r\n") +
                 folder);
    QCOMPARE(f.prompter.last().icon, Prompter::Icon::Information);
    QCOMPARE(f.settings.read(appvalues::databasePath), QString());
    // Cancel must not create anything at the default location.
    QVERIFY(!QFile::exists(Startup::defaultDatabasePath()));
}

void TestStartup::commandLinePathIsNeverWrittenBack()
{
    StartFixture f;
    const QString other = f.dir.filePath(QStringLiteral("cli/other.QXdata"));
    f.prompter.answer(Answer::Yes);
    Startup startup(f.context);
    // The override is created and used, but the remembered path stays in the settings and no file
    // is made there.
    startup.setDatabaseOverride(other);
    QVERIFY(startup.openDatabase());
    QVERIFY(QFile::exists(other));
    QVERIFY(!QFile::exists(f.path));
    QCOMPARE(f.settings.read(appvalues::databasePath), f.path);
}

void TestStartup::unreadableFileEndsWithConnectionMessage()
{
    StartFixture f;
    QVERIFY(QDir().mkpath(QFileInfo(f.path).absolutePath()));
    {
        QFile file(f.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 8192 identical bytes that do not form a database.
        file.write(QByteArray(8192, '\x07'));
    }
    QVERIFY(!Startup(f.context).openDatabase());
    QCOMPARE(f.prompter.last().caption, QStringLiteral("系统提示"));
    QCOMPARE(f.prompter.last().icon, Prompter::Icon::Error);
    QVERIFY(f.prompter.last().text.startsWith(
        QStringLiteral("连接数据库失败，可能数据库文件已经损坏！")));
    // Nothing is written to, or copied from, a file that failed to open.
    QCOMPARE(f.fileBytes(f.path), QByteArray(8192, '\x07'));
    QVERIFY(backups(f.path).isEmpty());
}

void TestStartup::firstRunAdministrator_data()
{
    // Columns: the users-checked setting before, whether the user table is emptied, the setting
    // after, the user row count, and whether a message is shown.
    QTest::addColumn<int>("checked");
    QTest::addColumn<bool>("emptyTable");
    QTest::addColumn<int>("checkedAfter");
    QTest::addColumn<int>("users");
    QTest::addColumn<bool>("message");
    QTest::newRow("users exist") << 0 << false << 1 << 1 << false;
    QTest::newRow("empty table gets the administrator") << 0 << true << 0 << 1 << true;
    // With the check already recorded, the table is not even counted, so an empty table stays
    // empty and nothing is shown.
    QTest::newRow("already checked: not even counted") << 1 << true << 1 << 0 << false;
}

void TestStartup::firstRunAdministrator()
{
    QFETCH(int, checked);
    QFETCH(bool, emptyTable);
    QFETCH(int, checkedAfter);
    QFETCH(int, users);
    QFETCH(bool, message);
    StartFixture f;
    makeDatabase(f.path);
    if (emptyTable) {
        FixedClock clock(test::fixedNow());
        Database db(clock);
        // Emptied through a separate connection that closes before Startup opens the file.
        QVERIFY(db.open(f.path));
        QVERIFY(db.deleteRows(QStringLiteral("User_management"), {}, false));
    }
    f.settings.write(appvalues::usersChecked, checked);
    QVERIFY(Startup(f.context).openDatabase());
    QCOMPARE(f.settings.read(appvalues::usersChecked), checkedAfter);
    QCOMPARE(f.db.countRows(QStringLiteral("*"), QStringLiteral("User_management"), {}), users);
    QCOMPARE(!f.prompter.shown().isEmpty(), message);
    if (message) {
        QCOMPARE(f.prompter.last().text,
                 QStringLiteral("您是初次使用《Tessaly系统》V2.38 。现在使用系统管理员登录本系统，"
                                "密码为 1 。登录系统后您可以在【系统】菜单>【修改密码】更改密码"));
        // The stored PASSWD is a digest, and it must verify against the announced password "1".
        const QString digest = f.db.firstValue(QStringLiteral("PASSWD"),
                                               QStringLiteral("User_management"), Condition::all())
                                   .text();
        QVERIFY(verifyPassword(QStringLiteral("1"), digest));
    }
}

void TestStartup::cancelWritesTwentyDefaultGenerations()
{
    StartFixture f;
    makeDatabase(f.path);
    Startup startup(f.context);
    QVERIFY(startup.openDatabase());
    // afterLogin asks for the generation setup, and Cancel takes the defaults.
    f.prompter.answer(Answer::Cancel);
    startup.afterLogin();
    QCOMPARE(f.prompter.last().caption, QStringLiteral("设置自家的宗派。"));
    // Default rows have 功能=0, ranks 1 to 20, and names padded to two digits: n=7 gives "第07辈".
    const QueryResult r = f.db.query(
        QStringLiteral("select 排名, 辈份, 功能 from 辈份表 where 功能=0 order by 排名"));
    QCOMPARE(r.rowCount(), 20);
    for (int n = 1; n <= 20; ++n) {
        QCOMPARE(r.value(n - 1, 0).toInt(), n);
        QCOMPARE(r.value(n - 1, 1).toString(),
                 QStringLiteral("第%1辈").arg(n, 2, 10, QLatin1Char('0')));
    }
    QCOMPARE(f.session.generationNames.size(), 20);
    QCOMPARE(f.session.generationNames.first(), QStringLiteral("第01辈"));

    // The next start loads them without asking.
    f.prompter.clear();
    f.session.generationNames.clear();
    startup.afterLogin();
    QVERIFY(f.prompter.shown().isEmpty());
    QCOMPARE(f.session.generationNames.last(), QStringLiteral("第20辈"));
}

void TestStartup::loginMovesTheOnlineMarker()
{
    StartFixture f;
    makeDatabase(f.path);
    Startup startup(f.context);
    QVERIFY(startup.openDatabase());
    // 小明 was left online on this computer by an earlier run; the administrator
    // was online elsewhere.
    QVERIFY(f.db.insertRow(QStringLiteral("User_management"),
                           {QStringLiteral("USERNAME"), QStringLiteral("PASSWD"),
                            QStringLiteral("CHECKED"), QStringLiteral("IP")},
                           {QStringLiteral("小明"), passwordDigest(QStringLiteral("x"), 1), -1,
                            f.session.localAddress}));
    // USERID 1 is the template's administrator, marked online at another address.
    QVERIFY(f.db.updateRows(QStringLiteral("User_management"),
                            {{QStringLiteral("CHECKED"), -1}, {QStringLiteral("IP"), "10.0.0.9"}},
                            Condition::equals(QStringLiteral("USERID"), 1)));
    f.session.userName = QStringLiteral("系统管理员");
    // The session carries the stored digest, as a login would.
    f.session.passwordDigest =
        f.db.firstValue(QStringLiteral("PASSWD"), QStringLiteral("User_management"),
                        Condition::equals(QStringLiteral("USERID"), 1))
            .text();
    f.prompter.answer(Answer::Cancel);
    startup.afterLogin();
    auto marker = [&f](const QString& user) {
        const QueryResult r = f.db.query(
            QStringLiteral("select CHECKED, IP from User_management where USERNAME=?"), {user});
        return QStringLiteral("%1 %2").arg(r.value(0, 0).toInt()).arg(r.value(0, 1).toString());
    };
    // Logging in here clears the marker of the user left online on this computer but keeps that
    // user's IP. The logged-in user gets -1 and the local address.
    QCOMPARE(marker(QStringLiteral("小明")), QStringLiteral("0 192.168.1.20"));
    QCOMPARE(marker(QStringLiteral("系统管理员")), QStringLiteral("-1 192.168.1.20"));

    // Ending the session clears the logged-in user's marker and IP.
    finishSession(f.context);
    QCOMPARE(marker(QStringLiteral("系统管理员")), QStringLiteral("0 "));
}

void TestStartup::keepsTheNewestSevenBackups()
{
    StartFixture f;
    makeDatabase(f.path);
    const QString folder = QFileInfo(f.path).absolutePath() + QStringLiteral("/backups");
    QVERIFY(QDir().mkpath(folder));
    // Eight empty files, one for each of days 01 to 08 in 202612, all older than the fixed clock's
    // time.
    for (int day = 1; day <= 8; ++day) {
        QFile old(QStringLiteral("%1/TSData-202612%2-080000.QXdata")
                      .arg(folder)
                      .arg(day, 2, 10, QLatin1Char('0')));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    QVERIFY(Startup(f.context).openDatabase());
    // Eight old copies plus the new one make nine. Keeping seven drops days 01 and 02, so 03 is
    // the first kept and the new 20261213-103000 copy is the last.
    QVERIFY(runBackup(f.context).ok);
    const QStringList kept = backups(f.path);
    QCOMPARE(kept.size(), 7);
    QCOMPARE(kept.first(), QStringLiteral("TSData-20261203-080000.QXdata"));
    QCOMPARE(kept.last(), QStringLiteral("TSData-20261213-103000.QXdata"));
    // The copy is a whole, readable database.
    FixedClock clock(test::fixedNow());
    Database copy(clock);
    QVERIFY(openDatabaseFileReadOnly(copy, folder + QLatin1Char('/') + kept.last()).ok());
    QCOMPARE(copy.countRows(QStringLiteral("*"), QStringLiteral("User_management"), {}), 1);
}

void TestStartup::failedBackupWarnsAndGoesOn()
{
    StartFixture f;
    makeDatabase(f.path);
    // A plain file named backups stops the folder from being created.
    QFile blocker(QFileInfo(f.path).absolutePath() + QStringLiteral("/backups"));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // The database still opens; only the background backup fails, and it warns.
    QVERIFY(Startup(f.context).openDatabase());
    QVERIFY(!runBackup(f.context).ok);
    QCOMPARE(f.prompter.last().icon, Prompter::Icon::Warning);
    QVERIFY(f.prompter.last().text.startsWith(QStringLiteral("备份数据库失败")));
}

void TestStartup::programEndingDuringTheBackupLeavesNoPartialFile()
{
    StartFixture f;
    makeDatabase(f.path);
    // 20000 pages make the copy slow enough to still be running when the safeguard is destroyed.
    test::addDiaryPages(f.path, 20000);
    QVERIFY(Startup(f.context).openDatabase());
    {
        StartupSafeguard safeguard(f.context);
        safeguard.start(true);
    } // the program ends at once
    const QDir folder(QFileInfo(f.path).absolutePath() + QStringLiteral("/backups"));
    // Hidden is included so that temporary names starting with a dot are found too.
    QVERIFY(folder.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).isEmpty());
    // What is there (a copy that finished first) is whole.
    for (const QString& name : backups(f.path)) {
        FixedClock clock(test::fixedNow());
        Database copy(clock);
        QVERIFY(openDatabaseFileReadOnly(copy, folder.filePath(name)).ok());
        // Any copy that finished must hold every one of the 20000 rows.
        QCOMPARE(copy.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), 20000);
    }
    // Cutting the work short shows nothing.
    QCOMPARE(f.prompter.shown().size(), 0);
}

void TestStartup::secondStartBringsTheFirstForward()
{
    // The pid in the title keeps simultaneous test runs from meeting on one name.
    const QString title = QStringLiteral("测试 %1").arg(QCoreApplication::applicationPid());
    SingleInstance first(title);
    int knocks = 0;
    first.setShowHandler([&knocks] {
        ++knocks;
        return true;
    });
    QCOMPARE(first.claim(), SingleInstance::Claim::First);

    SingleInstance::Claim second = SingleInstance::Claim::First;
    bool done = false;
    // The second claim runs on another thread because the first instance answers through this
    // thread's event loop, which QTRY_VERIFY keeps spinning while it waits.
    std::thread other([&] {
        SingleInstance later(title);
        second = later.claim();
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    other.join();
    QCOMPARE(second, SingleInstance::Claim::OtherCameForward);
    // The show handler ran exactly once for the one knock.
    QCOMPARE(knocks, 1);
}

void TestStartup::staleSocketIsTakenOver()
{
    const QString title = QStringLiteral("陈旧 %1").arg(QCoreApplication::applicationPid());
    SingleInstance probe(title);
    // A socket file that nobody listens on, as a crashed program leaves it.
    QLocalServer server;
    // The server is used only to learn the socket path for this name. The raw socket then binds
    // that path and closes without listening, leaving a file nobody accepts on.
    QVERIFY(server.listen(probe.serverName()));
    const QString socketPath = server.fullServerName();
    server.close();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketPath);
    std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
    QVERIFY(QFile::exists(socketPath));

    QCOMPARE(probe.claim(), SingleInstance::Claim::First);
}

void TestStartup::damagedFileOffersTheNewestIntactBackup_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("yes restores") << true;
    QTest::newRow("no ends the start") << false;
}

void TestStartup::damagedFileOffersTheNewestIntactBackup()
{
    QFETCH(bool, restore);
    StartFixture f;
    makeDatabase(f.path);
    test::addDiaryPages(f.path, 5);
    {
        FixedClock clock(test::fixedNow());
        Database db(clock);
        QVERIFY(openDatabaseFile(db, f.path, MissingFile::Refuse).ok());
        // Three rolling copies, taken at 9:00 on the 10th, 11th and 12th.
        for (int d = 10; d <= 12; ++d)
            QVERIFY(writeRollingBackup(db, QDateTime(QDate(2026, 12, d), QTime(9, 0))).ok);
    }
    // The newest copy is damaged too: the one before it is offered.
    const QString newest = backupsOf(f.path).first();
    test::addDiaryPages(newest);
    test::damageMiddlePage(newest);
    test::addDiaryPages(f.path);
    test::damageMiddlePage(f.path);
    const QStringList backupsBefore = backupsOf(f.path);
    const QByteArray damaged = f.fileBytes(f.path);
    // As the page check behind the main window left it (tested below): the
    // file is checked before it opens.
    f.settings.write(appvalues::damagedFile, f.path);

    f.prompter.answer(restore ? Answer::Yes : Answer::No);
    QVERIFY2(Startup(f.context).openDatabase() == restore,
             qPrintable(f.prompter.texts().join(QLatin1Char('|'))));
    // The restore offer is the first prompt and is asked as a question.
    const auto& asked = f.prompter.shown().first();
    QCOMPARE(asked.kind, QStringLiteral("question"));
    QVERIFY(asked.text.startsWith(QStringLiteral("数据库文件已经损坏，系统没有打开它。")));
    QVERIFY(asked.text.contains(QStringLiteral("TSData-20261211-090000.QXdata")));
    // No copy of the damaged file, and no good copy pushed out.
    QCOMPARE(backupsOf(f.path), backupsBefore);
    // The damaged file is kept under its own name plus ".damaged-" and the fixed clock's time.
    const QString keptAs = f.path + QStringLiteral(".damaged-20261213-103000");
    if (!restore) {
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.fileBytes(f.path), damaged);
        QVERIFY(!QFileInfo::exists(keptAs));
        return;
    }
    QCOMPARE(diaryRows(f.db), 6);
    QCOMPARE(f.fileBytes(keptAs), damaged);
    QVERIFY(f.prompter.last().text.contains(keptAs));
}

void TestStartup::damageFoundBehindTheWindowStopsWritingAndIsCheckedNextTime()
{
    StartFixture f;
    makeDatabase(f.path);
    test::addDiaryPages(f.path);
    // The diary's last pages: nothing the open reads.
    test::damagePage(f.path, -2);
    {
        Startup first(f.context);
        QVERIFY2(first.openDatabase(), qPrintable(f.prompter.texts().join(QLatin1Char('|'))));
        // The page check is left to the safeguard behind the main window.
        QVERIFY(first.pageCheckPending());
        QVERIFY(!runSafeguard(f.context).integrity.intact);
        QCOMPARE(f.prompter.last().icon, Prompter::Icon::Error);
        QVERIFY(f.prompter.last().text.contains(QStringLiteral("不再保存修改")));
        // Once damage is found, writes to the open database are refused.
        QVERIFY(!f.db.exec(QStringLiteral("delete from 记事本")).ok);
        // The damaged file is not copied into the backups.
        QVERIFY(backups(f.path).isEmpty());
        // Closed so that the second Startup opens the file anew.
        f.db.close();
        f.prompter.clear();
    }
    // The next start checks before it opens, and offers the restore (here
    // there is no copy to offer).
    Startup second(f.context);
    QVERIFY(!second.openDatabase());
    QVERIFY(f.prompter.last().text.contains(QStringLiteral("没有找到完好的备份")));
}

void TestStartup::damagedFileWithoutBackupsIsRefused()
{
    StartFixture f;
    makeDatabase(f.path);
    test::addDiaryPages(f.path);
    // Cutting the last byte damages the file, and with no copies there is nothing to offer.
    test::cutLastByte(f.path);
    QVERIFY(!Startup(f.context).openDatabase());
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.last().icon, Prompter::Icon::Error);
    QVERIFY(f.prompter.last().text.contains(QStringLiteral("没有找到完好的备份")));
    QVERIFY(backups(f.path).isEmpty());
}

void TestStartup::existingFileIsNeverGivenTheLayout()
{
    StartFixture f;
    QVERIFY(QDir().mkpath(QFileInfo(f.path).absolutePath()));
    {
        QFile empty(f.path);
        // A zero-byte file at the remembered path.
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    QVERIFY(!Startup(f.context).openDatabase());
    QCOMPARE(f.prompter.last().icon, Prompter::Icon::Error);
    QVERIFY(f.prompter.last().text.contains(QStringLiteral("空文件")));
    // The empty file is refused, not given the table layout, and stays zero bytes long.
    QCOMPARE(QFileInfo(f.path).size(), 0);
    QVERIFY(backups(f.path).isEmpty());
}

void TestStartup::closedFolderIsNotAMissingFile()
{
    // root can read a folder with mode 0, so the setup would not block it.
    if (::geteuid() == 0)
        QSKIP("root enters every folder");
    StartFixture f;
    makeDatabase(f.path);
    const QByteArray folder = QFile::encodeName(QFileInfo(f.path).absolutePath());
    QCOMPARE(::chmod(folder.constData(), 0), 0);
    // Permissions are restored before any check, so a failed check still leaves the temporary
    // folder removable.
    const bool opened = Startup(f.context).openDatabase();
    ::chmod(folder.constData(), 0700);
    QVERIFY(!opened);
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.last().icon, Prompter::Icon::Error);
    // The file is there but unreachable: a permission error is shown, not the creation prompt.
    QVERIFY(f.prompter.last().text.contains(QStringLiteral("没有权限")));
}

void TestStartup::socketLivesInThePrivateRuntimeFolder()
{
    const QString title = QStringLiteral("私有 %1").arg(QCoreApplication::applicationPid());
    QTemporaryDir runtime;
    // An owner-only runtime folder is used for the socket.
    QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
    {
        const ScopedEnvironment env("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        SingleInstance instance(title);
        QVERIFY(instance.serverName().startsWith(runtime.path() + QLatin1Char('/')));
        QCOMPARE(instance.claim(), SingleInstance::Claim::First);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(instance.serverName()).constData(), &st), 0);
        QVERIFY(S_ISSOCK(st.st_mode));
        // The socket has no group or other permission bits.
        QCOMPARE(st.st_mode & 077, 0u);
    }
    // A runtime folder others may enter is not used.
    QTemporaryDir shared;
    // Adding read and enter rights for others makes the folder unfit, so another folder is chosen.
    QVERIFY(QFile::setPermissions(shared.path(), QFile::permissions(shared.path()) |
                                                     QFileDevice::ReadOther |
                                                     QFileDevice::ExeOther));
    const ScopedEnvironment env("XDG_RUNTIME_DIR", QFile::encodeName(shared.path()));
    const SingleInstance instance(title);
    QVERIFY(!instance.serverName().startsWith(shared.path()));
    const QString folder = QFileInfo(instance.serverName()).absolutePath();
    struct stat st;
    // lstat does not follow a symlink, so the check applies to the folder itself: owned by this
    // user, with no group or other bits.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    QCOMPARE(st.st_uid, ::geteuid());
    QCOMPARE(st.st_mode & 077, 0u);
}

void TestStartup::answerAtTheSharedOldNameIsIgnored()
{
    const QString title = QStringLiteral("旧名 %1").arg(QCoreApplication::applicationPid());
    // The predictable name in the shared temporary folder that anyone could take.
    const QByteArray key = title.toUtf8() + '/' + QByteArray::number(qulonglong(::getuid()));
    const QString oldName =
        QDir::tempPath() + QStringLiteral("/tessaly-") +
        QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    QFile::remove(oldName);
    const int fd = listeningSocket(oldName);
    QVERIFY(fd >= 0);
    std::atomic<bool> stop = false;
    // A thread listens at that name and answers "shown" to any knock, posing as a running
    // instance.
    std::thread squatter(answerShown, fd, std::cref(stop));

    SingleInstance instance(title);
    const SingleInstance::Claim claim = instance.claim();
    // Stopped and joined before the descriptor is closed, so the thread never polls a closed
    // descriptor.
    stop = true;
    squatter.join();
    ::close(fd);
    QFile::remove(oldName);
    // The claim ignored that answer and took the first place.
    QCOMPARE(claim, SingleInstance::Claim::First);
}

void TestStartup::strangerIsNotBelieved()
{
    if (::geteuid() != 0)
        QSKIP("needs root to answer as another user");
    const QString title = QStringLiteral("陌生人 %1").arg(QCoreApplication::applicationPid());
    QTemporaryDir dir;
    // Mode 0777 lets the unprivileged child bind its socket inside the folder.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
    SingleInstance instance(title, dir.path());
    const QByteArray native = QFile::encodeName(instance.serverName());
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after fork() in a threaded process.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path is copied up to one byte short of sun_path, leaving the zero from
        // value-initialization as its end.
        std::memcpy(address.sun_path, native.constData(),
                    std::min(size_t(native.size()), sizeof address.sun_path - 1));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 4) != 0)
            ::_exit(2);
        for (;;) {
            const int peer = ::accept(fd, nullptr, nullptr);
            if (peer < 0)
                ::_exit(3);
            char knock[16];
            [[maybe_unused]] const auto got = ::read(peer, knock, sizeof knock);
            [[maybe_unused]] const auto sent = ::write(peer, "shown\n", 6);
            ::close(peer);
        }
    }
    QVERIFY(child > 0);
    // Waits until the child's socket file exists, so the claim meets the stranger's answer.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(instance.serverName()), 10000);
    const SingleInstance::Claim claim = instance.claim();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // An answer from a socket owned by another user does not count, so this instance claims first
    // place. The child is killed and reaped.
    QCOMPARE(claim, SingleInstance::Claim::First);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
