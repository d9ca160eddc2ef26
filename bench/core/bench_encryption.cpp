// encryptDocumentData followed by decryptDocumentData of a 20 MB generated XML document, against
// OpenSSL's EVP AES-256-CBC encryption and decryption of the same bytes with a key derived once.
#include "core/Encryption.h"
#include "core/InstallationConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

using bench::median;
using bench::resetPeak;
using bench::statusKiB;

constexpr qsizetype kDocumentBytes = 20 * 1000 * 1000;
constexpr int kRuns = 9;
// These two values go into the configuration file and into the baseline's key derivation. Both
// sides must use the same ones, or the cipher texts compared in main would differ.
const QByteArray kSaltMaterial = "00112233445566778899aabbccddeeff";
const QByteArray kPassMaterial = "0123456789abcdef0123456789abcdef";

QByteArray generatedDocument()
{
    QByteArray xml;
    xml.reserve(kDocumentBytes + 256);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><Project name=\"bench\">\n";
    // At about 88 bytes a line, i ends near 226,000 and i * 7919 near 1.8 billion, still within a
    // 32-bit int. A document of more than about 24 MB would overflow this product.
    for (int i = 0; xml.size() < kDocumentBytes - 32; ++i)
        xml += "  <ImageItem id=\"" + QByteArray::number(i) + "\" pos=\"" + QByteArray::number(i % 297) +
               "," + QByteArray::number(i % 210) + "\" size=\"80,60\" rotation=\"0\" link=\"photo_" +
               QByteArray::number(i * 7919 % 100000) + ".jpg\"/>\n";
    xml += "</Project></root>\n";
    return xml;
}

QByteArray baselineCipher(const QByteArray &data, const unsigned char *key, const unsigned char *iv,
                          bool encrypt)
{
    // CBC padding adds 1 to 16 bytes, so 16 spare bytes are enough in either direction. The array
    // is left uninitialized so that the baseline doesn't pay for filling 20 MB first.
    QByteArray out(data.size() + 16, Qt::Uninitialized);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    int f = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    const auto *in = reinterpret_cast<const unsigned char *>(data.constData());
    if (encrypt) {
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
        EVP_EncryptUpdate(ctx, o, &n, in, int(data.size()));
        EVP_EncryptFinal_ex(ctx, o + n, &f);
    } else {
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
        EVP_DecryptUpdate(ctx, o, &n, in, int(data.size()));
        EVP_DecryptFinal_ex(ctx, o + n, &f);
    }
    EVP_CIPHER_CTX_free(ctx);
    // n bytes come from the update and f from the final block. 20 bytes of input encrypt to 16 +
    // 16 = 32, and those 32 decrypt to 16 + 4 = 20, so the padding is cut off again.
    out.resize(n + f);
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    QTemporaryDir dir;
    const QString configPath = dir.filePath(QStringLiteral("installation.ini"));
    {
        // The block closes the file at its end, so its content is written out before the
        // configuration is loaded again below.
        QFile config(configPath);
        if (!config.open(QIODevice::WriteOnly))
            return 1;
        config.write("[encryption]\ncipherMaterialA = " + kSaltMaterial +
                     "\ncipherMaterialB = " + kPassMaterial + "\n");
    }
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(configPath));
    InstallationConfig::reloadForTesting();

    // The baseline's key: derived once, as the document functions derive it per call.
    const QByteArray passData = encryptData(kPassMaterial, kPassMaterial, kSaltMaterial);
    // The buffers have the library's maximum sizes; AES-256-CBC fills 32 bytes of the key and 16
    // of the iv.
    unsigned char key[EVP_MAX_KEY_LENGTH];
    unsigned char iv[EVP_MAX_IV_LENGTH];
    // The derivation must match that of the document functions: SHA-1 with a count of 5. The
    // library reads just the first 8 bytes of the salt, here the characters "00112233" as they
    // stand and not as hex.
    EVP_BytesToKey(
        EVP_aes_256_cbc(), EVP_sha1(), reinterpret_cast<const unsigned char *>(kSaltMaterial.constData()),
        reinterpret_cast<const unsigned char *>(passData.constData()), int(passData.size()), 5, key, iv);

    // Taken before the document exists, so that the input counts towards the peak, as the bar of
    // three times the input assumes.
    const long rssBeforeInput = statusKiB("VmRSS:");
    const QByteArray document = generatedDocument();
    const double inputKiB = document.size() / 1024.0;

    // Peak memory of one round trip, counted from before the input existed.
    bool peakOk = resetPeak();
    bool ok = false;
    {
        // The block frees cipher and plain text before the timed runs. The contents are compared
        // in full here; the timed runs check the decrypted text by size only.
        bool encrypted = false;
        bool decrypted = false;
        const QByteArray cipher = encryptDocumentData(document, &encrypted);
        const QByteArray plain = decryptDocumentData(cipher, &decrypted);
        ok = encrypted && decrypted && plain == document;
    }
    const long peakKiB = statusKiB("VmHWM:") - rssBeforeInput;
    // A growth of zero or less can't be right with a 20 MB input in memory, so it is treated as
    // not measured.
    peakOk = peakOk && peakKiB > 0;

    std::vector<double> ours;
    std::vector<double> base;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray cipher = encryptDocumentData(document);
        const QByteArray plain = decryptDocumentData(cipher);
        ours.push_back(timer.nsecsElapsed() / 1e6);
        // The timer has already been read, so neither this check nor the one below adds to a
        // measured time.
        ok = ok && plain.size() == document.size();

        timer.restart();
        const QByteArray baseCipher = baselineCipher(document, key, iv, true);
        const QByteArray basePlain = baselineCipher(baseCipher, key, iv, false);
        base.push_back(timer.nsecsElapsed() / 1e6);
        // Equal cipher texts show that both sides did the same work with the same key and iv;
        // without that, the ratio would mean nothing.
        ok = ok && baseCipher == cipher && basePlain.size() == document.size();
    }

    const double oursMs = median(ours);
    const double baseMs = median(base);
    const double ratio = oursMs / baseMs;
    const double memoryRatio = peakKiB / inputKiB;
    std::printf("bench_encryption: %lld bytes of XML, median of %d runs\n",
                static_cast<long long>(document.size()), kRuns);
    std::printf(
        "  encryptDocumentData + decryptDocumentData %.2f ms; EVP AES-256-CBC with a derived key %.2f ms; "
        "ratio %.2f (bar 1.2)\n",
        oursMs, baseMs, ratio);
    if (peakOk)
        std::printf("  peak memory of a round trip, input included: %ld KiB = %.2f x the input (bar 3.0 x + "
                    "256 KiB)\n",
                    peakKiB, memoryRatio);
    else
        std::printf("  peak memory could not be measured on this system\n");
    // Input, ciphertext and result are held once each; the allowance covers the page rounding of
    // those three buffers and the one-time set-up of the cipher library and the configuration.
    const bool pass = ok && ratio <= 1.2 && (!peakOk || peakKiB <= 3 * inputKiB + 256);
    std::printf("%s\n", pass ? "PASS" : (ok ? "FAIL: over a bar" : "FAIL: results differ"));
    return pass ? 0 : 1;
}
