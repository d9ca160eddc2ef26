// fileMd5 over a 256 MiB file with a warm cache, against OpenSSL's MD5 read in 1 MiB blocks.
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <cstdio>
#include <sys/resource.h>

#include "BenchSupport.h"

namespace {

using bench::peakRssKiB;

QString baselineMd5(const QString &path)
{
    QFile file(path);
    // Unbuffered makes each read go straight into the 1 MiB block instead of through QFile's own
    // buffer, which would add a copy to the baseline.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    QByteArray block(1 << 20, Qt::Uninitialized);
    // read gives 0 at the end of the file and -1 on an error; both end the loop.
    for (qint64 n; (n = file.read(block.data(), block.size())) > 0;)
        EVP_DigestUpdate(ctx, block.constData(), size_t(n));
    // Sized for the longest digest OpenSSL knows; length then says how much is used, 16 bytes for
    // MD5, which become 32 hex digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, digest, &length);
    EVP_MD_CTX_free(ctx);
    return QString::fromLatin1(QByteArray(reinterpret_cast<char *>(digest), int(length)).toHex());
}

// Takes the fastest run, since other load on the machine can only add time. The start value is so
// large that the first run always replaces it.
template <typename F> double bestOfThree(F f)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.bin");
    {
        // The scope closes the file, so everything is written out before the first read.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i) {
            // The count is in 32-bit values, not bytes: 1048576 / 4 = 262144 per chunk.
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(chunk.data()),
                                                  chunk.size() / 4);
            out.write(chunk);
        }
    }
    baselineMd5(path); // warm the page cache
    // The first digest loads the crypto library; that one-time load is not the hashing's memory.
    {
        const QString small = dir.filePath("small.bin");
        QFile out(small);
        if (!out.open(QIODevice::WriteOnly) || out.write("warm-up") != 7)
            return 1;
        out.close();
        (void)fileMd5(small);
    }

    // A peak never falls, so the growth is read right after our runs and before the timed baseline
    // can raise it.
    const long rssBefore = peakRssKiB();
    QString ours;
    const double oursMs = bestOfThree([&] { ours = fileMd5(path); });
    const long rssGrowth = peakRssKiB() - rssBefore;
    QString theirs;
    const double baseMs = bestOfThree([&] { theirs = baselineMd5(path); });

    const double ratio = oursMs / baseMs;
    std::printf("fileMd5 256 MiB: %.1f ms; OpenSSL MD5 1 MiB blocks: %.1f ms; ratio %.2f (bar 1.25)\n",
                oursMs, baseMs, ratio);
    std::printf("fileMd5 peak RSS growth: %ld KiB (bar 1024 KiB)\n", rssGrowth);
    // Both digests are compared as hex text, and a mismatch is reported ahead of a missed bar.
    const bool ok = ours == theirs && ratio <= 1.25 && rssGrowth <= 1024;
    std::printf("%s\n", ok ? "PASS" : (ours != theirs ? "FAIL: digests differ" : "FAIL: over the bar"));
    return ok ? 0 : 1;
}
