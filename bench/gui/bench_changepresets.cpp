// The theme preset editor's rebuild: a generated theme pack whose design shows 10 images, with 20
// further presets that each replace all 10 by images of their own (300 x 200 photos stored in the
// pack), opened in the controller. Measured: `rebuildPresetList` until the window has laid out
// and painted its new content (the image caches emptied before each run, as after opening the
// pack). Baseline in the same run: the same 200 `ImageManager::image` calls the further presets'
// pictures need (fitted into 75 x 75, caches emptied likewise). Bar: at most 1.5 times the
// baseline. Reported beside it: the GUI thread's longest block (wall clock and busy time).
#include "PresetEditorFixture.h"
#include "RegistryFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "gui/ChangePresetsWidget.h"
#include "gui/ThemePackPresetImage.h"
#include "gui/ThemePackPresetWidget.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "util/CacheKey.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

constexpr int kPresets = 20;
constexpr int kImages = 10;
constexpr int kRuns = 7;
constexpr double kBarFactor = 1.5;

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    applyProcessLimits();
    QApplication app(argc, argv);
    bench::nameApplication();
    registerApplicationClasses();
    RegistryFixture::setUpProcess();
    auto fixture = std::make_unique<RegistryFixture>();

    PresetPackSpec spec;
    spec.presets = kPresets;
    spec.images = kImages;
    spec.presetImagesOfTheirOwn = true;
    spec.imageSize = QSize(300, 200);
    const PresetPack written = writePresetPack(spec);
    DocumentManager *manager = RegistryFixture::manager();
    if (written.path.isEmpty() || !manager->openDocument(written.path) || !manager->themePack()) {
        std::printf("the theme pack could not be written or opened\n");
        return 2;
    }
    ThemePack *pack = manager->themePack();
    manager->onChangePresets();
    ChangePresetsWidget *window = manager->changePresetsWidget();
    if (!window || window->presetWidgets().size() != kPresets + 1) {
        std::printf("the window shows %d presets\n", window ? int(window->presetWidgets().size()) : -1);
        return 2;
    }
    (void)QTest::qWaitForWindowExposed(window);
    ImageManager *images = pack->imageManager();

    std::vector<double> rebuildMs;
    std::vector<double> baselineMs;
    qint64 longestGap = 0;
    qint64 longestBusy = 0;
    int pictures = 0;
    for (int run = 0; run < kRuns; ++run) {
        ImageCache::instance().clear();
        int shown = 0;
        baselineMs.push_back(bench::ms([&] {
            for (const QString &hash : written.presetImageHashes) {
                const QSize size = images->imageSize(hash).scaled(75, 75, Qt::KeepAspectRatio);
                CacheKey key(hash, ImageEffectContainer(), size, QRect(), 1.0);
                key.updateHash();
                shown += images->image(key).isNull() ? 0 : 1;
            }
        }));
        if (shown != kPresets * kImages) {
            std::printf("the baseline found %d of %d pictures\n", shown, kPresets * kImages);
            return 2;
        }

        ImageCache::instance().clear();
        StallProbe probe;
        probe.start();
        rebuildMs.push_back(bench::ms([&] {
            window->rebuildPresetList();
            window->show();
            QApplication::processEvents();
            window->repaint();
        }));
        QApplication::processEvents();
        probe.stop();
        longestGap = std::max(longestGap, probe.longestGapMs());
        longestBusy = std::max(longestBusy, probe.longestBusyMs());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        pictures = 0;
        for (ThemePackPresetWidget *box : window->presetWidgets()) {
            for (ThemePackPresetImage *image : box->findChildren<ThemePackPresetImage *>())
                pictures += image->imageLabel()->pixmap().isNull() ? 0 : 1;
        }
    }

    const double rebuild = bench::median(rebuildMs);
    const double baseline = bench::median(baselineMs);
    const double ratio = baseline > 0 ? rebuild / baseline : 0.0;
    std::printf("theme preset editor: %d further presets of %d image elements, %d pictures shown\n", kPresets,
                kImages, pictures);
    std::printf("rebuild until shown:     %8.1f ms (median of %d)\n", rebuild, kRuns);
    std::printf("baseline image calls:    %8.1f ms (median of %d, %d calls)\n", baseline, kRuns,
                int(written.presetImageHashes.size()));
    std::printf("rebuild / baseline:      %8.2f (bar: at most %.1f)\n", ratio, kBarFactor);
    std::printf("longest GUI-thread block: %7lld ms wall clock, %lld ms busy\n",
                static_cast<long long>(longestGap), static_cast<long long>(longestBusy));
    pack->setModified(false);
    fixture.reset();
    ImageCache::instance().clear();
    if (ratio > kBarFactor) {
        std::printf("FAILED: the rebuild takes more than %.1f times the baseline\n", kBarFactor);
        return 1;
    }
    return 0;
}
