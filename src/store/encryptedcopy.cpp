/*
 * Turns a file into a passphrase-protected copy and back, streaming one chunk at a time. Both
 * directions build a Header and derive a Key from the passphrase with scrypt. They feed the
 * serialized header to AES-256-GCM as additional authenticated data before any file bytes. Output
 * writes into a private temporary file beside the target and renames it only in finish; its
 * destructor deletes that file, so an early return leaves no target behind. The cipher context and
 * the key sit in owners that free or wipe them on every exit.
 */
#include "store/encryptedcopy.h"

#include "store/privatefiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <memory>

namespace tessaly::encryptedcopy {

namespace {

const QByteArray kMark = QByteArrayLiteral("TSLYENC1");
constexpr char kFormat = 1;
constexpr int kSaltBytes = 16;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
constexpr int kKeyBytes = 32;
// Reads and writes go in pieces of 1 << 20 bytes, one mebibyte.
constexpr qint64 kChunk = 1 << 20;
// scrypt with 2^17 blocks of 1 KiB: 128 MiB and about half a second per try.
constexpr int kLog2Blocks = 17;
constexpr int kBlockFactor = 8;
constexpr int kParallel = 1;
// What a header may ask of the memory before it is believed.
constexpr quint64 kMostScryptMemory = quint64(256) * 1024 * 1024;

struct Header
{
    quint8 log2Blocks = kLog2Blocks;
    quint8 blockFactor = kBlockFactor;
    quint8 parallel = kParallel;
    std::array<unsigned char, kSaltBytes> salt{};
    std::array<unsigned char, kNonceBytes> nonce{};

    // Serialized layout: an 8-byte mark, the format byte, the three cost bytes, 16 salt bytes and
    // 12 nonce bytes, 40 in all; decryptFile reads the same offsets back.
    QByteArray bytes() const
    {
        QByteArray out = kMark;
        out += kFormat;
        out += char(log2Blocks);
        out += char(blockFactor);
        out += char(parallel);
        out.append(reinterpret_cast<const char*>(salt.data()), kSaltBytes);
        out.append(reinterpret_cast<const char*>(nonce.data()), kNonceBytes);
        return out;
    }
    static constexpr qint64 size = 8 + 4 + kSaltBytes + kNonceBytes;

    // scrypt needs about 128 × r × N bytes; with the defaults that is 128 × 8 × 2^17 = 128 MiB.
    quint64 scryptMemory() const { return 128ull * blockFactor * (1ull << log2Blocks); }
};

struct CipherFree
{
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// The key, wiped when it goes out of scope.
struct Key
{
    std::array<unsigned char, kKeyBytes> bytes{};
    ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

bool deriveKey(const QByteArray& passphrase, const Header& h, Key& key)
{
    // The memory limit handed to scrypt is the computed need plus 1 MiB of headroom.
    return EVP_PBE_scrypt(passphrase.constData(), size_t(passphrase.size()), h.salt.data(),
                          h.salt.size(), 1ull << h.log2Blocks, h.blockFactor, h.parallel,
                          h.scryptMemory() + (1 << 20), key.bytes.data(), key.bytes.size()) == 1;
}

QString temporaryBeside(const QString& target)
{
    // The process id and 16 random hex digits keep concurrent runs from sharing a temporary name
    // in the target's folder.
    return QStringLiteral("%1/.tessaly-enc-%2-%3.part")
        .arg(QFileInfo(target).absolutePath())
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

Result failure(const QString& text)
{
    return {false, text};
}

// The output file: private from the start, named only when whole.
class Output
{
public:
    explicit Output(const QString& target) : m_target(target), m_part(temporaryBeside(target)) {}
    ~Output()
    {
        if (!m_done)
            QFile::remove(m_part);
    }
    bool open()
    {
        // createFile sets up the file before QFile opens it, so no byte is written before that
        // step succeeds.
        if (!privatefiles::createFile(m_part))
            return false;
        m_file.setFileName(m_part);
        return m_file.open(QIODevice::WriteOnly);
    }
    bool write(const unsigned char* data, int size)
    {
        return m_file.write(reinterpret_cast<const char*>(data), size) == size;
    }
    bool write(const QByteArray& bytes) { return m_file.write(bytes) == bytes.size(); }
    QString error() const { return m_file.errorString(); }
    // The data is flushed and synced before the rename; m_done is set only after the rename
    // succeeds, and from then on the destructor leaves the file alone.
    bool finish()
    {
        if (!m_file.flush())
            return false;
        m_file.close();
        if (!privatefiles::syncFile(m_part) ||
            !privatefiles::renameWithoutReplacing(m_part, m_target))
            return false;
        m_done = true;
        privatefiles::syncFolder(QFileInfo(m_target).absolutePath());
        return true;
    }

private:
    QString m_target;
    QString m_part;
    QFile m_file;
    bool m_done = false;
};

QString writeFailed(const QString& target, const QString& why)
{
    return QStringLiteral("无法写入 %1：%2").arg(target, why);
}

} // namespace

bool isEncrypted(const QString& path)
{
    QFile f(path);
    // Only the first 8 bytes are compared, and a shorter or unopenable file counts as not
    // encrypted.
    return f.open(QIODevice::ReadOnly) && f.read(kMark.size()) == kMark;
}

Result encryptFile(const QString& plainPath, const QString& target, const QByteArray& passphrase)
{
    if (passphrase.size() < kShortestPassphrase)
        return failure(QStringLiteral("口令太短，至少要 %1 个字符。").arg(kShortestPassphrase));
    // Refused before any key derivation; the output takes this name only at the end, in
    // Output::finish.
    if (QFileInfo::exists(target))
        return failure(QStringLiteral("%1 已经存在，不会覆盖它。").arg(target));
    QFile in(plainPath);
    if (!in.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("无法读取 %1：%2").arg(plainPath, in.errorString()));
    Header header;
    // Each copy gets a fresh random salt and nonce.
    if (RAND_bytes(header.salt.data(), kSaltBytes) != 1 ||
        RAND_bytes(header.nonce.data(), kNonceBytes) != 1)
        return failure(QStringLiteral("无法取得随机数。"));
    Key key;
    if (!deriveKey(passphrase, header, key))
        return failure(QStringLiteral("无法由口令生成密钥。"));
    const QByteArray head = header.bytes();
    Cipher cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    // The last update has a null output buffer, so it feeds the header as authenticated data only;
    // a changed header byte then fails the tag on decryption.
    if (!cipher ||
        EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_EncryptInit_ex(cipher.get(), nullptr, nullptr, key.bytes.data(), header.nonce.data()) !=
            1 ||
        EVP_EncryptUpdate(cipher.get(), nullptr, &length,
                          reinterpret_cast<const unsigned char*>(head.constData()),
                          int(head.size())) != 1)
        return failure(QStringLiteral("加密失败。"));

    Output out(target);
    if (!out.open() || !out.write(head))
        return failure(writeFailed(target, out.error()));
    // GCM gives as many output bytes as it takes in, so one chunk plus 32 bytes holds each
    // update's output and the final call's.
    QByteArray sealed(kChunk + 32, Qt::Uninitialized);
    auto* buffer = reinterpret_cast<unsigned char*>(sealed.data());
    while (!in.atEnd()) {
        const QByteArray plain = in.read(kChunk);
        // An empty read before the end of the file is a read error, not the end of the data.
        if (plain.isEmpty())
            return failure(QStringLiteral("无法读取 %1：%2").arg(plainPath, in.errorString()));
        if (EVP_EncryptUpdate(cipher.get(), buffer, &length,
                              reinterpret_cast<const unsigned char*>(plain.constData()),
                              int(plain.size())) != 1)
            return failure(QStringLiteral("加密失败。"));
        if (!out.write(buffer, length))
            return failure(writeFailed(target, out.error()));
    }
    // The 16-byte tag goes after the last encrypted bytes, where decryptFile reads it from the
    // end.
    std::array<unsigned char, kTagBytes> tag{};
    if (EVP_EncryptFinal_ex(cipher.get(), buffer, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1)
        return failure(QStringLiteral("加密失败。"));
    if (!out.write(buffer, length) || !out.write(tag.data(), kTagBytes) || !out.finish())
        return failure(writeFailed(target, out.error()));
    return {true, {}};
}

Result decryptFile(const QString& encryptedPath, const QString& target,
                   const QByteArray& passphrase)
{
    const QString notACopy =
        QStringLiteral("%1 不是本系统加密的备份，或者已经损坏。").arg(encryptedPath);
    if (QFileInfo::exists(target))
        return failure(QStringLiteral("%1 已经存在，不会覆盖它。").arg(target));
    QFile in(encryptedPath);
    if (!in.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("无法读取 %1：%2").arg(encryptedPath, in.errorString()));
    const QByteArray head = in.read(Header::size);
    // A file must hold at least a full header and a tag; an empty body is allowed, as in the
    // 56-byte copy of an empty file.
    if (head.size() != Header::size || !head.startsWith(kMark) || head.at(8) != kFormat ||
        in.size() < Header::size + kTagBytes)
        return failure(notACopy);
    Header header;
    // Offsets follow Header::bytes: byte 8 the format, 9 to 11 the costs, 12 to 27 the salt, 28 to
    // 39 the nonce.
    header.log2Blocks = quint8(head.at(9));
    header.blockFactor = quint8(head.at(10));
    header.parallel = quint8(head.at(11));
    std::copy_n(head.constData() + 12, kSaltBytes, header.salt.begin());
    std::copy_n(head.constData() + 12 + kSaltBytes, kNonceBytes, header.nonce.begin());
    // A forged header must not make the key derivation take the memory.
    if (header.log2Blocks < 10 || header.log2Blocks > 24 || header.blockFactor == 0 ||
        header.parallel == 0 || header.parallel > 4 || header.scryptMemory() > kMostScryptMemory)
        return failure(notACopy);
    // By the checks above, with r = 8 the largest accepted cost is log2Blocks 18, since 128 × 8 ×
    // 2^18 is 256 MiB; 19 would double that and is refused.
    Key key;
    if (!deriveKey(passphrase, header, key))
        return failure(QStringLiteral("无法由口令生成密钥。"));
    Cipher cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    // The header bytes read from the file are the additional data, so a change to them, the body
    // or the tag fails at the final step.
    if (!cipher ||
        EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_DecryptInit_ex(cipher.get(), nullptr, nullptr, key.bytes.data(), header.nonce.data()) !=
            1 ||
        EVP_DecryptUpdate(cipher.get(), nullptr, &length,
                          reinterpret_cast<const unsigned char*>(head.constData()),
                          int(head.size())) != 1)
        return failure(QStringLiteral("解密失败。"));

    Output out(target);
    if (!out.open())
        return failure(writeFailed(target, out.error()));
    // Everything between the header and the tag is ciphertext; for a file of 40 + 1000 + 16 bytes,
    // left starts at 1000.
    qint64 left = in.size() - Header::size - kTagBytes;
    QByteArray opened(kChunk + 32, Qt::Uninitialized);
    auto* buffer = reinterpret_cast<unsigned char*>(opened.data());
    while (left > 0) {
        const QByteArray sealed = in.read(qMin(left, kChunk));
        if (sealed.isEmpty())
            return failure(QStringLiteral("无法读取 %1：%2").arg(encryptedPath, in.errorString()));
        left -= sealed.size();
        if (EVP_DecryptUpdate(cipher.get(), buffer, &length,
                              reinterpret_cast<const unsigned char*>(sealed.constData()),
                              int(sealed.size())) != 1)
            return failure(QStringLiteral("解密失败。"));
        // Decrypted bytes go only to the temporary file; if the tag check then fails, Output's
        // destructor removes it and the target never appears.
        if (!out.write(buffer, length))
            return failure(writeFailed(target, out.error()));
    }
    QByteArray tag = in.read(kTagBytes);
    // The tag is set before DecryptFinal_ex, which compares it with the data seen; a wrong
    // passphrase and altered bytes fail the same way.
    if (tag.size() != kTagBytes ||
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(cipher.get(), buffer, &length) != 1)
        return failure(
            QStringLiteral("口令不对，或者 %1 已经被改动过，没有解密。").arg(encryptedPath));
    if (!out.write(buffer, length) || !out.finish())
        return failure(writeFailed(target, out.error()));
    return {true, {}};
}

} // namespace tessaly::encryptedcopy
