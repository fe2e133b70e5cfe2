#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// Copies of the data file that leave the computer: AES-256-GCM with a key
// derived from a passphrase by scrypt. The file holds a header (a mark, the
// format, the scrypt costs, a random salt and nonce), the encrypted bytes and
// the authentication tag; the header is authenticated too, so a changed byte
// anywhere, or a wrong passphrase, fails the decryption as a whole.
namespace encryptedcopy {

struct Result
{
    bool ok = false;
    QString error;
};

// The shortest passphrase taken: a copy is only as safe as its passphrase.
constexpr int kShortestPassphrase = 8;

// Whether a file starts with the mark of an encrypted copy.
bool isEncrypted(const QString& path);

// Both write `target` through a temporary file beside it (mode 0600) that
// takes the name only when whole; an existing target is refused.
Result encryptFile(const QString& plainPath, const QString& target, const QByteArray& passphrase);
// Nothing is written unless the passphrase is right and the copy unchanged.
Result decryptFile(const QString& encryptedPath, const QString& target,
                   const QByteArray& passphrase);

} // namespace encryptedcopy
} // namespace tessaly
