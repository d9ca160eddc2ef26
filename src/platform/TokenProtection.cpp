/*
 * Seals token texts with AES-256-GCM and opens them again, with the key kept in a separate file.
 * protect loads the key, or creates it when the file is missing, and passes it to seal; unprotect
 * checks the stored form, loads the key and passes both to openSealed. The setting's name goes in
 * as associated data on both sides, so the same name must be given to open a value. Key bytes are
 * wiped when the holder leaves scope or loading fails.
 */
#include "platform/TokenProtection.h"

#include "core/CryptoLibrary.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks the stored form. Values already stored begin with this text, so changing it would make
// isProtectedForm take them for plain values.
const QLatin1String kPrefix("velmora-protected-v1:");
constexpr int kKeySize = 32;   // AES-256
constexpr int kNonceSize = 12; // the GCM standard nonce
constexpr int kTagSize = 16;

// Wipes key material when it goes out of scope.
struct KeyBytes
{
    // Keep this array unshared: data() detaches, so with a second QByteArray on the same buffer
    // the wipe would reach only a copy.
    QByteArray bytes;
    ~KeyBytes()
    {
        if (!bytes.isEmpty())
            Crypto::OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    }
};

// Ties the context to the scope, so that each early return in seal and openSealed frees it.
struct CipherContext
{
    EVP_CIPHER_CTX *ctx = Crypto::EVP_CIPHER_CTX_new();
    ~CipherContext() { Crypto::EVP_CIPHER_CTX_free(ctx); }
};

// read may deliver less than asked, so the loop goes on from `done`. An interrupted call is
// repeated; the end of the file before `size` bytes counts as failure.
bool readExactly(int fd, char *buffer, int size)
{
    int done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}

// Like readExactly, it continues after a short write and fails when a write makes no progress.
bool writeExactly(int fd, const char *buffer, int size)
{
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buffer + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}

// The result is nonce, ciphertext and tag in one array: a 5-byte text gives 12 + 5 + 16 = 33
// bytes. openSealed cuts it at the same places.
std::optional<QByteArray> seal(const QByteArray &key, const QByteArray &associated, const QByteArray &plain)
{
    // GCM must not see the same nonce twice under one key, hence new random bytes for each call.
    QByteArray nonce(kNonceSize, Qt::Uninitialized);
    if (Crypto::RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceSize) != 1)
        return std::nullopt;
    CipherContext c;
    if (!c.ctx)
        return std::nullopt;
    QByteArray cipher(plain.size() + kTagSize, Qt::Uninitialized);
    int length = 0;
    int total = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *n = reinterpret_cast<const unsigned char *>(nonce.constData());
    auto *out = reinterpret_cast<unsigned char *>(cipher.data());
    // The order matters: choose the cipher, set the nonce length, then give key and nonce. The
    // associated data goes in with a null output, before the text, so it is authenticated but not
    // encrypted.
    if (Crypto::EVP_EncryptInit_ex(c.ctx, Crypto::EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        Crypto::EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        Crypto::EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, k, n) != 1 ||
        Crypto::EVP_EncryptUpdate(c.ctx, nullptr, &length,
                                  reinterpret_cast<const unsigned char *>(associated.constData()),
                                  int(associated.size())) != 1 ||
        Crypto::EVP_EncryptUpdate(c.ctx, out, &length,
                                  reinterpret_cast<const unsigned char *>(plain.constData()),
                                  int(plain.size())) != 1)
        return std::nullopt;
    total = length;
    // Must run before the tag is fetched, because it completes the tag.
    if (Crypto::EVP_EncryptFinal_ex(c.ctx, out + total, &length) != 1)
        return std::nullopt;
    total += length;
    if (Crypto::EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, out + total) != 1)
        return std::nullopt;
    cipher.resize(total + kTagSize);
    return nonce + cipher;
}

std::optional<QByteArray> openSealed(const QByteArray &key, const QByteArray &associated,
                                     const QByteArray &sealed)
{
    // 28 bytes is the form of an empty text; anything shorter has no room for a nonce and a tag.
    if (sealed.size() < kNonceSize + kTagSize)
        return std::nullopt;
    const QByteArray nonce = sealed.left(kNonceSize);
    const QByteArray cipher = sealed.mid(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    QByteArray tag = sealed.right(kTagSize);
    CipherContext c;
    if (!c.ctx)
        return std::nullopt;
    QByteArray plain(cipher.size() + 16, Qt::Uninitialized);
    int length = 0;
    int total = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    if (Crypto::EVP_DecryptInit_ex(c.ctx, Crypto::EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        Crypto::EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        Crypto::EVP_DecryptInit_ex(c.ctx, nullptr, nullptr,
                                   reinterpret_cast<const unsigned char *>(key.constData()),
                                   reinterpret_cast<const unsigned char *>(nonce.constData())) != 1 ||
        Crypto::EVP_DecryptUpdate(c.ctx, nullptr, &length,
                                  reinterpret_cast<const unsigned char *>(associated.constData()),
                                  int(associated.size())) != 1 ||
        Crypto::EVP_DecryptUpdate(c.ctx, out, &length,
                                  reinterpret_cast<const unsigned char *>(cipher.constData()),
                                  int(cipher.size())) != 1)
        return std::nullopt;
    total = length;
    // The expected tag has to be set before the final call, which compares it. Until that call
    // succeeds the decrypted bytes are unproven, so none are returned earlier.
    if (Crypto::EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        Crypto::EVP_DecryptFinal_ex(c.ctx, out + total, &length) != 1)
        return std::nullopt;
    total += length;
    plain.resize(total);
    return plain;
}

} // namespace

TokenProtection::TokenProtection(const QString &keyFilePath) : m_keyFilePath(keyFilePath) {}

QString TokenProtection::keyFileName()
{
    return QStringLiteral("tokens.key");
}

bool TokenProtection::isProtectedForm(const QString &storedValue)
{
    return storedValue.startsWith(kPrefix);
}

std::optional<QString> TokenProtection::protect(const QString &keyName, const QString &token) const
{
    // An empty string inside the optional, which differs from nullopt: the caller may store this
    // one.
    if (token.isEmpty())
        return QString();
    KeyBytes key;
    switch (loadKey(&key.bytes)) {
    case KeyState::Loaded:
        break;
    case KeyState::Missing:
        if (!createKey(&key.bytes))
            return std::nullopt;
        break;
    // A refused file is not replaced by a new key, since the values sealed under its key could
    // then no longer be opened.
    case KeyState::Refused:
        return std::nullopt;
    }
    const std::optional<QByteArray> sealed = seal(key.bytes, keyName.toUtf8(), token.toUtf8());
    if (!sealed) {
        qWarning().noquote()
            << QStringLiteral("TokenProtection::protect - \"%1\" could not be sealed").arg(keyName);
        return std::nullopt;
    }
    return kPrefix + QString::fromLatin1(sealed->toBase64());
}

QString TokenProtection::unprotect(const QString &keyName, const QString &storedValue) const
{
    if (!isProtectedForm(storedValue))
        return storedValue;
    const auto failed = [&keyName](const char *reason) {
        qWarning().noquote() << QStringLiteral(
                                    "TokenProtection::unprotect - the stored \"%1\" cannot be opened (%2); "
                                    "it reads as empty")
                                    .arg(keyName, QLatin1String(reason));
        return QString();
    };
    // The size check below uses the decoded bytes, so the prefix has to be cut off first; it is no
    // part of the base64 text.
    const QByteArray encoded = storedValue.mid(kPrefix.size()).toLatin1();
    // Strict decoding stops at a damaged character, where the default would skip it and pass on
    // shifted bytes.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return failed("not base64");
    if (decoded.decoded.size() < kNonceSize + kTagSize)
        return failed("too short");
    KeyBytes key;
    // Reading never creates a key: a new one could not open a value that was sealed before it
    // existed.
    if (loadKey(&key.bytes) != KeyState::Loaded)
        return failed("no usable key");
    const std::optional<QByteArray> plain = openSealed(key.bytes, keyName.toUtf8(), decoded.decoded);
    if (!plain)
        return failed("it does not match the key");
    return QString::fromUtf8(*plain);
}

// Fills `key` with exactly 32 bytes for Loaded only. Missing leaves it untouched, and Refused
// wipes and clears it with a warning. The distinction lets protect create a key for the first case
// without touching a file it refuses.
TokenProtection::KeyState TokenProtection::loadKey(QByteArray *key) const
{
    const QByteArray path = QFile::encodeName(m_keyFilePath);
    // With O_NOFOLLOW a symbolic link as the last path component makes the open fail, which ends
    // as Refused, not Missing.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return KeyState::Missing;
        qWarning().noquote() << QStringLiteral("TokenProtection - key file refused, it cannot be opened: %1")
                                    .arg(m_keyFilePath);
        return KeyState::Refused;
    }
    struct stat st
    {
    };
    const char *reason = nullptr;
    // The checks use the open descriptor, not the path, so they concern the very file that is read
    // below. Mode 0600 passes; 0640 leaves the group-read bit and is refused.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        reason = "not a regular file";
    else if (st.st_uid != geteuid())
        reason = "owned by another user";
    else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        reason = "open to group or others";
    else if (st.st_size != kKeySize)
        reason = "wrong size";
    if (!reason) {
        key->resize(kKeySize);
        if (!readExactly(fd, key->data(), kKeySize))
            reason = "unreadable";
    }
    ::close(fd);
    if (reason) {
        // A read that broke off may already have put part of the key here.
        if (!key->isEmpty())
            Crypto::OPENSSL_cleanse(key->data(), size_t(key->size()));
        key->clear();
        qWarning().noquote() << QStringLiteral("TokenProtection - key file refused, %1: %2")
                                    .arg(QLatin1String(reason), m_keyFilePath);
        return KeyState::Refused;
    }
    return KeyState::Loaded;
}

bool TokenProtection::createKey(QByteArray *key) const
{
    const QFileInfo info(m_keyFilePath);
    ensureDir(info.absolutePath());

    key->resize(kKeySize);
    // On success this array is both written to the file and handed back, so the caller needs no
    // second read.
    if (Crypto::RAND_bytes(reinterpret_cast<unsigned char *>(key->data()), kKeySize) != 1) {
        key->clear();
        qWarning() << "TokenProtection::createKey - no random bytes for a new key";
        return false;
    }

    // The key is written under a name of its own and then linked into place, so that a reader
    // never sees a half-written key and only one of two racing writers' keys wins.
    QByteArray random(8, Qt::Uninitialized);
    Crypto::RAND_bytes(reinterpret_cast<unsigned char *>(random.data()), int(random.size()));
    const QByteArray finalPath = QFile::encodeName(m_keyFilePath);
    const QByteArray temporaryPath = finalPath + ".new-" + random.toHex();
    const int fd =
        ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    if (written) {
        // The mode given to open is reduced by the umask; fchmod sets exactly 0600. fsync comes
        // before the link, so the final name is not given to data that has not been flushed.
        written = fchmod(fd, 0600) == 0 && writeExactly(fd, key->constData(), kKeySize) && fsync(fd) == 0;
        // close stands first in the condition, so the descriptor is closed even after a failed
        // write.
        written = ::close(fd) == 0 && written;
    }
    bool linked = false;
    bool lost = false;
    if (written) {
        // link fails with EEXIST when the final name is taken, where rename would replace another
        // writer's key.
        linked = ::link(temporaryPath.constData(), finalPath.constData()) == 0;
        // errno is read here, before unlink below can change it.
        lost = !linked && errno == EEXIST;
    }
    // Removes only the temporary name; after a successful link the file lives on under the final
    // one.
    if (fd >= 0)
        ::unlink(temporaryPath.constData());

    if (linked)
        return true;
    // The unused key must not reach the caller: a value sealed with it could not be opened with
    // the key on disk.
    Crypto::OPENSSL_cleanse(key->data(), size_t(key->size()));
    key->clear();
    if (lost) // another writer created the key first: use that one
        return loadKey(key) == KeyState::Loaded;
    qWarning().noquote() << QStringLiteral("TokenProtection::createKey - the key file cannot be created: %1")
                                .arg(m_keyFilePath);
    return false;
}
