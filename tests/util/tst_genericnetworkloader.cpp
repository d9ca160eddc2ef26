// The generic network loader against the loopback stand-in: plain downloads and their errors,
// pixmaps with and without the cache, results that always come from the event loop, the
// least-recently-used order of the cache, self-deleting requests, and refused or hostile input.
#include "InstallationConfigFixture.h"
#include "SignalRecorder.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "util/GenericNetworkLoader.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtEndian>

#include <zlib.h>

using namespace velmora::test;

namespace {

// Written to the configuration as the transfer timeout; `settle` waits at most five times as long,
// 4000 ms.
constexpr int kTimeoutMs = 800;

QByteArray pngBytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header announces `side` × `side` pixels (far beyond the reader's allocation limit)
// with the few bytes of a tiny picture behind it.
QByteArray oversizedPng(quint32 side)
{
    // Starting from a real picture keeps the signature and the order of the chunks valid, so only
    // the announced size is out of line.
    QByteArray bytes = pngBytes(QSize(1, 1), Qt::red);
    // A PNG starts with 8 bytes of signature, then 4 of length and 4 of chunk type, so the width
    // is at offset 16 and the height at 20, both big-endian.
    qToBigEndian(side, bytes.data() + 16);
    qToBigEndian(side, bytes.data() + 20);
    // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored right behind them at 29. If it were left as it was, the picture could be rejected as
    // damaged before its size matters.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData() + 12), 17));
    qToBigEndian(crc, bytes.data() + 29);
    return bytes;
}

// Holds what a request delivered through either signal. `count` adds up both, so a request that
// emits twice, or emits `done` as well as `donePixmap`, is noticed.
struct Result
{
    QByteArray data;
    QPixmap pixmap;
    QString error;
    int count = 0;
};

// Connects to the request's signals at once, as callers must.
Result *watch(GenericNetworkRequest *request, Result *result)
{
    // The handlers keep the bare pointer, so the Result must live until the request has delivered;
    // the tests call `settle` before it goes out of scope.
    QObject::connect(request, &GenericNetworkRequest::done,
                     [result](const QByteArray &data, const QString &error) {
                         result->data = data;
                         result->error = error;
                         ++result->count;
                     });
    QObject::connect(request, &GenericNetworkRequest::donePixmap,
                     [result](const QPixmap &pixmap, const QString &error) {
                         result->pixmap = pixmap;
                         result->error = error;
                         ++result->count;
                     });
    return result;
}

} // namespace

// The loader and its pixmap cache live through all tests. Tests that depend on what is cached
// therefore use query numbers of their own, so that none meets a picture left by another.
class TestGenericNetworkLoader : public QObject
{
    Q_OBJECT

    StandInHttpServer m_server;
    const QByteArray m_png = pngBytes(QSize(8, 4), Qt::blue);
    GenericNetworkLoader *m_loader = nullptr;

    QUrl address(const QString &path, int n = -1) const
    {
        QUrl url = m_server.url(path);
        // The number makes a different address for the cache while the server still answers by the
        // path. The default of -1 leaves the query out.
        if (n >= 0)
            url.setQuery(QStringLiteral("n=%1").arg(n));
        return url;
    }

    // Waits until the request has delivered and is gone.
    static bool settle(GenericNetworkRequest *request, const Result &result)
    {
        // Turns null when the request is destroyed, which is how the function sees that the
        // request has deleted itself.
        QPointer<GenericNetworkRequest> guard(request);
        // A request that has already answered would not emit again, and the loop would run until
        // the timer ends it.
        if (result.count == 0 && guard) {
            QEventLoop loop;
            // Queued, so that the loop ends after the signal's direct handlers have run and the
            // Result is filled.
            QObject::connect(request, &GenericNetworkRequest::done, &loop, &QEventLoop::quit,
                             Qt::QueuedConnection);
            QObject::connect(request, &GenericNetworkRequest::donePixmap, &loop, &QEventLoop::quit,
                             Qt::QueuedConnection);
            // Ends the loop if no signal comes; `count` is then still 0 and the function returns
            // false.
            QTimer::singleShot(5 * kTimeoutMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // `deleteLater` only posts an event, which need not have been handled when the loop ends.
        // Sending it here makes the check of `guard` dependable.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !guard && result.count == 1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(
            !useInstallationConfig("[network]\ntransferTimeoutMs = " + QByteArray::number(kTimeoutMs) + "\n")
                 .isEmpty());

        m_server.setResponse("/pic.png", {200, m_png, "image/png", 0, {}});
        m_server.setResponse("/page.html",
                             {200, "<html><body>not a picture</body></html>", "text/html", 0, {}});
        // 60000 × 60000 pixels at 4 bytes each would take 14.4 GB, so the reader has to refuse the
        // picture from its header.
        m_server.setResponse("/huge.png", {200, oversizedPng(60000), "image/png", 0, {}});
        m_loader = GenericNetworkLoader::instance();
        QCOMPARE(GenericNetworkLoader::instance(), m_loader);
        QVERIFY(!m_loader->parent());
    }

    // Clears the recorded requests only; the responses set in `initTestCase` and the pixmap cache
    // stay.
    void init() { m_server.clearRequests(); }

    void plainDownloads()
    {
        Result ok;
        GenericNetworkRequest *request = m_loader->get(address("/pic.png"));
        watch(request, &ok);
        // Nothing may be delivered inside `get`: the caller can connect only after it returns and
        // would miss an earlier signal.
        QCOMPARE(ok.count, 0);
        QVERIFY(settle(request, ok));
        QCOMPARE(ok.data, m_png);
        QVERIFY(ok.error.isEmpty());

        // No response is set for this path, so the server answers with an error status. The body
        // of such an answer must not turn up as data.
        Result missing;
        request = m_loader->get(address("/missing"));
        watch(request, &missing);
        QVERIFY(settle(request, missing));
        QVERIFY(missing.data.isEmpty());
        QVERIFY(!missing.error.isEmpty());
        QVERIFY2(missing.error.contains("Not Found"), qPrintable(missing.error));
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(m_server.requests().first().method, QByteArray("GET"));
    }

    void pixmaps_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("cache");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<QString>("error");

        QTest::newRow("cached") << "/pic.png" << true << true << "";
        QTest::newRow("not cached") << "/pic.png" << false << true << "";
        // The transfer succeeds with status 200 and the failure comes from decoding, hence a
        // different message from the 404 row.
        QTest::newRow("HTML page") << "/page.html" << true << false << "Invalid image data";
        QTest::newRow("beyond the allocation limit") << "/huge.png" << true << false << "Invalid image data";
        QTest::newRow("404") << "/missing" << true << false << "Not Found";
    }

    void pixmaps()
    {
        QFETCH(QString, path);
        QFETCH(bool, cache);
        QFETCH(bool, decoded);
        QFETCH(QString, error);

        // Counts across the rows, giving each its own address from n=1001 on. With a shared one,
        // the row without the cache would find the picture stored by the row before.
        static int round = 0;
        const QUrl url = address(path, 1000 + ++round);
        Result result;
        GenericNetworkRequest *request = m_loader->getPixmap(url, cache);
        watch(request, &result);
        QVERIFY(settle(request, result));
        QCOMPARE(result.pixmap.isNull(), !decoded);
        if (decoded) {
            QCOMPARE(result.pixmap.size(), QSize(8, 4));
            QVERIFY(result.error.isEmpty());
        } else {
            QVERIFY2(result.error.contains(error), qPrintable(result.error));
            // A failed transfer must keep its own message and not be reported as a picture that
            // could not be decoded.
            if (error != "Invalid image data")
                QVERIFY(result.error != "Invalid image data");
        }
        // Only a decoded picture that was asked for with the cache may be stored: a failure leaves
        // no entry, nor does a download with `cache` off.
        QCOMPARE(m_loader->cachedPixmap(url).isNull(), !(decoded && cache));
        if (decoded && cache)
            QCOMPARE(m_loader->cachedPixmap(url).toImage(), result.pixmap.toImage());
    }

    void cacheHitsComeFromTheEventLoopWithoutTraffic()
    {
        const QUrl url = address("/pic.png", 1);
        Result first;
        GenericNetworkRequest *request = m_loader->getPixmap(url, true);
        watch(request, &first);
        QVERIFY(settle(request, first));
        // Forgets the download that filled the cache, so the empty list at the end proves that the
        // second request stayed off the network.
        m_server.clearRequests();

        SignalRecorder recorder;
        Result hit;
        request = m_loader->getPixmap(url, true);
        recorder.record("donePixmap", request, &GenericNetworkRequest::donePixmap);
        watch(request, &hit);
        // The picture is already in memory, yet it must not be delivered inside `getPixmap`;
        // callers rely on the same order as for a download.
        QVERIFY(recorder.emissions().isEmpty());
        QCOMPARE(hit.count, 0);
        QPointer<GenericNetworkRequest> guard(request);
        QCoreApplication::processEvents();
        QCOMPARE(recorder.count("donePixmap"), 1);
        QCOMPARE(hit.pixmap.size(), QSize(8, 4));
        QVERIFY(hit.error.isEmpty());
        // The answer has arrived, so `settle` skips its loop and just carries out the pending
        // deletion.
        QVERIFY(settle(request, hit));
        QVERIFY(m_server.requests().isEmpty());
    }

    void leastRecentlyUsedIsDroppedFirst_data()
    {
        QTest::addColumn<bool>("readFirst");
        QTest::newRow("untouched") << false;
        QTest::newRow("first read before the last download") << true;
    }

    void leastRecentlyUsedIsDroppedFirst()
    {
        QFETCH(bool, readFirst);

        // Each row has its own range of addresses; otherwise the second would be answered from
        // pictures the first left in the cache.
        const int base = readFirst ? 20000 : 10000;
        const auto download = [&](int n) {
            Result result;
            GenericNetworkRequest *request = m_loader->getPixmap(address("/pic.png", base + n), true);
            watch(request, &result);
            return settle(request, result) && !result.pixmap.isNull();
        };
        // Fills the cache to its size with this row's pictures, which pushes out all that earlier
        // tests left.
        for (int n = 0; n < GenericNetworkLoader::PixmapCacheSize; ++n)
            QVERIFY(download(n));
        // Looking a picture up counts as use: n=0 moves from the oldest place to the newest, and
        // n=1 becomes the next to go.
        if (readFirst)
            QVERIFY(!m_loader->cachedPixmap(address("/pic.png", base)).isNull());
        // One picture more than fits. It drops n=0 if nothing was read, or n=1 if n=0 was read
        // just before.
        QVERIFY(download(GenericNetworkLoader::PixmapCacheSize));

        QCOMPARE(m_loader->cachedPixmap(address("/pic.png", base)).isNull(), !readFirst);
        QCOMPARE(m_loader->cachedPixmap(address("/pic.png", base + 1)).isNull(), readFirst);
        // The third picture stays in both rows, which shows that the extra download pushed out
        // just one entry.
        QVERIFY(!m_loader->cachedPixmap(address("/pic.png", base + 2)).isNull());
        QVERIFY(!m_loader->cachedPixmap(address("/pic.png", base + GenericNetworkLoader::PixmapCacheSize))
                     .isNull());
    }

    void twoRequestsForOneUncachedAddress()
    {
        const QUrl url = address("/pic.png", 2);
        Result a;
        Result b;
        GenericNetworkRequest *first = m_loader->getPixmap(url, true);
        GenericNetworkRequest *second = m_loader->getPixmap(url, true);
        QVERIFY(first != second);
        watch(first, &a);
        watch(second, &b);
        // The second request may finish and delete itself while `settle` runs the loop for the
        // first. The guard is taken beforehand because the bare pointer may be dangling
        // afterwards.
        QPointer<GenericNetworkRequest> secondGuard(second);
        QVERIFY(settle(first, a));
        QTRY_VERIFY(!secondGuard);
        QCOMPARE(b.count, 1);
        // Requests for the same address are not merged: nothing is cached when the second starts,
        // so it makes a download of its own.
        QCOMPARE(m_server.requestsFor("/pic.png").size(), 2);
        QVERIFY(!m_loader->cachedPixmap(url).isNull());
    }

    void refusedAddressesAnswerFromTheEventLoop_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("local file") << QUrl("file:///etc/passwd");
        QTest::newRow("plain http elsewhere") << QUrl("http://192.0.2.1/pic.png");
        QTest::newRow("no scheme") << QUrl("pic.png");
        QTest::newRow("empty") << QUrl();
    }

    void refusedAddressesAnswerFromTheEventLoop()
    {
        QFETCH(QUrl, url);

        Result plain;
        GenericNetworkRequest *request = m_loader->get(url);
        watch(request, &plain);
        // A refusal is known at once but is still delivered later, through the same signal as a
        // finished download.
        QCOMPARE(plain.count, 0);
        QVERIFY(settle(request, plain));
        QVERIFY(plain.data.isEmpty());
        QVERIFY(!plain.error.isEmpty());

        Result pixmap;
        request = m_loader->getPixmap(url, true);
        watch(request, &pixmap);
        QCOMPARE(pixmap.count, 0);
        QVERIFY(settle(request, pixmap));
        QVERIFY(pixmap.pixmap.isNull());
        // `get` and `getPixmap` refuse with the same text, so the reason does not depend on how
        // the address was asked for.
        QCOMPARE(pixmap.error, plain.error);
        QVERIFY(m_server.requests().isEmpty());
    }

    void oversizedBodyIsAnError()
    {
        // Streamed from a sparse file, so that neither side holds the body.
        QFile big(QDir::tempPath() + "/big.bin");
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte above the limit, the smallest body that must fail. Resizing writes no data, so
        // the file takes hardly any disk space where sparse files are supported.
        QVERIFY(big.resize(GenericNetworkLoader::MaximumBodyBytes + 1));
        big.close();
        StandInHttpServer::Response streamed(200, QByteArray(), "application/octet-stream");
        streamed.bodyFile = big.fileName();
        m_server.setResponse("/big", streamed);
        Result result;
        GenericNetworkRequest *request = m_loader->get(address("/big"));
        watch(request, &result);
        QVERIFY(settle(request, result));
        // The part received before the limit was passed must not be handed on as if it were the
        // whole body.
        QVERIFY(result.data.isEmpty());
        QVERIFY2(result.error.contains("larger than"), qPrintable(result.error));
        m_server.removeResponse("/big");
        big.remove();
    }
};

VELMORA_TEST_MAIN(TestGenericNetworkLoader)
#include "tst_genericnetworkloader.moc"
