// The image detail overlay of the main window: its geometry, the slide in before anything is
// loaded, following the album grid's selection, stepping, preloading, the favourite star, closing
// by a click beside the picture, failed loads and list mode. Photos are JPEG files written by the
// test and loaded by the real image pipeline through a grid of photo tiles.
#include "TestMain.h"

#include "DialogResponder.h"
#include "PhotoFileFixtures.h"
#include "PosterTree.h"
#include "ProjectFileFixtures.h"
#include "RegistryFixture.h"
#include "StandInHttpServer.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridGraphicsDelegate.h"
#include "gui/ClickLabel.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/ImageDetailContentWidget.h"
#include "gui/ImageDetailOverlayWidget.h"
#include "gui/LinkPixmapGridItem.h"
#include "gui/OrvaneBlurEffect.h"
#include "gui/OrvaneOpacityEffect.h"
#include "gui/QProgressIndicator.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "util/AnimationTiming.h"
#include "util/ImageCache.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// Upper bound for the waits, not a delay: QTest::qWaitFor returns as soon as its condition holds,
// so the ten seconds are spent only when a test is about to fail.
constexpr int kWaitMs = 10000;

// One call of the load observer, stored by value so that a test can look at it after the load has
// finished.
struct LoadRequest
{
    LinkPixmapLoadPayload payload;
    // Tells the two kinds of load apart: false for the picture to be shown, true for the
    // neighbours fetched ahead. loads() and preloadedUrls() split the log on it.
    bool force = false;
    // Milliseconds on the clock of the LoadLog that recorded the request, so it compares only with
    // times read from that same clock.
    qint64 atMs = 0;
};

// Every load the overlay's content hands to the image manager.
struct LoadLog
{
    QList<LoadRequest> requests;
    QElapsedTimer clock;
    // The observer is a static hook that captures this object, so the destructor has to take it
    // out again before the log goes. Use one log at a time, because destroying either of two would
    // clear the hook. Where the log is created decides what it holds: before openOn() it sees the
    // opening's loads, after it only the later ones.
    LoadLog()
    {
        clock.start();
        ImageDetailContentWidget::setLoadObserverForTesting(
            [this](const LinkPixmapLoadPayload &payload, bool force) {
                requests.append({payload, force, clock.elapsed()});
            });
    }
    ~LoadLog() { ImageDetailContentWidget::setLoadObserverForTesting({}); }
    // Requests for the picture on show, in the order they were made.
    QList<LoadRequest> loads() const
    {
        QList<LoadRequest> found;
        for (const LoadRequest &request : requests) {
            if (!request.force)
                found << request;
        }
        return found;
    }
    // Addresses of the neighbours asked for ahead of time, in request order, which
    // preloadWrapsAround() and listMode() compare as well.
    QList<QUrl> preloadedUrls() const
    {
        QList<QUrl> found;
        for (const LoadRequest &request : requests) {
            if (request.force)
                found << request.payload.url;
        }
        return found;
    }
};

// Hands out the tiles of the test: photo tiles, and plain tiles where the test wants no photo.
class TileDelegate : public GridGraphicsDelegate
{
public:
    // Must be set before the grid asks for items, since calling an empty std::function throws.
    // PhotoGrid::load() fills it, and count, before it reloads the grid.
    std::function<GridDelegateItem *(int)> make;
    int count = 0;
    int numberOfItems() override { return count; }
    GridDelegateItem *itemForIndex(int index, bool *) override { return make(index); }
};

// A project, the photo files and a shown grid of their tiles.
struct PhotoGrid : PosterTree
{
    PhotoGrid()
    {
        // The cache is shared by the whole process, so it is emptied here to make the photos of
        // this grid load from their files.
        ImageCache::instance().clear();
        view.setScene(&scene);
        // The grid needs a shown view of some width to lay out in columns, and load() waits until
        // there is at least one.
        view.resize(420, 320);
        view.show();
        grid = new GridGraphics(&view, &delegate);
        scene.addItem(grid);
    }
    ~PhotoGrid()
    {
        // Runs before any member or the PosterTree base is destroyed, so the grid and its tiles
        // still find the scene, view, delegate and project they point to. Taking the grid out of
        // the scene first leaves this destructor as its single owner.
        scene.removeItem(grid);
        delete grid;
    }
    LinkInformation addPhoto(const QSize &size, const QColor &color = Qt::darkCyan)
    {
        // The number of links so far gives the file its name, and addLink() then appends one, so
        // names do not repeat: the first call writes "photo 0.jpg", the second "photo 1.jpg".
        const QString path = folder.filePath(QStringLiteral("photo %1.jpg").arg(links.size()));
        writeFile(path, jpegBytes(size, color));
        return addLink(QUrl::fromLocalFile(path), size);
    }
    // Adds a tile without writing a file, which lets tests add an empty, missing or remote
    // address. The size is only what the link claims and is not checked against the picture.
    LinkInformation addLink(const QUrl &url, const QSize &size = QSize(400, 300))
    {
        LinkInformation link;
        link.url = url;
        link.thumbnailUrl = url;
        link.name = url.fileName();
        link.size = size;
        links << link;
        return link;
    }
    void addPhotos(int count)
    {
        // Width and hue both vary with the index so that the photos differ: photo 2 is 420 x 300
        // with hue 60, photo 11 is 510 x 300 with hue 330. From photo 12 on the hues repeat.
        for (int i = 0; i < count; ++i)
            addPhoto(QSize(400 + 10 * i, 300), QColor::fromHsv(i * 30 % 360, 200, 200));
    }
    // Builds the tiles (plain ones at `plain`) and waits for the grid's layout.
    bool load(const QList<int> &plain = {})
    {
        delegate.count = int(links.size());
        // The list is captured by value because the delegate keeps this function after load() has
        // returned, when a reference to the argument would dangle.
        delegate.make = [this, plain](int index) -> GridDelegateItem * {
            if (plain.contains(index))
                return new GridDelegateItem(index, grid);
            // The tile index is also the index into links, so a test can use one number for the
            // selection, the link and the expected address.
            return new LinkPixmapGridItem(index, grid, &project, false, 0, links.at(index));
        };
        grid->reloadData(false);
        // Both conditions are needed: one container for each link, and a column count that shows
        // the layout has run. The result is false on a timeout, so callers check it with QVERIFY.
        return QTest::qWaitFor(
            [this] { return grid->containers().size() == links.size() && grid->columns() > 0; }, kWaitMs);
    }
    // Declared before folder, which is initialised from its path. The directory and the photos in
    // it are removed when the PhotoGrid is destroyed.
    QTemporaryDir tempDir;
    QDir folder{tempDir.path()};
    QList<LinkInformation> links;
    TileDelegate delegate;
    QGraphicsScene scene;
    AutoScrollGraphicsView view;
    GridGraphics *grid = nullptr;
};

// One analytics event as the sink received it. The category is kept as an int and starts at -1.
struct Event
{
    int category = -1;
    QString action;
    QString label;
    int value = 0;
};

// The list is a function static because the sink installed in initTestCase() outlives the single
// tests. Events pile up across tests unless cleared, so init() empties it and tests clear it again
// before the step they want to count.
QList<Event> &events()
{
    static QList<Event> list;
    return list;
}

// A PNG whose header promises 30 000 x 20 000 RGB pixels (2.4 GB decoded), with a few rows of data.
QByteArray hugePngBytes()
{
    // The CRC-32 that PNG requires on its chunks, computed bit by bit. The term 0u - (value & 1u)
    // is all ones when the low bit is set and zero otherwise, so the polynomial is applied without
    // a branch.
    auto crc = [](const QByteArray &bytes) {
        quint32 value = 0xFFFFFFFFu;
        for (char c : bytes) {
            value ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
        }
        return value ^ 0xFFFFFFFFu;
    };
    // PNG stores integers with the high byte first: 30000 is 0x7530 and becomes the bytes 00 00 75
    // 30.
    auto be32 = [](quint32 value) {
        QByteArray bytes(4, 0);
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((value >> (24 - 8 * i)) & 0xFF);
        return bytes;
    };
    // A chunk is length, type, data and checksum. The length counts the data alone while the
    // checksum covers type and data, hence the joined copy. An empty chunk such as IEND gets
    // length 0 and a checksum over its type.
    auto chunk = [&](const char *type, const QByteArray &data) {
        const QByteArray typed = QByteArray(type) + data;
        return be32(quint32(data.size())) + typed + be32(crc(typed));
    };
    QByteArray header = be32(30000) + be32(20000);
    header += char(8); // bit depth
    header += char(2); // RGB
    // The last three header bytes are the compression, filter and interlace methods; zero means
    // deflate, the standard filters and no interlacing.
    header += char(0);
    header += char(0);
    header += char(0);
    // Four rows, each one filter byte plus 30000 pixels of three bytes: 4 * 90001 = 360004 zero
    // bytes, which compress to very little. The file stays small although its header announces
    // 20000 rows.
    const QByteArray rows(4 * (1 + 30000 * 3), 0);
    // qCompress() puts a four byte length in front of the zlib stream. PNG expects the bare
    // stream, so the prefix is cut off.
    const QByteArray zlib = qCompress(rows).mid(4);
    // The signature is given with its length of 8 so that the array holds exactly those bytes.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) +
           chunk("IEND", QByteArray());
}

} // namespace

class TestImageDetailOverlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void geometry_data();
    void geometry();
    void resizeLaysOutOnlyWhileVisible();
    void openingSlidesInThenLoads();
    void selectionMovedWhileOpening();
    void cachedPictureShowsAtOnce();
    void burstOfSelectionChangesLoadsTheLastOnly();
    void latestRequestArrives_data();
    void latestRequestArrives();
    void selectionChanges_data();
    void selectionChanges();
    void stepping_data();
    void stepping();
    void preloadWrapsAround_data();
    void preloadWrapsAround();
    void favouriteStar();
    void releaseBesideThePicture_data();
    void releaseBesideThePicture();
    void escapeAfterClosing();
    void hidingDuringTheShowLoadsNothing();
    void failedLoad_data();
    void failedLoad();
    void loadFailingAfterTheViewerClosed();
    void projectDeletedWhileShown();
    void listMode();
    void linkStrip();

private:
    // Looks the overlay up through the current fixture, so it must not be called before init() has
    // made the fixture or after cleanup() has reset it.
    ImageDetailOverlayWidget *viewer() const { return mFixture->window->imageDetailOverlay(); }
    // Opens the viewer on the grid's tile `index` (selected first) and waits for its picture.
    bool openOn(PhotoGrid &photos, int index, bool withProject = true);
    // True when no slide is running, which also holds for a closed viewer. Tests that need an open
    // one check isVisible() or the picture as well.
    bool settled() const;

    // Replaced for every test, so no window, viewer or selection state carries over from one to
    // the next.
    std::unique_ptr<RegistryFixture> mFixture;
};

void TestImageDetailOverlay::initTestCase()
{
    // Process setup comes first, since the manager used on the next line belongs to it.
    RegistryFixture::setUpProcess();
    RegistryFixture::manager()->setStartupFinishedForTesting(true);
    // Installed once for the whole run. The sink writes to the static list and captures nothing,
    // so it does not depend on the fixture of any one test.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            events().append({int(category), action, label, value});
        });
}

void TestImageDetailOverlay::init()
{
    mFixture = std::make_unique<RegistryFixture>();
    // A fixed window size gives the viewer, and so the fitted picture box, the same size each time
    // the test opens it.
    mFixture->window->setGeometry(100, 50, 1300, 900);
    // Lets the pending resize and show events run before the test starts. The event list is
    // cleared after that, so whatever the window reported while it came up is not counted.
    QTest::qWait(20);
    events().clear();
}

void TestImageDetailOverlay::cleanup()
{
    // Back to the short animation time, because some tests set the factor to 1. It comes before
    // the hiding below so that this slide is quick too.
    setAnimationTimeFactorForTesting(0.02);
    ImageDetailOverlayWidget::setInformationLinkSourceForTesting({});
    // An open viewer is closed while its window still exists, so no slide is left running when the
    // fixture is reset. The result of the wait is dropped on purpose: a timeout here must not keep
    // the rest of the cleanup from running.
    if (viewer()->isVisible()) {
        viewer()->animateVisibility(false);
        (void)QTest::qWaitFor([this] { return !viewer()->isVisible(); }, kWaitMs);
    }
    mFixture.reset();
    ImageCache::instance().clear();
}

bool TestImageDetailOverlay::settled() const
{
    return !viewer()->isAnimating();
}

bool TestImageDetailOverlay::openOn(PhotoGrid &photos, int index, bool withProject)
{
    // The selection is made before the viewer opens because the viewer takes up the grid's
    // selection at the end of its slide.
    photos.grid->selectIndexes({index});
    // This call toggles: on a viewer that is already open it would close it. A test that opens
    // twice has to close the viewer and wait until it is hidden in between.
    mFixture->window->toggleImageDetail(withProject ? QPointer<Project>(&photos.project)
                                                    : QPointer<Project>(),
                                        QPointer<GridGraphics>(photos.grid), photos.links.at(index));
    return QTest::qWaitFor(
        [this] {
            // The slide's end alone is not enough, as the picture is loaded after it. The grid
            // connection is included so that a selection made right after openOn() is followed.
            return settled() && viewer()->isGridConnected() && viewer()->content()->pixmapSize().isValid();
        },
        kWaitMs);
}

void TestImageDetailOverlay::geometry_data()
{
    QTest::addColumn<QSize>("overlay");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QPoint>("position");
    // The box is the overlay divided by 1.3 and cut to whole pixels, then centred: 1000 / 1.3 =
    // 769.2 gives 769, and (1000 - 769) / 2 = 115.5 gives 115.
    QTest::newRow("1300 x 1000") << QSize(1300, 1000) << QSize(1000, 769) << QPoint(150, 115);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1476, 830) << QPoint(222, 125);
    // Both sides are cut down here: 1201 / 1.3 = 923.8 gives 923 and 691 / 1.3 = 531.5 gives 531.
    // Rounding to the nearest would give 924 and 532 and fail the row.
    QTest::newRow("odd sizes") << QSize(1201, 691) << QSize(923, 531) << QPoint(139, 80);
}

void TestImageDetailOverlay::geometry()
{
    QFETCH(QSize, overlay);
    QFETCH(QSize, content);
    QFETCH(QPoint, position);
    ImageDetailOverlayWidget widget;
    applyStyleSheet(&widget);
    widget.resize(overlay);
    widget.show();
    // Called directly so that the check does not depend on when the show and resize events arrive.
    widget.relayout();
    QCOMPARE(widget.content()->size(), content);
    QCOMPARE(widget.content()->pos(), position);
    QCOMPARE(widget.content()->currentPos(), position);
    // Button sizes are read from the widget, as they come from the style. Only the lower limit of
    // 36 is fixed.
    const int b = widget.closeButton()->width();
    const int h = widget.closeButton()->height();
    QVERIFY(b >= 36 && h >= 36);
    // The close button sits outside the box, with its bottom left corner on the box's top right
    // corner.
    QCOMPARE(widget.closeButton()->pos(), QPoint(position.x() + content.width(), position.y() - h));
    const int row = position.y() + content.height();
    // The lower row is centred on the box with half a button between neighbours. With a middle of
    // 650 and buttons 36 wide, previous starts at 578, the star at 632 and next at 686. The middle
    // stays a double so that the cut to int happens once, at the end.
    const double middle = position.x() + content.width() * 0.5;
    QCOMPARE(widget.previousButton()->pos(), QPoint(int(middle - 2 * b), row));
    QCOMPARE(widget.nextButton()->pos(), QPoint(int(middle + b), row));
    QCOMPARE(widget.favoriteButton()->pos(), QPoint(int(middle - b * 0.5), row));
}

void TestImageDetailOverlay::resizeLaysOutOnlyWhileVisible()
{
    ImageDetailOverlayWidget widget;
    widget.resize(1300, 1000);
    widget.show();
    widget.relayout();
    // No relayout() this time: the resize of a visible overlay has to lay out by itself. 1000 x
    // 800 gives a box of 769 x 615 at (115, 92).
    widget.resize(1000, 800);
    QCOMPARE(widget.content()->size(), QSize(769, 615));
    QCOMPARE(widget.content()->pos(), QPoint(115, 92));
    QCOMPARE(widget.nextButton()->pos().y(), 92 + 615);
    widget.hide();
    widget.resize(1300, 1000);
    // A hidden overlay keeps the layout of its last visible size, so the old numbers still stand
    // although the widget is 1300 x 1000 again.
    QCOMPARE(widget.content()->size(), QSize(769, 615));
    QCOMPARE(widget.content()->pos(), QPoint(115, 92));
}

void TestImageDetailOverlay::openingSlidesInThenLoads()
{
    // Full animation time, so that the state in the middle of the slide can be observed.
    setAnimationTimeFactorForTesting(1);
    PhotoGrid photos;
    photos.addPhotos(3);
    QVERIFY(photos.load());
    LoadLog log;
    photos.grid->selectIndexes({1});
    QElapsedTimer clock;
    clock.start();
    mFixture->window->toggleImageDetail(QPointer<Project>(&photos.project),
                                        QPointer<GridGraphics>(photos.grid), photos.links.at(1));
    ImageDetailContentWidget *content = viewer()->content();
    QVERIFY(viewer()->isVisible());
    QCOMPARE(viewer()->size(), viewer()->parentWidget()->size());
    QCOMPARE(events().size(), 1);
    QCOMPARE(events().first().category, int(AnalyticsCategory::Project));
    QCOMPARE(events().first().action, QStringLiteral("ShowPictureInPreviewMode"));
    QCOMPARE(events().first().label, QStringLiteral("show"));
    QCOMPARE(events().first().value, -1);
    // Parked on the bottom edge, faded; nothing asked for and no grid connected meanwhile.
    QCOMPARE(content->size(), viewer()->fittedContentSize());
    // The start has the centred x and rests one pixel above the lower edge. In a viewer 900 high
    // the box is 692 high, so it starts at y = 900 - 1 - 692 = 207 and slides up to 104.
    QCOMPARE(content->currentPos(),
             QPoint(viewer()->centredContentPos().x(), viewer()->height() - 1 - content->height()));
    // A tolerance, as the fade may already have moved on from its start value.
    QVERIFY(qAbs(viewer()->opacityEffect()->opacity() - 0.2) < 0.05);
    QVERIFY(content->spinner()->isAnimated());
    QTest::qWait(200);
    QVERIFY(viewer()->isAnimating());
    QVERIFY(log.requests.isEmpty());
    QVERIFY(!viewer()->isGridConnected());
    QVERIFY(content->currentPos().y() > viewer()->centredContentPos().y());

    QVERIFY(QTest::qWaitFor([this] { return settled(); }, kWaitMs));
    // The slide may not be cut short: its end is checked against the clock started just before the
    // toggle. The limit leaves a little room for timer inaccuracy.
    QVERIFY2(clock.elapsed() >= 390, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(content->currentPos(), viewer()->centredContentPos());
    QCOMPARE(viewer()->opacityEffect()->opacity(), 1.0);
    QVERIFY(viewer()->isGridConnected());
    // Checked right after the slide without another wait, so the load has to be requested as part
    // of the slide's end and exactly once.
    QCOMPARE(log.loads().size(), 1);
    const LinkPixmapLoadPayload request = log.loads().first().payload;
    QCOMPARE(request.url, photos.links.at(1).url);
    QCOMPARE(request.size, viewer()->fittedContentSize());
    QCOMPARE(request.aspectMode, Qt::KeepAspectRatioByExpanding);
    QVERIFY(request.allowThumbnail);
    QVERIFY(!request.cacheOnly);
    // The spinner turns until the picture is in.
    QVERIFY(content->spinner()->isAnimated());
    QVERIFY(QTest::qWaitFor([content] { return content->pixmapSize().isValid(); }, kWaitMs));
    QVERIFY(!content->spinner()->isAnimated());
    QVERIFY(viewer()->closeButton()->isVisible());
    QCOMPARE(viewer()->closeButton()->pos(), viewer()->closeButtonPos());
    // The picture covers the box.
    const QSize shown = content->pixmapSize();
    // Scaling by expanding makes one side match the box and lets the other reach past it. Photo 1
    // is 410 x 300, so in a box of 1000 x 769 the height decides (769 / 300 = 2.56) and the
    // picture becomes about 1051 x 769.
    QVERIFY(shown.width() >= request.size.width() && shown.height() >= request.size.height());
    QVERIFY(shown.width() == request.size.width() || shown.height() == request.size.height());
}

void TestImageDetailOverlay::selectionMovedWhileOpening()
{
    setAnimationTimeFactorForTesting(1);
    PhotoGrid photos;
    photos.addPhotos(3);
    QVERIFY(photos.load());
    photos.grid->selectIndexes({0});
    mFixture->window->toggleImageDetail(QPointer<Project>(&photos.project),
                                        QPointer<GridGraphics>(photos.grid), photos.links.at(0));
    QVERIFY(viewer()->isAnimating());
    // An arrow key in the grid, which keeps the focus, while the viewer slides in.
    photos.grid->selectIndexes({1});
    QVERIFY(QTest::qWaitFor([this] { return settled(); }, kWaitMs));
    // The viewer was opened with photo 0 and was not connected to the grid when the selection
    // moved. It therefore has to read the selection again at the end of the slide instead of
    // keeping the link it was given.
    QCOMPARE(viewer()->content()->url(), photos.links.at(1).url);
    // The star marks the photo shown.
    QTest::mouseClick(viewer()->favoriteButton(), Qt::LeftButton);
    QCOMPARE(photos.project.favoriteImageIds(), QStringList{photos.links.at(1).key()});
}

void TestImageDetailOverlay::cachedPictureShowsAtOnce()
{
    PhotoGrid photos;
    photos.addPhotos(2);
    QVERIFY(photos.load());
    // This first opening fills the cache at the size of the box. The window keeps its size, so the
    // second opening asks for the same size.
    QVERIFY(openOn(photos, 0));
    // The viewer is open, so this toggle closes it and the empty arguments are enough.
    mFixture->window->toggleImageDetail({}, {}, LinkInformation());
    QVERIFY(QTest::qWaitFor([this] { return !viewer()->isVisible(); }, kWaitMs));

    LoadLog log;
    photos.grid->selectIndexes({0});
    mFixture->window->toggleImageDetail(QPointer<Project>(&photos.project),
                                        QPointer<GridGraphics>(photos.grid), photos.links.at(0));
    QVERIFY(QTest::qWaitFor([this] { return settled(); }, kWaitMs));
    // Exactly that size is cached: shown in the slide's end, without a load or a spinner.
    QVERIFY(viewer()->content()->pixmapSize().isValid());
    QVERIFY(!viewer()->content()->spinner()->isAnimated());
    // Only loads for display are ruled out; preloading the neighbour is still allowed here.
    QVERIFY(log.loads().isEmpty());
}

void TestImageDetailOverlay::burstOfSelectionChangesLoadsTheLastOnly()
{
    PhotoGrid photos;
    photos.addPhotos(12);
    QVERIFY(photos.load());
    QVERIFY(openOn(photos, 0));
    // Set after openOn(), so the opening is quick while the delay measured below runs at full
    // length.
    setAnimationTimeFactorForTesting(1);
    LoadLog log;
    QSignalSpy updated(viewer(), &ImageDetailOverlayWidget::contentUpdated);
    qint64 lastChange = 0;
    for (int i = 1; i <= 10; ++i) {
        photos.grid->selectIndexes({i});
        // Read after the selection call returns, so the measured delay can come out slightly
        // shorter than the real one.
        lastChange = log.clock.elapsed();
        // Ten changes take about 200 ms, less than the selection delay, so nothing may load in
        // between. If a change did not restart the timer, the load would come roughly 120 ms after
        // the last change and miss the lower limit of 290.
        QTest::qWait(20);
    }
    QVERIFY(QTest::qWaitFor([&log] { return !log.loads().isEmpty(); }, kWaitMs));
    // Longer than the selection delay, so a second load still waiting in the timer would show up
    // in the count.
    QTest::qWait(400);
    QCOMPARE(log.loads().size(), 1);
    QCOMPARE(log.loads().first().payload.url, photos.links.at(10).url);
    const qint64 delay = log.loads().first().atMs - lastChange;
    QVERIFY2(delay >= 290 && delay < 1000, qPrintable(QString::number(delay)));
    QCOMPARE(updated.count(), 1);
    QVERIFY(QTest::qWaitFor([this] { return viewer()->content()->pixmapSize().isValid(); }, kWaitMs));
    QCOMPARE(viewer()->url(), photos.links.at(10).url);
}

void TestImageDetailOverlay::latestRequestArrives_data()
{
    QTest::addColumn<int>("waitMs");
    QTest::newRow("second request at once") << 0;
    QTest::newRow("second request while the first decodes") << 15;
}

void TestImageDetailOverlay::latestRequestArrives()
{
    QFETCH(int, waitMs);
    PhotoGrid photos;
    // Large photos take a while to decode, so the two loads can overlap. Plain red and blue make
    // it easy to see which of them is on show.
    photos.addPhoto(QSize(3000, 2000), Qt::red);
    photos.addPhoto(QSize(3000, 2000), Qt::blue);
    QVERIFY(photos.load());
    QVERIFY(openOn(photos, 0));
    // openOn() has cached the red photo at this very size. Without the clearing the second request
    // would be answered from the cache and nothing would overlap.
    ImageCache::instance().clear();
    ImageDetailContentWidget *content = viewer()->content();
    const QSize box = viewer()->fittedContentSize();
    // A new photo while the load of another is pending: the load asked for last is shown.
    content->loadUrl(photos.links.at(1).url, box);
    QTest::qWait(waitMs);
    content->loadUrl(photos.links.at(0).url, box);
    QVERIFY(QTest::qWaitFor([content] { return content->pixmapSize().isValid(); }, kWaitMs));
    QVERIFY(!content->spinner()->isAnimated());
    QVERIFY(!content->isWaitingForLoad());
    const QImage shown = content->pictureWidget()->pixmap().toImage();
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    // JPEG is lossy, so the colour is tested with limits instead of an exact value. If the blue
    // photo had won, red would be low and blue high.
    QVERIFY2(centre.red() > 200 && centre.blue() < 60, qPrintable(centre.name()));
}

void TestImageDetailOverlay::selectionChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("hides");
    QTest::newRow("empty selection") << "clear" << true;
    QTest::newRow("photo without URL") << "invalid" << true;
    QTest::newRow("tile that is no photo") << "plain" << false;
}

void TestImageDetailOverlay::selectionChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, hides);
    PhotoGrid photos;
    photos.addPhotos(2);
    photos.addLink(QUrl());
    photos.addPhoto(QSize(300, 300));
    // The links are photos at 0 and 1, an empty address at 2 and a plain tile at 3. The plain tile
    // counts as a container but offers the viewer no photo.
    QVERIFY(photos.load({3}));
    QVERIFY(openOn(photos, 0));
    LoadLog log;
    QSignalSpy closed(viewer(), &ImageDetailOverlayWidget::closeOverlay);
    QSignalSpy updated(viewer(), &ImageDetailOverlayWidget::contentUpdated);
    const QSize shown = viewer()->content()->pixmapSize();
    if (change == "clear")
        photos.scene.clearSelection();
    else
        photos.grid->selectIndexes({change == "invalid" ? 2 : 3});
    // The viewer does not react at once: the change only starts the timer. The wait for the timer
    // has to come before the wait for the slide, as a closing slide starts only when the timer
    // fires.
    QVERIFY(viewer()->selectionTimer()->isActive());
    QVERIFY(QTest::qWaitFor([this] { return !viewer()->selectionTimer()->isActive(); }, kWaitMs));
    QVERIFY(QTest::qWaitFor([this] { return settled(); }, kWaitMs));
    QVERIFY(log.loads().isEmpty());
    QCOMPARE(closed.count(), hides ? 1 : 0);
    QCOMPARE(viewer()->isVisible(), !hides);
    // An empty selection closes the viewer without contentUpdated, while a selected tile is
    // reported even when it has no photo to show.
    QCOMPARE(updated.count(), change == "clear" ? 0 : 1);
    if (!hides)
        QCOMPARE(viewer()->content()->pixmapSize(), shown);
}

void TestImageDetailOverlay::stepping_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("first photo") << 3 << 0 << false << true;
    QTest::newRow("middle photo") << 3 << 1 << true << true;
    QTest::newRow("last photo") << 3 << 2 << true << false;
    QTest::newRow("single photo") << 1 << 0 << false << false;
}

void TestImageDetailOverlay::stepping()
{
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    PhotoGrid photos;
    photos.addPhotos(count);
    QVERIFY(photos.load());
    QVERIFY(openOn(photos, index));
    // The buttons stop at the ends of the grid, unlike preloading, which wraps around. A single
    // photo has neither direction, so that row ends after these checks.
    QCOMPARE(viewer()->previousButton()->isEnabled(), previous);
    QCOMPARE(viewer()->nextButton()->isEnabled(), next);
    QVERIFY(viewer()->favoriteButton()->isEnabled());
    // Opening has already sent its own "show" event, which would spoil the count.
    events().clear();
    if (next) {
        QTest::mouseClick(viewer()->nextButton(), Qt::LeftButton);
        // The click moves the grid's selection at once, and the viewer then follows through its
        // selection timer. That is why the address is waited for and the selection is not.
        QCOMPARE(photos.grid->selectedIndexes(), QList<int>{index + 1});
        QCOMPARE(events().size(), 1);
        QCOMPARE(events().first().label, QStringLiteral("right"));
        QCOMPARE(events().first().action, QStringLiteral("ShowPictureInPreviewMode"));
        QCOMPARE(events().first().value, -1);
        QVERIFY(QTest::qWaitFor([&] { return viewer()->url() == photos.links.at(index + 1).url; }, kWaitMs));
        QVERIFY(QTest::qWaitFor([this] { return viewer()->content()->pixmapSize().isValid(); }, kWaitMs));
        QTest::mouseClick(viewer()->previousButton(), Qt::LeftButton);
        QCOMPARE(photos.grid->selectedIndexes(), QList<int>{index});
        QCOMPARE(events().last().label, QStringLiteral("left"));
    } else if (previous) {
        QTest::mouseClick(viewer()->previousButton(), Qt::LeftButton);
        QCOMPARE(photos.grid->selectedIndexes(), QList<int>{index - 1});
        QCOMPARE(events().last().label, QStringLiteral("left"));
    }
}

void TestImageDetailOverlay::preloadWrapsAround_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("preloaded");
    // The next photo comes first, then the previous one, both wrapping: from index 3 of 4 the next
    // is 0 and the previous 2.
    QTest::newRow("last photo") << 3 << QList<int>{0, 2};
    QTest::newRow("first photo") << 0 << QList<int>{1, 3};
    QTest::newRow("inner photo") << 1 << QList<int>{2, 0};
}

void TestImageDetailOverlay::preloadWrapsAround()
{
    QFETCH(int, index);
    QFETCH(QList<int>, preloaded);
    PhotoGrid photos;
    photos.addPhotos(4);
    QVERIFY(photos.load());
    // Created before openOn(), because the neighbours are requested while the viewer opens.
    LoadLog log;
    QVERIFY(openOn(photos, index));
    QList<QUrl> expected;
    for (int i : preloaded)
        expected << photos.links.at(i).url;
    QCOMPARE(log.preloadedUrls(), expected);
    for (const LoadRequest &request : std::as_const(log.requests)) {
        if (!request.force)
            continue;
        QVERIFY(request.payload.cacheOnly);
        QVERIFY(request.payload.allowThumbnail);
        QCOMPARE(request.payload.size, viewer()->fittedContentSize());
        QCOMPARE(request.payload.aspectMode, Qt::KeepAspectRatioByExpanding);
    }
    // Warmed at the box size: stepping there shows the photo at once.
    QVERIFY(QTest::qWaitFor(
        [&] {
            bool substitute = true;
            const QPixmap cached = ImageCache::instance().linkPixmap(
                expected.first(), viewer()->fittedContentSize(), Qt::KeepAspectRatioByExpanding, &substitute);
            return !cached.isNull() && !substitute;
        },
        kWaitMs));
}

void TestImageDetailOverlay::favouriteStar()
{
    PhotoGrid photos;
    photos.addPhotos(2);
    QVERIFY(photos.load());
    QVERIFY(openOn(photos, 0));
    SvgImageButton *star = viewer()->favoriteButton();
    const QString key = photos.links.at(0).key();
    QVERIFY(star->isVisible());
    QCOMPARE(star->property("isFavorite").toString(), QStringLiteral("false"));
    QTest::mouseClick(star, Qt::LeftButton);
    QCOMPARE(star->property("isFavorite").toString(), QStringLiteral("true"));
    QVERIFY(photos.project.favoriteImageIds().contains(key));
    QTest::mouseClick(star, Qt::LeftButton);
    QCOMPARE(star->property("isFavorite").toString(), QStringLiteral("false"));
    QVERIFY(!photos.project.favoriteImageIds().contains(key));

    // The keys compare with case: another case is another photo.
    photos.project.setFavoriteImageIds({key.toUpper()});
    // Setting the ids on the project directly does not go through the star, so the button is told
    // to read them again.
    viewer()->setFavoriteButton();
    QCOMPARE(star->property("isFavorite").toString(), QStringLiteral("false"));
    photos.project.setFavoriteImageIds({key});
    viewer()->setFavoriteButton();
    QCOMPARE(star->property("isFavorite").toString(), QStringLiteral("true"));

    // Without a live project there is no star.
    mFixture->window->toggleImageDetail({}, {}, LinkInformation());
    QVERIFY(QTest::qWaitFor([this] { return !viewer()->isVisible(); }, kWaitMs));
    // The viewer was closed just before, as toggling an open one would hide it instead of opening
    // it without a project.
    QVERIFY(openOn(photos, 1, false));
    QVERIFY(!star->isVisible());
    QVERIFY(viewer()->closeButton()->isVisible());
}

void TestImageDetailOverlay::releaseBesideThePicture_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("closes");
    QTest::newRow("dark area") << QSize(400, 300) << "corner" << true;
    QTest::newRow("picture") << QSize(400, 300) << "centre" << false;
    // The point lies just inside the picture, so the left edge itself belongs to it.
    QTest::newRow("picture edge") << QSize(400, 300) << "left edge" << false;
    // A tall photo fills just part of the box's width. The point is inside the box but beside the
    // picture, so this row fails if the box is used in place of the picture's rectangle.
    QTest::newRow("beside a narrow picture") << QSize(100, 800) << "box left" << true;
}

void TestImageDetailOverlay::releaseBesideThePicture()
{
    QFETCH(QSize, photo);
    QFETCH(QString, where);
    QFETCH(bool, closes);
    PhotoGrid photos;
    photos.addPhoto(photo);
    QVERIFY(photos.load());
    QVERIFY(openOn(photos, 0));
    const QRectF picture = viewer()->pictureRect();
    const QRect box(viewer()->content()->pos(), viewer()->content()->size());
    QPoint at;
    if (where == "corner")
        at = QPoint(5, viewer()->height() - 5);
    else if (where == "centre")
        at = picture.center().toPoint();
    else if (where == "left edge")
        at = QPoint(int(std::ceil(picture.left())), int(picture.center().y()));
    else
        at = QPoint(box.left() + 5, box.center().y());
    // Guards the test's own points: only the corner lies outside the box. The narrow row closes
    // from inside it, which shows that the box is not what decides.
    QVERIFY(box.contains(at) == (where != "corner"));
    QSignalSpy closed(viewer(), &ImageDetailOverlayWidget::closeOverlay);
    QTest::mouseClick(viewer(), Qt::LeftButton, {}, at);
    // Gives a close the time to begin. Without it settled() could be true straight away, before
    // any slide had started.
    QTest::qWait(50);
    QVERIFY(QTest::qWaitFor([this] { return settled(); }, kWaitMs));
    QCOMPARE(closed.count(), closes ? 1 : 0);
    QCOMPARE(viewer()->isVisible(), !closes);
}

void TestImageDetailOverlay::escapeAfterClosing()
{
    PhotoGrid photos;
    photos.addPhotos(2);
    QVERIFY(photos.load());
    QVERIFY(openOn(photos, 0));
    QSignalSpy closed(viewer(), &ImageDetailOverlayWidget::closeOverlay);
    // Escape in the grid closes the open viewer...
    photos.view.setFocus();
    QTest::keyClick(photos.view.viewport(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([this] { return !viewer()->isVisible(); }, kWaitMs));
    QCOMPARE(closed.count(), 1);
    // Closing drops the grid, which is why the key and the selection below reach nothing.
    QVERIFY(!viewer()->grid());
    // ... and does nothing to it once it is closed, nor does a new selection.
    QTest::keyClick(photos.view.viewport(), Qt::Key_Escape);
    photos.grid->selectIndexes({1});
    QTest::qWait(100);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!viewer()->isAnimating());
    // A selection change starts this timer while the viewer follows the grid, so an idle timer
    // shows that the connection is gone.
    QVERIFY(!viewer()->selectionTimer()->isActive());
}

void TestImageDetailOverlay::hidingDuringTheShowLoadsNothing()
{
    setAnimationTimeFactorForTesting(1);
    PhotoGrid photos;
    photos.addPhotos(2);
    QVERIFY(photos.load());
    LoadLog log;
    photos.grid->selectIndexes({0});
    const QPointer<GridGraphics> grid(photos.grid);
    mFixture->window->toggleImageDetail(QPointer<Project>(&photos.project), grid, photos.links.at(0));
    QTest::qWait(100);
    QVERIFY(viewer()->isAnimating());
    QSignalSpy closed(viewer(), &ImageDetailOverlayWidget::closeOverlay);
    // The same call with the same arguments closes the viewer, even though it is still sliding in.
    mFixture->window->toggleImageDetail(QPointer<Project>(&photos.project), grid, photos.links.at(0));
    bool connected = false;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Collected on every poll, because a connection made during the slide and dropped
            // again at its end would not show in a single check afterwards.
            connected = connected || viewer()->isGridConnected();
            return !viewer()->isVisible();
        },
        kWaitMs));
    QVERIFY(!connected);
    QCOMPARE(closed.count(), 1);
    QVERIFY(log.requests.isEmpty());
    QVERIFY(!viewer()->grid());
    photos.grid->selectIndexes({1});
    // Longer than the selection delay at full animation time, so a load started by the new
    // selection would be in the log by now.
    QTest::qWait(400);
    QVERIFY(log.requests.isEmpty());
}

void TestImageDetailOverlay::failedLoad_data()
{
    QTest::addColumn<QString>("kind");
    // The failures arise at different points: no file, too many pixels to decode, an address that
    // is not a file, and a file whose content does not match its name.
    QTest::newRow("missing file") << "missing";
    QTest::newRow("30000 x 20000 pixels") << "huge";
    QTest::newRow("not a local file") << "remote";
    QTest::newRow("not an image") << "text";
}

void TestImageDetailOverlay::failedLoad()
{
    QFETCH(QString, kind);
    PhotoGrid photos;
    photos.addPhotos(2);
    QUrl url;
    if (kind == "missing") {
        url = QUrl::fromLocalFile(photos.folder.filePath(QStringLiteral("gone.jpg")));
    } else if (kind == "huge") {
        const QString path = photos.folder.filePath(QStringLiteral("huge.png"));
        QVERIFY(writeFile(path, hugePngBytes()));
        url = QUrl::fromLocalFile(path);
    } else if (kind == "remote") {
        url = QUrl(QStringLiteral("http://example.invalid/photo.jpg"));
    } else {
        const QString path = photos.folder.filePath(QStringLiteral("notes.jpg"));
        QVERIFY(writeFile(path, QByteArray("just some words")));
        url = QUrl::fromLocalFile(path);
    }
    // The link claims the same size as the PNG header, so the huge row is consistent from the tile
    // to the decoder.
    photos.addLink(url, kind == "huge" ? QSize(30000, 20000) : QSize(400, 300));
    QVERIFY(photos.load());
    DialogResponder responder;
    // The answer is queued before the viewer opens, so it is ready when the message box appears
    // during the wait below.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QSignalSpy closed(viewer(), &ImageDetailOverlayWidget::closeOverlay);
    photos.grid->selectIndexes({2});
    mFixture->window->toggleImageDetail(QPointer<Project>(&photos.project),
                                        QPointer<GridGraphics>(photos.grid), photos.links.at(2));
    QVERIFY(QTest::qWaitFor([&] { return closed.count() == 1; }, 30000));
    QCOMPARE(responder.records().size(), 1);
    const DialogRecord box = responder.lastRecord();
    QCOMPARE(box.kind, QStringLiteral("QMessageBox"));
    QCOMPARE(box.title, QStringLiteral("Error on load"));
    QCOMPARE(box.text, QStringLiteral("There was an error loading the image"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    // Hidden at once, without the slide, and no longer following the grid.
    QVERIFY(!viewer()->isVisible());
    QVERIFY(!viewer()->isAnimating());
    QVERIFY(!mFixture->window->blurEffect()->isVisible());
    QVERIFY(!viewer()->grid());
    photos.grid->selectIndexes({0});
    // Goes back to the failing photo on purpose. A viewer still following the grid would load it
    // again and bring up a second message.
    photos.grid->selectIndexes({2});
    QTest::qWait(300);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(closed.count(), 1);
}

// A photo still loading when the viewer closes is no longer waited for: its late failure shows
// no message and closes no overlay.
void TestImageDetailOverlay::loadFailingAfterTheViewerClosed()
{
    StandInHttpServer server;
    QVERIFY(server.start());
    // The grid's tile is answered at once, the viewer's own request late.
    server.setResponse(QStringLiteral("/slow.jpg"),
                       StandInHttpServer::Response(404, QByteArray(), "text/plain", 1500));
    server.queueResponses(QStringLiteral("/slow.jpg"),
                          {StandInHttpServer::Response(404, QByteArray(), "text/plain")});
    PhotoGrid photos;
    photos.addPhotos(2);
    photos.addLink(server.url(QStringLiteral("/slow.jpg")), QSize(400, 300));
    QVERIFY(photos.load());
    QVERIFY(QTest::qWaitFor([&] { return server.hits(QStringLiteral("/slow.jpg")) == 1; }, kWaitMs));
    // Time for the tile to take in its 404 before the viewer asks for the same address.
    QTest::qWait(200);
    DialogResponder responder;
    QSignalSpy closed(viewer(), &ImageDetailOverlayWidget::closeOverlay);
    photos.grid->selectIndexes({2});
    // Forgets the tile's request, so that the next one recorded for this address is the viewer's
    // own.
    server.clearRequests();
    mFixture->window->toggleImageDetail(QPointer<Project>(&photos.project),
                                        QPointer<GridGraphics>(photos.grid), photos.links.at(2));
    QVERIFY(QTest::qWaitFor([&] { return settled() && viewer()->isVisible(); }, kWaitMs));
    QVERIFY(
        QTest::qWaitFor([&] { return !server.requestsFor(QStringLiteral("/slow.jpg")).isEmpty(); }, kWaitMs));
    // The request is on its way and its answer still held back, so the viewer closes in the middle
    // of the load.
    viewer()->animateVisibility(false);
    QVERIFY(QTest::qWaitFor([&] { return closed.count() == 1; }, kWaitMs));
    // Past the answer's delay.
    QTest::qWait(2500);
    QCOMPARE(closed.count(), 1);
    // No answer was queued for this responder, so any message box would show up here or as an
    // unexpected one.
    QCOMPARE(int(responder.records().size()), 0);
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestImageDetailOverlay::projectDeletedWhileShown()
{
    // On the heap so that the project, grid and tiles can be destroyed in the middle of the test
    // while the viewer stays open.
    auto photos = std::make_unique<PhotoGrid>();
    photos->addPhotos(3);
    QVERIFY(photos->load());
    QVERIFY(openOn(*photos, 0));
    QVERIFY(viewer()->favoriteButton()->isVisible());
    // The project goes (with the grid and its tiles).
    photos.reset();
    QVERIFY(!viewer()->project());
    QVERIFY(!viewer()->grid());
    // Asking for the star must not bring it back when there is no project whose favourites it
    // could change.
    viewer()->setFavoriteButton(true);
    QVERIFY(!viewer()->favoriteButton()->isVisible());
    viewer()->showNext();
    viewer()->showPrevious();
    // Called directly, as if the timer had fired after the grid was gone. Like the two steps
    // before it, it has to cope with a null grid and leave the viewer open.
    viewer()->onSelectionTimerChanged();
    QVERIFY(viewer()->isVisible());
    QVERIFY(!viewer()->nextButton()->isEnabled());
    QVERIFY(!viewer()->previousButton()->isEnabled());
    // Closing does not need the grid or the project, so the button still works.
    QTest::mouseClick(viewer()->closeButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([this] { return !viewer()->isVisible(); }, kWaitMs));
}

void TestImageDetailOverlay::listMode()
{
    PhotoGrid photos;
    photos.addPhotos(3);
    QList<QUrl> urls;
    for (const LinkInformation &link : std::as_const(photos.links))
        urls << link.url;
    LoadLog log;
    // There is no grid here and toggleImageDetail() is not used, so the test shows the blur and
    // the viewer itself before handing over the list.
    mFixture->window->setBlurVisible(true);
    viewer()->show();
    viewer()->prepareForImages(urls, true, true);
    QVERIFY(QTest::qWaitFor([this] { return settled() && viewer()->content()->pixmapSize().isValid(); },
                            kWaitMs));
    QCOMPARE(viewer()->currentIndex(), 0);
    QCOMPARE(log.loads().size(), 1);
    QCOMPARE(log.loads().first().payload.url, urls.at(0));
    // For the first of three photos the next is 1 and the previous, wrapped around, is 2.
    // Preloading wraps in list mode even though stepping does not.
    QCOMPARE(log.preloadedUrls(), (QList<QUrl>{urls.at(1), urls.at(2)}));
    QVERIFY(!viewer()->previousButton()->isEnabled());
    QVERIFY(viewer()->nextButton()->isEnabled());
    QVERIFY(!viewer()->favoriteButton()->isVisible());
    QVERIFY(!viewer()->linkStrip()->isVisible());
    events().clear();
    // Four steps on three photos: the index goes 1, 2 and then stays at 2 twice. Waiting for the
    // timer after each step makes them separate steps and not one burst.
    for (int step = 0; step < 4; ++step) {
        viewer()->showNext();
        QVERIFY(QTest::qWaitFor([this] { return !viewer()->selectionTimer()->isActive(); }, kWaitMs));
    }
    // No wrap-around and no events.
    QCOMPARE(viewer()->currentIndex(), 2);
    QVERIFY(QTest::qWaitFor([&] { return viewer()->url() == urls.at(2); }, kWaitMs));
    QVERIFY(QTest::qWaitFor([this] { return viewer()->content()->pixmapSize().isValid(); }, kWaitMs));
    QVERIFY(!viewer()->nextButton()->isEnabled());
    QVERIFY(viewer()->previousButton()->isEnabled());
    viewer()->showPrevious();
    // The index changes at once, before the picture follows.
    QCOMPARE(viewer()->currentIndex(), 1);
    QVERIFY(events().isEmpty());
    QVERIFY(!viewer()->linkStrip()->isVisible());
}

void TestImageDetailOverlay::linkStrip()
{
    PhotoGrid photos;
    photos.addPhoto(QSize(600, 300));
    // The source gives an address only when a product is passed in, so the strip depends on which
    // prepare call is used. cleanup() removes the source again.
    ImageDetailOverlayWidget::setInformationLinkSourceForTesting(
        [](const Product *product, const ProductGroup *) {
            return product ? QUrl(QStringLiteral("https://shop.invalid/info")) : QUrl();
        });
    viewer()->show();
    // The pointer is borrowed: the product stays owned by the PosterTree part of photos, which
    // lives until the end of the test.
    viewer()->prepareForProductImages({photos.links.at(0).url}, photos.product.get());
    QVERIFY(QTest::qWaitFor([this] { return settled() && viewer()->content()->pixmapSize().isValid(); },
                            kWaitMs));
    TransparentWidget *strip = viewer()->linkStrip();
    QVERIFY(strip->isVisible());
    const QRectF picture = viewer()->pictureRect();
    // The strip lies inside the picture, 10 pixels from its left and lower edges, and is placed by
    // the picture's rectangle and not by the box. The cut to int comes after the sum, as a
    // fractional edge could otherwise shift the result by a pixel.
    QCOMPARE(strip->x(), int(picture.left() + 10));
    QCOMPARE(strip->y(), int(picture.bottom() - strip->height() - 10));
    QVERIFY(strip->height() >= 36);
    // A list without product link: the strip stays hidden.
    viewer()->prepareForImages({photos.links.at(0).url}, true, true);
    QVERIFY(QTest::qWaitFor([this] { return settled() && viewer()->content()->pixmapSize().isValid(); },
                            kWaitMs));
    QVERIFY(!strip->isVisible());
}

VELMORA_TEST_MAIN(TestImageDetailOverlay)
#include "tst_imagedetailoverlay.moc"
