// The functions of the system's crypto library that document encryption, token protection and
// file digests use, resolved when one of them is first called: the program does not map the
// library at start-up. Call them as Crypto::EVP_EncryptInit_ex(...) and so on, with the library's
// own signatures. When the library or a function cannot be found (one warning says so), a call
// does nothing and returns the library's failure value: 0, or null for a pointer.
#pragma once

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <utility>

#define VELMORA_CRYPTO_FUNCTIONS(X)                                                                          \
    X(ERR_clear_error)                                                                                       \
    X(EVP_BytesToKey)                                                                                        \
    X(EVP_CIPHER_CTX_ctrl)                                                                                   \
    X(EVP_CIPHER_CTX_free)                                                                                   \
    X(EVP_CIPHER_CTX_new)                                                                                    \
    X(EVP_DecryptFinal_ex)                                                                                   \
    X(EVP_DecryptInit_ex)                                                                                    \
    X(EVP_DecryptUpdate)                                                                                     \
    X(EVP_DigestFinal_ex)                                                                                    \
    X(EVP_DigestInit_ex)                                                                                     \
    X(EVP_DigestUpdate)                                                                                      \
    X(EVP_EncryptFinal_ex)                                                                                   \
    X(EVP_EncryptInit_ex)                                                                                    \
    X(EVP_EncryptUpdate)                                                                                     \
    X(EVP_MD_CTX_free)                                                                                       \
    X(EVP_MD_CTX_new)                                                                                        \
    X(EVP_aes_256_cbc)                                                                                       \
    X(EVP_aes_256_gcm)                                                                                       \
    X(EVP_md5)                                                                                               \
    X(EVP_sha1)                                                                                              \
    X(OPENSSL_cleanse)                                                                                       \
    X(RAND_bytes)

namespace Crypto {

struct Functions
{
#define VELMORA_CRYPTO_POINTER(name) decltype(&::name) name = nullptr;
    VELMORA_CRYPTO_FUNCTIONS(VELMORA_CRYPTO_POINTER)
#undef VELMORA_CRYPTO_POINTER
};

// Loaded by the first call, from any thread; every pointer null when the library is missing.
const Functions &functions();

template <typename Function, typename... Args> auto call(Function function, Args &&...args)
{
    using Result = decltype(function(std::forward<Args>(args)...));
    if (!function)
        return Result();
    return function(std::forward<Args>(args)...);
}

#define VELMORA_CRYPTO_FORWARD(name)                                                                         \
    template <typename... Args> auto name(Args &&...args)                                                    \
    {                                                                                                        \
        return call(functions().name, std::forward<Args>(args)...);                                          \
    }
VELMORA_CRYPTO_FUNCTIONS(VELMORA_CRYPTO_FORWARD)
#undef VELMORA_CRYPTO_FORWARD

} // namespace Crypto
