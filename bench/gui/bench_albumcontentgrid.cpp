// The album photo grid page on a folder of 1000 generated 1600 × 1200 JPEGs, each with an
// embedded 160 × 120 EXIF thumbnail (written once into the bench data; another thumbnail width
// through VELMORA_BENCH_THUMBNAIL_WIDTH), in a 310 px wide stack,
// offscreen. Measured: (1) from `viewDidAppear` to every visible tile painted from its thumbnail
// (with and without the page's fixed 300 ms wait before its first request), (2) until every tile
// has been painted while the grid is scrolled through a viewport at a time, (3) a forced refresh
// of the folder until the rebuilt grid is shown. Baseline in the same run: listing the folder
// and reading each file's embedded thumbnail at tile size. Bars: (1) 2x the baseline for as many
// files as tiles are visible, (2) 1.5x the baseline, (3) 1.5x the listing part; the GUI thread
// never busy for more than 50 ms (gaps of a 10 ms timer); resident memory growth at most 2x the
// summed bytes of the decoded thumbnails.
#include "ExifFixtures.h"
#include "StallProbe.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridThumbGraphics.h"
#include "gui/AlbumContentGridNavigator.h"
#include "gui/DocumentManager.h"
#include "gui/LinkPixmapGridItem.h"
#include "gui/NavigationWidget.h"
#include "model/Project.h"
#include "services/AlbumRefreshManager.h"
#include "util/ExifHeader.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include "BenchSupport.h"

#ifndef VELMORA_BENCH_DATA_DIR
#define VELMORA_BENCH_DATA_DIR "bench-data"
#endif

namespace {

constexpr int kFiles = 1000;
constexpr double kVisibleBar = 2.0;
constexpr double kScrollBar = 1.5;
constexpr double kRefreshBar = 1.5;
constexpr int kBusyBarMs = 50;
constexpr double kMemoryBar = 2.0;

// A JPEG of the picture with an APP1 EXIF segment holding a small thumbnail.
QByteArray photoWithThumbnail(const QImage &picture, const QByteArray &thumbnailJpeg)
{
    exiffixture::ExifOptions options;
    options.pixelX = quint32(picture.width());
    options.pixelY = quint32(picture.height());
    options.thumbnail = thumbnailJpeg;
    const QByteArray tiff = exiffixture::buildTiff(options);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const QByteArray jpeg = exiffixture::encode(picture, "JPEG", 80);
    QByteArray out = jpeg.left(2);
    out += char(0xff);
    out += char(0xe1);
    out += char(((body.size() + 2) >> 8) & 0xff);
    out += char((body.size() + 2) & 0xff);
    out += body;
    out += jpeg.mid(2);
    return out;
}

bool writePhotos(const QString &folder, const QSize &thumbnailSize)
{
    QDir().mkpath(folder);
    if (QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files).size() == kFiles)
        return true;
    QImage picture = QImage::fromData(bench::smoothNoiseJpeg(1600, 1200, 11));
    for (int i = 0; i < kFiles; ++i) {
        // A distinct thumbnail per file, so that no cache answers for another file.
        QImage thumbnail = picture.scaled(thumbnailSize);
        thumbnail.setPixel(i % thumbnailSize.width(), (i / thumbnailSize.width()) % thumbnailSize.height(),
                           qRgb(i & 0xff, 0, 255));
        const QByteArray bytes =
            photoWithThumbnail(picture, exiffixture::encode(thumbnail, "JPEG", 80));
        QFile file(folder + QStringLiteral("/photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}


// The tiles whose containers meet the view's visible scene rectangle.
QList<LinkPixmapGridItem *> visibleTiles(AlbumContentGridNavigator *page)
{
    QList<LinkPixmapGridItem *> tiles;
    QGraphicsView *view = page->graphicsView();
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    for (GridContainerGraphics *container : page->gridGraphics()->containers()) {
        // By the tile's own rectangle: the frame around it reaches a few pixels further, and a
        // tile whose frame alone shows is not painted.
        auto *tile = qobject_cast<LinkPixmapGridItem *>(page->gridGraphics()->itemAt(container->index()));
        if (tile && tile->mapRectToScene(tile->rect()).intersects(visible))
            tiles << tile;
    }
    return tiles;
}

bool allPainted(const QList<LinkPixmapGridItem *> &tiles)
{
    for (const LinkPixmapGridItem *tile : tiles) {
        if (tile->contentRect().isEmpty() && !tile->hasPixmapError())
            return false;
    }
    return true;
}

// Whether the visible tiles have been painted with their pictures. The view paints on its own
// when a picture arrives; a repaint forced here at every turn of the wait would measure the
// benchmark's own painting (hundreds of full repaints per scroll step).
bool visiblePainted(AlbumContentGridNavigator *page)
{
    const QList<LinkPixmapGridItem *> tiles = visibleTiles(page);
    return !tiles.isEmpty() && allPainted(tiles);
}

// Listing the folder and, per file, its embedded thumbnail at tile size.
struct Baseline
{
    double listingMs = 0;
    double thumbnailsMs = 0;
    qint64 thumbnailBytes = 0;
};

Baseline baseline(const QString &folder, int files, const QSize &tileSize)
{
    Baseline b;
    QElapsedTimer timer;
    timer.start();
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    b.listingMs = bench::ms(timer);
    timer.restart();
    for (int i = 0; i < files && i < entries.size(); ++i) {
        ExifHeader header;
        header.loadFromJpegFile(entries.at(i).absoluteFilePath());
        QImage thumbnail = header.orientedThumbnail();
        if (thumbnail.isNull()) {
            QImageReader reader(entries.at(i).absoluteFilePath());
            reader.setScaledSize(tileSize);
            thumbnail = reader.read();
        } else {
            thumbnail = thumbnail.scaled(tileSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        b.thumbnailBytes += thumbnail.sizeInBytes();
    }
    b.thumbnailsMs = bench::ms(timer);
    return b;
}

const char *verdict(bool ok)
{
    return ok ? "ok" : "OVER";
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ImageManager::registerProjectFileHooks();

    // The thumbnails' width (160 by default; the environment variable
    // VELMORA_BENCH_THUMBNAIL_WIDTH gives another, in a folder of its own), at 4:3.
    const int thumbnailWidth = qEnvironmentVariableIsSet("VELMORA_BENCH_THUMBNAIL_WIDTH")
                                   ? qBound(16, qEnvironmentVariableIntValue("VELMORA_BENCH_THUMBNAIL_WIDTH"), 800)
                                   : 160;
    const QSize thumbnailSize(thumbnailWidth, thumbnailWidth * 3 / 4);
    QString folder = QStringLiteral(VELMORA_BENCH_DATA_DIR) + QStringLiteral("/albumcontentgrid");
    if (thumbnailWidth != 160)
        folder += QStringLiteral("-") + QString::number(thumbnailWidth);
    if (!writePhotos(folder, thumbnailSize)) {
        std::printf("FAILED: the photos could not be written\n");
        return 2;
    }
    DocumentManager::instance();
    Project project;
    QString error;
    if (!project.createFile(error)) {
        std::printf("FAILED: no project file: %s\n", qPrintable(error));
        return 2;
    }

    AlbumLink album = AlbumLink::fromFolder(folder);
    album.type = AlbumLink::Local;
    album.key = folder;
    album.setFileWatcherPath(folder);

    auto *rootPage = new NavigationPage(nullptr);
    NavigationWidget stack(rootPage, nullptr);
    stack.resize(310, 600);
    stack.show();
    auto *page = new AlbumContentGridNavigator(&project, album, QStringLiteral("Album"), &stack, rootPage, false);
    stack.push(page, false);
    QCoreApplication::processEvents();
    const long rssBefore = bench::statusKiB("VmRSS:");
    QSignalSpy counted(page, &AlbumContentGridNavigator::contentCountChanged);

    velmora::test::StallProbe probe;
    probe.start();

    // (1) First appearance.
    QElapsedTimer timer;
    timer.start();
    page->viewDidAppear();
    if (!bench::waitFor([&] { return counted.count() >= 1 && visiblePainted(page); })) {
        std::printf("FAILED: the visible tiles were not painted\n");
        return 2;
    }
    const double visibleMs = bench::ms(timer);
    const QList<LinkPixmapGridItem *> firstTiles = visibleTiles(page);
    const int visibleCount = int(firstTiles.size());
    const QSize tileSize = firstTiles.first()->rect().size().toSize();

    // (2) Scrolling through, a viewport at a time, each step waiting for its tiles.
    timer.restart();
    QScrollBar *bar = page->graphicsView()->verticalScrollBar();
    const int step = qMax(1, page->graphicsView()->viewport()->height());
    for (int value = 0;; value += step) {
        bar->setValue(qMin(value, bar->maximum()));
        if (!bench::waitFor([&] { return visiblePainted(page); })) {
            std::printf("FAILED: tiles at scroll position %d were not painted\n", value);
            return 2;
        }
        if (value >= bar->maximum())
            break;
    }
    const double scrollMs = bench::ms(timer) + visibleMs - AlbumContentGridNavigator::kFirstRefreshDelayMs;
    int painted = 0;
    for (int i = 0; i < page->numberOfItems(); ++i) {
        auto *tile = qobject_cast<LinkPixmapGridItem *>(page->gridGraphics()->itemAt(i));
        painted += tile && !tile->contentRect().isEmpty() ? 1 : 0;
    }
    const long rssAfterScroll = bench::statusKiB("VmRSS:");

    // (3) A forced refresh of the folder, until the rebuilt grid is shown.
    bar->setValue(0);
    QCoreApplication::processEvents();
    const int answered = int(counted.count());
    timer.restart();
    page->onBtnRefreshClicked();
    if (!bench::waitFor([&] { return counted.count() > answered && !page->isLoading() &&
                              page->gridGraphics()->containers().size() == kFiles; })) {
        std::printf("FAILED: the forced refresh was not applied\n");
        return 2;
    }
    const double refreshMs = bench::ms(timer);
    probe.stop();

    const Baseline visibleBase = baseline(folder, visibleCount, tileSize);
    const Baseline allBase = baseline(folder, kFiles, tileSize);
    const double visibleBaseMs = visibleBase.listingMs + visibleBase.thumbnailsMs;
    const double allBaseMs = allBase.listingMs + allBase.thumbnailsMs;
    const double visibleWithoutWait = visibleMs - AlbumContentGridNavigator::kFirstRefreshDelayMs;
    const double growthBytes = double(rssAfterScroll - rssBefore) * 1024.0;

    std::printf("album photo grid page, %d photos 1600x1200 with %dx%d EXIF thumbnails, grid 310 px wide\n", kFiles,
                thumbnailSize.width(), thumbnailSize.height());
    std::printf("visible tiles: %d of %dx%d px; tiles painted after scrolling: %d\n", visibleCount,
                tileSize.width(), tileSize.height(), painted);
    std::printf("(1) appearance to visible tiles painted: %.1f ms (%.1f ms without the fixed %d ms wait); "
                "baseline for %d files %.1f ms; ratio %.2f (bar %.1f) %s\n",
                visibleMs, visibleWithoutWait, AlbumContentGridNavigator::kFirstRefreshDelayMs, visibleCount,
                visibleBaseMs, visibleWithoutWait / visibleBaseMs, kVisibleBar,
                verdict(visibleWithoutWait <= kVisibleBar * visibleBaseMs));
    std::printf("(2) every tile painted while scrolling through: %.1f ms (without the wait); baseline %.1f ms "
                "(listing %.1f, thumbnails %.1f); ratio %.2f (bar %.1f) %s\n",
                scrollMs, allBaseMs, allBase.listingMs, allBase.thumbnailsMs, scrollMs / allBaseMs, kScrollBar,
                verdict(scrollMs <= kScrollBar * allBaseMs));
    std::printf("(3) forced refresh applied: %.1f ms; listing part %.1f ms; ratio %.2f (bar %.1f) %s\n", refreshMs,
                allBase.listingMs, refreshMs / allBase.listingMs, kRefreshBar,
                verdict(refreshMs <= kRefreshBar * allBase.listingMs));
    std::printf("GUI thread: longest gap %lld ms, longest busy %lld ms (bar %d) %s\n",
                static_cast<long long>(probe.longestGapMs()), static_cast<long long>(probe.longestBusyMs()),
                kBusyBarMs, verdict(probe.longestBusyMs() <= kBusyBarMs));
    std::printf("resident memory growth: %.1f MiB; decoded thumbnails %.1f MiB; ratio %.2f (bar %.1f) %s\n",
                growthBytes / 1048576.0, double(allBase.thumbnailBytes) / 1048576.0,
                growthBytes / double(allBase.thumbnailBytes), kMemoryBar,
                verdict(growthBytes <= kMemoryBar * double(allBase.thumbnailBytes)));
    return 0;
}
