// The background image jobs against a real project file and event loop: thumbnail loads with
// their pending table and staleness, the larger-size replacement for image item graphics,
// cancellation, failures, link loads on the second queue, registrations with superseding,
// first renditions, effects and faces, the photo export, and a document closed under a running
// job.
#include "TestMain.h"

#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "StandInHttpServer.h"
#include "TestImageEffect.h"
#include "TestRunners.h"
#include "core/AsyncQueueManager.h"
#include "core/AsyncRunnerList.h"
#include "core/UserDefault.h"
#include "graphics/ImageItemGraphics.h"
#include "gui/HashPixmapGridItem.h"
#include "gui/LinkPixmapGridItem.h"
#include "model/Document.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "services/Flickr.h"
#include "util/HashPixmapLoadRunner.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"
#include "util/ImageRegisterPayload.h"
#include "util/ImageRegisterRunner.h"
#include "util/ImageSavePayload.h"
#include "util/ImageSaveRunner.h"
#include "util/LinkPixmapLoadPayload.h"
#include "util/LinkPixmapLoadRunner.h"
#include "util/Utilities.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace velmora::test;

namespace {

// The smallest Document the jobs can run against: saving, loading and album changes do nothing and
// item lookups come back empty, so a test exercises the project file, the image manager and the
// runner list without a real document around them.
class TestDocument : public QObject, public Document
{
    Q_OBJECT
public:
    // The file objects are created in this constructor and released in this destructor. Releasing
    // them here, before the base destructor starts, means that virtual calls made meanwhile still
    // reach the overrides of this class.
    TestDocument() : Document(DbFile::ProjectDocument) { createFileObjects(); }
    ~TestDocument() override { releaseFileObjects(); }
    void initFromNode(const QDomElement &, SaveMode) override {}
    void saveToNode(XmlElement &, SaveMode) override {}
    QList<ImageItem *> imageItemsWithIds(const QStringList &) const override { return {}; }
    QString documentTitle() const override { return QStringLiteral("test"); }
    void albumsChanged() override {}
};

// Requesters of each kind the pipeline tells apart, carrying the slots it answers; every payload
// is recorded.
class Requester : public QObject
{
    Q_OBJECT
public:
    // Each slot appends to its own list, so the size of a list is the number of answers delivered
    // and its order is the order of delivery. Tests rely on this to find a second, unwanted
    // answer.
    QList<HashPixmapLoadPayload> hashPayloads;
    QList<LinkPixmapLoadPayload> linkPayloads;
    QList<ImageRegisterPayload> registerPayloads;
    QList<ImageSavePayload> savePayloads;
public slots:
    // The slots are found by their text signature, so the parameter types written here must stay
    // the same as in the SLOT constants below.
    void onDidHashPixmap(HashPixmapLoadPayload payload) { hashPayloads << payload; }
    void onDidLoadLinkPixmap(LinkPixmapLoadPayload payload) { linkPayloads << payload; }
    void onRegisterImageUrlAsyncFinished(ImageRegisterPayload payload) { registerPayloads << payload; }
    void onImageSaved(ImageSavePayload payload) { savePayloads << payload; }
};

// Stands for an image item's graphics. With this requester a larger key cancels the smaller load
// and starts a new one, where the plain Requester just moves its pending entry. The lists and
// slots are written out again because Q_OBJECT does not work in a class template.
class GraphicsRequester : public ImageItemGraphics
{
    Q_OBJECT
public:
    // The graphics object has no item behind it; the tests need its type and its slots, not
    // anything it would draw.
    GraphicsRequester() : ImageItemGraphics(nullptr, false, nullptr) {}
    QList<HashPixmapLoadPayload> hashPayloads;
    QList<LinkPixmapLoadPayload> linkPayloads;
    QList<ImageRegisterPayload> registerPayloads;
    QList<ImageSavePayload> savePayloads;
public slots:
    void onDidHashPixmap(HashPixmapLoadPayload payload) { hashPayloads << payload; }
    void onDidLoadLinkPixmap(LinkPixmapLoadPayload payload) { linkPayloads << payload; }
    void onRegisterImageUrlAsyncFinished(ImageRegisterPayload payload) { registerPayloads << payload; }
    void onImageSaved(ImageSavePayload payload) { savePayloads << payload; }
};

// Stands for a thumbnail cell of a grid. Its inherited itemGetsInvisible signal is what cancels a
// queued load in cancelledQueuedHashLoad.
class GridRequester : public HashPixmapGridItem
{
    Q_OBJECT
public:
    GridRequester() : HashPixmapGridItem(-1, nullptr, nullptr, false, 0, QString()) {}
    QList<HashPixmapLoadPayload> hashPayloads;
    QList<LinkPixmapLoadPayload> linkPayloads;
    QList<ImageRegisterPayload> registerPayloads;
    QList<ImageSavePayload> savePayloads;
public slots:
    void onDidHashPixmap(HashPixmapLoadPayload payload) { hashPayloads << payload; }
    void onDidLoadLinkPixmap(LinkPixmapLoadPayload payload) { linkPayloads << payload; }
    void onRegisterImageUrlAsyncFinished(ImageRegisterPayload payload) { registerPayloads << payload; }
    void onImageSaved(ImageSavePayload payload) { savePayloads << payload; }
};

class LinkGridRequester : public LinkPixmapGridItem
{
    Q_OBJECT
public:
    LinkGridRequester() : LinkPixmapGridItem(-1, nullptr, nullptr, false, 0, LinkInformation()) {}
    QList<HashPixmapLoadPayload> hashPayloads;
    QList<LinkPixmapLoadPayload> linkPayloads;
    QList<ImageRegisterPayload> registerPayloads;
    QList<ImageSavePayload> savePayloads;
public slots:
    void onDidHashPixmap(HashPixmapLoadPayload payload) { hashPayloads << payload; }
    void onDidLoadLinkPixmap(LinkPixmapLoadPayload payload) { linkPayloads << payload; }
    void onRegisterImageUrlAsyncFinished(ImageRegisterPayload payload) { registerPayloads << payload; }
    void onImageSaved(ImageSavePayload payload) { savePayloads << payload; }
};

// SLOT turns a signature into text that is matched when the connection is made, at run time.
// Renaming a slot or changing its parameter type still compiles but leaves the requester without
// answers, so these constants and the slots of the requester classes have to change together.
const char *const kHashSlot = SLOT(onDidHashPixmap(HashPixmapLoadPayload));
const char *const kLinkSlot = SLOT(onDidLoadLinkPixmap(LinkPixmapLoadPayload));
const char *const kRegisterSlot = SLOT(onRegisterImageUrlAsyncFinished(ImageRegisterPayload));
const char *const kSaveSlot = SLOT(onImageSaved(ImageSavePayload));

// Blocks the work of image requests for chosen keys until released.
struct ImageGate
{
    // Released by the hook once for each matching request. A test that has acquired it knows that
    // the job has left the queue and stands inside its work, which no check from the main thread
    // could tell it reliably.
    QSemaphore entered;
    // The hook waits on this for at most 20 seconds, so a test that fails before releasing it
    // delays the run instead of hanging it.
    QSemaphore release;
    // Counts each image request that reaches the hook, matching or not. It is atomic because the
    // work of the jobs runs outside the main thread while the test reads the count.
    std::atomic<int> requests{0};
    QString blockedId;
    // The size (-2, -2) means that a request for blockedId is held at whatever size it asks for.
    QSize blockedSize;
};

} // namespace

// Qt Test runs the private slots in the order of declaration and calls init and cleanup around
// each test and each data row, so every row starts with a new document, an empty cache and known
// limits.
class TestImageRunners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void quickRequestsOfOneGridItem();
    void requestsThatStartNothing();
    void largerKeyReplacesSmallerLoad_data();
    void largerKeyReplacesSmallerLoad();
    void cancelledRunningLoadMakesNewerStale();
    void cancelledQueuedHashLoad();
    void requesterAtAFreedAddress_data();
    void requesterAtAFreedAddress();
    void hashLoadFailures();

    void linkLoads();
    void linkLoadWithinTheAllocationLimit_data();
    void linkLoadWithinTheAllocationLimit();
    void linkLoadForcing();
    void cacheOnlyLoadCancelledAfterWork();
    void linkWithoutData();
    void saveFolder_data();
    void saveFolder();
    void saveFolderUnderFile();

    void supersededRegistration();
    void cancelledRegistration();
    void registrationWithoutRequester();
    void flickrSourceReplacesUrl();
    void firstRenditionSize_data();
    void firstRenditionSize();
    void renditionEffects();
    void faceDetection();
    void registrationFromDocument();

    void exportPhotos_data();
    void exportPhotos();
    void exportFailures();

    void documentClosedDuringWork();

private:
    QString registerPng(const QSize &size, const QColor &color = Qt::red);
    ImageManager *manager() const { return mDocument->imageManager(); }
    // Counts the runners listed for the document, both waiting and running, so one queued load
    // counts as 1 even though none of its work has begun.
    int documentRunners() const { return int(mDocument->runnerList()->runners().size()); }
    // Makes the work of image requests for `id` at `size` wait for the gate.
    void blockImage(ImageGate &gate, const QString &id, const QSize &size = QSize(-2, -2));

    // Replaced for every test and row. Runners belong to this document's list, so it may go only
    // after they have ended, except in documentClosedDuringWork, which tests just that.
    std::unique_ptr<TestDocument> mDocument;
    StandInHttpServer mServer;
    // The 80 x 60 picture served as /photo.jpg. Images are stored under the MD5 of their bytes, so
    // tests compute the expected id as md5Hex(mJpeg) without asking the manager.
    QByteArray mJpeg;
};

// The server and its three answers are shared by all tests. The photo measures 80 x 60 and the
// second picture 64 x 64, so the size in an answer tells which of the two was loaded.
void TestImageRunners::initTestCase()
{
    QVERIFY(mServer.start());
    mJpeg = jpegBytes(QSize(80, 60), Qt::blue);
    mServer.setResponse(QStringLiteral("/photo.jpg"), StandInHttpServer::Response{200, mJpeg, "image/jpeg"});
    mServer.setResponse(QStringLiteral("/second.jpg"),
                        StandInHttpServer::Response{200, jpegBytes(QSize(64, 64), Qt::green), "image/jpeg"});
    // A successful answer that holds no picture, for the load that must end empty.
    mServer.setResponse(QStringLiteral("/page.html"),
                        StandInHttpServer::Response{200, "<html/>", "text/html"});
}

void TestImageRunners::init()
{
    // A fixed count keeps the limits of the queues independent of the machine running the test.
    // The blockers below work only while a single runner is enough to hold up the next one.
    AsyncQueueManager::setIdealThreadCountForTesting(8);
    // L = 1, H = 1.
    UserDefault::setPerformanceOption(0);
    // The cache and the detector are shared by the whole process. Entries left by an earlier test
    // would make the cache checks pass without a load, and an old detection count would shift the
    // expected numbers.
    ImageCache::instance().clear();
    FaceDetector::setResultForTesting(std::nullopt);
    FaceDetector::resetDetectionCountForTesting();
    Flickr::setPhotoSourceUrlForTesting(QString());
    mDocument = std::make_unique<TestDocument>();
    QString error;
    QVERIFY(mDocument->createFile(error));
}

void TestImageRunners::cleanup()
{
    // The hook refers to an ImageGate that was a local variable of the finished test, so it is
    // removed before the event loop runs again and can start further image requests.
    ImageManager::setImageRequestHookForTesting({});
    // The queues are emptied before the document is destroyed, so that no job is still working on
    // its file. Objects marked for later deletion are then removed while the fixture is still in a
    // known state.
    QVERIFY(settleQueueManager());
    mDocument.reset();
    runDeferredDeletions();
    AsyncQueueManager::setIdealThreadCountForTesting(0);
    FaceDetector::setResultForTesting(std::nullopt);
    Flickr::setPhotoSourceUrlForTesting(QString());
    ImageCache::instance().clear();
}

void TestImageRunners::cleanupTestCase()
{
    // A QPixmap must not outlive the GUI application object, and the cache is a process-wide
    // instance that would otherwise keep its pixmaps until after that.
    ImageCache::instance().clear();
}

// Stores a picture directly, without a job, so the returned id can be used in a cache key at once
// and no runner is added to the counts.
QString TestImageRunners::registerPng(const QSize &size, const QColor &color)
{
    return manager()->registerImageData(pngBytes(size, color), DbFile::PhotoImage, QString());
}

// Installs the hook that replaces any earlier one. The gate is captured by reference and must stay
// alive until the hook is removed or no request can come any more.
void TestImageRunners::blockImage(ImageGate &gate, const QString &id, const QSize &size)
{
    gate.blockedId = id;
    gate.blockedSize = size;
    ImageManager::setImageRequestHookForTesting([&gate](const CacheKey &key) {
        // Counting comes before the comparison, so a gate with an id that never occurs serves as a
        // plain counter of image requests.
        ++gate.requests;
        if (key.hash() != gate.blockedId ||
            (gate.blockedSize != QSize(-2, -2) && key.size() != gate.blockedSize))
            return;
        // The test is told first and the wait starts afterwards; the other way round, the test
        // would wait for a signal that comes only once the gate has been opened.
        gate.entered.release();
        gate.release.tryAcquire(1, 20000);
    });
}

// ---- thumbnail loads

void TestImageRunners::quickRequestsOfOneGridItem()
{
    // A plain requester keeps one load at a time. The 20 x 15 load starts, and the 40 x 30 request
    // made before any event runs changes just the pending entry.
    const QString id = registerPng(QSize(40, 30));
    Requester requester;
    const CacheKey first(id, QSize(20, 15));
    const CacheKey second(id, QSize(40, 30));
    QVERIFY(manager()->loadPixmapAsync(HashPixmapLoadPayload(&requester, kHashSlot, first)));
    QVERIFY(manager()->loadPixmapAsync(HashPixmapLoadPayload(&requester, kHashSlot, second)));
    // One runner for two accepted requests: the second call returned true although it started
    // nothing.
    QCOMPARE(documentRunners(), 1);
    QCOMPARE(manager()->pendingPixmapLoad(&requester), second);

    QTRY_COMPARE(requester.hashPayloads.size(), 1);
    const HashPixmapLoadPayload payload = requester.hashPayloads.first();
    QCOMPARE(payload.cacheKey(), first);
    // The finished load carries 20 x 15 while the entry says 40 x 30, so the answer is stale and
    // comes without a pixmap. Its image is still delivered and its pixmap is still cached under
    // the first key, so the work is not lost.
    QVERIFY(payload.stale);
    QVERIFY(payload.pixmap.isNull());
    QVERIFY(!payload.image.isNull());
    QVERIFY(!ImageCache::instance().pixmap(first).isNull());
    QVERIFY(!manager()->hasPendingPixmapLoad(&requester));
    // Running everything to its end and comparing again shows that no second answer follows the
    // first.
    QVERIFY(settleQueueManager());
    QCOMPARE(requester.hashPayloads.size(), 1);
}

// An empty cache key is refused: the call returns false, records no pending entry and creates no
// runner. A missing slot or requester is no ground for refusal.
void TestImageRunners::requestsThatStartNothing()
{
    Requester requester;
    QVERIFY(!manager()->loadPixmapAsync(HashPixmapLoadPayload(&requester, kHashSlot, CacheKey())));
    QVERIFY(!manager()->hasPendingPixmapLoad(&requester));
    QCOMPARE(documentRunners(), 0);

    // Without a slot (or without a requester) the load runs but nothing is connected.
    const QString id = registerPng(QSize(40, 30));
    QVERIFY(
        manager()->loadPixmapAsync(HashPixmapLoadPayload(&requester, nullptr, CacheKey(id, QSize(10, 10)))));
    QVERIFY(
        manager()->loadPixmapAsync(HashPixmapLoadPayload(nullptr, kHashSlot, CacheKey(id, QSize(12, 12)))));
    // Nothing is connected, so there is no answer to wait for. Settling the queues is the way to
    // know that both loads have ended, and the cached pixmap then shows that the work was really
    // done.
    QVERIFY(settleQueueManager());
    QVERIFY(requester.hashPayloads.isEmpty());
    QVERIFY(!ImageCache::instance().pixmap(CacheKey(id, QSize(10, 10))).isNull());
}

// Both rows start from a 20 x 15 key. 40 x 30 is larger and replaces the queued load; 8 x 6 is
// smaller and leaves it in place.
void TestImageRunners::largerKeyReplacesSmallerLoad_data()
{
    QTest::addColumn<QSize>("second");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("larger") << QSize(40, 30) << true;
    QTest::newRow("smaller") << QSize(8, 6) << false;
}

void TestImageRunners::largerKeyReplacesSmallerLoad()
{
    QFETCH(QSize, second);
    QFETCH(bool, replaced);
    const QString id = registerPng(QSize(40, 30));
    RunnerProbe probe;
    AsyncRunnerList list;
    auto *blocker = new TestRunner(&list, &probe, "blocker");
    blocker->start();
    // The blocker must have started before the load is requested. Otherwise the load could take
    // the free place and run, and the test would no longer be about a queued job.
    QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 1; }));

    GraphicsRequester requester;
    const CacheKey firstKey(id, QSize(20, 15));
    const CacheKey secondKey(id, second);
    QVERIFY(manager()->loadPixmapAsync(HashPixmapLoadPayload(&requester, kHashSlot, firstKey)));
    QVERIFY(manager()->loadPixmapAsync(HashPixmapLoadPayload(&requester, kHashSlot, secondKey)));
    // The entry names the newest key in both rows, whether or not a runner for that key exists.
    QCOMPARE(manager()->pendingPixmapLoad(&requester), secondKey);
    if (replaced) {
        // The queued smaller load was cancelled at once and a new one waits.
        QCOMPARE(requester.hashPayloads.size(), 1);
        QVERIFY(requester.hashPayloads.first().isCancelled());
        QCOMPARE(requester.hashPayloads.first().cacheKey(), firstKey);
        QVERIFY(requester.hashPayloads.first().image.isNull());
    } else {
        QVERIFY(requester.hashPayloads.isEmpty());
    }
    // In both rows one runner is left: the new load when the old one was cancelled, or the first
    // load when the smaller key started nothing.
    QCOMPARE(documentRunners(), 1);

    probe.release();
    // The larger row ends with two answers, the cancelled 20 x 15 and the finished 40 x 30. The
    // smaller row ends with one: 20 x 15 finishes while the entry says 8 x 6, so it is stale and
    // has no pixmap.
    QTRY_COMPARE(requester.hashPayloads.size(), 1 + (replaced ? 1 : 0));
    const HashPixmapLoadPayload last = requester.hashPayloads.last();
    QVERIFY(!last.isCancelled());
    QCOMPARE(last.cacheKey(), replaced ? secondKey : firstKey);
    // The answer of the larger request is current; the smaller key's answer is stale.
    QCOMPARE(last.stale, !replaced);
    QCOMPARE(last.pixmap.isNull(), !replaced);
    QVERIFY(!manager()->hasPendingPixmapLoad(&requester));
}

void TestImageRunners::cancelledRunningLoadMakesNewerStale()
{
    const QString id = registerPng(QSize(40, 30));
    ImageGate gate;
    // Only the 20 x 15 request is held. The 40 x 30 request has the same id but another size and
    // passes the gate freely.
    blockImage(gate, id, QSize(20, 15));
    GraphicsRequester requester;
    const CacheKey small(id, QSize(20, 15));
    const CacheKey large(id, QSize(40, 30));
    QVERIFY(manager()->loadPixmapAsync(HashPixmapLoadPayload(&requester, kHashSlot, small)));
    // The small load has to be inside its work here. If it were still queued, the next request
    // would cancel it at once, as in largerKeyReplacesSmallerLoad, and the list would hold one
    // runner and not two.
    QVERIFY(gate.entered.tryAcquire(1, 10000));
    QVERIFY(manager()->loadPixmapAsync(HashPixmapLoadPayload(&requester, kHashSlot, large)));
    QCOMPARE(documentRunners(), 2);
    // A running job cannot be taken back at once, so its cancelled answer comes only after the
    // gate opens and the work returns.
    gate.release.release();

    QTRY_COMPARE(requester.hashPayloads.size(), 2);
    QVERIFY(requester.hashPayloads.at(0).isCancelled());
    QCOMPARE(requester.hashPayloads.at(0).cacheKey(), small);
    const HashPixmapLoadPayload newer = requester.hashPayloads.at(1);
    QCOMPARE(newer.cacheKey(), large);
    QVERIFY(!newer.isCancelled());
    // The large load is the latest request and was not cancelled, yet its answer is stale and has
    // no pixmap. A requester therefore can't take staleness as proof that a newer request is on
    // its way.
    QVERIFY(newer.stale);
    QVERIFY(newer.pixmap.isNull());
    // The requester finds the result by asking again.
    QVERIFY(!manager()->pixmap(large).isNull());
}

void TestImageRunners::cancelledQueuedHashLoad()
{
    const QString id = registerPng(QSize(40, 30));
    ImageGate gate;
    // No image has the id "none", so this gate never blocks; it is here for its count of requests.
    blockImage(gate, QStringLiteral("none"));
    RunnerProbe probe;
    AsyncRunnerList list;
    auto *blocker = new TestRunner(&list, &probe, "blocker");
    blocker->start();
    QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 1; }));

    GridRequester requester;
    QVERIFY(manager()->loadPixmapAsync(
        HashPixmapLoadPayload(&requester, kHashSlot, CacheKey(id, QSize(20, 15)))));
    // The signal is handled before emit returns: the cancelled answer is checked on the next line
    // with no events in between.
    emit requester.itemGetsInvisible();
    QCOMPARE(requester.hashPayloads.size(), 1);
    QVERIFY(requester.hashPayloads.first().isCancelled());
    QVERIFY(requester.hashPayloads.first().image.isNull());
    QVERIFY(!manager()->hasPendingPixmapLoad(&requester));
    probe.release();
    QVERIFY(settleQueueManager());
    // A count of zero after everything has run shows that the cancelled load never reached its
    // work, and the unchanged list shows that it was answered once.
    QCOMPARE(gate.requests.load(), 0);
    QCOMPARE(requester.hashPayloads.size(), 1);
}

void TestImageRunners::requesterAtAFreedAddress_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("thumbnail load") << false;
    QTest::newRow("link load") << true;
}

// A requester gone with its load still queued leaves nothing to a new object that gets its
// address: the new one's request starts a load of its own, the old load does not take the new
// one's entry, and the new one is answered.
void TestImageRunners::requesterAtAFreedAddress()
{
    QFETCH(bool, link);
    AsyncQueueManager::setIdealThreadCountForTesting(1);
    const QString id = registerPng(QSize(40, 30));
    const CacheKey key(id, QSize(40, 30));
    RunnerProbe probe;
    AsyncRunnerList list;
    // The blocker has to be of the same kind as the load under test. Link loads wait in the
    // private queue and thumbnails in the normal one, so a blocker in the wrong queue would let
    // the load start.
    auto *blocker = new TestRunner(&list, &probe, "blocker", AsyncPayload(),
                                   link ? TestRunner::PrivateQueue : TestRunner::Normal);
    blocker->start();
    QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 1; }));

    // One call for both kinds, so that the steps below stay the same. The link branch returns true
    // because that request's success is seen from its pending entry instead.
    const auto request = [&](Requester *requester) {
        if (!link)
            return manager()->loadPixmapAsync(HashPixmapLoadPayload(requester, kHashSlot, key));
        LinkPixmapLoadPayload payload(requester, kLinkSlot);
        payload.url = mServer.url(QStringLiteral("/photo.jpg"));
        payload.size = QSize(40, 40);
        manager()->loadLinkPixmapAsync(payload);
        return true;
    };
    const auto pending = [&](Requester *requester) {
        return link ? manager()->hasPendingLinkLoad(requester) : manager()->hasPendingPixmapLoad(requester);
    };
    // Building both requesters in the same storage guarantees the same address, which two calls of
    // new would not. The storage needs the alignment of Requester for placement new to be valid.
    alignas(Requester) unsigned char storage[sizeof(Requester)];
    auto *gone = new (storage) Requester;
    QVERIFY(request(gone));
    // The destructor is called by hand and the storage stays. Ending the QObject breaks its
    // connections, while the load made for it is still in the queue.
    gone->~Requester();
    auto *requester = new (storage) Requester;
    // The pending table is asked by requester address, so an entry left by the first object would
    // show up here as belonging to the second, and its request would then start nothing.
    QVERIFY(!pending(requester));
    QVERIFY(request(requester));
    QVERIFY(pending(requester));
    // The load of the vanished requester is still listed beside the new one, so both run after the
    // release.
    QCOMPARE(documentRunners(), 2);

    probe.release();
    // Settling instead of waiting for a first answer lets the old load finish too, so an answer
    // sent to the wrong object would be counted.
    QVERIFY(settleQueueManager());
    const int answers = link ? int(requester->linkPayloads.size()) : int(requester->hashPayloads.size());
    QCOMPARE(answers, 1);
    if (link) {
        QVERIFY(!requester->linkPayloads.first().stale);
        QVERIFY(!requester->linkPayloads.first().pixmap.isNull());
    } else {
        QVERIFY(!requester->hashPayloads.first().stale);
        QVERIFY(!requester->hashPayloads.first().pixmap.isNull());
    }
    QVERIFY(!pending(requester));
    // The object lives in automatic storage, so it is ended by its destructor; delete would try to
    // free memory that never came from the heap.
    requester->~Requester();
}

void TestImageRunners::hashLoadFailures()
{
    // Two different failures must be told apart: an id that the file does not hold sets
    // imageMissing, while an image that is stored but can't be decoded is reported in
    // decodeFailures.
    Requester missing;
    const QString absent = md5Hex("not stored");
    QVERIFY(manager()->loadPixmapAsync(HashPixmapLoadPayload(&missing, kHashSlot, CacheKey(absent))));

    QByteArray corrupt = pngBytes(QSize(40, 30), Qt::red);
    const int idat = corrupt.indexOf("IDAT");
    // The 20 bytes after the IDAT chunk name are overwritten. The damage is confined to the
    // compressed pixels; the PNG signature and header before them stay readable.
    for (int i = idat + 4; i < idat + 24; ++i)
        corrupt[i] = char(0x5a ^ i);
    const QString broken = manager()->registerImageData(corrupt, DbFile::PhotoImage, QString());
    // Storing does not decode the pixels strictly enough to refuse the image, so the damage comes
    // to light in the load.
    QVERIFY(!broken.isEmpty());
    Requester failing;
    QVERIFY(manager()->loadPixmapAsync(HashPixmapLoadPayload(&failing, kHashSlot, CacheKey(broken))));

    QTRY_COMPARE(missing.hashPayloads.size(), 1);
    QTRY_COMPARE(failing.hashPayloads.size(), 1);
    QVERIFY(missing.hashPayloads.first().imageMissing);
    QVERIFY(missing.hashPayloads.first().image.isNull());
    QVERIFY(!failing.hashPayloads.first().imageMissing);
    QCOMPARE(failing.hashPayloads.first().decodeFailures, 1);
    QVERIFY(!failing.hashPayloads.first().isValid());
}

// ---- link loads

void TestImageRunners::linkLoads()
{
    // The blocker occupies the private queue, so the link load can be looked at while it waits
    // there.
    RunnerProbe probe;
    AsyncRunnerList list;
    auto *blocker =
        new TestRunner(&list, &probe, "private-blocker", AsyncPayload(), TestRunner::PrivateQueue);
    blocker->start();
    QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 1; }));

    Requester requester;
    LinkPixmapLoadPayload payload(&requester, kLinkSlot);
    payload.url = mServer.url(QStringLiteral("/photo.jpg"));
    payload.size = QSize(40, 40);
    manager()->loadLinkPixmapAsync(payload);
    // The running blocker is not counted, so the size of 1 is the link load itself. The empty
    // normal queue shows that link loads do not hold up thumbnails.
    QCOMPARE(AsyncQueueManager::instance()->privateQueue().size(), 1);
    QVERIFY(AsyncQueueManager::instance()->normalQueue().isEmpty());
    QVERIFY(manager()->hasPendingLinkLoad(&requester));

    probe.release();
    QTRY_COMPARE(requester.linkPayloads.size(), 1);
    const LinkPixmapLoadPayload result = requester.linkPayloads.first();
    QVERIFY(result.isValid());
    QVERIFY(!result.stale);
    // 80 x 60 fitted into 40 x 40 is scaled by 0.5, limited by the width, and gives 40 x 30. The
    // link keeps the size of the source picture, 80 x 60.
    QCOMPARE(result.pixmap.size(), QSize(40, 30));
    QCOMPARE(result.link.size, QSize(80, 60));
    QVERIFY(!manager()->hasPendingLinkLoad(&requester));
}

void TestImageRunners::linkLoadWithinTheAllocationLimit_data()
{
    // The box is 300 x 300 in both rows and the mode is to cover it, so the larger of the two
    // scale factors counts.
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<int>("aspectMode");
    QTest::addColumn<QSize>("loaded"); // empty: the load fails
    // The mode travels through the table as an int and is cast back in the test.
    const int cover = Qt::KeepAspectRatioByExpanding;
    // Covering 300 x 300 needs a factor of 0.75 for the width and 1 for the height. The larger
    // one, 1, leaves the picture at 400 x 300.
    QTest::newRow("a photo covering the box") << QSize(400, 300) << cover << QSize(400, 300);
    // A 4000 x 1 picture covering 300 x 300 pixels would be 1.2 million pixels wide: 1.4 GB.
    QTest::newRow("a long thin picture covering the box") << QSize(4000, 1) << cover << QSize();
}

// A picture's size comes from its file: a load whose scaled size passes the image allocation
// limit fails as an unreadable picture would, without allocating it.
void TestImageRunners::linkLoadWithinTheAllocationLimit()
{
    QFETCH(QSize, pixels);
    QFETCH(int, aspectMode);
    QFETCH(QSize, loaded);
    QTemporaryDir dir;
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(picture.save(path, "JPG"));
    Requester requester;
    LinkPixmapLoadPayload payload(&requester, kLinkSlot);
    // The file is written here and read through a local URL, so the picture's dimensions are
    // exactly those of the row.
    payload.url = QUrl::fromLocalFile(path);
    payload.size = QSize(300, 300);
    payload.aspectMode = Qt::AspectRatioMode(aspectMode);
    manager()->loadLinkPixmapAsync(payload);
    QTRY_COMPARE(requester.linkPayloads.size(), 1);
    const LinkPixmapLoadPayload result = requester.linkPayloads.first();
    QCOMPARE(result.pixmap.isNull(), loaded.isEmpty());
    if (!loaded.isEmpty())
        QCOMPARE(result.pixmap.size(), loaded);
    // The source size is reported in both rows, so a refused load still tells how large the
    // picture is.
    QCOMPARE(result.link.size, pixels);
}

void TestImageRunners::linkLoadForcing()
{
    Requester requester;
    LinkPixmapLoadPayload payload(&requester, kLinkSlot);
    payload.url = mServer.url(QStringLiteral("/photo.jpg"));
    payload.size = QSize(20, 20);
    manager()->loadLinkPixmapAsync(payload);
    // The copy keeps requester, slot and box size and differs in its URL alone, so the pending
    // entry can move only because of the URL.
    LinkPixmapLoadPayload other = payload;
    other.url = mServer.url(QStringLiteral("/second.jpg"));
    // Not forced: the requester has a load pending, so only its entry moves.
    manager()->loadLinkPixmapAsync(other);
    QCOMPARE(documentRunners(), 1);
    // Forced: always a runner, and nothing recorded.
    manager()->loadLinkPixmapAsync(other, true);
    QCOMPARE(documentRunners(), 2);
    Link link;
    link.url = other.url;
    // The entry is keyed by the link and the requested 20 x 20 box, not by the size the scaled
    // picture gets.
    QCOMPARE(manager()->pendingLinkLoad(&requester), LinkPixmapKey(link, QSize(20, 20)));
    // Three calls give two answers: one from the first runner, still loading /photo.jpg, and one
    // from the forced runner for /second.jpg. The unforced second call has no answer of its own.
    QTRY_COMPARE(requester.linkPayloads.size(), 2);
    QVERIFY(settleQueueManager());
    QCOMPARE(requester.linkPayloads.size(), 2);
}

void TestImageRunners::cacheOnlyLoadCancelledAfterWork()
{
    // L = 8, H = 4: the loads below run side by side.
    UserDefault::setPerformanceOption(1);
    // A local file: the stand-in server would need the events held back below.
    QTemporaryDir dir;
    QVERIFY(writeWholeFile(dir.filePath("photo.jpg"), mJpeg));
    Requester requester;
    LinkPixmapLoadPayload payload(&requester, kLinkSlot);
    payload.url = QUrl::fromLocalFile(dir.filePath("photo.jpg"));
    payload.size = QSize(40, 40);
    // The result goes to the cache, and the answer carries no pixmap. The call is forced as well,
    // so no pending entry is recorded for it.
    payload.cacheOnly = true;
    manager()->loadLinkPixmapAsync(payload, true);
    QVERIFY(!manager()->hasPendingLinkLoad(&requester));
    // The newest runner is the last in the list. The pointer stays usable because the runner's
    // completion needs the event loop, which does not run before the cancel below.
    auto *runner = qobject_cast<LinkPixmapLoadRunner *>(mDocument->runnerList()->runners().last());
    QVERIFY(runner);
    // No events meanwhile: the completion has not run when the work is over.
    QDeadlineTimer deadline(10000);
    // This polls with a plain sleep on purpose: QTRY_VERIFY would process events and let the
    // completion run, and then there would be nothing left to cancel.
    while (!runner->future().isFinished() && !deadline.hasExpired())
        QThread::msleep(2);
    QVERIFY(runner->future().isFinished());

    LinkPixmapLoadPayload other(&requester, kLinkSlot);
    other.url = mServer.url(QStringLiteral("/second.jpg"));
    other.size = QSize(10, 10);
    // This load is not forced and the forced one left no entry, so it is recorded as pending. The
    // entry is kept to show that the cancelled load does not disturb it.
    manager()->loadLinkPixmapAsync(other);
    const LinkPixmapKey entry = manager()->pendingLinkLoad(&requester);

    // Called from the runner's own thread, invokeMethod runs the slot directly, so the answer is
    // already there on the next line.
    QVERIFY(QMetaObject::invokeMethod(runner, "cancelRequested"));
    QCOMPARE(requester.linkPayloads.size(), 1);
    const LinkPixmapLoadPayload result = requester.linkPayloads.first();
    QVERIFY(result.cacheOnly);
    QVERIFY(result.pixmap.isNull());
    // The cancel came after the work was over, so its result is not thrown away: the image is in
    // the answer and the 40 x 30 pixmap, 80 x 60 fitted into 40 x 40, is in the cache.
    QVERIFY(!result.image.isNull());
    QVERIFY(!ImageCache::instance().linkPixmap(payload.url, QSize(40, 30), Qt::KeepAspectRatio).isNull());
    QVERIFY(manager()->hasPendingLinkLoad(&requester));
    QCOMPARE(manager()->pendingLinkLoad(&requester), entry);
    QTRY_COMPARE(requester.linkPayloads.size(), 2);
    // The second load still finds its own entry and is therefore current. Had the cache-only
    // answer removed the entry, this one would be stale.
    QVERIFY(!requester.linkPayloads.last().stale);
}

void TestImageRunners::linkWithoutData()
{
    Requester requester;
    LinkPixmapLoadPayload payload(&requester, kLinkSlot);
    // The server answers with success, so the failure comes from the content. The requester still
    // gets one answer, with neither image nor pixmap, and is not left waiting.
    payload.url = mServer.url(QStringLiteral("/page.html"));
    payload.size = QSize(40, 40);
    manager()->loadLinkPixmapAsync(payload);
    QTRY_COMPARE(requester.linkPayloads.size(), 1);
    QVERIFY(requester.linkPayloads.first().pixmap.isNull());
    QVERIFY(requester.linkPayloads.first().image.isNull());
    QVERIFY(!requester.linkPayloads.first().isValid());
}

void TestImageRunners::saveFolder_data()
{
    QTest::addColumn<QString>("path");
    // "same" puts the picture's own bytes at photo.jpg before the call, "other" puts different
    // bytes there, and a null string leaves the folder empty.
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("thumbnail");
    // The file name expected afterwards, with <md5> standing for the hash of the picture; a null
    // string means that nothing may be written.
    QTest::addColumn<QString>("written");
    QTest::newRow("file name, query dropped") << "/dl/photo.jpg?token=x" << QString() << false << "photo.jpg";
    QTest::newRow("same bytes there") << "/dl/photo.jpg"
                                      << "same" << false << "photo.jpg";
    // A name taken by different content is not overwritten: the picture goes to photo (2).jpg
    // beside it. With equal content, as in the row before, no second copy is made.
    QTest::newRow("other file of that name") << "/dl/photo.jpg"
                                             << "other" << false << "photo (2).jpg";
    // A URL path that ends in a slash gives no name, and neither does "..", which would mean the
    // parent folder. Both fall back to the hash of the bytes.
    QTest::newRow("no file name") << "/dl/" << QString() << false << "<md5>.jpg";
    QTest::newRow("dot dot") << "/dl/.." << QString() << false << "<md5>.jpg";
    QTest::newRow("preview never saved") << "/dl/photo.jpg" << QString() << true << QString();
}

void TestImageRunners::saveFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, existing);
    QFETCH(bool, thumbnail);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("saved"));
    QDir().mkpath(folder);
    if (!existing.isEmpty())
        QVERIFY(writeWholeFile(folder + "/photo.jpg", existing == "same" ? mJpeg : QByteArray("other")));
    Link link;
    // The static function takes the bytes from the link, so the URL only supplies the name and
    // nothing is downloaded.
    link.url = QUrl(QStringLiteral("http://127.0.0.1") + path);
    link.data = mJpeg;
    link.size = QSize(80, 60);
    link.isThumbnail = thumbnail;
    LinkPixmapLoadRunner::saveDownloadedFile(folder, link);
    if (written.isEmpty()) {
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
        return;
    }
    written.replace("<md5>", md5Hex(mJpeg));
    QCOMPARE(fileMd5(folder + u'/' + written), md5Hex(mJpeg));
    if (existing == "other")
        QCOMPARE(fileMd5(folder + "/photo.jpg"), md5Hex("other"));
    // Two files are expected only beside different content. In the "same" row the count of 1 shows
    // that the existing file was recognised by its bytes.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), existing == "other" ? 2 : 1);
}

void TestImageRunners::saveFolderUnderFile()
{
    QTemporaryDir dir;
    QVERIFY(writeWholeFile(dir.filePath("plain"), "x"));
    Link link;
    link.url = QUrl(QStringLiteral("http://127.0.0.1/dl/photo.jpg"));
    link.data = mJpeg;
    LogCapture log;
    // The target lies below a regular file, so the folder cannot be created. The call returns
    // false and logs it, and the directory afterwards holds nothing but that file.
    QVERIFY(!LinkPixmapLoadRunner::saveDownloadedFile(dir.filePath("plain/below"), link));
    QVERIFY(log.contains(QStringLiteral("LinkPixmapLoadRunner::saveDownloadedFile - can not open")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"plain"});
}

// ---- registrations

void TestImageRunners::supersededRegistration()
{
    // Each payload has its registration id before it is handed over. The manager remembers the
    // latest id per requester, and a finished runner compares its own with it.
    Requester requester;
    ImageRegisterPayload older(&requester, kRegisterSlot);
    older.url = mServer.url(QStringLiteral("/photo.jpg"));
    ImageRegisterPayload newer(&requester, kRegisterSlot);
    newer.url = mServer.url(QStringLiteral("/second.jpg"));
    LogCapture log;
    manager()->registerImageAsync(older);
    // No events run between the two calls, so the older registration cannot have answered yet when
    // the newer one takes its place.
    manager()->registerImageAsync(newer);
    QCOMPARE(manager()->latestRegistration(&requester), newer.registrationId);
    QTRY_COMPARE(requester.registerPayloads.size(), 1);
    QVERIFY(settleQueueManager());
    QCOMPARE(requester.registerPayloads.size(), 1);
    QCOMPARE(requester.registerPayloads.first().registrationId, newer.registrationId);
    QVERIFY(requester.registerPayloads.first().isValid());

    const QStringList texts = log.texts();
    const int first = int(texts.indexOf(QRegularExpression(
        ".*ImageRegisterRunner::afterRun.* registering new image, during a other registration call was "
        "triggered, just ignoring older call!$")));
    QVERIFY(first >= 0);
    // The warning is followed by a line with the newer id first and the older one after it, so the
    // two ids can't be exchanged without this failing.
    QCOMPARE(texts.at(first + 1), newer.registrationId + u' ' + older.registrationId);
    // Superseding drops the answer and not the image: both pictures were stored, and the entry of
    // the requester is gone once the newer one has answered.
    QCOMPARE(mDocument->dbFile()->imageIds(DbFile::PhotoImage).size(), 2);
    QVERIFY(manager()->latestRegistration(&requester).isEmpty());
}

void TestImageRunners::cancelledRegistration()
{
    ImageGate gate;
    // The runner asks for the image under its hash after storing it, to make the first rendition.
    // Holding that request stops the job with the image already in the file.
    blockImage(gate, md5Hex(mJpeg));
    // A local file: the stand-in server would need the events held back while waiting.
    QTemporaryDir dir;
    QVERIFY(writeWholeFile(dir.filePath("photo.jpg"), mJpeg));
    Requester requester;
    ImageRegisterPayload payload(&requester, kRegisterSlot);
    payload.url = QUrl::fromLocalFile(dir.filePath("photo.jpg"));
    manager()->registerImageAsync(payload);
    QVERIFY(gate.entered.tryAcquire(1, 10000));
    // The running job is found through its requester. Its answer follows once the gate is open,
    // since the work has to return first.
    QVERIFY(AsyncQueueManager::instance()->cancelForReceiver(&requester));
    gate.release.release();
    QTRY_COMPARE(requester.registerPayloads.size(), 1);
    QVERIFY(requester.registerPayloads.first().isCancelled());
    // Cancelling does not undo the registration: the id is in the answer and the image stays in
    // the file. What is left out is the rendition, so the cache holds no pixmap.
    QCOMPARE(requester.registerPayloads.first().imageId, md5Hex(mJpeg));
    QVERIFY(mDocument->dbFile()->hasImage(md5Hex(mJpeg)));
    QVERIFY(manager()->latestRegistration(&requester).isEmpty());
    QVERIFY(ImageCache::instance().pixmapKeys().isEmpty());
}

void TestImageRunners::registrationWithoutRequester()
{
    // One payload has no requester and the other no slot. Both store the image, but neither is
    // recorded as a latest registration, so they can't supersede each other or leave an entry
    // behind.
    ImageRegisterPayload payload(nullptr, kRegisterSlot);
    payload.url = mServer.url(QStringLiteral("/photo.jpg"));
    Requester requester;
    ImageRegisterPayload withoutSlot(&requester, nullptr);
    withoutSlot.url = mServer.url(QStringLiteral("/photo.jpg"));
    LogCapture log;
    manager()->registerImageAsync(payload);
    manager()->registerImageAsync(withoutSlot);
    QVERIFY(settleQueueManager());
    QVERIFY(requester.registerPayloads.isEmpty());
    QVERIFY(!log.contains(QStringLiteral("just ignoring older call")));
    QVERIFY(manager()->latestRegistration(&requester).isEmpty());
    // Both jobs brought the same bytes and so the same id. No pixmap is cached, as there is nobody
    // to show the rendition to.
    const QString id = md5Hex(mJpeg);
    QVERIFY(mDocument->dbFile()->hasImage(id));
    QVERIFY(ImageCache::instance().pixmapKeys().isEmpty());
}

void TestImageRunners::flickrSourceReplacesUrl()
{
    Flickr::setPhotoSourceUrlForTesting(mServer.url(QStringLiteral("/second.jpg")).toString());
    Requester requester;
    ImageRegisterPayload payload(&requester, kRegisterSlot);
    payload.url = mServer.url(QStringLiteral("/photo.jpg"));
    payload.flickrPhotoId = QStringLiteral("12345");
    manager()->registerImageAsync(payload);
    QTRY_COMPARE(requester.registerPayloads.size(), 1);
    const ImageRegisterPayload result = requester.registerPayloads.first();
    // The answer names the address that was really loaded, and 64 x 64 is the size of /second.jpg;
    // /photo.jpg would have given 80 x 60.
    QCOMPARE(result.url, mServer.url(QStringLiteral("/second.jpg")));
    QCOMPARE(result.imageSize, QSize(64, 64));
    QVERIFY(!ImageCache::instance().pixmap(result.key).isNull());
}

void TestImageRunners::firstRenditionSize_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("rendition");
    // The shorter side becomes 500 in each row. 100 x 50 grows by 10 to 1000 x 500, 6000 x 4000
    // shrinks by 8 to 750 x 500, and 400 x 800 grows by 1.25 to 500 x 1000.
    QTest::newRow("tiny") << QSize(100, 50) << QSize(1000, 500);
    QTest::newRow("large landscape") << QSize(6000, 4000) << QSize(750, 500);
    QTest::newRow("portrait") << QSize(400, 800) << QSize(500, 1000);
}

void TestImageRunners::firstRenditionSize()
{
    QFETCH(QSize, image);
    QFETCH(QSize, rendition);
    QCOMPARE(ImageRegisterRunner::firstRenditionSize(image), rendition);
}

void TestImageRunners::renditionEffects()
{
    Requester requester;
    ImageRegisterPayload payload(&requester, kRegisterSlot);
    payload.url = mServer.url(QStringLiteral("/photo.jpg"));
    // The amounts serve as names for the effects: 1 is the correction, 2 the enabled effect and 3
    // the disabled one.
    auto *correction = new TestImageEffect;
    correction->setAmount(1);
    auto *inactive = new TestImageEffect;
    inactive->setAmount(3);
    inactive->setEnabled(false);
    auto *active = new TestImageEffect;
    active->setAmount(2);
    payload.effects.addEffect(inactive);
    payload.effects.addEffect(active);
    payload.correctionEffect = correction;
    manager()->registerImageAsync(payload);
    // The requester may drop its effects at once: the runner took its own.
    delete correction;
    payload.effects.setEffects({});
    QTRY_COMPARE(requester.registerPayloads.size(), 1);
    const ImageRegisterPayload result = requester.registerPayloads.first();
    QCOMPARE(result.key.size(), ImageRegisterRunner::firstRenditionSize(QSize(80, 60)));
    QList<double> amounts;
    for (const ImageEffect *effect : result.key.effects().effects())
        amounts << qobject_cast<const TestImageEffect *>(effect)->amount();
    // The correction comes first and the requester's enabled effects follow. The amount 3 is
    // missing because disabled effects do not become part of the key.
    QCOMPARE(amounts, (QList<double>{1, 2}));
    QVERIFY(!ImageCache::instance().pixmap(result.key).isNull());

    // An inactive correction effect is left out too.
    ImageRegisterPayload second(&requester, kRegisterSlot);
    second.url = mServer.url(QStringLiteral("/second.jpg"));
    TestImageEffect disabled;
    disabled.setEnabled(false);
    second.correctionEffect = &disabled;
    manager()->registerImageAsync(second);
    QTRY_COMPARE(requester.registerPayloads.size(), 2);
    QVERIFY(requester.registerPayloads.last().key.effects().effects().isEmpty());
}

void TestImageRunners::faceDetection()
{
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionAutoFill(true);
    Requester requester;
    // Registers one picture and waits for both the answer and the end of all jobs. The count
    // before is read ahead of any event, so the new answer can't be in it yet.
    auto registerOnce = [&](const QString &path) {
        ImageRegisterPayload payload(&requester, kRegisterSlot);
        payload.url = mServer.url(path);
        manager()->registerImageAsync(payload);
        const int before = int(requester.registerPayloads.size());
        QTRY_COMPARE(requester.registerPayloads.size(), before + 1);
        QVERIFY(settleQueueManager());
    };
    // A detection that stores nothing runs again next time.
    FaceDetector::setResultForTesting(FaceDetector::Result{1, QPointF()});
    registerOnce(QStringLiteral("/photo.jpg"));
    QCOMPARE(FaceDetector::detectionCountForTesting(), 1);
    FaceDetector::setResultForTesting(FaceDetector::Result{3, QPointF(0.25, 0.75)});
    registerOnce(QStringLiteral("/photo.jpg"));
    QCOMPARE(FaceDetector::detectionCountForTesting(), 2);
    // A detector result of 3 is stored as kind 2: the two numberings differ and must not be
    // compared directly.
    QCOMPARE(requester.registerPayloads.last().faceInfo.kind, 2);
    QCOMPARE(requester.registerPayloads.last().faceInfo.centerX, 0.25);
    // The stored record is reused.
    registerOnce(QStringLiteral("/photo.jpg"));
    QCOMPARE(FaceDetector::detectionCountForTesting(), 2);
    QCOMPARE(requester.registerPayloads.last().faceInfo.centerY, 0.75);
    // A record of another detector (face_state 5) is examined again, and replaced.
    const QString photoId = requester.registerPayloads.last().imageId;
    DbFile::FaceInfo foreign;
    foreign.kind = 2;
    foreign.centerX = 0.9;
    foreign.centerY = 0.9;
    foreign.faceState = 5;
    // The record is overwritten with a different centre and state, so the test can tell a fresh
    // detection, 0.4 and 0.6, from a reuse of the stored 0.9 and 0.9.
    QVERIFY(mDocument->dbFile()->setFaceInfo(photoId, foreign));
    FaceDetector::setResultForTesting(FaceDetector::Result{3, QPointF(0.4, 0.6)});
    registerOnce(QStringLiteral("/photo.jpg"));
    QCOMPARE(FaceDetector::detectionCountForTesting(), 3);
    QCOMPARE(requester.registerPayloads.last().faceInfo.centerX, 0.4);
    // The new record carries the state 10, which is what makes it count as this detector's own in
    // later registrations.
    QCOMPARE(mDocument->dbFile()->faceInfo(photoId).faceState, 10);
    QCOMPARE(mDocument->dbFile()->faceInfo(photoId).centerY, 0.6);

    // Off in the settings: no detection.
    UserDefault::setUseFaceDetectionAutoFill(false);
    // The second picture has no stored record, so a count that stays at 3 comes from the setting
    // and not from a reused result.
    registerOnce(QStringLiteral("/second.jpg"));
    QCOMPARE(FaceDetector::detectionCountForTesting(), 3);
    QCOMPARE(requester.registerPayloads.last().faceInfo.kind, 0);
    // init does not touch the face settings, so the test turns them off itself for the tests that
    // follow.
    UserDefault::setUseFaceDetection(false);
}

void TestImageRunners::registrationFromDocument()
{
    // Detection is switched on with a result ready, so the count of zero at the end shows that
    // copying from a document runs no detection.
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionAutoFill(true);
    FaceDetector::setResultForTesting(FaceDetector::Result{3, QPointF(0.5, 0.5)});
    auto source = std::make_unique<TestDocument>();
    QString error;
    QVERIFY(source->createFile(error));
    const QString id = source->imageManager()->registerImageData(pngBytes(QSize(100, 50), Qt::green),
                                                                 DbFile::PhotoImage, QString());
    Requester requester;
    ImageRegisterPayload payload(&requester, kRegisterSlot);
    payload.imageId = id;
    payload.sourceDocument = source.get();
    manager()->registerImageFromDocumentAsync(payload);
    // The source closes before the copy runs: its bytes were taken already.
    source.reset();
    QTRY_COMPARE(requester.registerPayloads.size(), 1);
    const ImageRegisterPayload result = requester.registerPayloads.first();
    // The copied bytes are unchanged and so is their hash, which lets the same id serve in both
    // documents. The rendition of 100 x 50 is again 1000 x 500.
    QCOMPARE(result.imageId, id);
    QCOMPARE(result.key.size(), QSize(1000, 500));
    QVERIFY(mDocument->dbFile()->hasImage(id));
    QCOMPARE(FaceDetector::detectionCountForTesting(), 0);
    UserDefault::setUseFaceDetection(false);
    UserDefault::setUseFaceDetectionAutoFill(false);
}

// ---- export

void TestImageRunners::exportPhotos_data()
{
    // The exported name ends in .jpg whatever the content. The PNG row checks that the bytes are
    // written as they are and not converted to match the name.
    QTest::addColumn<bool>("png");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("trailingSeparator");
    QTest::newRow("jpeg") << false << false << false;
    QTest::newRow("png stays png under .jpg") << true << false << true;
    QTest::newRow("existing file left alone") << false << true << false;
}

void TestImageRunners::exportPhotos()
{
    QFETCH(bool, png);
    QFETCH(bool, existing);
    QFETCH(bool, trailingSeparator);
    const QByteArray bytes = png ? pngBytes(QSize(30, 20), Qt::red) : jpegBytes(QSize(30, 20), Qt::red);
    const QString id = manager()->registerImageData(bytes, DbFile::PhotoImage, QString());
    QTemporaryDir dir;
    const QString folder = dir.path() + (trailingSeparator ? QStringLiteral("/") : QString());
    const QString path = dir.filePath(id + ".jpg");
    // A trailing separator in the folder must not change the resulting path, since the test looks
    // for the file under one path in all rows.
    QCOMPARE(ImageSaveRunner::exportFilePath(dir.path(), id),
             ImageSaveRunner::exportFilePath(dir.path() + "/", id));
    if (existing)
        QVERIFY(writeWholeFile(path, "kept"));

    // The runner belongs to this second document while the image is read from mDocument, so the
    // payload's source and the owner of the job are shown to be independent.
    TestDocument hidden;
    QString error;
    QVERIFY(hidden.createFile(error));
    Requester requester;
    ImageSavePayload payload(&requester, kSaveSlot);
    payload.sourceDocument = mDocument.get();
    payload.imageId = id;
    payload.targetFolder = folder;
    auto *runner = new ImageSaveRunner(hidden.imageManager(), payload);
    // Constructing the runner already enters it in the owner's list, before start is called.
    QCOMPARE(hidden.runnerList()->runners().size(), 1);
    runner->start();
    QTRY_COMPARE(requester.savePayloads.size(), 1);
    // The answer carries the image's bytes in each row, also when an existing file was kept and
    // nothing was written. It therefore doesn't tell whether the file is new.
    QCOMPARE(requester.savePayloads.first().data, bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), existing ? QByteArray("kept") : bytes);
    // The hidden document is local and ends with this function, so its runner has to be finished
    // before that.
    QVERIFY(settleQueueManager());
}

void TestImageRunners::exportFailures()
{
    const QByteArray bytes = jpegBytes(QSize(30, 20), Qt::red);
    const QString id = manager()->registerImageData(bytes, DbFile::PhotoImage, QString());
    QTemporaryDir dir;
    QVERIFY(writeWholeFile(dir.filePath("plain"), "x"));
    struct Case
    {
        QString imageId;
        QString folder;
    };
    // The first case has a valid image but a folder that can't be created below a regular file.
    // The second has an id with path steps that would lead out of the folder, and the third has no
    // id.
    const QList<Case> cases{{id, dir.filePath("plain/below")},
                            {QStringLiteral("../../escape"), dir.path()},
                            {QString(), dir.path()}};
    Requester requester;
    LogCapture log;
    for (const Case &c : cases) {
        ImageSavePayload payload(&requester, kSaveSlot);
        payload.sourceDocument = mDocument.get();
        payload.imageId = c.imageId;
        payload.targetFolder = c.folder;
        (new ImageSaveRunner(manager(), payload))->start();
    }
    // Each failure is answered too, with empty data, so a caller counting answers does not wait
    // for ever. The folder must still hold just the one file.
    QTRY_COMPARE(requester.savePayloads.size(), 3);
    for (const ImageSavePayload &payload : std::as_const(requester.savePayloads))
        QVERIFY(payload.data.isEmpty());
    QVERIFY(log.contains(QStringLiteral("ImageSaveRunner::afterRun - can not write")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"plain"});
}

// ---- teardown

void TestImageRunners::documentClosedDuringWork()
{
    const QString id = registerPng(QSize(40, 30));
    ImageGate gate;
    blockImage(gate, id);
    Requester requester;
    QVERIFY(manager()->loadPixmapAsync(
        HashPixmapLoadPayload(&requester, kHashSlot, CacheKey(id, QSize(20, 15)))));
    // The load has to be inside its work before the document goes; a job still in the queue would
    // be a different and easier case.
    QVERIFY(gate.entered.tryAcquire(1, 10000));
    // The main thread is busy closing the document while the job stands at the gate, so the gate
    // is opened from another thread, 100 ms later.
    std::thread releaser([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.release.release();
    });
    mDocument.reset();
    // A std::thread destroyed without being joined ends the program, and the thread uses the local
    // gate, so it has to finish before this function returns.
    releaser.join();
    QVERIFY(settleQueueManager());
    // The requester is still alive and connected, yet it hears nothing: an answer from a closed
    // document would arrive without the manager behind it.
    QVERIFY(requester.hashPayloads.isEmpty());
    QString error;
    // The fixture gets a working document again, as init leaves it, so that cleanup finds the
    // usual state.
    mDocument = std::make_unique<TestDocument>();
    QVERIFY(mDocument->createFile(error));
}

VELMORA_TEST_MAIN(TestImageRunners)

#include "tst_imagerunners.moc"
