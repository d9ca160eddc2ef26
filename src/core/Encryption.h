// AES-256-CBC encryption of documents, images and files (OpenSSL EVP, PKCS#7 padding).
//
// Two keying schemes:
// - derived keys, for data: key and IV come from pass bytes and the first 8 bytes of a salt
//   through EVP_BytesToKey (SHA-1, 5 iterations);
// - a direct key, for files: a 32-byte key and a 16-byte IV given as they are.
// The document and file functions take their key materials from the installation
// configuration; without well-formed materials they fail.
//
// Ciphertext carries no header, salt or IV: it is 16 * (n / 16 + 1) bytes for n plain bytes.
// Every failure gives an empty result, sets *ok to false when the caller passes `ok`, and writes
// a warning that names no key material. Decryption never returns bytes decrypted before a bad
// final block. All functions keep no state and may be called from any thread at once.
#pragma once

#include <QByteArray>
#include <QString>

#include <openssl/types.h>

#include <functional>

class QIODevice;

// Derives key and IV from `pass` and the first 8 bytes of `salt` and initialises `context` for
// encryption or decryption. 0 on success, -1 on failure (a salt shorter than 8 bytes included).
int initCipher(const QByteArray &pass, const QByteArray &salt, EVP_CIPHER_CTX *context, bool encrypt);
// Initialises `context` with the first 32 bytes of `key` and the first 16 bytes of `iv`.
// 0 on success, -1 on failure (a shorter key or IV included).
int initCipherWithKey(const QByteArray &key, const QByteArray &iv, EVP_CIPHER_CTX *context, bool encrypt);

QByteArray encryptData(const QByteArray &data, const QByteArray &pass, const QByteArray &salt,
                       bool *ok = nullptr);
QByteArray decryptData(const QByteArray &data, const QByteArray &pass, const QByteArray &salt,
                       bool *ok = nullptr);
QByteArray encryptWithKey(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                          bool *ok = nullptr);
QByteArray decryptWithKey(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                          bool *ok = nullptr);

// Project documents and images: the derived-key scheme with the pass data (the pass material
// encrypted with itself as pass and the salt material as salt) and the salt material.
QByteArray encryptDocumentData(const QByteArray &data, bool *ok = nullptr);
QByteArray decryptDocumentData(const QByteArray &data, bool *ok = nullptr);

// Files: the direct-key scheme with the file key (the pass material with its first 14 characters
// moved to its end) and the file IV.
QByteArray encryptWithFileKey(const QByteArray &data, bool *ok = nullptr);
QByteArray decryptWithFileKey(const QByteArray &data, bool *ok = nullptr);

// Transforms a whole regular file into `targetPath`, which is replaced only when the result has
// been written completely; the source is deleted afterwards when `removeSource` is set. False when
// the source is not a readable regular file, the transformation fails or the target cannot be
// written; the source and any earlier target are then kept as they were.
bool encryptFile(const QString &sourcePath, const QString &targetPath, bool removeSource);
bool decryptFile(const QString &sourcePath, const QString &targetPath, bool removeSource);
bool transformFile(const QString &sourcePath, const QString &targetPath, bool removeSource, bool encrypt);

// Test seam: when set, transformFile writes the target through this function, which returns the
// number of bytes it wrote. An empty function restores normal writing.
void setTransformFileWriteHookForTesting(
    std::function<qint64(QIODevice &target, const QByteArray &bytes)> hook);
