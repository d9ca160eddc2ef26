// The upload benchmark's run (three order files, 300 MB, to the loopback sink) with the upload page
// shown: its hint page in the web view, and every progress record of the run handed to the page,
// which repaints its headline, byte count and bar. A 10 ms timer on the GUI thread measures the
// longest stall during each run: the thread's own busy time (bar 50 ms) and the wall-clock gap
// beside it.
#include "StallProbe.h"
#include "UploadSink.h"

#include "cart/WizardNavigationPage.h"
#include "gui/NavigationWidget.h"
#include "gui/web/CustomWebEngineView.h"
#include "gui/web/UploadNavigationPage.h"

#include <QApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 3;
constexpr qint64 kBarMs = 50;

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    qputenv("VELMORA_RESOURCES_DIR", VELMORA_BUILD_DIR);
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

    NavigationWidget stack;
    stack.resize(900, 700);
    stack.show();
    stack.push(new WizardNavigationPage(&stack), false);
    auto *page = new UploadNavigationPage(&stack, stack.currentPage());
    stack.push(page, false);
    // The hint page is in before the runs start.
    auto *view = page->findChild<CustomWebEngineView *>();
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    if (!loaded.wait(20000))
        std::printf("  (the hint page did not finish loading)\n");

    std::vector<double> busy, gaps, times;
    int records = 0;
    bool allUploaded = true;
    for (int run = 0; run < kRuns; ++run) {
        Uploader uploader;
        const QList<UploadInfo *> infos = uploadbench::makeInfos(uploader, files, base);
        // The page's own slot shows every record, as during an order.
        QObject::connect(&uploader, SIGNAL(progressChanged(Uploader::Progress)), page,
                         SLOT(onUploadProgressChanged(Uploader::Progress)));
        QObject::connect(&uploader, &Uploader::progressChanged, &uploader, [&records] { ++records; });
        QEventLoop loop;
        bool success = false;
        QObject::connect(&uploader, &Uploader::finished, &loop, [&](bool ok) {
            success = ok;
            loop.quit();
        });
        velmora::test::StallProbe probe;
        probe.start();
        times.push_back(bench::ms([&] {
            uploader.upload(infos);
            loop.exec();
        }));
        probe.stop();
        busy.push_back(double(probe.longestBusyMs()));
        gaps.push_back(double(probe.longestGapMs()));
        allUploaded = allUploaded && success;
        while (uploader.isRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    uploadbench::stopSink(sink, sinkThread);

    const double longestBusy = *std::max_element(busy.begin(), busy.end());
    std::printf("upload of 3 files, 300 MB, to a loopback sink with the upload page shown (%d runs)\n",
                kRuns);
    std::printf("  run time (median): %.0f ms, progress records shown: %d\n", bench::median(times), records);
    for (int run = 0; run < kRuns; ++run)
        std::printf("  run %d: longest GUI-thread stall %.0f ms busy, %.0f ms wall-clock gap\n", run + 1,
                    busy[run], gaps[run]);
    const bool pass = longestBusy <= kBarMs;
    std::printf("  longest busy stall: %.0f ms (bar %lld ms): %s\n", longestBusy, kBarMs,
                pass ? "ok" : "FAIL");
    std::printf("  every file uploaded: %s\n", allUploaded ? "yes" : "no");
    return allUploaded && pass ? 0 : 1;
}
