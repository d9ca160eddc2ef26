// Showing the cart view: carts of 5 and of 20 entries, each with a 1500 x 1500 PNG thumbnail, in a
// shown 900 x 700 stack styled with the application's sheet. Measured from the push of a new page
// to the moment every thumbnail in sight has been painted with its picture (median of the runs;
// the pictures are read on workers). The baseline,
// measured in the same run, reads the same thumbnails at 180 x 180 through ImageHelper. Bar: the
// page at most 1.5 times the baseline. Reported beside it: the longest gap between two turns of
// the GUI thread's loop while the page was shown (wall clock and the thread's own busy time).
#include "StallProbe.h"

#include "cart/CartItem.h"
#include "cart/CartItemWidget.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/CartViewNavigationPage.h"
#include "core/ApplicationFolders.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/NavigationWidget.h"
#include "gui/PixmapLabel.h"
#include "gui/WidgetStyles.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "util/ImageHelper.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kSide = 1500;
constexpr int kRuns = 7;
constexpr double kBar = 1.5;

// A thumbnail like a rendered page: smooth colour areas with some noise, as PNG.
bool writeThumbnail(const QString &path, quint32 seed)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < kSide; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            const quint32 n = random.generate() & 0x7;
            line[x] = 0xff000000u | ((((x >> 3) + n) & 0xff) << 16) | ((((y >> 3) + n) & 0xff) << 8) |
                      ((((x + y) >> 4) + seed) & 0xff);
        }
    }
    return image.save(path, "PNG");
}

// Notes which thumbnails have been painted with their picture.
class PaintWatcher : public QObject
{
public:
    QSet<QObject *> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto *label = qobject_cast<PixmapLabel *>(watched); label && label->hasPicture())
                painted.insert(watched);
        return QObject::eventFilter(watched, event);
    }
};

struct Figures
{
    double pageMs = 0;
    double baselineMs = 0;
    qint64 longestGapMs = 0;
    qint64 longestBusyMs = 0;
};

Figures measure(QWidget &window, const QList<Product *> &products, int entries)
{
    CartOrder *cart = CartOrder::createWithoutCartFile();
    CartManager::instance()->setCartOrder(cart);
    QList<CartItem *> items;
    QStringList paths;
    for (int i = 0; i < entries; ++i) {
        auto *item = new CartItem;
        item->setItemId(QStringLiteral("bench-%1").arg(i));
        item->setCartOrder(cart);
        item->setTitle(QStringLiteral("Project %1").arg(i));
        Product *product = products.at(i % products.size());
        item->setProduct(product);
        item->setPageCount(quint64(std::max(1, product->pageCountDefault())));
        item->setQuantity(quint64(std::max(1, product->orderQuantity().min)));
        item->setInfoPlacedInCartDate(QDateTime::currentDateTime());
        items << item;
        paths << item->thumbnailPath();
        if (!QFileInfo::exists(item->thumbnailPath()) && !writeThumbnail(item->thumbnailPath(), quint32(i)))
            std::printf("could not write %s\n", qPrintable(item->thumbnailPath()));
    }
    cart->setItems(items);

    std::vector<double> baseline;
    std::vector<double> page;
    Figures figures;
    for (int run = 0; run < kRuns; ++run) {
        baseline.push_back(bench::ms([&] {
            for (const QString &path : paths) {
                const QImage image = ImageHelper::readScaledImage(bench::readFile(path), QSize(180, 180));
                if (image.isNull())
                    std::printf("baseline: no image from %s\n", qPrintable(path));
            }
        }));

        auto stack = std::make_unique<NavigationWidget>(&window);
        stack->resize(window.size());
        stack->show();
        QApplication::processEvents();
        PaintWatcher watcher;
        qApp->installEventFilter(&watcher);
        velmora::test::StallProbe probe;
        probe.start();
        QElapsedTimer clock;
        clock.start();
        auto *shown = new CartViewNavigationPage(&window, stack.get());
        stack->push(shown, false);
        const auto complete = [&] {
            const QList<PixmapLabel *> labels = shown->findChildren<PixmapLabel *>();
            if (labels.isEmpty())
                return false;
            for (PixmapLabel *label : labels)
                if (!label->visibleRegion().isEmpty() && !watcher.painted.contains(label))
                    return false;
            return !watcher.painted.isEmpty();
        };
        while (!complete() && clock.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        page.push_back(bench::ms(clock));
        // A few more turns, so that the probe sees the loop run freely again.
        QTest::qWait(30);
        probe.stop();
        qApp->removeEventFilter(&watcher);
        figures.longestGapMs = std::max(figures.longestGapMs, probe.longestGapMs());
        figures.longestBusyMs = std::max(figures.longestBusyMs, probe.longestBusyMs());
        stack.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CartManager::instance()->setCartOrder(nullptr);
    delete cart;
    figures.pageMs = bench::median(page);
    figures.baselineMs = bench::median(baseline);
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ImageHelper::applyImageAllocationLimit();
    ApplicationStyleLoader::registerSettingsHook();
    QDir().mkpath(cartDirectory());

    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QList<Product *> products;
    for (Product *product : ProductManager::instance()->products())
        if (product && !product->productDisabled())
            products << product;
    if (products.isEmpty()) {
        std::printf("no products in the catalogue\n");
        return 2;
    }

    QWidget window;
    window.resize(900, 700);
    applyStyleSheet(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;

    bool failed = false;
    std::printf("cart view: push of the page to the first paint of every thumbnail in sight, %d x %d PNG "
                "thumbnails, median of %d runs\n",
                kSide, kSide, kRuns);
    for (const int entries : {5, 20}) {
        const Figures figures = measure(window, products, entries);
        const double ratio = figures.baselineMs > 0 ? figures.pageMs / figures.baselineMs : 0;
        std::printf(
            "%2d entries: page %8.1f ms, baseline (180 x 180 reads) %8.1f ms, ratio %.2f (bar %.1f)\n",
            entries, figures.pageMs, figures.baselineMs, ratio, kBar);
        std::printf("            longest loop gap %lld ms wall clock, %lld ms busy\n",
                    static_cast<long long>(figures.longestGapMs),
                    static_cast<long long>(figures.longestBusyMs));
        if (ratio > kBar) {
            std::printf("FAILED: the page took more than %.1f times the baseline\n", kBar);
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
