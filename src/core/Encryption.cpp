/*
 * The public data functions all run through one path: transform checks the buffer, makes a cipher
 * context and lets a callback key it, then runCipher performs the update and the final step. The
 * document and file functions first fetch the installation's materials, shape them into a key and
 * call the explicit-key functions with it. transformFile wraps the file-key pair in a whole-file
 * read and an atomic write. The one piece of shared mutable state is the write hook, which is
 * reached under its mutex.
 */
#include "core/Encryption.h"

#include "core/CryptoLibrary.h"
#include "core/InstallationConfig.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>

#include <climits>
#include <memory>

namespace {

// initCipher demands exactly this length from the derivation; initCipherWithKey takes it as the
// minimum.
constexpr int kKeyLength = 32;
constexpr int kIvLength = 16;
constexpr int kBlockLength = 16;
// EVP_BytesToKey reads eight salt bytes without knowing the buffer's length, so a shorter salt has
// to be refused beforehand.
constexpr int kSaltLength = 8;
// Part of the data format: ciphertext does not record the count, so changing it makes existing
// data undecryptable.
constexpr int kDerivationRounds = 5;
// Also fixed by existing files: another rotation gives another file key.
constexpr int kFileKeyRotation = 14;
// EVP works on int lengths; the output needs one block more than the input.
constexpr qint64 kMaximumInputLength = INT_MAX - 2 * kBlockLength;

// Frees the context on whichever return transform takes, including those after a failed
// initialisation.
struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX *context) const { Crypto::EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// A function-local static is built on first use and its initialisation is thread-safe, so callers
// do not depend on the order of static construction.
QMutex &writeHookMutex()
{
    static QMutex mutex;
    return mutex;
}

// Returns a bare reference: hold writeHookMutex() while reading or assigning through it.
std::function<qint64(QIODevice &, const QByteArray &)> &writeHook()
{
    static std::function<qint64(QIODevice &, const QByteArray &)> hook;
    return hook;
}

// Logs a failure without key material and drops this thread's pending library errors.
QByteArray failed(const char *where, const char *what, bool *ok)
{
    // The library's error queue belongs to the thread and outlives this call; a leftover entry
    // could be taken for the failure of a later, unrelated operation.
    Crypto::ERR_clear_error();
    qWarning().noquote() << QStringLiteral("%1 - %2").arg(QLatin1String(where), QLatin1String(what));
    if (ok)
        *ok = false;
    // An empty array alone does not prove failure, since ciphertext that holds nothing but padding
    // decrypts to zero bytes. Only *ok tells the two apart.
    return QByteArray();
}

// One whole-buffer update followed by the final step on an initialised context.
QByteArray runCipher(EVP_CIPHER_CTX *context, const QByteArray &data, bool encrypt, const char *where,
                     bool *ok)
{
    // Room for the input plus one block: the update may hold back a block for the final step.
    QByteArray out(data.size() + kBlockLength, Qt::Uninitialized);
    // Taken once, after the allocation; out must not be resized until both steps have written
    // through this pointer.
    auto *buffer = reinterpret_cast<unsigned char *>(out.data());
    const auto *input = reinterpret_cast<const unsigned char *>(data.constData());
    int written = 0;
    int finalWritten = 0;
    if (encrypt) {
        // The cast to int loses nothing because transform has already bounded the size.
        if (Crypto::EVP_EncryptUpdate(context, buffer, &written, input, int(data.size())) != 1)
            return failed(where, "encryption failed", ok);
        // The final step appends the padded last block behind the update's output. For 20 input
        // bytes the update writes 16 and this step 16, giving 32 in a buffer of 36.
        if (Crypto::EVP_EncryptFinal_ex(context, buffer + written, &finalWritten) != 1)
            return failed(where, "encryption failed", ok);
    } else {
        // With padding on, the update keeps back the last block: of 32 bytes it releases 16.
        if (Crypto::EVP_DecryptUpdate(context, buffer, &written, input, int(data.size())) != 1)
            return failed(where, "decryption failed: damaged data", ok);
        // Checks and strips the padding of the block held back; for the 32 bytes made from 20
        // plain ones it writes the last 4.
        if (Crypto::EVP_DecryptFinal_ex(context, buffer + written, &finalWritten) != 1)
            return failed(where, "decryption failed: wrong key or damaged data", ok);
    }
    // Cuts off the spare, uninitialised tail, so that only bytes the cipher wrote are returned.
    out.resize(written + finalWritten);
    if (ok)
        *ok = true;
    return out;
}

// Checks the input, creates a context, initialises it through `init` and runs the cipher.
template <typename Init>
QByteArray transform(const QByteArray &data, bool encrypt, const char *where, bool *ok, Init init)
{
    // This limit keeps the int casts and the extra output block in runCipher from overflowing.
    if (data.size() > kMaximumInputLength)
        return failed(where, "data too large", ok);
    // Encryption always adds padding, so even empty input yields one block and genuine ciphertext
    // is never empty. Empty input is therefore refused for decryption only.
    if (!encrypt && data.isEmpty())
        return failed(where, "nothing to decrypt", ok);
    // CBC output with padding is a whole number of blocks; 40 bytes, for example, must have been
    // cut short or altered.
    if (!encrypt && data.size() % kBlockLength != 0)
        return failed(where, "decryption failed: damaged data", ok);
    const Context context(Crypto::EVP_CIPHER_CTX_new());
    if (!context)
        return failed(where, "no cipher context", ok);
    // The init functions report 0 for success, unlike the EVP calls, which report 1.
    if (init(context.get()) != 0)
        return failed(where, "cipher initialisation failed", ok);
    return runCipher(context.get(), data, encrypt, where, ok);
}

// The materials of the installation, or false (and a warning) when it has none.
bool cipherMaterials(QByteArray *salt, QByteArray *pass, QByteArray *fileIv, const char *where)
{
    // No library call has been made at this point, so there is no error queue to clear; the
    // callers set *ok themselves.
    const InstallationConfig &config = InstallationConfig::instance();
    if (!config.hasCipherMaterials()) {
        qWarning().noquote()
            << QStringLiteral("%1 - no cipher materials configured").arg(QLatin1String(where));
        return false;
    }
    *salt = config.cipherMaterialA();
    *pass = config.cipherMaterialB();
    *fileIv = config.cipherMaterialAPrefix();
    return true;
}

// Derives the pass data anew on each call. With the 32-character pass material that
// InstallationConfig insists on, it comes to 48 bytes: two full blocks and one of padding.
QByteArray documentTransform(const QByteArray &data, bool encrypt, const char *where, bool *ok)
{
    QByteArray salt, pass, fileIv;
    if (!cipherMaterials(&salt, &pass, &fileIv, where)) {
        if (ok)
            *ok = false;
        return QByteArray();
    }
    bool passOk = false;
    // Uses its own flag, so that the caller's *ok reflects the outcome of the whole operation and
    // not of this preparatory step.
    const QByteArray passData = encryptData(pass, pass, salt, &passOk);
    if (!passOk)
        return failed(where, "the pass data could not be built", ok);
    return encrypt ? encryptData(data, passData, salt, ok) : decryptData(data, passData, salt, ok);
}

// The name in `where` appears only in the warning about absent materials; cipher failures are
// logged under encryptWithKey or decryptWithKey.
QByteArray fileTransform(const QByteArray &data, bool encrypt, const char *where, bool *ok)
{
    QByteArray salt, pass, fileIv;
    if (!cipherMaterials(&salt, &pass, &fileIv, where)) {
        if (ok)
            *ok = false;
        return QByteArray();
    }
    // Characters 14 to 31 come first, then 0 to 13, so the length stays 32 and meets kKeyLength.
    // The hexadecimal digits serve as key bytes as they stand and are not decoded.
    const QByteArray fileKey = pass.mid(kFileKeyRotation) + pass.left(kFileKeyRotation);
    return encrypt ? encryptWithKey(data, fileKey, fileIv, ok) : decryptWithKey(data, fileKey, fileIv, ok);
}

} // namespace

int initCipher(const QByteArray &pass, const QByteArray &salt, EVP_CIPHER_CTX *context, bool encrypt)
{
    // Tested before the derivation, which would otherwise read beyond a short salt.
    if (!context || salt.size() < kSaltLength) {
        qWarning() << "initCipher - the salt is shorter than" << kSaltLength << "bytes";
        return -1;
    }
    // Sized for the largest key and IV the library supports, whatever cipher is named below.
    unsigned char key[EVP_MAX_KEY_LENGTH];
    unsigned char iv[EVP_MAX_IV_LENGTH];
    // Fills both key and iv and returns the key length in bytes, or 0 on error, which the length
    // test below also catches.
    const int keyLength = Crypto::EVP_BytesToKey(Crypto::EVP_aes_256_cbc(), Crypto::EVP_sha1(),
                                                 reinterpret_cast<const unsigned char *>(salt.constData()),
                                                 reinterpret_cast<const unsigned char *>(pass.constData()),
                                                 int(pass.size()), kDerivationRounds, key, iv);
    // Failure is the starting value and there is no early return from here on, so the wiping at
    // the end is reached on each branch.
    int result = -1;
    if (keyLength != kKeyLength) {
        qWarning().noquote()
            << QStringLiteral("initCipher - Key size is %1 bits - should be 256 bits").arg(keyLength * 8);
    } else {
        const int status =
            encrypt ? Crypto::EVP_EncryptInit_ex(context, Crypto::EVP_aes_256_cbc(), nullptr, key, iv)
                    : Crypto::EVP_DecryptInit_ex(context, Crypto::EVP_aes_256_cbc(), nullptr, key, iv);
        result = status == 1 ? 0 : -1;
    }
    // The context holds its own key schedule by now, so the local copies can go. A plain memset on
    // arrays that are not read again might be optimised away; this call is not.
    Crypto::OPENSSL_cleanse(key, sizeof key);
    Crypto::OPENSSL_cleanse(iv, sizeof iv);
    return result;
}

int initCipherWithKey(const QByteArray &key, const QByteArray &iv, EVP_CIPHER_CTX *context, bool encrypt)
{
    // The library reads fixed amounts from the raw pointers below, so the sizes must be checked
    // here.
    if (!context || key.size() < kKeyLength || iv.size() < kIvLength) {
        qWarning() << "initCipherWithKey - key or IV too short";
        return -1;
    }
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *ivBytes = reinterpret_cast<const unsigned char *>(iv.constData());
    const int status =
        encrypt ? Crypto::EVP_EncryptInit_ex(context, Crypto::EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes)
                : Crypto::EVP_DecryptInit_ex(context, Crypto::EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes);
    return status == 1 ? 0 : -1;
}

// Empty data is valid and gives 16 bytes. The callback captures by reference, which holds because
// transform runs it before returning.
QByteArray encryptData(const QByteArray &data, const QByteArray &pass, const QByteArray &salt, bool *ok)
{
    return transform(data, true, "encryptData", ok,
                     [&](EVP_CIPHER_CTX *context) { return initCipher(pass, salt, context, true); });
}

// Needs the same pass and salt as the encryption, because nothing in the data identifies them.
QByteArray decryptData(const QByteArray &data, const QByteArray &pass, const QByteArray &salt, bool *ok)
{
    return transform(data, false, "decryptData", ok,
                     [&](EVP_CIPHER_CTX *context) { return initCipher(pass, salt, context, false); });
}

// Differs from encryptData only in the callback: the key bytes enter the cipher without
// derivation.
QByteArray encryptWithKey(const QByteArray &data, const QByteArray &key, const QByteArray &iv, bool *ok)
{
    return transform(data, true, "encryptWithKey", ok,
                     [&](EVP_CIPHER_CTX *context) { return initCipherWithKey(key, iv, context, true); });
}

QByteArray decryptWithKey(const QByteArray &data, const QByteArray &key, const QByteArray &iv, bool *ok)
{
    return transform(data, false, "decryptWithKey", ok,
                     [&](EVP_CIPHER_CTX *context) { return initCipherWithKey(key, iv, context, false); });
}

QByteArray encryptDocumentData(const QByteArray &data, bool *ok)
{
    return documentTransform(data, true, "encryptDocumentData", ok);
}

QByteArray decryptDocumentData(const QByteArray &data, bool *ok)
{
    return documentTransform(data, false, "decryptDocumentData", ok);
}

QByteArray encryptWithFileKey(const QByteArray &data, bool *ok)
{
    return fileTransform(data, true, "encryptWithFileKey", ok);
}

QByteArray decryptWithFileKey(const QByteArray &data, bool *ok)
{
    return fileTransform(data, false, "decryptWithFileKey", ok);
}

bool encryptFile(const QString &sourcePath, const QString &targetPath, bool removeSource)
{
    return transformFile(sourcePath, targetPath, removeSource, true);
}

bool decryptFile(const QString &sourcePath, const QString &targetPath, bool removeSource)
{
    return transformFile(sourcePath, targetPath, removeSource, false);
}

// Works in the order read, transform, write, remove, so each failure before the commit leaves both
// files untouched.
bool transformFile(const QString &sourcePath, const QString &targetPath, bool removeSource, bool encrypt)
{
    // A regular file only: a folder cannot be read whole and a FIFO would wait for a writer.
    const QFileInfo sourceInfo(sourcePath);
    if (sourcePath.isEmpty() || !sourceInfo.isFile()) {
        qWarning() << "transformFile - the source is not a regular file:" << sourcePath;
        return false;
    }
    // Asked of the file system before reading; transform would refuse the data too, but only once
    // all of it was in memory.
    if (sourceInfo.size() > kMaximumInputLength) {
        qWarning() << "transformFile - the source is too large:" << sourcePath;
        return false;
    }
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        qWarning() << "transformFile - can not open the source" << sourcePath << source.errorString();
        return false;
    }
    const QByteArray plain = source.readAll();
    // readAll has no failure result of its own and may return part of the file, so the error state
    // decides. It is taken before close() can change it.
    const bool readOk = source.error() == QFileDevice::NoError;
    // Released before the target is written, since both may be the same path and Windows does not
    // replace a file that is still open.
    source.close();
    if (!readOk) {
        qWarning() << "transformFile - can not read the source" << sourcePath;
        return false;
    }

    bool ok = false;
    const QByteArray bytes = encrypt ? encryptWithFileKey(plain, &ok) : decryptWithFileKey(plain, &ok);
    // An empty result counts as failure as well, so an existing target is never replaced by an
    // empty file.
    if (!ok || bytes.isEmpty())
        return false;

    // The target is replaced only by a complete result.
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly)) {
        qWarning() << "transformFile - can not open the target" << targetPath << target.errorString();
        return false;
    }
    // The hook is copied under the lock and called after its release, so a hook that itself calls
    // the setter does not deadlock.
    std::function<qint64(QIODevice &, const QByteArray &)> hook;
    {
        const QMutexLocker locker(&writeHookMutex());
        hook = writeHook();
    }
    const qint64 written = hook ? hook(target, bytes) : target.write(bytes);
    // Catches short writes as well as the -1 that write() returns on error.
    if (written != bytes.size()) {
        target.cancelWriting();
        qWarning() << "transformFile - can not write the target" << targetPath;
        return false;
    }
    // Until this call the bytes sit in a temporary file; the commit renames it over the target.
    if (!target.commit()) {
        qWarning() << "transformFile - can not write the target" << targetPath << target.errorString();
        return false;
    }

    // With the target in the source's place the result is all that is left.
    if (removeSource && !isSameFilePath(sourcePath, targetPath) && !QFile::remove(sourcePath))
        qWarning() << "transformFile - can not remove the source" << sourcePath;
    // Reached also when the source could not be removed: that is only warned about, because the
    // target is complete.
    return true;
}

// Applies to the whole process. A transformation that has already copied the earlier hook still
// finishes with that one.
void setTransformFileWriteHookForTesting(std::function<qint64(QIODevice &, const QByteArray &)> hook)
{
    const QMutexLocker locker(&writeHookMutex());
    writeHook() = std::move(hook);
}
