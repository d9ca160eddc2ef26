// The controller's start-up chain against a loopback stand-in that answers every request at once:
// the time from the first start-up event to the start of stage 3 (the loaders, one after the
// other), against the same run's bare replay of the requests the chain made, one after another,
// through a plain QNetworkAccessManager (bar: 1.5 ×). Stage 3 (theme packs and design list) is
// reported apart, and so are the time at which each step's text appears, the same requests through
// a new manager each, and one of the chain's loaders on its own. The GUI thread's longest stall in
// stages 1 and 2 (bar: 50 ms busy).
#include "InstallationConfigFixture.h"
#include "StallProbe.h"
#include "StandInHttpServer.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "core/VersionCheckLoader.h"
#include "gui/DocumentManager.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "services/GoogleAnalyticsManager.h"
#include "gui/ApplicationStyleLoader.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

constexpr double kRatioBar = 1.5;
constexpr int kStallBarMs = 50;
constexpr int kBaselineRuns = 5;

// One manager for all requests, or (`fresh`) a new one per request, as each loader has its own.
double replay(const QList<StandInHttpServer::RecordedRequest> &requests, const QString &base, bool fresh = false)
{
    auto shared = std::make_unique<QNetworkAccessManager>();
    QElapsedTimer timer;
    timer.start();
    for (const StandInHttpServer::RecordedRequest &request : requests) {
        std::unique_ptr<QNetworkAccessManager> own;
        if (fresh)
            own = std::make_unique<QNetworkAccessManager>();
        QNetworkAccessManager &manager = fresh ? *own : *shared;
        QUrl url(base + request.path);
        if (!request.query.isEmpty())
            url.setQuery(request.query);
        QNetworkRequest networkRequest(url);
        networkRequest.setTransferTimeout(2000);
        QNetworkReply *reply = request.method == "POST" ? manager.post(networkRequest, request.body)
                                                        : manager.get(networkRequest);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->readAll();
        reply->deleteLater();
    }
    return bench::ms(timer);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VelmoraBench"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraBench"));
    // As the program: new documents record the version that made them.
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();

    StandInHttpServer server;
    if (!server.start() || !useServiceHost(server.baseUrl(), 2000)) {
        std::printf("the stand-in could not start\n");
        return 1;
    }

    DocumentManager *manager = DocumentManager::instance();
    StallProbe probe;
    QElapsedTimer chain;
    double toStage3 = -1;
    double stage3 = -1;
    qint64 stallBusy = -1;
    qint64 stallGap = -1;
    // Connected before the chain connects: it runs just before stage 3 begins.
    QObject::connect(ProductManager::instance(), &ProductManager::productWebviewConfigLoaded, manager, [&] {
        toStage3 = bench::ms(chain);
        probe.stop();
        stallBusy = probe.longestBusyMs();
        stallGap = probe.longestGapMs();
    });
    // When each step's text appears: where the time goes.
    QList<QPair<QString, double>> steps;
    QTimer stepWatch;
    QObject::connect(&stepWatch, &QTimer::timeout, manager, [&] {
        const QStringList texts = manager->splashTexts();
        while (steps.size() < texts.size())
            steps.append({texts.at(steps.size()), bench::ms(chain)});
    });
    stepWatch.start(1);
    // The chain is timed from its first start-up event; the splash screen that `start` shows
    // before it is reported apart.
    struct FirstStartupEvent : QObject
    {
        DocumentManager *manager = nullptr;
        QElapsedTimer *chain = nullptr;
        double *beforeChain = nullptr;
        QElapsedTimer *sinceStart = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == manager && event->type() >= QEvent::User && manager->startupEventCount() == 0 &&
                *beforeChain < 0) {
                *beforeChain = bench::ms(*sinceStart);
                chain->start();
            }
            return false;
        }
    } firstEvent;
    QElapsedTimer sinceStart;
    double beforeChain = -1;
    firstEvent.manager = manager;
    firstEvent.chain = &chain;
    firstEvent.beforeChain = &beforeChain;
    firstEvent.sinceStart = &sinceStart;
    manager->installEventFilter(&firstEvent);
    probe.start();
    sinceStart.start();
    chain.start();
    manager->start(QString(), QString());
    // Waited for in an event loop, as the program's own loop waits: it wakes as soon as the stand-in
    // or a loader has something to do (a polling wait with sleeps would add its naps to every
    // request of the chain).
    QEventLoop chainLoop;
    QTimer finishedCheck;
    QObject::connect(&finishedCheck, &QTimer::timeout, &chainLoop, [&] {
        if (manager->isStartupFinished())
            chainLoop.exit(0);
    });
    finishedCheck.start(1);
    QTimer::singleShot(120000, &chainLoop, [&] { chainLoop.exit(1); });
    const int chainResult = chainLoop.exec();
    finishedCheck.stop();
    if (chainResult != 0) {
        std::printf("the chain did not end\n");
        return 1;
    }
    stage3 = bench::ms(chain) - toStage3;
    stepWatch.stop();
    const QList<StandInHttpServer::RecordedRequest> requests = server.requests();

    std::vector<double> baselines;
    for (int i = 0; i < kBaselineRuns; ++i)
        baselines.push_back(replay(requests, server.baseUrl()));
    const double baseline = bench::median(baselines);
    std::vector<double> freshBaselines;
    for (int i = 0; i < kBaselineRuns; ++i)
        freshBaselines.push_back(replay(requests, server.baseUrl(), true));
    const double freshBaseline = bench::median(freshBaselines);

    // One loader of the chain on its own, after the chain.
    std::vector<double> gateTimes;
    for (int i = 0; i < kBaselineRuns; ++i) {
        QElapsedTimer gateClock;
        gateClock.start();
        VersionCheckLoader gate{QUrl(appcastUrl())};
        QSignalSpy ready(&gate, &VersionCheckLoader::ready);
        ready.wait(5000);
        gateTimes.push_back(bench::ms(gateClock));
    }
    std::printf("for reference, one version-gate loader on its own: %.1f ms (median of %d)\n",
                bench::median(gateTimes), kBaselineRuns);

    const double ratio = baseline > 0 ? toStage3 / baseline : 0;
    std::printf("start-up chain, first start-up event to stage 3: %.1f ms (%lld requests)\n", toStage3,
                static_cast<long long>(requests.size()));
    std::printf("before it, from the call of start (the splash screen): %.1f ms\n", beforeChain);
    std::printf("baseline, the same requests one after another: %.1f ms (median of %d)\n", baseline, kBaselineRuns);
    std::printf("ratio: %.2f (bar %.1f) %s\n", ratio, kRatioBar, ratio <= kRatioBar ? "PASS" : "FAIL");
    std::printf("for reference, a new manager per request (as each loader has its own): %.1f ms\n", freshBaseline);
    for (const auto &step : steps)
        std::printf("  step \"%s\" seen at %.1f ms\n", qPrintable(step.first), step.second);
    std::printf("stage 3 (theme packs, design list), reported apart: %.1f ms\n", stage3);
    std::printf("GUI thread in stages 1 and 2: longest busy %lld ms, longest gap %lld ms (bar %d ms busy) %s\n",
                static_cast<long long>(stallBusy), static_cast<long long>(stallGap), kStallBarMs,
                stallBusy <= kStallBarMs ? "PASS" : "FAIL");
    std::fflush(stdout);
    // The controller lives until the process ends, as in the program; its folders go first, as
    // the quick exit leaves them behind otherwise.
    home.remove();
    std::_Exit(0);
}
