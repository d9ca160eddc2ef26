// The upload of three order files totalling 300 MB to a loopback sink: a raw QTcpServer on a
// thread of its own that reads each request, discards the body while it computes its MD5, and
// answers 200, so that the client is measured alone. Baseline in the same run: a plain
// QNetworkAccessManager PUT of each file from a QFile. Reported: the median wall times, the peak
// resident memory above the process before the run, and the longest gap of a 10 ms timer on the
// GUI thread during the run.
#include "InstallationConfigFixture.h"

#include "cart/CartItemFile.h"
#include "cart/UploadInfo.h"
#include "cart/Uploader.h"
#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 5;
const qint64 kSizes[] = {150LL * 1024 * 1024, 100LL * 1024 * 1024, 50LL * 1024 * 1024};

// One connection of the sink: requests one after the other, bodies hashed and dropped.
class SinkConnection : public QObject
{
public:
    explicit SinkConnection(QTcpSocket *socket) : mSocket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, &QObject::deleteLater);
    }

private:
    void read()
    {
        while (mSocket->bytesAvailable() > 0) {
            if (mRemaining < 0) {
                mHead += mSocket->read(qMin<qint64>(mSocket->bytesAvailable(), 8192));
                const int end = mHead.indexOf("\r\n\r\n");
                if (end < 0)
                    continue;
                const QByteArray rest = mHead.mid(end + 4);
                mRemaining = 0;
                for (const QByteArray &line : mHead.left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        mRemaining = line.mid(15).trimmed().toLongLong();
                mHead.clear();
                mHash.reset();
                consume(rest);
            } else {
                consume(mSocket->read(qMin<qint64>(mSocket->bytesAvailable(), 1 << 20)));
            }
        }
    }
    void consume(const QByteArray &bytes)
    {
        const qint64 take = qMin<qint64>(bytes.size(), mRemaining);
        mHash.addData(QByteArrayView(bytes).first(take));
        mRemaining -= take;
        if (mRemaining == 0) {
            mSocket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
            mRemaining = -1;
            if (take < bytes.size())
                mHead = bytes.mid(take);
        }
    }

    QTcpSocket *mSocket;
    QByteArray mHead;
    qint64 mRemaining = -1;
    QCryptographicHash mHash{QCryptographicHash::Md5};
};

class Sink : public QTcpServer
{
protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        new SinkConnection(socket);
    }
};

struct GapProbe
{
    QTimer timer;
    QElapsedTimer since;
    double longest = 0;
    GapProbe()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = qMax(longest, bench::ms(since));
            since.restart();
        });
    }
    void start()
    {
        longest = 0;
        since.start();
        timer.start();
    }
    double stop()
    {
        timer.stop();
        return longest;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);

    QThread sinkThread;
    Sink sink;
    sink.moveToThread(&sinkThread);
    sinkThread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        &sink, [&] { port = sink.listen(QHostAddress::LocalHost, 0) ? sink.serverPort() : 0; },
        Qt::BlockingQueuedConnection);
    if (port == 0)
        return 1;
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    velmora::test::useInstallationConfig(
        QStringLiteral("[hosts]\nshopApiHost = 127.0.0.1:%1\n[network]\ntransferTimeoutMs = 30000\n")
            .arg(port)
            .toUtf8());
    UserDefault::instance()->setPrestaToken(QStringLiteral("bench-token"));

    QStringList paths;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    for (int n = 0; n < 3; ++n) {
        const QString path = cartDirectory() + QStringLiteral("/bench%1_content.vmo").arg(n);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (qint64 written = 0; written < kSizes[n]; written += block.size())
            file.write(block);
        paths << path;
    }
    QObject parent;
    QList<CartItemFile *> files;
    for (const QString &path : paths) {
        auto *file = new CartItemFile(path, &parent);
        file->setRemoteProjectId(QStringLiteral("bench"));
        files << file;
    }

    std::vector<double> uploaderTimes, baselineTimes, gaps;
    long peakGrowthKiB = 0;
    bool allUploaded = true;
    const auto baseline = [&] {
        QNetworkAccessManager manager;
        for (int n = 0; n < 3; ++n) {
            QFile file(paths.at(n));
            file.open(QIODevice::ReadOnly);
            QNetworkRequest request(QUrl(base + QStringLiteral("/storage/b%1").arg(n)));
            QNetworkReply *reply = manager.put(request, &file);
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            delete reply;
        }
    };
    const auto uploaderRun = [&] {
        Uploader uploader;
        QList<UploadInfo *> infos;
        for (int n = 0; n < 3; ++n) {
            auto *info = new UploadInfo(files.at(n), &uploader);
            info->setUploadInfos(
                {{QStringLiteral("data"),
                  QVariantMap{{QStringLiteral("id"), QStringLiteral("f%1").arg(n)},
                              {QStringLiteral("url"), base + QStringLiteral("/storage/f%1").arg(n)},
                              {QStringLiteral("headers"), QVariantMap()}}}});
            infos << info;
        }
        QEventLoop loop;
        bool success = false;
        QObject::connect(&uploader, &Uploader::finished, &loop, [&](bool ok) {
            success = ok;
            loop.quit();
        });
        const long before = bench::statusKiB("VmRSS:");
        bench::resetPeak();
        GapProbe probe;
        probe.start();
        uploaderTimes.push_back(bench::ms([&] {
            uploader.upload(infos);
            loop.exec();
        }));
        gaps.push_back(probe.stop());
        peakGrowthKiB = qMax(peakGrowthKiB, bench::statusKiB("VmHWM:") - before);
        allUploaded = allUploaded && success;
        while (uploader.isRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // Alternating which goes first, so that neither always meets a warmer machine.
    for (int run = 0; run < kRuns; ++run) {
        if (run % 2 == 0) {
            baselineTimes.push_back(bench::ms(baseline));
            uploaderRun();
        } else {
            uploaderRun();
            baselineTimes.push_back(bench::ms(baseline));
        }
    }
    QMetaObject::invokeMethod(
        &sink, [&] { sink.close(); }, Qt::BlockingQueuedConnection);
    sinkThread.quit();
    sinkThread.wait();

    const double uploaderMs = bench::median(uploaderTimes);
    const double baselineMs = bench::median(baselineTimes);
    std::printf("upload of 3 files, 300 MB, to a loopback sink (median of %d runs)\n", kRuns);
    std::printf(
        "  uploader:  %.0f ms\n  baseline:  %.0f ms (plain PUT from QFile)\n  ratio:     %.2f (bar 1.20)\n",
        uploaderMs, baselineMs, uploaderMs / baselineMs);
    std::printf("  peak resident growth: %.1f MB (bar 32 MB)\n", double(peakGrowthKiB) / 1024.0);
    std::printf("  longest GUI timer gap: %.1f ms (bar 50 ms)\n",
                *std::max_element(gaps.begin(), gaps.end()));
    std::printf("  every file uploaded: %s\n", allUploaded ? "yes" : "no");
    return allUploaded ? 0 : 1;
}
