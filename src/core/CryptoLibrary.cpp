// Loading the system's crypto library on first use.
#include "core/CryptoLibrary.h"

#include <QDebug>
#include <QLibrary>
#include <QStringList>

namespace Crypto {

namespace {

// Clears secrets also when the library is missing.
void clearBytes(void *bytes, size_t length)
{
    // Writing through a volatile pointer keeps the compiler from dropping the clearing of a buffer
    // that is not read again.
    volatile unsigned char *byte = static_cast<volatile unsigned char *>(bytes);
    while (length--)
        *byte++ = 0;
}

Functions withoutLibrary()
{
    Functions none;
    none.OPENSSL_cleanse = clearBytes;
    return none;
}

Functions load()
{
    Functions loaded = withoutLibrary();
#if defined(Q_OS_WIN)
    // The name carries the major version of the headers the program was built with: major 3 asks
    // for libcrypto-3-x64.
    QLibrary library(QStringLiteral("libcrypto-%1-x64").arg(OPENSSL_VERSION_MAJOR));
#else
    QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
#endif
    // Never unloaded: the library keeps state for the whole process.
    if (!library.load()) {
        qWarning().noquote() << "Crypto - the crypto library cannot be loaded:" << library.errorString();
        return loaded;
    }
    QStringList missing;
#define VELMORA_CRYPTO_RESOLVE(name)                                                                         \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(library.resolve(#name));                           \
    if (!loaded.name)                                                                                        \
        missing << QStringLiteral(#name);
    VELMORA_CRYPTO_FUNCTIONS(VELMORA_CRYPTO_RESOLVE)
#undef VELMORA_CRYPTO_RESOLVE
    if (!missing.isEmpty()) {
        qWarning().noquote() << "Crypto - the crypto library lacks" << missing.join(QLatin1String(", "));
        // One missing function discards the resolved ones too, so callers meet either the whole
        // set or none.
        return withoutLibrary();
    }
    return loaded;
}

} // namespace

const Functions &functions()
{
    // The static is initialised once; threads that call meanwhile wait for it, and a failed load
    // is not tried again.
    static const Functions loaded = load();
    return loaded;
}

} // namespace Crypto
