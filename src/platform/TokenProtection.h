// Keeps stored access tokens unreadable for anyone but the current user.
//
// A token is sealed with AES-256-GCM under a random 256-bit key that lives in a key file only
// the user may read (mode 0600, created on the first write). The name of the setting the value
// belongs to is bound into the seal, so a value cannot be moved to another key. The stored form
// is a versioned prefix followed by base64(nonce | ciphertext | tag), with a fresh nonce per
// write. A stored value without the prefix is a plain value left by an earlier version and is
// taken as it stands; a value is never written in the clear.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class TokenProtection
{
public:
    explicit TokenProtection(const QString &keyFilePath);

    // The name of the key file inside the application's data folder.
    static QString keyFileName();
    // True when `storedValue` carries the protected form's prefix.
    static bool isProtectedForm(const QString &storedValue);

    QString keyFilePath() const { return m_keyFilePath; }

    // The form to store for `token` under the setting `keyName`. An empty token is stored empty:
    // there is nothing to protect. Without a usable key (one is created when none exists) the
    // result is empty and a warning says why; the caller then stores nothing.
    std::optional<QString> protect(const QString &keyName, const QString &token) const;

    // The token text of a stored value: a plain value as it stands, a protected one opened with
    // the key file. A protected value that cannot be opened (no key, another key, damaged data)
    // reads as empty with a warning that names the setting, never the value.
    QString unprotect(const QString &keyName, const QString &storedValue) const;

private:
    enum class KeyState
    {
        Loaded,
        Missing,
        Refused,
    };

    KeyState loadKey(QByteArray *key) const;
    bool createKey(QByteArray *key) const;

    QString m_keyFilePath;
};
