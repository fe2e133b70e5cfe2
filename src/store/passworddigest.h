#pragma once

#include <QString>

namespace tessaly {

// Salted, slow password digests: "pbkdf2-sha256$<iterations>$<salt>$<key>" with
// base64 salt and key. Every place that stores or compares a password uses these.
constexpr int kPasswordIterations = 100000;

QString passwordDigest(const QString& password, int iterations = kPasswordIterations);
// Constant-time comparison of the derived key; false for any malformed digest.
bool verifyPassword(const QString& password, const QString& digest);

// The one-character password of the first administrator of a new database.
inline QString defaultAdministratorPassword()
{
    return QStringLiteral("1");
}

} // namespace tessaly
