// The effect editor's preset grid while the correction changes: an editor page in the effect mode
// on a box with a 12-megapixel photo, the eleven built-in preset tiles visible, and the
// "Brightness" slider of the correction row dragged across its range in 20 steps (one turn of
// the event loop and 15 ms between steps, as a hand would; each round its own values). Measured:
// from the last step until every tile shows the photo with its preset and that correction (the
// cached picture of the tile's own key, at its own size), and the whole drag until then. Baseline
// in the same run: the eleven presets with that correction applied through `ApplyEffectsHelper`
// to copies of the photo already scaled to each tile's size. Five rounds; reported: the medians,
// their ratio (bar 1.5) and the GUI thread's longest stall during the drags (bar 50 ms).
#include "EffectEditorFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "gui/EffectValueWidget.h"
#include "gui/ImageEffectPixmapGridItem.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/PropertyKeys.h"
#include "util/ApplyEffectsHelper.h"
#include "util/CacheKey.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

constexpr int kSteps = 20;
constexpr int kRounds = 5;

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

QList<ImageEffectPixmapGridItem *> tiles(EffectEditor &editor)
{
    QList<ImageEffectPixmapGridItem *> found;
    for (int i = 0; i < editor.presets()->numberOfItems(); ++i) {
        if (auto *tile = qobject_cast<ImageEffectPixmapGridItem *>(editor.grid()->itemAt(i)))
            found.append(tile);
    }
    return found;
}

// The size a tile asks its picture for: the photo's shape within the tile.
QSize tileSize(ImageManager *manager, const ImageEffectPixmapGridItem *tile)
{
    const QSize box = tile->boundingRect().size().toSize();
    QSize size = manager->imageSize(tile->imageHash());
    if (!size.isValid() || size.isEmpty())
        return box;
    size.scale(box, Qt::KeepAspectRatio);
    return size;
}

// Whether every tile's own picture (its key at its size) is cached.
bool allTilesShown(EffectEditor &editor)
{
    ImageManager *manager = editor.box->imageManager();
    const QList<ImageEffectPixmapGridItem *> all = tiles(editor);
    if (all.size() != 11 || !manager)
        return false;
    for (ImageEffectPixmapGridItem *tile : all) {
        const ImageEffectContainer effects = tile->effects();
        const QSize size = tileSize(manager, tile);
        const CacheKey key = effects.effects().isEmpty() ? CacheKey(tile->imageHash(), size)
                                                         : CacheKey(tile->imageHash(), effects, size);
        bool substitute = false;
        if (manager->pixmap(key, &substitute).isNull() || substitute)
            return false;
    }
    return true;
}

// Turns the event loop until every tile shows its picture; the time it took, or -1 after 60 s.
double waitForTiles(EffectEditor &editor, const QElapsedTimer &since)
{
    QElapsedTimer limit;
    limit.start();
    while (!allTilesShown(editor)) {
        if (limit.elapsed() > 60000)
            return -1;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return bench::ms(since);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    bench::useFoldersBelow(home);
    velmora::test::applyProcessLimits();
    QApplication app(argc, argv);
    bench::nameApplication();
    velmora::test::registerApplicationClasses();
    // The program's own pixmap cache limit (153600 KB).
    QPixmapCache::setCacheLimit(153600);

    bool written = true;
    const QStringList photos = bench::photoFiles(QStringLiteral(VELMORA_BENCH_DATA_DIR "/effectpresets"), 1,
                                                 4000, 3000, 135, written);
    if (!written) {
        std::printf("the photo could not be written\n");
        return 1;
    }
    UserDefault::setUserEffectPresets({}, true);
    EffectEditor editor;
    editor.page.project().suspendUndo();
    editor.box->registerImageUrl(QUrl::fromLocalFile(photos.constFirst()), false);
    editor.page.project().resumeUndo();
    // Tall enough for all eleven tiles to be in view: the side bar is laid out in the editor page.
    editor.sideBar->window()->resize(editor.sideBar->window()->width(), 1500);
    if (!editor.open()) {
        std::printf("the effect mode was not entered\n");
        return 1;
    }
    QElapsedTimer first;
    first.start();
    if (waitForTiles(editor, first) < 0) {
        std::printf("the tiles never showed their pictures\n");
        return 1;
    }
    EffectValueWidget *row = editor.presets()->correctionRow();
    auto *brightness =
        row ? qobject_cast<SliderValueWidget *>(row->controlFor(PropertyKey::brightness)) : nullptr;
    if (!brightness) {
        std::printf("no brightness slider\n");
        return 1;
    }
    Slider *slider = brightness->slider();
    const int low = slider->minimum();
    const int high = slider->maximum();
    std::printf(
        "effect presets page: 11 preset tiles of a 4000 x 3000 photo, \"Brightness\" dragged in %d steps, "
        "%d rounds\n",
        kSteps, kRounds);

    std::vector<double> drags;
    std::vector<double> afterLast;
    std::vector<double> baselines;
    qint64 longestBusy = 0;
    qint64 longestGap = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The drag, alternately up and down the range.
        const bool up = round % 2 == 0;
        StallProbe probe;
        probe.start();
        QElapsedTimer drag;
        drag.start();
        slider->setSliderDown(true);
        QElapsedTimer last;
        for (int step = 1; step <= kSteps; ++step) {
            // Each round its own values, so that no picture of an earlier round is cached.
            const int span = high - low - kRounds;
            const int value = up ? low + round + span * step / kSteps : high - round - span * step / kSteps;
            slider->setValue(value);
            QApplication::processEvents();
            if (step == kSteps)
                last.start();
            else
                settle(15);
        }
        slider->setSliderDown(false);
        // The slider hands its last value on when it is released (its delay timer): the tiles
        // are waited for once the box's correction has it.
        const double target = slider->value() * brightness->step();
        ImageEffect *correction = editor.box->imageCorrectionEffect();
        QElapsedTimer limit;
        limit.start();
        while (correction->property("brightness").toDouble() != target && limit.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (correction->property("brightness").toDouble() != target) {
            std::printf("the correction never took the slider's last value\n");
            return 1;
        }
        const double whole = waitForTiles(editor, drag);
        const double tail = bench::ms(last);
        probe.stop();
        if (whole < 0) {
            std::printf("the tiles never showed the last correction\n");
            return 1;
        }
        drags.push_back(whole);
        afterLast.push_back(tail);
        longestBusy = std::max<qint64>(longestBusy, probe.longestBusyMs());
        longestGap = std::max<qint64>(longestGap, probe.longestGapMs());

        // Baseline: the same eleven pictures from copies already at the tiles' sizes.
        std::vector<QImage> copies;
        const QList<ImageEffectPixmapGridItem *> all = tiles(editor);
        for (ImageEffectPixmapGridItem *tile : all) {
            QImageReader reader(photos.constFirst());
            reader.setScaledSize(tileSize(editor.box->imageManager(), tile));
            copies.push_back(reader.read());
        }
        baselines.push_back(bench::ms([&] {
            for (int i = 0; i < all.size(); ++i) {
                ApplyEffectsHelper helper(copies.at(size_t(i)));
                if (!helper.prepare())
                    continue;
                const ImageEffectContainer effects = all.at(i)->effects();
                for (const ImageEffect *effect : effects.effects())
                    helper.apply(effect);
                const QImage result = helper.result();
                Q_UNUSED(result)
            }
        }));
        settle(200);
    }

    const double drag = bench::median(drags);
    const double tail = bench::median(afterLast);
    const double baseline = bench::median(baselines);
    std::printf("  after the last step until every tile shows it:  median %9.2f ms (max %.2f)\n", tail,
                *std::max_element(afterLast.begin(), afterLast.end()));
    std::printf("  baseline (eleven presets on tile-sized copies):  median %9.2f ms\n", baseline);
    std::printf("  ratio after the last step / baseline: %.2f (bar 1.5)\n",
                baseline > 0 ? tail / baseline : 0.0);
    std::printf("  whole drag (20 steps, 15 ms apart) until every tile shows the last step: median %.2f ms\n",
                drag);
    std::printf("  GUI thread during the drags: longest busy %lld ms, longest gap %lld ms (bar 50 ms)\n",
                static_cast<long long>(longestBusy), static_cast<long long>(longestGap));
    return 0;
}
