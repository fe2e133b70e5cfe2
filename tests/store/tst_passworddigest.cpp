/*
 * Tests the password digest functions: new digests use the full iteration count, and digests
 * written with QPasswordDigestor still verify. Weaker or malformed digests are flagged for
 * upgrade, and malformed digests never match. A digest is text of the form
 * scheme$iterations$salt$key, with base64 salt and key, as qtDigest builds it.
 * setNewDigestIterationsForTests lowers the current count so the upgrade rule can be tested
 * against small counts.
 */
#include "store/passworddigest.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QTest>

using namespace tessaly;

namespace {

int iterationsOf(const QString& digest)
{
    // Reads the second $-separated field. For pbkdf2-sha256$10$... that gives 10; a missing or
    // non-numeric field gives 0.
    return digest.section(QLatin1Char('$'), 1, 1).toInt();
}

// A digest as the earlier implementation (QPasswordDigestor) wrote them.
QString qtDigest(const QString& password, int iterations)
{
    // A fixed salt makes the digest reproducible. verifyPassword must still take the salt from the
    // text.
    const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
    // Derives a 32-byte key with PBKDF2 over SHA-256 from the password's UTF-8 bytes.
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

} // namespace

class PasswordDigestTest : public QObject
{
    Q_OBJECT

private slots:
    void newDigestsUseTheFullCount()
    {
        QVERIFY(kPasswordIterations >= 600000);
        QCOMPARE(newDigestIterations(), kPasswordIterations);
        const QString digest = passwordDigest(QStringLiteral("密码'1"));
        QCOMPARE(iterationsOf(digest), kPasswordIterations);
        QVERIFY(verifyPassword(QStringLiteral("密码'1"), digest));
        QVERIFY(!digestNeedsUpgrade(digest));
    }

    void digestsOfTheEarlierImplementationStayValid_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("iterations");
        QTest::newRow("default admin, old count") << QStringLiteral("1") << 100000;
        QTest::newRow("chinese and quotes") << QStringLiteral("老'王\"") << 1000;
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("emoji") << QStringLiteral("👨‍👩‍👧🇨🇳") << 7;
    }
    void digestsOfTheEarlierImplementationStayValid()
    {
        QFETCH(QString, password);
        QFETCH(int, iterations);
        const QString digest = qtDigest(password, iterations);
        QVERIFY(verifyPassword(password, digest));
        // Appending one character must make the same digest fail, so verification does not accept
        // just any password.
        QVERIFY(!verifyPassword(password + QLatin1Char('x'), digest));
    }

    void weakerAndMalformedDigestsNeedAnUpgrade_data()
    {
        QTest::addColumn<QString>("digest");
        QTest::addColumn<bool>("upgrade");
        QTest::newRow("current") << qtDigest(QStringLiteral("a"), 1000) << false;
        QTest::newRow("stronger") << qtDigest(QStringLiteral("a"), 1001) << false;
        QTest::newRow("weaker") << qtDigest(QStringLiteral("a"), 999) << true;
        QTest::newRow("not a digest") << QStringLiteral("1") << true;
        QTest::newRow("other scheme") << QStringLiteral("md5$1000$AAAA$AAAA") << true;
    }
    void weakerAndMalformedDigestsNeedAnUpgrade()
    {
        QFETCH(QString, digest);
        QFETCH(bool, upgrade);
        // With the count lowered to 1000, a digest with 999 iterations is weaker and one with 1001
        // is stronger. The count is set back afterwards so other tests see the real value.
        setNewDigestIterationsForTests(1000);
        QCOMPARE(digestNeedsUpgrade(digest), upgrade);
        setNewDigestIterationsForTests(kPasswordIterations);
    }

    void malformedDigestsNeverMatch_data()
    {
        QTest::addColumn<QString>("digest");
        const QString good = qtDigest(QStringLiteral("x"), 10);
        QTest::newRow("empty") << QString();
        QTest::newRow("plain password") << QStringLiteral("x");
        QTest::newRow("zero iterations")
            << QString(good).replace(QStringLiteral("$10$"), QStringLiteral("$0$"));
        QTest::newRow("negative iterations")
            << QString(good).replace(QStringLiteral("$10$"), QStringLiteral("$-10$"));
        QTest::newRow("short key") << good.left(good.size() - 8);
        // Keeps the key of a good digest but empties its salt; section 3 onward is the key field.
        QTest::newRow("no salt") << QStringLiteral("pbkdf2-sha256$10$$") + good.section('$', 3);
    }
    void malformedDigestsNeverMatch()
    {
        QFETCH(QString, digest);
        QVERIFY(!verifyPassword(QStringLiteral("x"), digest));
    }
};

QTEST_GUILESS_MAIN(PasswordDigestTest)
#include "tst_passworddigest.moc"
