// The project's bookkeeping over all sheets: the item collections, boxes by stored image, the
// unique-image index with its two coalesced signals, favourites with their analytics events, the
// PDF optimisation per image, and the image store (copying, pasting, pruning).
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "model/BackgroundImageItem.h"
#include "model/CoverSheet.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePackServices.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageManager.h"

#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// Two sheets: a cover (page backgrounds, the spine's background and text) and a double page holding a
// group with an image box, a loose image box, a text box and a sticker on top.
struct Fixture
{
    // The whole build runs between suspendUndo() and resumeUndo(), so a finished fixture starts
    // with an empty undo stack. Tests compare exact step counts (0 in favourites(), 2 in
    // optimizeInPdfPerImage(), 1 after a removal), and one recorded step from here would shift
    // them all. The order in which sheets and boxes are added also matters, because the collection
    // tests expect it back.
    Fixture()
    {
        QString error;
        // Nothing is checked at this point; the result is kept so that a test can verify it. The
        // error text is dropped.
        fileCreated = project.createFile(error);
        project.connectToRoot();
        project.suspendUndo();

        cover = new CoverSheet;
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5);
        // Fetched after initializeCover(), which gives the cover its sizes and items;
        // collectionsInVisitingOrder() verifies that the pointer is set.
        spine = cover->spineBackgroundItem();
        project.addSheet(cover);

        spread = new Sheet;
        spread->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        project.addSheet(spread);
        group = new ItemGroup;
        group->initialize(QPointF(10, 10), QSizeF(100, 100));
        // The group joins the content layer before the loose box, so its inner box is expected
        // ahead of the loose one in the lists of the project.
        spread->contentLayer()->addItem(group);
        grouped = new ImageItem;
        grouped->initialize(QPointF(0, 0), QSizeF(50, 50));
        group->addItem(grouped);
        loose = new ImageItem;
        loose->initialize(QPointF(200, 10), QSizeF(50, 50));
        spread->contentLayer()->addItem(loose);
        text = new TextItem;
        text->initialize(QPointF(300, 10), QSizeF(50, 20));
        spread->contentLayer()->addItem(text);
        sticker = new StickerItem;
        sticker->initialize(QPointF(300, 100), QSizeF(40, 40));
        // The top layer comes after the content layer, which makes the sticker the last image item
        // of the project.
        spread->topLayer()->addItem(sticker);
        project.resumeUndo();
    }

    // Sets hash and unique id directly.
    static void show(ImageItem *item, const QString &hash, const QString &uniqueId)
    {
        // Undo is suspended for this one item, since the project itself has resumed recording by
        // now. optimizeInPdfPerImage() calls this three times, six setter calls in all, and still
        // expects just the two steps of the call under test.
        PropertyObserver::suspendUndo(item);
        item->setImageHash(hash);
        item->setImageUniqueId(uniqueId);
        PropertyObserver::resumeUndo(item);
    }

    // Keeps the order of the background layer, so the result can be compared with the start of
    // Project::imageItems(). The cast accepts derived classes too, hence the spine's background is
    // part of the cover's list.
    QList<ImageItem *> backgroundsOf(const Sheet *sheet) const
    {
        QList<ImageItem *> found;
        for (Item *item : sheet->backgroundLayer()->items()) {
            if (auto *image = qobject_cast<ImageItem *>(item))
                found << image;
        }
        return found;
    }

    Project project;
    bool fileCreated = false;
    CoverSheet *cover = nullptr;
    SpineBackgroundImageItem *spine = nullptr;
    Sheet *spread = nullptr;
    ItemGroup *group = nullptr;
    ImageItem *grouped = nullptr;
    ImageItem *loose = nullptr;
    TextItem *text = nullptr;
    StickerItem *sticker = nullptr;
};

// Counts images stored in the project file under one type, whether or not a box shows them. The
// pruning tests depend on that difference.
int imageCount(Project &project, int type)
{
    return int(project.dbFile()->imageIds(type).size());
}

// One analytics call exactly as the sink received it, kept so that the checks can run after the
// toggles instead of inside the callback.
struct Event
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

} // namespace

// Qt Test calls the private slots in the order of their declaration and feeds a test from the slot
// of the same name with "_data". Every test builds its own projects, so what can leak from one to
// the next are the static hooks and the two members below; cleanup() resets both.
class TestProjectImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void collectionsInVisitingOrder();
    void classNameFilter();
    void imageItemsWithIds_data();
    void imageItemsWithIds();

    void reportsAreCoalesced();
    void emptyReportKeepsTheIndex();
    void refreshRebuildsTheIndex();
    void indexCountsAndBoxes();
    void autoFillProjectNamesItsPhotos();
    void contentReportsAreCoalesced();

    void favourites();
    void optimizeInPdfPerImage();

    void imageDataForItems();
    void registerImages();
    void pruneLeavesOnlyThumbnails();
    void pruneWaitsWhileStepsCanComeBack();
    void pruneKeepsImagesBeingRegistered();

private:
    // Filled by the sink that favourites() installs; the sink captures this object, so it has to
    // be removed before the object goes.
    QList<Event> mEvents;
    // Counts the calls of the dirty flag hook, including those that clear the flag.
    int mDirtyCalls = 0;
};

// favourites() expects events to reach its sink, so analytics has to be allowed first. If the
// check fails here, Qt Test runs none of the test functions, which points to the setup and not to
// the favourites.
void TestProjectImages::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

// Runs after each test function and each data row, even when a check has made the test return
// early. That is why the hooks are removed here and not at the end of favourites(): a failing
// comparison there would skip such lines. The last check fails the test if the queue manager does
// not settle.
void TestProjectImages::cleanup()
{
    GoogleAnalyticsManager::setEventSinkForTesting({});
    Document::setDirtyFlagHook({});
    mEvents.clear();
    mDirtyCalls = 0;
    QVERIFY(settleQueueManager());
}

// The expected list is put together by hand: sheets in the order they were added, and within a
// sheet the background, content and top layers. A group is no image item itself; its box appears
// at the place of the group.
void TestProjectImages::collectionsInVisitingOrder()
{
    Fixture t;
    QVERIFY(t.fileCreated);
    QList<ImageItem *> expected = t.backgroundsOf(t.cover);
    QVERIFY(expected.contains(t.spine));
    expected << t.backgroundsOf(t.spread) << t.grouped << t.loose << t.sticker;
    QCOMPARE(t.project.imageItems(), expected);
    QVERIFY(t.spine);
    QVERIFY(t.cover->spineTextItem());
    QCOMPARE(t.project.textItems(), (QList<TextItem *>{t.cover->spineTextItem(), t.text}));
    // With a class name the spine's text drops out, although the unfiltered list above has it in
    // first place.
    QCOMPARE(t.project.textItems(QStringLiteral("TextItem")), QList<TextItem *>{t.text});
    QCOMPARE(t.project.stickerItems(), QList<StickerItem *>{t.sticker});
    const QList<BackgroundImageItem *> backgrounds = t.project.backgroundImageItems();
    // Sizes are compared because the two lists have different element types. The spine counts as a
    // background here, whatever its class name.
    QCOMPARE(backgrounds.size(), t.backgroundsOf(t.cover).size() + t.backgroundsOf(t.spread).size());
    QVERIFY(backgrounds.contains(t.spine));
}

// The filter compares the class name exactly and ignores inheritance. "ImageItem" therefore yields
// the two plain boxes, without the sticker and the backgrounds, and "BackgroundImageItem" leaves
// out the spine, which the unfiltered list of backgrounds contains.
void TestProjectImages::classNameFilter()
{
    Fixture t;
    const QList<ImageItem *> pages = t.project.imageItems(QStringLiteral("BackgroundImageItem"));
    // Without this check an empty result would let the loop below pass without comparing anything.
    QVERIFY(!pages.isEmpty());
    QVERIFY(!pages.contains(t.spine));
    for (const ImageItem *item : pages)
        QCOMPARE(item->className(), QStringLiteral("BackgroundImageItem"));
    QCOMPARE(t.project.backgroundImageItems(QStringLiteral("BackgroundImageItem")).size(), pages.size());
    QCOMPARE(t.project.imageItems(QStringLiteral("ImageItem")), (QList<ImageItem *>{t.grouped, t.loose}));
    QCOMPARE(t.project.imageItems(QStringLiteral("SpineBackgroundImageItem")), QList<ImageItem *>{t.spine});
}

// Boxes without a photo, such as the page backgrounds, must not be found by an empty id. The two
// rows with an empty text cover this, once alone and once next to a valid hash, where the count
// stays at the two boxes showing "h".
void TestProjectImages::imageItemsWithIds_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("expected");

    QTest::newRow("none") << QStringList{} << 0;
    QTest::newRow("empty text only") << QStringList{QString()} << 0;
    QTest::newRow("empty text and a hash") << QStringList{QString(), QStringLiteral("h")} << 2;
    // Ids are compared with regard to case: "H" does not find the boxes showing "h".
    QTest::newRow("other case") << QStringList{QStringLiteral("H")} << 0;
}

void TestProjectImages::imageItemsWithIds()
{
    QFETCH(QStringList, ids);
    QFETCH(int, expected);
    Fixture t;
    // Two boxes share the hash "h" but carry different unique ids, so finding both shows that the
    // search goes by the hash.
    Fixture::show(t.grouped, QStringLiteral("h"), QStringLiteral("u1"));
    Fixture::show(t.sticker, QStringLiteral("h"), QStringLiteral("u2"));
    Fixture::show(t.loose, QStringLiteral("k"), QStringLiteral("u3"));
    const QList<ImageItem *> found = t.project.imageItemsWithIds(ids);
    QCOMPARE(found.size(), expected);
    // Beyond the number, the order is fixed as well: the box in the content layer comes before the
    // sticker on the top layer.
    if (expected == 2)
        QCOMPARE(found, (QList<ImageItem *>{t.grouped, t.sticker}));
}

void TestProjectImages::reportsAreCoalesced()
{
    Fixture t;
    // Delivers whatever building the fixture may have posted. Otherwise such a report could arrive
    // later and be counted by the recorder.
    QCoreApplication::processEvents();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("ids"), &t.project, &Project::uniqueImageIdsChanged);
    t.project.emitUniqueImageIdsChanged({QStringLiteral("a")});
    t.project.emitUniqueImageIdsChanged({QStringLiteral("b")});
    // A report sends nothing by itself; the signal waits for the event loop, which gives the
    // second report time to join the first.
    QCOMPARE(recorder.count(QStringLiteral("ids")), 0);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.count(QStringLiteral("ids")), 1);
    // The one signal carries the union of both reports, so no id is lost by merging them.
    QCOMPARE(recorder.lastArguments(QStringLiteral("ids")).at(0).value<QSet<QString>>(),
             (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    // A second round of the event loop shows that the pending ids were cleared on delivery and are
    // not sent again.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.count(QStringLiteral("ids")), 1);
}

void TestProjectImages::emptyReportKeepsTheIndex()
{
    Fixture t;
    Fixture::show(t.loose, QStringLiteral("h"), QStringLiteral("a"));
    QCoreApplication::processEvents();
    // From this read on the index is known to be built with "a" alone, which the last check of the
    // test relies on.
    QCOMPARE(t.project.uniqueImageIds(), QSet<QString>{QStringLiteral("a")});
    // The box gets a new id without a report. The built index does not notice this, so a caller
    // that changes ids has to report or invalidate.
    Fixture::show(t.grouped, QStringLiteral("k"), QStringLiteral("b"));
    SignalRecorder recorder;
    recorder.record(QStringLiteral("ids"), &t.project, &Project::uniqueImageIdsChanged);
    // An empty set counts as no report: it sends no signal and leaves the index as it is.
    t.project.emitUniqueImageIdsChanged({});
    QCoreApplication::processEvents();
    QCOMPARE(recorder.count(QStringLiteral("ids")), 0);
    // The index built before the change is still the answer.
    QCOMPARE(t.project.uniqueImageIds(), QSet<QString>{QStringLiteral("a")});
}

// Starts from the same stale index as emptyReportKeepsTheIndex(), with "b" shown but not yet
// indexed. The refresh makes the next read rebuild it and sends one signal through the event loop.
void TestProjectImages::refreshRebuildsTheIndex()
{
    Fixture t;
    Fixture::show(t.loose, QStringLiteral("h"), QStringLiteral("a"));
    QCoreApplication::processEvents();
    QCOMPARE(t.project.uniqueImageIds(), QSet<QString>{QStringLiteral("a")});
    Fixture::show(t.grouped, QStringLiteral("k"), QStringLiteral("b"));
    SignalRecorder recorder;
    recorder.record(QStringLiteral("ids"), &t.project, &Project::uniqueImageIdsChanged);
    t.project.refreshUniqueImageIds();
    QCoreApplication::processEvents();
    QCOMPARE(recorder.count(QStringLiteral("ids")), 1);
    // The signal carries "test" although no box shows such an id, and the rebuilt index below does
    // not contain it. The argument is therefore no list of the ids in the project;
    // uniqueImageIds() gives that.
    QVERIFY(recorder.lastArguments(QStringLiteral("ids"))
                .at(0)
                .value<QSet<QString>>()
                .contains(QStringLiteral("test")));
    QCOMPARE(t.project.uniqueImageIds(), (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
}

void TestProjectImages::indexCountsAndBoxes()
{
    Fixture t;
    Fixture::show(t.loose, QStringLiteral("h"), QStringLiteral("a"));
    Fixture::show(t.sticker, QStringLiteral("h"), QStringLiteral("a"));
    Fixture::show(t.grouped, QStringLiteral("k"), QStringLiteral("b"));
    // The count is per box and not per id: "a" is shown by the loose box and the sticker, which
    // makes 2.
    QCOMPARE(t.project.imageUseCount(QStringLiteral("a")), 2);
    QCOMPARE(t.project.imageItemsForUniqueId(QStringLiteral("a")), (QList<ImageItem *>{t.loose, t.sticker}));
    QCOMPARE(t.project.imageUseCount(QStringLiteral("missing")), 0);
    // An empty id finds no box, even though the page backgrounds have no unique id either.
    QVERIFY(t.project.imageItemsForUniqueId(QString()).isEmpty());
    // The index is dropped first and the box changed afterwards. This works because it is rebuilt
    // at the next read, by which time the box has lost its id. A hash without a unique id adds
    // nothing, so "b" disappears and "a" remains.
    t.project.invalidateUniqueImageIds();
    Fixture::show(t.grouped, QStringLiteral("k"), QString());
    QCOMPARE(t.project.uniqueImageIds(), QSet<QString>{QStringLiteral("a")});
}

// In a project set to fill itself, the index comes from the list of photos handed over, with the
// URL as the id, and not from boxes, which show no photo yet.
void TestProjectImages::autoFillProjectNamesItsPhotos()
{
    ProductManager::instance()->loadProducts();
    Product *product = ProductManager::instance()->product(QStringLiteral("Photoprints_10x15"));
    QVERIFY(product);
    QString error;
    // Both projects are owned here. The template is declared first and is therefore destroyed
    // after the project made from it.
    std::unique_ptr<Project> templ(Project::createEmpty(product, false, error));
    std::unique_ptr<Project> project(
        Project::createForProduct(product, templ.get(), true, -1, -1, nullptr, error));
    QVERIFY(project && project->isAutoFill());
    LinkInformation first;
    first.url = QUrl(QStringLiteral("file:///photos/a.jpg"));
    LinkInformation second;
    second.url = QUrl(QStringLiteral("file:///photos/b.jpg"));
    // The first photo is passed twice on purpose: the set of ids holds it once, while
    // imageUseCount() returns 2.
    project->setAutoFillImages({first, second, first});
    QCoreApplication::processEvents();
    QVERIFY(project->imageItems().size() > 0); // page backgrounds, all without photo
    QCOMPARE(project->uniqueImageIds(),
             (QSet<QString>{QStringLiteral("file:///photos/a.jpg"), QStringLiteral("file:///photos/b.jpg")}));
    QCOMPARE(project->imageUseCount(QStringLiteral("file:///photos/a.jpg")), 2);
}

void TestProjectImages::contentReportsAreCoalesced()
{
    Fixture t;
    SignalRecorder recorder;
    recorder.record(QStringLiteral("content"), &t.project, &Project::contentOfItemsChanged);
    // Three reports before the event loop runs end in one signal. The later report, sent after the
    // delivery, brings a second one, which shows that the pending mark is reset each time.
    t.project.emitContentOfItemsChanged();
    t.project.emitContentOfItemsChanged();
    t.project.emitContentOfItemsChanged();
    QCOMPARE(recorder.count(QStringLiteral("content")), 0);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.count(QStringLiteral("content")), 1);
    t.project.emitContentOfItemsChanged();
    QCoreApplication::processEvents();
    QCOMPARE(recorder.count(QStringLiteral("content")), 2);
}

void TestProjectImages::favourites()
{
    Fixture t;
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents << Event{category, action, label, value};
        });
    // Installed before the favourites are first set, so calls made until then are counted too; the
    // counter is reset just before the first toggle.
    Document::setDirtyFlagHook([this](Document *) { ++mDirtyCalls; });
    t.project.setFavoriteImageIds({QStringLiteral("a")});
    SignalRecorder recorder;
    recorder.record(QStringLiteral("ids"), &t.project, &Project::uniqueImageIdsChanged);
    // Both toggles report this same set. When "x" is removed it is still named next to the
    // remaining "a", so that listeners learn about the image that has just lost its mark.
    const QSet<QString> reported{QStringLiteral("a"), QStringLiteral("x")};

    // The flag is cleared before the counter, so this call is not part of the three counted below.
    t.project.setModified(false);
    mDirtyCalls = 0;
    t.project.toggleFavoriteImage(QStringLiteral("x"));
    QCOMPARE(t.project.favoriteImageIds(), (QStringList{QStringLiteral("a"), QStringLiteral("x")}));
    // Checked without running the event loop: unlike emitUniqueImageIdsChanged(), a toggle sends
    // its signal at once.
    QCOMPARE(recorder.count(QStringLiteral("ids")), 1);
    QCOMPARE(recorder.lastArguments(QStringLiteral("ids")).at(0).value<QSet<QString>>(), reported);

    t.project.setModified(false);
    t.project.toggleFavoriteImage(QStringLiteral("x"));
    QCOMPARE(t.project.favoriteImageIds(), QStringList{QStringLiteral("a")});
    QCOMPARE(recorder.count(QStringLiteral("ids")), 2);
    QCOMPARE(recorder.lastArguments(QStringLiteral("ids")).at(0).value<QSet<QString>>(), reported);
    QVERIFY(t.project.isModified());
    // The two marks and the clearing between them.
    QCOMPARE(mDirtyCalls, 3);
    // Favourites mark the project as modified but cannot be undone, since no step is recorded.
    QCOMPARE(t.project.undoStack()->count(), 0);

    // The sink was in place when setFavoriteImageIds() ran, yet there are just two events: setting
    // the whole list is not tracked, toggling is.
    QCOMPARE(mEvents.size(), 2);
    QCOMPARE(mEvents.at(0).action, QStringLiteral("AddImageToFavorites"));
    QCOMPARE(mEvents.at(1).action, QStringLiteral("RemoveImageFromFavorites"));
    for (const Event &event : std::as_const(mEvents)) {
        QCOMPARE(event.category, AnalyticsCategory::Project);
        QCOMPARE(GoogleAnalyticsManager::categoryName(event.category), QStringLiteral("Project"));
        QVERIFY(event.label.isEmpty());
        QCOMPARE(event.value, -1);
    }

    // An empty id is no favourite.
    t.project.toggleFavoriteImage(QString());
    QCOMPARE(t.project.favoriteImageIds(), QStringList{QStringLiteral("a")});
    QCOMPARE(mEvents.size(), 2);
}

void TestProjectImages::optimizeInPdfPerImage()
{
    Fixture t;
    Fixture::show(t.loose, QStringLiteral("h"), QStringLiteral("a"));
    Fixture::show(t.grouped, QStringLiteral("h"), QStringLiteral("a"));
    Fixture::show(t.sticker, QStringLiteral("k"), QStringLiteral("b"));
    // Read from a box instead of assumed, so the test does not depend on the default. Passing the
    // opposite value makes sure that both boxes showing "h" really change.
    const bool initial = t.sticker->optimizeImageInPdf();
    t.project.setOptimizeImageInPdfForImage(QStringLiteral("h"), !initial);
    QCOMPARE(t.loose->optimizeImageInPdf(), !initial);
    QCOMPARE(t.grouped->optimizeImageInPdf(), !initial);
    QCOMPARE(t.sticker->optimizeImageInPdf(), initial);
    // One step for each box that changed; the sticker shows another image and adds none.
    QCOMPARE(t.project.undoStack()->count(), 2);
}

void TestProjectImages::imageDataForItems()
{
    Fixture t;
    const QByteArray bytes = pngBytes(QSize(8, 8), Qt::red);
    const QString hash = t.project.imageManager()->registerImageData(bytes, DbFile::PhotoImage, QString());
    QVERIFY(!hash.isEmpty());
    Fixture::show(t.loose, hash, QStringLiteral("a"));
    // A well-formed hash for which nothing is stored in this project, so looking up its data
    // fails.
    Fixture::show(t.grouped, QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("b"));
    LogCapture log;
    // One item for each case: a hash without data, which is skipped and logged, a box without a
    // photo, which gives no entry, and a stored photo. The one remaining entry must hold the very
    // bytes that were registered.
    const QList<ImageDataEntry> entries = t.project.imageDataForItems({t.grouped, t.sticker, t.loose});
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).imageHash, hash);
    QCOMPARE(entries.at(0).uniqueImageId, QStringLiteral("a"));
    QCOMPARE(entries.at(0).data, bytes);
    QVERIFY(log.contains(QStringLiteral("err => imageData could not be obtained from imageHash")));
    QVERIFY(log.contains(QStringLiteral("0123456789abcdef0123456789abcdef")));
}

// Copying between two projects with separate files: imageDataForItems() packs the bytes with their
// hash, registerImages() stores them in the target. An empty mapping means that each image is
// found there under the hash its entry names.
void TestProjectImages::registerImages()
{
    Fixture source;
    Fixture target;
    const QByteArray bytes = pngBytes(QSize(8, 8), Qt::blue);
    const QString hash =
        source.project.imageManager()->registerImageData(bytes, DbFile::PhotoImage, QString());
    Fixture::show(source.loose, hash, QStringLiteral("a"));
    const QList<ImageDataEntry> entries = source.project.imageDataForItems({source.loose});

    LogCapture log;
    QVERIFY(target.project.registerImages(entries).isEmpty());
    QCOMPARE(imageCount(target.project, DbFile::PhotoImage), 1);
    // Again: already stored with a matching hash, nothing added, nothing logged.
    QVERIFY(target.project.registerImages(entries).isEmpty());
    QCOMPARE(imageCount(target.project, DbFile::PhotoImage), 1);
    QVERIFY(!log.contains(QStringLiteral("unequal")));

    // A clipboard entry naming another hash: the mapping tells the paste where the bytes are.
    ImageDataEntry forged = entries.constFirst();
    forged.imageHash = QStringLiteral("ffffffffffffffffffffffffffffffff");
    // The bytes are already stored under their real hash. The result leads from the hash the entry
    // names to the real one, so "ffff..." maps to `hash`, and pasted boxes can be pointed to it.
    const QHash<QString, QString> mapping = target.project.registerImages({forged});
    QCOMPARE(mapping, (QHash<QString, QString>{{forged.imageHash, hash}}));
    QVERIFY(log.contains(QStringLiteral("err => imageHash's' are unequal after adding images to project")));
}

// No box shows any of these images. Both photos go, while the thumbnail stays because pruning
// leaves its type alone.
void TestProjectImages::pruneLeavesOnlyThumbnails()
{
    Fixture t;
    ImageManager *manager = t.project.imageManager();
    QVERIFY(
        !manager->registerImageData(pngBytes(QSize(8, 8), Qt::red), DbFile::PhotoImage, QString()).isEmpty());
    QVERIFY(!manager->registerImageData(pngBytes(QSize(9, 9), Qt::green), DbFile::PhotoImage, QString())
                 .isEmpty());
    QVERIFY(!manager
                 ->registerImageData(pngBytes(QSize(10, 10), Qt::blue), DbFile::ThumbnailImage,
                                     t.project.documentId())
                 .isEmpty());
    // A precondition and not a result: with steps on the stack the pruning would wait and the
    // photos would still be there.
    QCOMPARE(t.project.undoStack()->count(), 0);
    t.project.removeUnusedImages();
    QCOMPARE(imageCount(t.project, DbFile::PhotoImage), 0);
    QCOMPARE(imageCount(t.project, DbFile::ThumbnailImage), 1);
}

void TestProjectImages::pruneWaitsWhileStepsCanComeBack()
{
    Fixture t;
    const QString hash = t.project.imageManager()->registerImageData(pngBytes(QSize(8, 8), Qt::red),
                                                                     DbFile::PhotoImage, QString());
    Fixture::show(t.loose, hash, QStringLiteral("a"));
    // The guarded pointer turns null if the box is deleted, so the check after undo() can tell
    // whether the removed box was kept alive for the step.
    QPointer<ImageItem> box = t.loose;
    t.spread->contentLayer()->removeItem(t.loose);
    QCOMPARE(t.project.undoStack()->count(), 1);
    // Must do nothing here: the step on the stack can still bring the box back, and the box would
    // then need the bytes of its photo.
    t.project.removeUnusedImages();
    t.project.undoStack()->undo();
    QVERIFY(box);
    QCOMPARE(t.project.imageItemsWithIds({hash}), QList<ImageItem *>{box.data()});
    QVERIFY(!t.project.dbFile()->imageData(hash).isEmpty());

    // Without steps on the stacks the unused photo goes.
    t.project.undoStack()->clear();
    t.spread->contentLayer()->removeItem(box);
    // Drops the step of the second removal, after which nothing can bring the box back and the
    // photo counts as unused.
    t.project.undoStack()->clear();
    t.project.removeUnusedImages();
    QVERIFY(t.project.dbFile()->imageData(hash).isEmpty());
}

// Between storing a photo and assigning it to a box, nothing in the project refers to it and the
// undo stack is empty, so pruning would take it away. Holding its id closes this gap until
// releaseHeldImage() is called; the next pruning then removes the photo if no box has taken it.
void TestProjectImages::pruneKeepsImagesBeingRegistered()
{
    Fixture t;
    ImageManager *manager = t.project.imageManager();
    const QByteArray bytes = pngBytes(QSize(8, 8), Qt::red);
    // A registration job has stored the photo; its box is assigned when the job answers.
    const QString held = manager->registerHeldCopiedImage(QString(), bytes, DbFile::PhotoImage);
    QVERIFY(!held.isEmpty());
    QCOMPARE(manager->heldImageIds(), QSet<QString>{held});
    t.project.removeUnusedImages();
    QVERIFY(!t.project.dbFile()->imageData(held).isEmpty());
    manager->releaseHeldImage(held);
    QVERIFY(manager->heldImageIds().isEmpty());
    t.project.removeUnusedImages();
    QVERIFY(t.project.dbFile()->imageData(held).isEmpty());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it.
VELMORA_TEST_MAIN(TestProjectImages)
#include "tst_projectimages.moc"
