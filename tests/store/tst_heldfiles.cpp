/*
 * Checks that code which only inspects an open database file leaves the engine's lock on it in
 * place. It also checks that export and import refuse the open file under any name, and that the
 * size check sees the file through the connection. Each kind of inspection is a row holding a
 * Touch callback. The lock is tested before and after that callback runs. The lock test runs in a
 * forked child, because POSIX record locks held by a process never conflict with its own requests,
 * so this process could not see its connection's lock.
 */
#include "testsupport.h"

#include "store/databasecheck.h"
#include "store/databaserestore.h"
#include "store/fileprobe.h"
#include "store/outputtarget.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;

namespace {

// Whether another process sees a lock on the engine's lock bytes of the file:
// a connection in write-ahead mode holds one for as long as it is open.
bool otherProcessSeesLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // The child opens its own descriptor and asks whether a write lock would be blocked. Any lock
    // another process holds on that range changes l_type away from F_UNLCK.
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        struct flock probe = {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 0x40000000;
        // The probed range starts at 0x40000000 and covers 512 + 2 = 514 bytes.
        probe.l_len = 512 + 2;
        // A failed open counts as no lock seen. The child reports through its exit status: 0 means
        // locked, 1 means not locked.
        const bool locked = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        ::_exit(locked ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that did not exit normally, for example one killed by a signal, counts as seeing no
    // lock.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using Touch = std::function<void(Database&, const QString&)>;

} // namespace

// Registered so a std::function can be passed through a QTest data column.
Q_DECLARE_METATYPE(Touch)

class TestHeldFiles : public QObject
{
    Q_OBJECT

private slots:
    void lookingAtTheOpenFileKeepsTheEngineLocks_data();
    void lookingAtTheOpenFileKeepsTheEngineLocks();
    void theOpenFileIsNeitherReadNorWrittenAsADocument();
    void sizeCheckReadsThroughTheConnection();
};

void TestHeldFiles::lookingAtTheOpenFileKeepsTheEngineLocks_data()
{
    QTest::addColumn<Touch>("touch");
    QTest::newRow("size check") << Touch(
        [](Database& db, const QString&) { QVERIFY(databasecheck::checkSize(db).intact); });
    QTest::newRow("quick page check") << Touch([](Database& db, const QString&) {
        QVERIFY(databasecheck::checkIntegrity(db, databasecheck::Depth::Quick).intact);
    });
    QTest::newRow("file probe") << Touch(
        [](Database&, const QString& path) { QVERIFY(probeFile(path).isSqlite()); });
    QTest::newRow("second connection, as the check behind the window")
        << Touch([](Database& db, const QString& path) {
               Database checker(db.clock());
               QVERIFY(checker.open(path, Database::OpenMode::ReadOnly));
               QVERIFY(databasecheck::checkIntegrity(checker, databasecheck::Depth::Quick).intact);
           });
    QTest::newRow("in-use probe of the restore")
        << Touch([](Database&, const QString& path) { QVERIFY(databaseInUse(path)); });
    QTest::newRow("export and import targets") << Touch([](Database&, const QString& path) {
        QVERIFY(!outputTargetProblem(path).isEmpty());
        QVERIFY(!inputSourceProblem(path).isEmpty());
    });
}

void TestHeldFiles::lookingAtTheOpenFileKeepsTheEngineLocks()
{
    QFETCH(Touch, touch);
    test::TempDatabase t;
    QVERIFY(t.db.exec(QStringLiteral("insert into 记事本(主题) values('一')")));
    // After the insert, the connection must already hold the lock; otherwise the check after the
    // touch would prove nothing.
    QVERIFY(otherProcessSeesLock(t.path));
    touch(t.db, t.path);
    // Without the lock another process takes itself for the last user and
    // removes the write-ahead log under this connection.
    QVERIFY(otherProcessSeesLock(t.path));
}

void TestHeldFiles::theOpenFileIsNeitherReadNorWrittenAsADocument()
{
    test::TempDatabase t;
    const QString linked = t.dir.filePath(QStringLiteral("另一个名字.xlsx"));
    // A symbolic link with another name and a document extension must still be recognised as the
    // open database, as must its -wal file.
    QVERIFY(QFile::link(t.path, linked));
    for (const QString& path : {t.path, linked, t.path + QStringLiteral("-wal")}) {
        QVERIFY2(!outputTargetProblem(path).isEmpty(), qPrintable(path));
        QVERIFY2(!inputSourceProblem(path).isEmpty(), qPrintable(path));
    }
    // Another database of ours, not open here, is no export target either.
    const QString other = t.dir.filePath(QStringLiteral("旧.QXdata"));
    {
        // The scope closes the second connection before the checks below, so the file is one of
        // ours but is not open.
        Database second(t.clock);
        QVERIFY(openDatabaseFile(second, other, MissingFile::Create).ok());
    }
    QVERIFY(!outputTargetProblem(other).isEmpty());
    // A closed database of ours is refused as an export target but accepted as an import source.
    QVERIFY(inputSourceProblem(other).isEmpty());
    const QString sheet = t.dir.filePath(QStringLiteral("表.csv"));
    // A path that does not exist yet, and then the same path as a plain text file, must both be
    // accepted, so the refusals above come from what the file is.
    QVERIFY(outputTargetProblem(sheet).isEmpty());
    QFile plain(sheet);
    QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("a,b\n") == 4);
    plain.close();
    QVERIFY(outputTargetProblem(sheet).isEmpty());
    QVERIFY(inputSourceProblem(sheet).isEmpty());
}

void TestHeldFiles::sizeCheckReadsThroughTheConnection()
{
    test::TempDatabase t;
    QVERIFY(databasecheck::checkSize(t.db).intact);
    // Cut short under the open connection: the check sees it through the
    // engine's own descriptor.
    QVERIFY(t.db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    QVERIFY(::truncate(QFile::encodeName(t.path).constData(), QFileInfo(t.path).size() - 1) == 0);
    QVERIFY(!databasecheck::checkSize(t.db).intact);
}

QTEST_GUILESS_MAIN(TestHeldFiles)
#include "tst_heldfiles.moc"
