// The picture tiles of the thumbnail grids: loading through a real image manager on a project
// file written here, substitutes, results, the error state, aspect ratios, badges, the photo
// tile's buttons, favourite and tooltip, the numbered tile, and the resource and clipboard tiles.
#include "PosterTree.h"
#include "TestMain.h"

#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "ReferenceImage.h"
#include "TestRunners.h"
#include "core/AsyncQueueManager.h"
#include "core/AsyncRunnerList.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridGraphicsDelegate.h"
#include "graphics/GridThumbGraphics.h"
#include "graphics/ProgressIndicator.h"
#include "gui/DocumentManager.h"
#include "gui/HashPixmapGridItem.h"
#include "gui/ImageDetailOverlayWidget.h"
#include "gui/ImageEffectPixmapGridItem.h"
#include "gui/ItemClipboardPixmapGridItem.h"
#include "gui/LinkPixmapGridItem.h"
#include "gui/MainWindow.h"
#include "gui/MarkableLinkPixmapGridItem.h"
#include "gui/ResourcePixmapGridItem.h"
#include "model/ImageEffects/GammaCorrectionEffect.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageItem.h"
#include "util/AnimationTiming.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"
#include "util/LinkPixmapLoadRunner.h"
#include "util/Utilities.h"
#include "ProjectSheets.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <functional>

using namespace velmora::test;

namespace {

// Hands out the tiles a test makes and records the presses.
class TileDelegate : public GridGraphicsDelegate
{
public:
    // TileFixture::load() sets the count and the maker together before it reloads the grid, so
    // that the maker can serve the indices from 0 to count - 1.
    int count = 0;
    std::function<GridDelegateItem *(int)> make;
    QStringList calls;
    int numberOfItems() override { return count; }
    // Calling an empty std::function throws, so a grid that asks before a maker is set gets a null
    // tile instead.
    GridDelegateItem *itemForIndex(int index, bool *) override { return make ? make(index) : nullptr; }
    // The record lets favouritesAndButtons() check that a press handled by a tile's button still
    // reaches the grid.
    void gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *) override
    {
        calls << QStringLiteral("click %1").arg(index);
    }
};

// A project with a file and a poster sheet, and a shown grid whose tiles the test makes.
struct TileFixture : PosterTree
{
    // The order matters. Creating the file replaces the sheets, so the product is set and the
    // sheets are discarded after it, and the poster sheet is added last. The delegate still
    // reports 0 tiles when the grid is made, so a test either calls load() or makes single tiles
    // on the grid by hand.
    TileFixture()
    {
        QString error;
        fileCreated = project.createFile(error);
        // The file's set-up replaced the sheets: a plain poster sheet again.
        project.setProduct(product.get());
        velmora::test::discardSheets(project);
        sheet = new Sheet;
        sheet->initialize(Sheet::Poster, QSizeF(200, 100), QRectF(3, 3, 194, 94));
        project.addSheet(sheet);
        project.setAutoLayoutActive(false);
        project.connectToRoot();
        // The image cache is one instance for the whole run. A picture left under the same hash
        // and size by an earlier row would spare a tile its load and upset the request counts.
        ImageCache::instance().clear();
        view.setScene(&scene);
        view.resize(400, 300);
        view.show();
        grid = new GridGraphics(&view, &delegate);
        scene.addItem(grid);
    }
    // The grid goes first, while the project, the view and the delegate it was given still exist.
    ~TileFixture()
    {
        // Taking the item out of the scene passes its ownership back to the caller, which is why
        // it is deleted by hand here and the scene does not delete it again.
        scene.removeItem(grid);
        delete grid;
    }
    ImageManager *manager() { return project.imageManager(); }
    QString registerPhoto(const QSize &size, const QColor &color = Qt::red)
    {
        return manager()->registerImageData(pngBytes(size, color), DbFile::PhotoImage, QString());
    }
    // Image boxes that use the id.
    void addUses(const QString &id, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *box = add<ImageItem>(QRectF(10 + i, 10, 20, 20));
            project.suspendUndo();
            box->setImageUniqueId(id);
            project.resumeUndo();
        }
        // One invalidation after the loop covers the boxes just added. A tile that has already
        // counted keeps its old number even so, see recountAtTheNextPaint().
        project.invalidateUniqueImageIds();
    }
    // The maker stays in the delegate after this returns and is used by any later reload as well,
    // so whatever it captures by reference has to live as long as the grid can reload.
    void load(int tiles, std::function<GridDelegateItem *(int)> make)
    {
        delegate.count = tiles;
        delegate.make = std::move(make);
        grid->reloadData(false);
    }

    bool fileCreated = false;
    // Declared before the view and the scene, hence destroyed after them: the pointer the grid
    // holds stays valid throughout the grid's life.
    TileDelegate delegate;
    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    GridGraphics *grid = nullptr;
};

// The tile painted alone into a transparent picture of its rectangle's size.
QImage paintTile(PixmapGridItem *tile)
{
    // paint() is called directly, without the scene's transform, so picture and tile coordinates
    // agree as long as the tile's rectangle starts at (0, 0). The call has side effects the tests
    // rely on: painting makes a tile ask for its picture and count its uses.
    QImage image(tile->rect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    tile->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

QImage filled(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// The limit is strict and holds for each channel, alpha included. The outline's #1e1e1e is 30 away
// from black in three channels and so is not near it, and a fully transparent pixel is not near an
// opaque colour whatever its red, green and blue are.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 &&
           std::abs(a.blue() - b.blue()) < 30 && std::abs(a.alpha() - b.alpha()) < 30;
}

// Uses the tolerance of near(), so smoothed edge pixels may drop out of the count. The tests
// therefore compare it with zero or with a generous lower limit, not with an exact area.
int countColour(const QImage &image, const QColor &color)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixelColor(x, y), color))
                ++found;
        }
    }
    return found;
}

// A JPEG file in the test's temporary folder.
QUrl writeJpeg(const QString &name, const QSize &size, const QColor &color)
{
    // The name is fixed by the caller, so a second call with it overwrites the file. If the file
    // can't be opened the result is an empty URL.
    const QString path = QDir::temp().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QUrl();
    // The QFile closes, and so flushes, when the function returns, before the caller can pass the
    // URL to a loader.
    file.write(jpegBytes(size, color));
    return QUrl::fromLocalFile(path);
}

const QColor kBadgeGreen(QStringLiteral("#09AD16"));

// A preset: gamma (enabled), greyscale (disabled), gamma again (enabled), with a name.
ImageEffectContainer makePreset(const QString &name, double gamma)
{
    // The two gammas differ by 0.5 so that a test can see their order: a preset made with 1.2
    // holds 1.2 and 1.7. The disabled greyscale between them shows whether inactive effects are
    // skipped. The container takes over the effects, nothing here deletes them.
    ImageEffectContainer preset;
    preset.setName(name);
    auto *first = new GammaCorrectionEffect;
    first->setGamma(gamma);
    preset.addEffect(first);
    auto *off = new GreyscaleEffect;
    off->setEnabled(false);
    preset.addEffect(off);
    auto *second = new GammaCorrectionEffect;
    second->setGamma(gamma + 0.5);
    preset.addEffect(second);
    return preset;
}

} // namespace

// Qt Test runs a slot once for each row of its _data function and cleanup() after each of these
// runs. Fixtures are local to a run; what carries over is the image cache, the queue manager, the
// DocumentManager and the two members below, so those are what has to be put back in order.
class TestPixmapGridItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void hashLoading_data();
    void hashLoading();
    void hashResults_data();
    void hashResults();
    void unknownSize();
    void aspectRatio();
    void badges_data();
    void badges();
    void recountAtTheNextPaint();
    void linkLoads();
    void linkVisibilityAndCancelling();
    void destroyingALinkTileCancelsItsLoad();
    void favouritesAndButtons();
    void toolTips_data();
    void toolTips();
    void failedLinkTile();
    void emptyImageUrl();
    void markableNumbers_data();
    void markableNumbers();
    void resourceAndClipboardTiles();
    void effectTiles();
    void effectTileDifferences_data();
    void effectTileDifferences();
    void tileDeletedWhileItsResultIsQueued();

private:
    // Fills the private pool with blocked runners, so that link loads wait in its queue.
    void blockPrivatePool();
    // Shared by the blockers of the whole run; its start counter keeps growing from test to test.
    RunnerProbe mProbe;
    // Null unless the running test has blocked the pool, which is how cleanup() knows that there
    // are runners to let go. The list has to outlive its runners.
    std::unique_ptr<AsyncRunnerList> mBlockers;
};

void TestPixmapGridItems::initTestCase()
{
    // A factor of one leaves the animation times unscaled.
    setAnimationTimeFactorForTesting(1.0);
}

// Runs after the test's fixture is gone, also when the test failed halfway. The blockers have to
// be let go before the queue can settle, since they would otherwise hold their places for good.
void TestPixmapGridItems::cleanup()
{
    if (mBlockers) {
        mProbe.release(100);
        // QVERIFY returns on failure, so the list below is destroyed only after its runners have
        // finished.
        QVERIFY(settleQueueManager());
        mBlockers.reset();
    }
    // Tests such as effectTiles() end with loads still on their way; without this wait they would
    // run into the next test's counts.
    QVERIFY(settleQueueManager());
    // Comes last, so that objects given to deleteLater() while the queue settled are removed too.
    runDeferredDeletions();
}

void TestPixmapGridItems::cleanupTestCase()
{
    // The cache holds pixmaps, which must not outlive the GUI application; at this point the
    // application still exists.
    ImageCache::instance().clear();
}

// Starts as many blocking runners as the private queue lets run at once. A link load started
// afterwards finds no free place and stays in the queue, where a test can inspect or cancel it
// without racing against its result.
void TestPixmapGridItems::blockPrivatePool()
{
    mBlockers = std::make_unique<AsyncRunnerList>();
    const int limit = AsyncQueueManager::privateQueueLimit();
    // The counter is cumulative, so the wait below is for a difference. With a limit of 4 and 4
    // starts from an earlier test it waits for 8; comparing with 4 alone would succeed before one
    // new blocker had started.
    const int before = mProbe.starts.load();
    for (int i = 0; i < limit; ++i)
        (new TestRunner(mBlockers.get(), &mProbe, QStringLiteral("blocker"), AsyncPayload(),
                        TestRunner::PrivateQueue))
            ->start();
    // Until the last blocker has really started there is a free place that a link load could slip
    // into.
    QVERIFY(RunnerProbe::waitUntil([&] { return mProbe.starts.load() == before + limit; }));
}

// The first two columns are the state before a single paint: what the cache holds for the photo
// and whether the grid is zooming. The other three are what that paint must lead to: the picture
// shown, the number of load requests and the loading indicator.
void TestPixmapGridItems::hashLoading_data()
{
    QTest::addColumn<QString>("cached");
    QTest::addColumn<bool>("zooming");
    QTest::addColumn<QString>("painted");
    QTest::addColumn<int>("loads");
    QTest::addColumn<bool>("indicator");

    QTest::newRow("exact size cached") << "exact" << false << "blue" << 0 << false;
    // A smaller cached picture is shown as a substitute while the right size is requested, and
    // with something to show there is no indicator.
    QTest::newRow("only a smaller size") << "smaller" << false << "green" << 1 << false;
    // During a zoom the substitute has to do: no request is made for a size that is still
    // changing.
    QTest::newRow("only a smaller size, zooming") << "smaller" << true << "green" << 0 << false;
    QTest::newRow("nothing") << "nothing" << false << "outline" << 1 << true;
    // Without a substitute the load starts even during a zoom.
    QTest::newRow("nothing, zooming") << "nothing" << true << "outline" << 1 << true;
}

void TestPixmapGridItems::hashLoading()
{
    QFETCH(QString, cached);
    QFETCH(bool, zooming);
    QFETCH(QString, painted);
    QFETCH(int, loads);
    QFETCH(bool, indicator);

    TileFixture f;
    QVERIFY(f.fileCreated);
    const QString hash = f.registerPhoto(QSize(400, 300));
    QVERIFY(!hash.isEmpty());
    // The photo itself is red, so the colour painted tells its source: blue is the entry of the
    // exact size, green the smaller one.
    if (cached == QLatin1String("exact"))
        ImageCache::instance().cacheImageAsPixmap(CacheKey(hash, QSize(200, 150)),
                                                  filled({200, 150}, Qt::blue));
    else if (cached == QLatin1String("smaller"))
        ImageCache::instance().cacheImageAsPixmap(CacheKey(hash, QSize(40, 30)), filled({40, 30}, Qt::green));
    if (zooming) {
        f.grid->setZoomScale(1.5);
        QVERIFY(f.grid->isZooming());
    }
    auto *tile = new HashPixmapGridItem(0, f.grid, &f.project, true, PixmapGridItem::NoBadge, hash);
    // The item's own pen is switched off so that it adds nothing to the edge pixels examined
    // below.
    tile->setPen(Qt::NoPen);
    tile->setRect(0, 0, 200, 150);
    QCOMPARE(tile->aspectRatio(), 400.0 / 300.0);

    // Exactly one paint, so the request count below is that of a single paint.
    const QImage picture = paintTile(tile);
    QCOMPARE(tile->loadRequestCount(), loads);
    QCOMPARE(f.manager()->hasPendingPixmapLoad(tile), loads > 0);
    // The request is for the tile's 200 x 150, not for the size of the substitute it shows
    // meanwhile.
    if (loads > 0)
        QCOMPARE(f.manager()->pendingPixmapLoad(tile), CacheKey(hash, QSize(200, 150)));
    const QColor centre = picture.pixelColor(100, 75);
    if (painted == QLatin1String("blue"))
        QVERIFY(near(centre, Qt::blue));
    else if (painted == QLatin1String("green"))
        QVERIFY(near(centre, Qt::green));
    else {
        // With nothing cached the inside stays transparent and the dark outline is drawn alone.
        QCOMPARE(centre.alpha(), 0);
        QVERIFY(near(picture.pixelColor(0, 75), QColor(QStringLiteral("#1e1e1e"))));
    }
    // A round of events first, so that a change of the indicator which the paint posted rather
    // than made at once counts too.
    QCoreApplication::processEvents();
    QCOMPARE(tile->loadingIndicator()->isShown(), indicator);
    // Deleted before the fixture, so the grid and the project the tile refers to still exist even
    // if its load is pending.
    delete tile;
}

// A result without a picture is an error only if it is neither stale nor cancelled, because those
// two say nothing about the image itself.
void TestPixmapGridItems::hashResults_data()
{
    QTest::addColumn<bool>("stale");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<bool>("error");

    QTest::newRow("stale") << true << false << false << false;
    QTest::newRow("cancelled") << false << true << false << false;
    QTest::newRow("failed") << false << false << false << true;
    QTest::newRow("loaded") << false << false << true << false;
}

void TestPixmapGridItems::hashResults()
{
    QFETCH(bool, stale);
    QFETCH(bool, cancelled);
    QFETCH(bool, decoded);
    QFETCH(bool, error);

    TileFixture f;
    const QString hash = f.registerPhoto(QSize(400, 300));
    HashPixmapGridItem tile(0, f.grid, &f.project, false, PixmapGridItem::NoBadge, hash);
    tile.setPen(Qt::NoPen);
    tile.setRect(0, 0, 80, 60);

    // The payload is built by hand and passed straight to the slot. No runner or queue is
    // involved, so each kind of result can be produced at will.
    HashPixmapLoadPayload payload(&tile, SLOT(onDidHashPixmap(HashPixmapLoadPayload)),
                                  CacheKey(hash, QSize(80, 60)));
    payload.stale = stale;
    if (cancelled)
        payload.setCancelled();
    if (decoded) {
        payload.image = filled({80, 60}, Qt::blue);
        payload.pixmap = QPixmap::fromImage(payload.image);
    }
    tile.onDidHashPixmap(payload);
    QCOMPARE(tile.hasPixmapError(), error);

    // Created after the result was delivered, so it counts the lines written by the paints alone.
    LogCapture log;
    const QImage picture = paintTile(&tile);
    if (error) {
        // The hatched red tile with its band; no new request, the line at every paint.
        QVERIFY(near(picture.pixelColor(2, 30), Qt::red) || near(picture.pixelColor(3, 30), Qt::red));
        QVERIFY(countColour(picture, Qt::white) > 0);
        // More than 800 of the tile's 4800 pixels. The limit is low because the hatching and the
        // band leave much of the tile in other colours.
        QVERIFY(countColour(picture, Qt::red) > 80 * 20 / 2);
        QCOMPARE(tile.loadRequestCount(), 0);
        // The second paint shows that the error state lasts: it logs its line again and still
        // shows no sign of a retry.
        paintTile(&tile);
        QCOMPARE(log.countContaining(QStringLiteral("HashPixmapGridItem::loadPixmap() -> hasPixmapError")),
                 2);
    } else {
        QCOMPARE(log.countContaining(QStringLiteral("hasPixmapError")), 0);
        // This holds for the loaded row as well: its picture went straight to the slot and not
        // into the cache, so the paint has to ask the manager.
        QCOMPARE(tile.loadRequestCount(), 1);
    }
}

void TestPixmapGridItems::unknownSize()
{
    TileFixture f;
    // The project file holds no image of that hash: its size is unknown.
    const QString unknown = md5Hex("not stored here");
    HashPixmapGridItem tile(0, f.grid, &f.project, false, PixmapGridItem::NoBadge, unknown);
    // A ratio of 1 is the placeholder that lets the grid lay out the tile; the pending flag keeps
    // it open for the real value.
    QCOMPARE(tile.aspectRatio(), 1.0);
    QVERIFY(tile.isAspectRatioPending());
    // The first result gives the ratio.
    tile.setLoadResult(false, true, 0.5, false);
    QCOMPARE(tile.aspectRatio(), 0.5);
    QVERIFY(!tile.isAspectRatioPending());
    // Ratios that are no positive numbers never reach the layout.
    HashPixmapGridItem other(1, f.grid, &f.project, false, PixmapGridItem::NoBadge, unknown);
    // NaN needs a check of its own, as a comparison such as "not greater than zero" written the
    // other way round is false for it. After the three calls the tile must still be pending, so
    // that a proper ratio can follow.
    other.setAspectRatio(std::nan(""));
    other.setAspectRatio(-2);
    other.setAspectRatio(std::numeric_limits<double>::infinity());
    QCOMPARE(other.aspectRatio(), 1.0);
    QVERIFY(other.isAspectRatioPending());
}

void TestPixmapGridItems::aspectRatio()
{
    // The plainest tile, with neither grid nor picture, is used to test the ratio rules shared by
    // the tiles. Its null pixmap fixes no ratio, so the first value set below is the one that
    // counts.
    ItemClipboardPixmapGridItem tile(0, nullptr, QPixmap());
    tile.setAspectRatio(1.5);
    // Once a ratio is fixed a later setAspectRatio() is ignored: 1.5 stays although 0.5 follows.
    tile.setAspectRatio(0.5);
    QCOMPARE(tile.aspectRatio(), 1.5);
    // A successful result with another ratio lets the next one count.
    tile.setLoadResult(false, true, 0.75, false);
    QCOMPARE(tile.aspectRatio(), 0.75);
    // The result has replaced 1.5 by 0.75 and fixed the ratio again, so 2.0 is ignored in turn.
    tile.setAspectRatio(2.0);
    QCOMPARE(tile.aspectRatio(), 0.75);
    // A stale or cancelled one does not.
    tile.setLoadResult(true, true, 3.0, false);
    tile.setLoadResult(false, true, 3.0, true);
    tile.setAspectRatio(2.0);
    QCOMPARE(tile.aspectRatio(), 0.75);
}

// Mode 1 is the usage count, 2 the check mark and 0 no badge. A count of 0 draws no pill. Rows
// without a reference picture are checked for the absence of the badge's green instead.
void TestPixmapGridItems::badges_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("uses");
    QTest::addColumn<QString>("reference");

    QTest::newRow("count of 3") << 1 << 3 << "gui/reference/pixmap_tile_badge_count.png";
    QTest::newRow("check") << 2 << 3 << "gui/reference/pixmap_tile_badge_check.png";
    QTest::newRow("count of 0") << 1 << 0 << "";
    QTest::newRow("no badge") << 0 << 3 << "";
}

void TestPixmapGridItems::badges()
{
    QFETCH(int, mode);
    QFETCH(int, uses);
    QFETCH(QString, reference);

    TileFixture f;
    const QString hash = f.registerPhoto(QSize(400, 300));
    // Cached at exactly the tile's size, so the paint needs no load and the badge stands on an
    // even grey that near() can't confuse with its green.
    ImageCache::instance().cacheImageAsPixmap(CacheKey(hash, QSize(64, 48)), filled({64, 48}, Qt::darkGray));
    f.addUses(hash, uses);
    HashPixmapGridItem tile(0, f.grid, &f.project, false, mode, hash);
    tile.setPen(Qt::NoPen);
    tile.setRect(0, 0, 64, 48);
    const QImage picture = paintTile(&tile);
    // A tile without a badge doesn't count at all: it reports 0 although three boxes use the
    // photo.
    QCOMPARE(tile.usageCount(), mode == 0 ? 0 : uses);
    if (reference.isEmpty()) {
        QCOMPARE(countColour(picture, kBadgeGreen), 0);
        return;
    }
    // The pill stands 1 px from the right and bottom edges: green along its middle row, grey
    // beyond it.
    const QSize pill = mode == 2 ? QSize(24, 24) : QSize(22, 16);
    // For the 22 x 16 count pill this is row 48 - 1 - 8 = 39; for the 24 x 24 check pill it is 48
    // - 1 - 12 = 35.
    const int middle = 48 - 1 - pill.height() / 2;
    // The count pill covers columns 41 to 62. Columns 44 and 60 must therefore be green, column 63
    // is the gap at the edge and column 39 lies to its left. The last check looks at row 29, above
    // the pill's top row 31.
    QVERIFY(near(picture.pixelColor(64 - 1 - pill.width() + 3, middle), kBadgeGreen));
    QVERIFY(near(picture.pixelColor(64 - 4, middle), kBadgeGreen));
    QVERIFY(!near(picture.pixelColor(63, middle), kBadgeGreen));
    QVERIFY(!near(picture.pixelColor(64 - pill.width() - 3, middle), kBadgeGreen));
    QVERIFY(!near(picture.pixelColor(64 - pill.width() / 2, 48 - pill.height() - 3), kBadgeGreen));
    VELMORA_COMPARE_REFERENCE(picture, reference);
}

// The count is taken during a paint and then kept. triggerRatingUpdate() merely marks it as out of
// date, and the next paint counts again, so two more uses appear as 3 only after both steps.
void TestPixmapGridItems::recountAtTheNextPaint()
{
    TileFixture f;
    const QString hash = f.registerPhoto(QSize(400, 300));
    f.addUses(hash, 1);
    HashPixmapGridItem tile(0, f.grid, &f.project, false, PixmapGridItem::UsageCountBadge, hash);
    tile.setRect(0, 0, 64, 48);
    paintTile(&tile);
    QCOMPARE(tile.usageCount(), 1);
    f.addUses(hash, 2);
    paintTile(&tile);
    QCOMPARE(tile.usageCount(), 1);
    tile.triggerRatingUpdate();
    QVERIFY(tile.isUsageDirty());
    QCOMPARE(tile.usageCount(), 1);
    paintTile(&tile);
    QCOMPARE(tile.usageCount(), 3);
    QVERIFY(!tile.isUsageDirty());
}

void TestPixmapGridItems::linkLoads()
{
    TileFixture f;
    // Has to come before the load: a free pool could finish the runner before its payload is
    // examined.
    blockPrivatePool();
    LinkInformation link;
    link.url = writeJpeg(QStringLiteral("load.jpg"), QSize(300, 200), Qt::red);
    link.thumbnailUrl = link.url;
    LinkPixmapGridItem tile(0, f.grid, &f.project, true, PixmapGridItem::NoBadge, link);
    // An odd size that matches neither the picture nor the tile, so finding it in the payload
    // proves that the argument was passed on.
    const QSize asked(123, 77);
    tile.loadPixmap(asked);
    QVERIFY(f.manager()->hasPendingLinkLoad(&tile));
    QCOMPARE(f.manager()->pendingLinkLoad(&tile).url(), link.url);
    const LinkPixmapLoadRunner *runner = nullptr;
    // The project's list can hold runners of other kinds, hence the cast to pick out link loads.
    for (AsyncRunner *each : f.project.runnerList()->runners()) {
        if (auto *linkRunner = qobject_cast<LinkPixmapLoadRunner *>(each))
            runner = linkRunner;
    }
    QVERIFY(runner);
    QCOMPARE(runner->linkPayload().size, asked);
    QCOMPARE(runner->linkPayload().aspectMode, Qt::KeepAspectRatio);
    QVERIFY(runner->linkPayload().allowThumbnail);
    QCOMPARE(runner->linkPayload().url, link.url);
    // A second paint while it waits starts nothing more.
    tile.loadPixmap(asked);
    // Counts the runners instead of asking for a pending load, because a duplicate request would
    // look the same to hasPendingLinkLoad().
    int runners = 0;
    for (AsyncRunner *each : f.project.runnerList()->runners())
        runners += qobject_cast<LinkPixmapLoadRunner *>(each) ? 1 : 0;
    QCOMPARE(runners, 1);
}

void TestPixmapGridItems::linkVisibilityAndCancelling()
{
    TileFixture f;
    blockPrivatePool();
    const QUrl url = writeJpeg(QStringLiteral("scrolled.jpg"), QSize(300, 200), Qt::red);
    QList<LinkPixmapGridItem *> tiles;
    // Forty tiles make the content much higher than the 300 px view, so the first one can be
    // scrolled out completely.
    f.load(40, [&](int index) {
        LinkInformation link;
        link.url = url;
        // The query gives each tile a thumbnail URL of its own although they share one file.
        link.thumbnailUrl = QUrl(url.toString() + QStringLiteral("?tile=%1").arg(index));
        auto *tile = new LinkPixmapGridItem(index, f.grid, &f.project, false, PixmapGridItem::NoBadge, link);
        tiles << tile;
        return tile;
    });
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QVERIFY(f.view.verticalScrollBar()->maximum() > 400);
    LinkPixmapGridItem *first = tiles.first();
    QSignalSpy invisible(first, &PixmapGridItem::itemGetsInvisible);
    first->loadPixmap(QSize(90, 60));
    // A QPointer, because the queue may delete the runner once it is cancelled or finished; the
    // check further down accepts both outcomes.
    QPointer<AsyncRunner> runner;
    for (AsyncRunner *each : f.project.runnerList()->runners()) {
        // Other visible tiles may have loads waiting too, so the runner is identified by its
        // receiver.
        if (each->payload().receiver() == first)
            runner = each;
    }
    QVERIFY(runner);
    QVERIFY(!runner->isCanceled());

    // One pixel leaves most of the first tile in view, which must not count as leaving.
    f.view.verticalScrollBar()->setValue(1);
    QCOMPARE(invisible.count(), 0);
    QVERIFY(first->isVisibleInView());
    f.view.verticalScrollBar()->setValue(f.view.verticalScrollBar()->maximum());
    QVERIFY(!first->isVisibleInView());
    QCOMPARE(invisible.count(), 1);
    // The signal marks the change from visible to invisible. Scrolling on while the tile is
    // already out of view must not repeat it.
    f.view.verticalScrollBar()->setValue(f.view.verticalScrollBar()->maximum() - 1);
    QCOMPARE(invisible.count(), 1);
    // The waiting runner was cancelled: once it gets its turn it returns at once, and the tile
    // only repaints.
    QVERIFY(runner.isNull() || runner->isCanceled());
    // Lets the blockers go now rather than in cleanup(), so that the cancelled runner gets its
    // turn while the tile still exists.
    mProbe.release(100);
    QVERIFY(settleQueueManager());
    QVERIFY(!f.manager()->hasPendingLinkLoad(first));
    // A cancelled load delivers no picture, yet it must not leave the tile in the error state, or
    // it could not load when scrolled back into view.
    QVERIFY(!first->hasPixmapError());
}

void TestPixmapGridItems::destroyingALinkTileCancelsItsLoad()
{
    TileFixture f;
    blockPrivatePool();
    LinkInformation link;
    link.url = writeJpeg(QStringLiteral("gone.jpg"), QSize(300, 200), Qt::red);
    link.thumbnailUrl = link.url;
    auto *tile = new LinkPixmapGridItem(0, f.grid, &f.project, true, PixmapGridItem::NoBadge, link);
    tile->loadPixmap(QSize(90, 60));
    QPointer<AsyncRunner> runner;
    for (AsyncRunner *each : f.project.runnerList()->runners()) {
        if (each->payload().receiver() == tile)
            runner = each;
    }
    // The blocked pool keeps the runner waiting, so it certainly exists when the tile is deleted.
    QVERIFY(runner);
    delete tile;
    // The runner holds the tile as its receiver. The tile's destructor has to cancel it, so it is
    // by now either cancelled or already deleted.
    QVERIFY(runner.isNull() || runner->isCanceled());
}

void TestPixmapGridItems::favouritesAndButtons()
{
    TileFixture f;
    DocumentManager *controller = DocumentManager::instance();
    MainWindow main(controller);
    MainWindow *window = &main;
    controller->setMainWindowForTesting(window);
    // Declared after the window and therefore run before the window is destroyed, also when a
    // QVERIFY returns early. The DocumentManager outlives this test and would otherwise keep a
    // dangling pointer.
    const auto resetWindow = qScopeGuard([controller] { controller->setMainWindowForTesting(nullptr); });
    const QUrl url = writeJpeg(QStringLiteral("favourite.jpg"), QSize(300, 200), Qt::blue);
    LinkPixmapGridItem *tile = nullptr;
    f.load(2, [&](int index) {
        LinkInformation link;
        // The fragment makes two different photos of one file, so that a favourite set on the
        // first tile is not shared by the second.
        link.url = QUrl(url.toString() + QStringLiteral("#%1").arg(index));
        link.thumbnailUrl = url;
        auto *made = new LinkPixmapGridItem(index, f.grid, &f.project, false, PixmapGridItem::NoBadge, link);
        made->setButtonsVisible(true);
        if (index == 0)
            tile = made;
        return made;
    });
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QVERIFY(tile);
    // Hovering is a state of the container around the tile, not of the tile, so the test sets it
    // there.
    GridContainerGraphics *container = tile->gridContainer();
    QVERIFY(container);

    // Not a favourite: no star until the container is hovered.
    const QPoint starCentre(12, 12);
    // Paints anew at each call, so it shows the star for the current hover and favourite state.
    // The point (12, 12) is the middle of a 24 px button at the top left.
    auto starColour = [&] { return paintTile(tile).pixelColor(starCentre); };
    QCOMPARE(starColour().alpha(), 0);
    container->setHovered(true);
    QVERIFY(near(starColour(), Qt::white));
    // The preview button stands at the top right once shown.
    QCOMPARE(tile->previewButton()->rect(), QRectF(tile->boundingRect().width() - 24, 0, 24, 24));

    // A press on the star: the favourite, the hint, and the grid still sees it.
    QSignalSpy changed(&f.project, &Project::uniqueImageIdsChanged);
    // The counter belongs to the shared DocumentManager, so the test compares differences and not
    // absolute numbers.
    const int hints = controller->addToFavoriteClickCountForTesting();
    // Cleared so that the isModified() check below can be put down to the click.
    f.project.setModified(false);
    // A click goes to the view's viewport in its own coordinates, so the point is mapped from the
    // tile to the scene and on to the view.
    const QPoint onStar = f.view.mapFromScene(tile->mapToScene(QPointF(12, 12)));
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, onStar);
    QVERIFY(f.project.favoriteImageIds().contains(tile->imageId()));
    QVERIFY(f.project.isModified());
    QCOMPARE(changed.count(), 1);
    QVERIFY(changed.first().first().value<QSet<QString>>().contains(tile->imageId()));
    QCOMPARE(controller->addToFavoriteClickCountForTesting(), hints + 1);
    QCOMPARE(f.delegate.calls, QStringList{"click 0"});

    // A favourite's yellow star shows without hovering.
    tile->triggerRatingUpdate();
    // With the hover gone, the star that remains is there because of the favourite alone.
    container->setHovered(false);
    QVERIFY(near(starColour(), QColor(QStringLiteral("#FFC400"))));
    QVERIFY(tile->isFavorite());
    QCOMPARE(tile->favoriteButton()->toolTip(), QStringLiteral("Remove from favorites"));

    // A press on the preview button opens the photo viewer on the photo.
    container->setHovered(true);
    paintTile(tile);
    f.delegate.calls.clear();
    // Without this pause the next press could be taken for the second half of a double click with
    // the one on the star.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint onPreview = f.view.mapFromScene(tile->mapToScene(tile->previewButton()->rect().center()));
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, onPreview);
    // The viewer gets the photo's own URL, including the fragment, and not the thumbnail's.
    QCOMPARE(window->imageDetailOverlay()->url(), tile->link().url);
    // The main window is not shown in this test, so isVisible() would be false; isVisibleTo()
    // tells whether the overlay would show along with it.
    QVERIFY(window->imageDetailOverlay()->isVisibleTo(window));
    QCOMPARE(f.delegate.calls, QStringList{"click 0"});
    // The press on the preview button must not count as one on the star.
    QCOMPARE(controller->addToFavoriteClickCountForTesting(), hints + 1);
}

void TestPixmapGridItems::toolTips_data()
{
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows");
    // The date is a file's birth time, in UTC (the test runs two hours east of it).
    QTest::addColumn<bool>("utc");

    // Ten thousand characters followed by markup: the name has to appear uncut and with its tags
    // escaped, not interpreted.
    const QString longName = QString(10000, QLatin1Char('x')) + QStringLiteral("<b>bold</b>");
    QTest::newRow("name and date only")
        << qint64(0) << QSize() << "beach.jpg" << QStringList{"File Name", "Creation Date"} << false;
    QTest::newRow("every row") << qint64(2048) << QSize(300, 200) << "beach.jpg"
                               << QStringList{"File Name", "Size", "Pixel", "Creation Date"} << false;
    // Negative sizes are treated like missing ones: their rows are left out.
    QTest::newRow("bad sizes") << qint64(-5) << QSize(-1, -1) << "beach.jpg"
                               << QStringList{"File Name", "Creation Date"} << false;
    QTest::newRow("markup in a long name")
        << qint64(0) << QSize() << longName << QStringList{"File Name", "Creation Date"} << false;
    // 10:30 UTC has to read 12:30 in the tool tip, given the two hours between UTC and the test's
    // zone.
    QTest::newRow("date in UTC") << qint64(0) << QSize() << "beach.jpg"
                                 << QStringList{"File Name", "Creation Date"} << true;
}

void TestPixmapGridItems::toolTips()
{
    QFETCH(qint64, fileSize);
    QFETCH(QSize, pixels);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    QFETCH(bool, utc);

    TileFixture f;
    LinkInformation link;
    link.url = QUrl(QStringLiteral("file:///photos/beach.jpg"));
    link.fileSize = fileSize;
    link.size = pixels;
    link.name = name;
    link.creationDate = QDateTime(QDate(2024, 5, 17), QTime(10, 30), utc ? Qt::UTC : Qt::LocalTime);
    LinkPixmapGridItem tile(0, f.grid, &f.project, false, PixmapGridItem::NoBadge, link);
    tile.updateToolTip();
    const QString text = tile.toolTip();
    QVERIFY(text.startsWith(QStringLiteral("<div style= \"white-space:pre; \"><table>")));
    QVERIFY(text.endsWith(QStringLiteral("</table></div>")));
    // Collected in the fixed order of the labels below, so the comparison tells which rows exist,
    // not how they are ordered in the text.
    QStringList found;
    for (const QString &label : {QStringLiteral("File Name"), QStringLiteral("Size"), QStringLiteral("Pixel"),
                                 QStringLiteral("Creation Date")}) {
        // Searches for the whole table cell, so that a label's word inside a file name is not
        // mistaken for a row.
        if (text.contains(QStringLiteral("<tr><td>%1 : </td>").arg(label)))
            found << label;
    }
    QCOMPARE(found, rows);
    // The name shows as it is written.
    QVERIFY(text.contains(name.toHtmlEscaped()));
    QVERIFY(!text.contains(QStringLiteral("<b>")));
    if (rows.contains(QStringLiteral("Pixel")))
        QVERIFY(text.contains(QStringLiteral("300x200")));
    // Shown in local time, whatever the date's own zone.
    QVERIFY2(text.contains(QDateTime(QDate(2024, 5, 17), QTime(utc ? 12 : 10, 30)).toString(Qt::TextDate)),
             qPrintable(text));
}

// The link counterpart of the failed hash tile: a payload with no picture that is neither stale
// nor cancelled puts the tile into the error state. That replaces the tool tip and hides the
// buttons, although they had been switched on before.
void TestPixmapGridItems::failedLinkTile()
{
    TileFixture f;
    LinkInformation link;
    link.url = QUrl(QStringLiteral("file:///photos/broken.jpg"));
    link.thumbnailUrl = link.url;
    LinkPixmapGridItem tile(0, f.grid, &f.project, false, PixmapGridItem::NoBadge, link);
    tile.setPen(Qt::NoPen);
    tile.setRect(0, 0, 80, 60);
    tile.setButtonsVisible(true);
    LinkPixmapLoadPayload payload(&tile, SLOT(onDidLoadLinkPixmap(LinkPixmapLoadPayload)));
    payload.url = link.thumbnailUrl;
    tile.onDidLoadLinkPixmap(payload);
    QVERIFY(tile.hasPixmapError());
    QCOMPARE(tile.toolTip(), QStringLiteral("Unreadable Image File!"));
    QVERIFY(!tile.buttonsVisible());
    QVERIFY(!tile.favoriteButton()->isVisible());
    // Starts after the result, so the single line counted below is that of the one paint.
    LogCapture log;
    const QImage picture = paintTile(&tile);
    QVERIFY(countColour(picture, Qt::red) > 80 * 20 / 2);
    QVERIFY(!f.manager()->hasPendingLinkLoad(&tile));
    QCOMPARE(log.countContaining(QStringLiteral("LinkPixmapGridItem::loadPixmap() -> hasPixmapError")), 1);
}

// The link has a photo but no thumbnail URL, so there is nothing to load. Each paint logs the same
// line as a failed tile does, yet hasPixmapError() stays false and no load is pending: the log
// line alone doesn't tell the two states apart.
void TestPixmapGridItems::emptyImageUrl()
{
    TileFixture f;
    LinkInformation link;
    link.url = QUrl(QStringLiteral("file:///photos/a.jpg"));
    LinkPixmapGridItem tile(0, f.grid, &f.project, true, PixmapGridItem::NoBadge, link);
    tile.setRect(0, 0, 80, 60);
    LogCapture log;
    paintTile(&tile);
    paintTile(&tile);
    QCOMPARE(log.countContaining(QStringLiteral("LinkPixmapGridItem::loadPixmap() -> hasPixmapError")), 2);
    QVERIFY(!f.manager()->hasPendingLinkLoad(&tile));
    QVERIFY(!tile.hasPixmapError());
}

// The number shown is the position plus one: index 0 reads 1 and index 41 reads 42, which also
// covers a text of two digits.
void TestPixmapGridItems::markableNumbers_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("reference");

    QTest::newRow("first") << 0 << "gui/reference/pixmap_tile_mark_1.png";
    QTest::newRow("forty-second") << 41 << "gui/reference/pixmap_tile_mark_42.png";
}

void TestPixmapGridItems::markableNumbers()
{
    QFETCH(int, position);
    QFETCH(QString, reference);

    TileFixture f;
    QList<MarkableLinkPixmapGridItem *> tiles;
    // Forty-two tiles, so that index 41 is the last. Their links carry no thumbnail, so painting
    // starts no load that could change the picture.
    f.load(42, [&](int index) {
        LinkInformation link;
        link.url = QUrl(QStringLiteral("file:///photos/%1.jpg").arg(index));
        auto *tile = new MarkableLinkPixmapGridItem(index, f.grid, &f.project, false, link);
        tiles << tile;
        return tile;
    });
    MarkableLinkPixmapGridItem *tile = tiles.at(position);
    QCOMPARE(tile->gridIndex(), position);
    QVERIFY(!tile->isMarked());
    QVERIFY(tile->showsUsageCheck());
    tile->setPen(Qt::NoPen);
    // Replaces the rectangle given by the grid's layout with the size of the reference picture.
    tile->setRect(0, 0, 64, 48);
    const QImage picture = paintTile(tile);
    VELMORA_COMPARE_REFERENCE(picture, reference);
    // The pill is at least as high as wide and widens with a longer text: measured along its
    // middle row, text included.
    const auto pillWidth = [](const QImage &image) {
        // Keeps the rightmost matching column instead of counting matches, so smoothed pixels
        // between the digits and the pill's colour don't shorten the result.
        int width = 0;
        for (int x = 1; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, 12);
            if (near(colour, QColor(QStringLiteral("#FF6014"))) || near(colour, Qt::white))
                width = x;
        }
        return width;
    };
    const int width = pillWidth(picture);
    QVERIFY(width > 10);
    // The comparison needs both texts, so it is made once, in the row with the longer one. Equal
    // widths pass, as a short text may be held at the pill's least width.
    if (position == 41) {
        MarkableLinkPixmapGridItem *first = tiles.first();
        first->setPen(Qt::NoPen);
        first->setRect(0, 0, 64, 48);
        QVERIFY(pillWidth(paintTile(first)) <= width);
    }
}

void TestPixmapGridItems::resourceAndClipboardTiles()
{
    QPixmap wide(80, 40);
    wide.fill(Qt::blue);
    ItemClipboardPixmapGridItem clipboard(0, nullptr, wide);
    QCOMPARE(clipboard.aspectRatio(), 2.0);
    // The picture is fitted into the square with its ratio kept: 50 px wide at 2:1 gives 25 px of
    // height.
    QCOMPARE(clipboard.loadPixmap(QSize(50, 50)).size(), QSize(50, 25));
    // Without a grid or project the tile has to manage with no document, no badge and no loading
    // indicator.
    QVERIFY(!clipboard.document());
    QVERIFY(!clipboard.showsUsageCount() && !clipboard.showsUsageCheck());
    QVERIFY(!clipboard.loadingIndicator());

    ResourcePixmapGridItem resource(0, nullptr, QStringLiteral(":/images/chevron_left.png"));
    // The resource isn't read when the tile is made; the ratio of 1 is a placeholder until
    // loadPixmap() has seen the picture.
    QCOMPARE(resource.aspectRatio(), 1.0);
    const QPixmap shown = resource.loadPixmap(QSize(60, 30));
    QVERIFY(!shown.isNull());
    QVERIFY(shown.width() <= 60 && shown.height() <= 30);
    // Together with the line above: the picture fits the box and touches it on at least one side.
    // That holds whatever the size of the image in the resources.
    QVERIFY(shown.width() == 60 || shown.height() == 30);
    QVERIFY(std::abs(resource.aspectRatio() - double(shown.width()) / shown.height()) < 1e-9);
    QVERIFY(!resource.showsUsageCount() && !resource.showsUsageCheck());

    // A missing resource gives a null pixmap and leaves the placeholder ratio, so nothing is
    // divided by a height of zero.
    ResourcePixmapGridItem missing(0, nullptr, QStringLiteral(":/images/no-such-picture.png"));
    QVERIFY(missing.loadPixmap(QSize(60, 30)).isNull());
    QCOMPARE(missing.aspectRatio(), 1.0);
}

void TestPixmapGridItems::effectTiles()
{
    TileFixture f;
    const QString hash = f.registerPhoto(QSize(400, 300));
    auto *box = f.add<ImageItem>(QRectF(10, 10, 80, 60));
    auto *correction = new ImageCorrectionEffect;
    correction->setBrightness(25);
    // A precondition of the test: an inactive correction would be left out of the list compared
    // below.
    QVERIFY(correction->isActive());
    f.project.suspendUndo();
    box->setImageHash(hash);
    box->setImageCorrectionEffect(correction);
    f.project.resumeUndo();

    ImageEffectPixmapGridItem first(0, f.grid, box, makePreset(QStringLiteral("warm"), 1.2), true);
    ImageEffectPixmapGridItem second(1, f.grid, box, makePreset(QStringLiteral("cold"), 0.8), true);
    // QCOMPARE wants both sides to be of one type, hence the cast to the base class.
    QCOMPARE(first.document(), static_cast<Document *>(&f.project));
    QCOMPARE(first.hash(), hash);
    QCOMPARE(first.aspectRatio(), 400.0 / 300.0);
    // The box's correction first, then the preset's active effects in their order.
    const ImageEffectContainer rendered = first.effects();
    // Class names make the order and the missing greyscale visible at once: three effects remain
    // of the correction plus the preset's three.
    QStringList classes;
    for (const ImageEffect *effect : rendered.effects())
        classes << QString::fromLatin1(effect->metaObject()->className());
    QCOMPARE(classes,
             (QStringList{"ImageCorrectionEffect", "GammaCorrectionEffect", "GammaCorrectionEffect"}));
    QCOMPARE(rendered.effects().at(1)->property("gamma").toDouble(), 1.2);
    QCOMPARE(rendered.effects().at(2)->property("gamma").toDouble(), 1.7);
    // Each preset loads under a key of its own.
    first.loadPixmap(QSize(80, 60));
    second.loadPixmap(QSize(80, 60));
    // Read right after the requests, without running the event loop, so no result can have been
    // handled and removed them.
    const CacheKey firstKey = f.manager()->pendingPixmapLoad(&first);
    const CacheKey secondKey = f.manager()->pendingPixmapLoad(&second);
    QCOMPARE(firstKey.hash(), hash);
    QVERIFY(!firstKey.effectsHash().isEmpty());
    QCOMPARE(firstKey.effectsHash(), rendered.effectsHash());
    // Both tiles ask for the same photo at the same size. If the effects were not part of the key,
    // one preset would show the other's picture.
    QVERIFY(firstKey.effectsHash() != secondKey.effectsHash());
    QCOMPARE(firstKey.size(), QSize(80, 60));
}

void TestPixmapGridItems::effectTileDifferences_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("differs");

    QTest::newRow("the same") << "none" << false;
    // Seen from the tile: the box gets a fourth effect, so the tile's preset has one fewer.
    QTest::newRow("one effect fewer") << "count" << true;
    QTest::newRow("another value") << "value" << true;
    QTest::newRow("another name") << "name" << true;
}

void TestPixmapGridItems::effectTileDifferences()
{
    QFETCH(QString, change);
    QFETCH(bool, differs);

    TileFixture f;
    auto *box = f.add<ImageItem>(QRectF(10, 10, 80, 60));
    // Starts equal to the tile's preset but is built separately, so the row without a change shows
    // that effects are compared by their values and not by their addresses.
    ImageEffectContainer own = makePreset(QStringLiteral("warm"), 1.2);
    if (change == QLatin1String("count"))
        own.addEffect(new GreyscaleEffect);
    else if (change == QLatin1String("value"))
        own = makePreset(QStringLiteral("warm"), 1.3);
    else if (change == QLatin1String("name"))
        own.setName(QStringLiteral("warmer"));
    f.project.suspendUndo();
    box->setImageEffects(own);
    f.project.resumeUndo();
    // The tile gets the preset with 1.2 in each row; what varies is the box it is compared with.
    ImageEffectPixmapGridItem tile(0, f.grid, box, makePreset(QStringLiteral("warm"), 1.2), false);
    QCOMPARE(tile.differsFromItemEffects(), differs);
}

// Tiles can disappear between a request and its answer, for instance at a reload of the grid.
// Results for deleted tiles have to be dropped, and the remaining tiles must get theirs
// undisturbed.
void TestPixmapGridItems::tileDeletedWhileItsResultIsQueued()
{
    TileFixture f;
    const QString hash = f.registerPhoto(QSize(400, 300));
    QList<QPointer<HashPixmapGridItem>> tiles;
    for (int i = 0; i < 20; ++i) {
        auto *tile = new HashPixmapGridItem(i, f.grid, &f.project, true, PixmapGridItem::NoBadge, hash);
        // The sizes run from 40 x 30 to 59 x 49, so the twenty requests have different keys and
        // none can be answered by another's picture.
        tile->loadPixmap(QSize(40 + i, 30 + i));
        tiles << tile;
    }
    // Drop every other tile while their loads run or wait, before any result is handled.
    for (int i = 0; i < tiles.size(); i += 2)
        delete tiles.at(i).data();
    // First the loads finish, then the events below hand over any results still queued. A result
    // sent to a deleted tile would show up here.
    QVERIFY(settleQueueManager());
    QCoreApplication::processEvents();
    for (int i = 1; i < tiles.size(); i += 2) {
        QVERIFY(tiles.at(i));
        QVERIFY(!tiles.at(i)->hasPixmapError());
        // The ten survivors are deleted while the project and its image manager still exist.
        delete tiles.at(i).data();
    }
}

// Has to follow the class. The include after it is needed because a class with Q_OBJECT is
// declared in a source file, so its generated meta-object code must be compiled here.
VELMORA_TEST_MAIN(TestPixmapGridItems)
#include "tst_pixmapgriditems.moc"
