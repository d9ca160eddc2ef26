// The PDF creation page running the order job of a 100-sheet book (the cover and 99 spreads, two
// photo boxes each) in a shown 900 x 700 dialog: the longest gap between two turns of the GUI
// thread's loop (a 10 ms timer; wall clock and the thread's own busy time) from the push of the
// page until the job has ended, thumbnails and progress included. Bar: 50 ms of busy time.
//
// The cart entry that follows measures the order files on the GUI thread (their MD5): that step,
// `CartOrder::addProject` with the finished job, is reported apart, against `fileMd5` of the same
// three files (median of the runs).
#include "CartFixture.h"
#include "PdfFixture.h"
#include "PdfProjects.h"
#include "StallProbe.h"

#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/PdfCreationNavigationPage.h"
#include "core/ApplicationFolders.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/NavigationWidget.h"
#include "model/ModelClassFactory.h"
#include "model/PdfRenderInfo.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

constexpr int kSheets = 100;
constexpr qint64 kStallBarMs = 50;
constexpr int kHashRuns = 7;

std::unique_ptr<Project> makeBook()
{
    auto project = std::make_unique<Project>();
    // A project on its working file, as the editor's are.
    QString error;
    if (!project->createFile(error))
        std::printf("no working file: %s\n", qPrintable(error));
    Product *product = ProductManager::instance()->product("cartbook");
    project->setProduct(product);
    project->suspendUndo();
    for (ProductAttributeKey key : {ProductAttribute::giftBox, ProductAttribute::sharedProject})
        project->setAttributeValue(key, product->defaultAttributeValue(key));
    project->resumeUndo();
    project->addSheet(coverSheet(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5));
    for (int i = 1; i < kSheets; ++i) {
        Sheet *sheet = doublePageSheet(Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
        project->addSheet(sheet);
        TestPhotoItem *left = addPhoto(sheet, QRectF(20, 20, 160, 110), probeColour(i));
        left->pixels = QSize(1200, 800);
        TestPhotoItem *right = addPhoto(sheet, QRectF(230, 20, 160, 110), probeColour(i + 7));
        right->pixels = QSize(1200, 800);
    }
    return project;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    ImageManager::registerProjectFileHooks();
    registerPdfFixtureClasses();
    ProductManager::instance()->adoptProductsForTesting({makeCartBook().release()});
    QDir().mkpath(cartDirectory());
    CartOrder *cart = CartOrder::createWithoutCartFile();
    CartManager::instance()->setCartOrder(cart);

    std::unique_ptr<Project> project = makeBook();
    auto dialog = std::make_unique<QDialog>();
    auto *layout = new QVBoxLayout(dialog.get());
    auto *stack = new NavigationWidget(dialog.get());
    layout->addWidget(stack);
    dialog->resize(900, 700);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return 2;

    StallProbe probe;
    qint64 jobGapMs = -1;
    qint64 jobBusyMs = -1;
    // The cart's announcement comes inside the final step: what the probe holds then are the turns
    // of the job, without that step.
    QObject::connect(cart, &CartOrder::itemCountChanged, [&] {
        jobGapMs = probe.longestGapMs();
        jobBusyMs = probe.longestBusyMs();
    });
    QElapsedTimer wall;
    wall.start();
    probe.start();
    auto *page = new PdfCreationNavigationPage(makeOrderRenderInfo(project.get()), dialog.get(), stack);
    stack->push(page, true);
    const bool ended =
        QTest::qWaitFor([page] { return page->mode() >= PdfCreationNavigationPage::Failed; }, 600000);
    probe.stop();
    const double jobMs = bench::ms(wall);
    if (!ended || page->mode() != PdfCreationNavigationPage::Finished || cart->items().size() != 1) {
        std::printf("the order job did not end in the cart (mode %d)\n", page->mode());
        return 2;
    }
    const PdfRenderInfo info = page->renderInfo();
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The final step alone, on a cart of its own, against hashing the same files.
    const QStringList files{info.contentFile.path, info.coverFile.path, info.thumbnailFile.path};
    qint64 bytes = 0;
    for (const QString &file : files)
        bytes += QFileInfo(file).size();
    std::vector<double> addTimes;
    std::vector<double> hashTimes;
    for (int run = 0; run < kHashRuns; ++run) {
        std::unique_ptr<CartOrder> other(CartOrder::createWithoutCartFile());
        addTimes.push_back(bench::ms([&] { other->addProject(info); }));
        hashTimes.push_back(bench::ms([&] {
            for (const QString &file : files)
                fileMd5(file);
        }));
    }

    std::printf("PDF creation page, order job of %d sheets (%.1f MB of order files), %.0f ms\n", kSheets,
                bytes / 1e6, jobMs);
    std::printf("  longest loop gap while the job ran: %lld ms wall clock, %lld ms busy (bar %lld ms busy)\n",
                static_cast<long long>(jobGapMs), static_cast<long long>(jobBusyMs),
                static_cast<long long>(kStallBarMs));
    std::printf("  longest loop gap with the final step:  %lld ms wall clock, %lld ms busy\n",
                static_cast<long long>(probe.longestGapMs()), static_cast<long long>(probe.longestBusyMs()));
    std::printf(
        "  final step addProject: %.1f ms median; baseline fileMd5 of the three files: %.1f ms median\n",
        bench::median(addTimes), bench::median(hashTimes));
    const bool failed = jobBusyMs < 0 || jobBusyMs > kStallBarMs;
    if (failed)
        std::printf("FAILED: the GUI thread was busy for more than %lld ms in one turn\n",
                    static_cast<long long>(kStallBarMs));
    CartManager::instance()->setCartOrder(nullptr);
    delete cart;
    return failed ? 1 : 0;
}
