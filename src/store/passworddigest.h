#pragma once

#include <QString>

namespace tessaly {

// Salted, slow password digests: "pbkdf2-sha256$<iterations>$<salt>$<key>" with
// base64 salt and key. Every place that stores or compares a password uses these.
// The count stored in each digest is the one used to check it, so digests made
// with an older, lower count stay valid until they are replaced.
constexpr int kPasswordIterations = 600000;

// The count new digests get: kPasswordIterations unless a test lowered it.
int newDigestIterations();
// Test suites only: keeps the thousands of digests a test run makes cheap. The
// program never calls it.
void setNewDigestIterationsForTests(int iterations);

QString passwordDigest(const QString& password, int iterations = newDigestIterations());
// Constant-time comparison of the derived key; false for any malformed digest.
bool verifyPassword(const QString& password, const QString& digest);
// A digest made with fewer iterations than new digests get; it is replaced at
// the next successful login.
bool digestNeedsUpgrade(const QString& digest);

// The one-character password of the first administrator of a new database.
inline QString defaultAdministratorPassword()
{
    return QStringLiteral("1");
}

} // namespace tessaly
