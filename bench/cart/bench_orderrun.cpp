// The whole order run through the order wizard dialog (the book of the order-run test: a cover,
// two double pages, three photos, one empty text box) against the shop, storage and update
// stand-ins, which answer on a thread of their own: the wall time of each step (render: "Add to
// cart" until the check-cart page; check: the online cart check until the cart view; transfer
// start: the maintenance check and the hint page until the upload page; commit: "Start upload"
// until the order commit ended; upload: from there until the confirmation page) and the longest
// GUI-thread block of each step (a 10 ms timer; busy time and wall-clock gap). Bar: no busy block
// above 50 ms, except the turn in which `CartOrder::addProject` measures the order files, which
// is reported apart (and timed alone on a cart of its own).
#include "InstallationConfigFixture.h"
#include "OrderRunFixture.h"
#include "OrderStandInServer.h"
#include "StallProbe.h"

#include "cart/CartDialogRunner.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/PrestaHandler.h"
#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "util/ImageManager.h"
#include "util/LocalisationUtilities.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

constexpr qint64 kBarMs = 50;
constexpr int kAddRuns = 7;
const QString kKeyId = QStringLiteral("4d5e6f70-8192-4aa3-b4c5-d6e7f8091a2b");
const QString kSecret = QStringLiteral("Ys6Ub3Wr9Mk5Jv8Tn2Dz0Qe4Hg7Fx1Lc");
const QString kToken = QStringLiteral("tok-orderrun-bench");

class Browser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

struct Step
{
    const char *name;
    double ms = 0;
    qint64 busyMs = 0;
    qint64 gapMs = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    qputenv("VELMORA_RESOURCES_DIR", VELMORA_BUILD_DIR);
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    ImageManager::registerProjectFileHooks();
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    ProductManager::instance()->adoptProductsForTesting({makeRunBook().release()});
    CartDialog::registerDialogRunner();
    Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");

    // The stand-ins answer on their own thread, so that their work is not the GUI thread's.
    QThread serverThread;
    serverThread.start();
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    OrderStandInServer *shop = nullptr;
    bool started = false;
    QMetaObject::invokeMethod(
        &serverContext,
        [&] {
            shop = new OrderStandInServer(kKeyId, kSecret);
            started = shop->start();
            shop->acceptToken(kToken);
            shop->setResponse("/updates/maintenance-presta.xml", 200, "<maintenance active=\"0\" en=\"x\"/>");
            shop->setResponse("/updates/newspage_upload/newspage_upload_en.html", 200, "<html>Hints</html>");
            shop->setResponse("/updates/order.php", 200, "thanks");
        },
        Qt::BlockingQueuedConnection);
    const auto stopServer = [&] {
        QMetaObject::invokeMethod(
            &serverContext, [&] { delete shop; }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
    };
    if (!started || !useShopHosts(shop->apiHost(), shop->baseUrl(), kKeyId, kSecret, 15000)) {
        std::printf("the stand-ins did not start\n");
        stopServer();
        return 2;
    }
    UserDefault::instance()->setPrestaToken(kToken);
    clearCartFolder();
    auto *cart = new CartOrder;
    cart->save();
    CartManager::instance()->setCartOrder(cart);

    QTemporaryDir photos;
    OrderRunProject fixture;
    if (!fixture.build(ProductManager::instance()->product("runbook"), photos.path())) {
        std::printf("the fixture project could not be built\n");
        stopServer();
        return 2;
    }

    auto dialog = std::make_unique<CartDialog>(fixture.project.get(), CartDialog::OrderProject, nullptr);
    OrderRunSteps steps(dialog.get());
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()) || !steps.waitFor<IssueNavigationPage>(5000)) {
        std::printf("the issue page did not come\n");
        stopServer();
        return 2;
    }

    std::vector<Step> done;
    bool ok = true;
    const auto measure = [&](const char *name, const std::function<bool()> &step) {
        if (!ok)
            return;
        StallProbe probe;
        QElapsedTimer wall;
        wall.start();
        probe.start();
        ok = step();
        probe.stop();
        done.push_back({name, bench::ms(wall), probe.longestBusyMs(), probe.longestGapMs()});
        if (!ok)
            std::printf("the step \"%s\" did not end where it should\n", name);
    };

    // The render step, without the turn of addProject: the probe's figures when the cart announces
    // the new entry (inside that turn, before its measuring is counted).
    qint64 renderBusyMs = -1;
    qint64 renderGapMs = -1;
    StallProbe *renderProbe = nullptr;
    QObject::connect(cart, &CartOrder::itemCountChanged, [&] {
        if (renderProbe && renderBusyMs < 0) {
            renderBusyMs = renderProbe->longestBusyMs();
            renderGapMs = renderProbe->longestGapMs();
        }
    });
    if (ok) {
        StallProbe probe;
        renderProbe = &probe;
        QElapsedTimer wall;
        wall.start();
        probe.start();
        ok = steps.confirmWarningsAndAddToCart() && steps.waitForCheckCart();
        probe.stop();
        renderProbe = nullptr;
        done.push_back(
            {"render (with addProject)", bench::ms(wall), probe.longestBusyMs(), probe.longestGapMs()});
        if (!ok)
            std::printf("the PDF job did not reach the check-cart page\n");
    }
    PdfRenderInfo info;
    for (NavigationPage *page : steps.stack()->pages()) {
        if (auto *creation = qobject_cast<PdfCreationNavigationPage *>(page))
            info = creation->renderInfo();
    }
    measure("check", [&] { return steps.waitForCartView(); });

    // addProject alone, on carts of their own, between the steps.
    std::vector<double> addTimes;
    if (ok) {
        for (int run = 0; run < kAddRuns; ++run) {
            std::unique_ptr<CartOrder> other(CartOrder::createWithoutCartFile());
            addTimes.push_back(bench::ms([&] { other->addProject(info); }));
        }
    }

    measure("transfer start", [&] { return steps.startDataTransfer(); });
    UploadNavigationPage *upload = steps.current<UploadNavigationPage>();
    bool committed = false;
    if (upload)
        QObject::connect(upload->shopClient(), &PrestaHandler::commitOrderFinished,
                         [&] { committed = true; });
    measure("commit",
            [&] { return steps.startUpload() && QTest::qWaitFor([&] { return committed; }, 60000); });
    measure("upload", [&] { return steps.waitForConfirmation(120000); });
    if (ok)
        ok = steps.openOnlineCart() && cart->items().isEmpty() && browser.urls.size() == 1;
    int accepted = 0;
    QMetaObject::invokeMethod(
        &serverContext,
        [&] {
            for (const OrderStandInServer::StoredFile &file : shop->storedFiles())
                accepted += file.accepted ? 1 : 0;
        },
        Qt::BlockingQueuedConnection);
    ok = ok && accepted == 3;

    std::printf(
        "order run through the order wizard: a book of 3 sheets with 3 photos, to loopback stand-ins\n");
    bool pass = true;
    for (const Step &step : done) {
        std::printf(
            "  %-26s %8.0f ms wall; longest GUI-thread block %3lld ms busy, %3lld ms wall-clock gap\n",
            step.name, step.ms, static_cast<long long>(step.busyMs), static_cast<long long>(step.gapMs));
        if (std::string(step.name).rfind("render", 0) != 0)
            pass = pass && step.busyMs <= kBarMs;
    }
    std::printf("  render without the addProject turn:  longest block %lld ms busy, %lld ms wall-clock gap\n",
                static_cast<long long>(renderBusyMs), static_cast<long long>(renderGapMs));
    std::printf("  addProject alone (measuring the 3 order files): %.1f ms median of %d\n",
                bench::median(addTimes), kAddRuns);
    pass = pass && renderBusyMs >= 0 && renderBusyMs <= kBarMs;
    std::printf("  files accepted by the storage: %d of 3; run complete: %s\n", accepted, ok ? "yes" : "no");
    std::printf("  bar: no block above %lld ms busy (addProject apart): %s\n", static_cast<long long>(kBarMs),
                pass ? "ok" : "FAIL");

    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fixture.project.reset();
    CartManager::instance()->setCartOrder(nullptr);
    delete cart;
    stopServer();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    return ok && pass ? 0 : 1;
}

#include "bench_orderrun.moc"
