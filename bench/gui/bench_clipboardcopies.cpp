// The controller's relay into the item clipboard: `addItemsToItemClipboard` of 50 boxes of a real
// editor page, 20 of them photo boxes with stored photos, without a clipboard panel (storing the
// copies is the panel's own cost, measured by bench_itemclipboard). The baseline, in the same run:
// the same clipboard-mode copies (`Storable::createCopy`) and `renderToPixmap` calls made directly,
// and the photo records read from the project. Runs alternate; the bar is 1.2 times the baseline.
// The GUI thread's longest block per call is reported per ten boxes (at most 50 ms).
#include "PanelFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "core/Storable.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "model/ImageItem.h"
#include "model/Project.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kBoxes = 50;
constexpr int kPhotoBoxes = 20;
constexpr int kRuns = 9;
constexpr double kBar = 1.2;
constexpr double kBlockPerTenMs = 50;

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    bench::useFoldersBelow(home);
    QApplication app(argc, argv);
    bench::nameApplication();
    velmora::test::registerApplicationClasses();
    setAnimationTimeFactorForTesting(0.01);

    velmora::test::PanelFixture fixture;
    if (!fixture.isValid()) {
        std::printf("fixture: %s\n", qPrintable(fixture.error()));
        return 1;
    }
    fixture.showSheet(0);
    DocumentManager *controller = DocumentManager::instance();
    controller->setActiveProjectWidgetForTesting(fixture.editor());
    controller->setItemClipboardWidget(nullptr);
    // The switch is on already: the run measures the copies, not the Settings command.
    UserDefault::setIsItemClipboardActive(true);
    GoogleAnalyticsManager::setEventSinkForTesting([](AnalyticsCategory, const QString &, const QString &, int) {});

    QList<Item *> boxes;
    QList<ImageItem *> photos;
    for (int i = 0; i < kBoxes; ++i) {
        const QRectF rect(5 + (i % 10) * 18, 5 + (i / 10) * 40, 16, 30);
        if (i % 5 < 2) {
            auto *photo = fixture.addBox<ImageItem>(rect);
            if (!fixture.assignPhoto(photo, QSize(900, 600))) {
                std::printf("no photo for box %d\n", i);
                return 1;
            }
            photos << photo;
            boxes << photo;
        } else {
            boxes << fixture.addBox<TextItem>(rect);
        }
    }
    if (photos.size() != kPhotoBoxes)
        return 1;
    std::printf("addItemsToItemClipboard: %d boxes, %d with photos (%d runs)\n", kBoxes, kPhotoBoxes, kRuns);

    std::vector<double> relay, direct;
    qint64 longestBusy = 0, longestGap = 0;
    velmora::test::StallProbe probe;
    bool sound = true;
    for (int run = 0; run < kRuns + 1; ++run) {
        const qsizetype calls = controller->itemClipboardRequests().size();
        probe.start();
        const double relayMs = bench::ms([&] { controller->addItemsToItemClipboard(boxes); });
        QApplication::processEvents();
        probe.stop();
        sound = sound && controller->itemClipboardRequests().size() == calls + 1 &&
                controller->itemClipboardRequests().constLast().size() == kBoxes;

        QList<Item *> copies;
        QList<QPixmap> pixmaps;
        QList<ImageDataEntry> records;
        const double directMs = bench::ms([&] {
            for (Item *box : boxes) {
                copies << Storable::createCopy(box);
                pixmaps << box->renderToPixmap(true);
            }
            records = fixture.project()->imageDataForItems(photos);
        });
        sound = sound && copies.size() == kBoxes && records.size() == kPhotoBoxes;
        qDeleteAll(copies);
        // The first run of each warms the caches.
        if (run == 0)
            continue;
        relay.push_back(relayMs);
        direct.push_back(directMs);
        longestBusy = std::max(longestBusy, probe.longestBusyMs());
        longestGap = std::max(longestGap, probe.longestGapMs());
    }
    const double relayMedian = bench::median(relay);
    const double directMedian = bench::median(direct);
    const double ratio = relayMedian / directMedian;
    const double perTen = relayMedian * 10.0 / kBoxes;
    std::printf("  relay      median %8.2f ms\n", relayMedian);
    std::printf("  baseline   median %8.2f ms (copies, pictures and photo records made directly)\n", directMedian);
    std::printf("  ratio      %.2f (bar %.1f) %s\n", ratio, kBar, ratio <= kBar ? "PASS" : "FAIL");
    std::printf("  GUI thread per ten boxes %.2f ms (bar %.0f ms) %s; longest block of a call: busy %lld ms, gap "
                "%lld ms\n",
                perTen, kBlockPerTenMs, perTen <= kBlockPerTenMs ? "PASS" : "FAIL", qint64(longestBusy),
                qint64(longestGap));
    if (!sound)
        std::printf("  the relay did not copy every box\n");
    return sound && ratio <= kBar && perTen <= kBlockPerTenMs ? 0 : 1;
}
