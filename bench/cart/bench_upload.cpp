// The upload of three order files totalling 300 MB to a loopback sink: a raw QTcpServer on a
// thread of its own that reads each request, discards the body while it computes its MD5, and
// answers 200, so that the client is measured alone. Baseline in the same run: a plain
// QNetworkAccessManager PUT of each file from a QFile. Reported: the median wall times, the peak
// resident memory above the process before the run, and the longest gap of a 10 ms timer on the
// GUI thread during the run.

#include "UploadSink.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 5;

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
    uploadbench::Sink sink;
    const quint16 port = uploadbench::startSink(sink, sinkThread);
    if (port == 0)
        return 1;
    const QString base = uploadbench::useSinkAsShop(port);

    const QStringList paths = uploadbench::writeOrderFiles();
    if (paths.isEmpty())
        return 1;
    QObject parent;
    const QList<CartItemFile *> files = uploadbench::makeCartFiles(paths, &parent);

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
        const QList<UploadInfo *> infos = uploadbench::makeInfos(uploader, files, base);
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
    uploadbench::stopSink(sink, sinkThread);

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
