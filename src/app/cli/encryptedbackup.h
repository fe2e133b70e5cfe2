#pragma once

#include <QString>

#include <optional>

namespace tessaly::cli {

// `backup --encrypt --out FILE`: a checked copy of the present data, encrypted
// with a passphrase into FILE. Returns the exit status.
int writeEncryptedBackup(const QString& databasePath, const QString& target);

// For `restore` from an encrypted copy: asks for the passphrase and decrypts
// it beside the database into a private temporary file, which the caller
// removes. Nothing after a failure, which has been reported.
std::optional<QString> decryptBeside(const QString& databasePath, const QString& encrypted);

} // namespace tessaly::cli
