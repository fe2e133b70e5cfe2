/*
 * Makes and checks PBKDF2-HMAC-SHA256 digests through OpenSSL, stored as four $-separated fields
 * that parse splits back. verifyPassword and digestNeedsUpgrade both go through parse, so a
 * malformed digest fails verification and always counts as needing an upgrade.
 */
#include "store/passworddigest.h"

#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

#include <atomic>
#include <optional>

namespace tessaly {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
const QLatin1String kScheme("pbkdf2-sha256");

std::atomic<int> g_newDigestIterations{kPasswordIterations};

// OpenSSL's PBKDF2 is several times faster than QPasswordDigestor for the same
// count (bench_passworddigest), so the same wait buys more iterations.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    // An OpenSSL failure yields an empty key. verifyPassword rejects that by its size, and in
    // passwordDigest it leaves an empty key field that parse later refuses.
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kKeyBytes,
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        return {};
    return key;
}

struct ParsedDigest
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

std::optional<ParsedDigest> parse(const QString& digest)
{
    const QStringList parts = digest.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return std::nullopt;
    ParsedDigest parsed;
    bool ok = false;
    parsed.iterations = parts.at(1).toInt(&ok);
    if (!ok || parsed.iterations < 1)
        return std::nullopt;
    parsed.salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    parsed.key = QByteArray::fromBase64(parts.at(3).toLatin1());
    // fromBase64 returns data even for malformed input, so a bad field shows up only through the
    // lengths checked here.
    if (parsed.salt.isEmpty() || parsed.key.size() != kKeyBytes)
        return std::nullopt;
    return parsed;
}

} // namespace

int newDigestIterations()
{
    return g_newDigestIterations.load(std::memory_order_relaxed);
}

void setNewDigestIterationsForTests(int iterations)
{
    // The count is clamped to at least 1, which parse also requires of a stored count.
    g_newDigestIterations.store(qMax(1, iterations), std::memory_order_relaxed);
}

QString passwordDigest(const QString& password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The 16 salt bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(derive(password, salt, iterations).toBase64()));
}

bool verifyPassword(const QString& password, const QString& digest)
{
    const auto parsed = parse(digest);
    if (!parsed)
        return false;
    const QByteArray actual = derive(password, parsed->salt, parsed->iterations);
    if (actual.size() != kKeyBytes)
        return false;
    unsigned char diff = 0;
    // OR-ing the XOR of all 32 bytes takes the same steps wherever the keys differ, unlike a
    // comparison that stops at the first difference.
    for (int i = 0; i < kKeyBytes; ++i)
        diff |= static_cast<unsigned char>(actual.at(i) ^ parsed->key.at(i));
    return diff == 0;
}

bool digestNeedsUpgrade(const QString& digest)
{
    const auto parsed = parse(digest);
    return !parsed || parsed->iterations < newDigestIterations();
}

} // namespace tessaly
