// The image fill: which boxes take the photos, the one undo step, progress and final signals in
// their order, every box changed on the GUI thread while the GUI thread stays responsive, bad
// photos, and stopping or deleting a project in the middle of a fill.
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "StallProbe.h"
#include "TestMain.h"
#include "ThemePackFixture.h"

#include "core/DbFile.h"
#include "model/BackgroundImageItem.h"
#include "model/CoverSheet.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/ThemePack.h"
#include "services/AlbumRefreshManager.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <atomic>
#include <memory>

using namespace velmora::test;

namespace {

// An image box that notes every change of its photo made off the GUI thread.
class ThreadCheckingImageItem : public ImageItem
{
    Q_OBJECT

public:
    // Static, so the counts are shared by every box in every fixture and have to be zeroed in
    // init(). Atomic, because a setter called from a worker thread would otherwise race with the
    // GUI thread while being counted.
    static std::atomic<int> offGuiThreadChanges;
    static std::atomic<int> changes;

    // This and the three setters below count the call first and then hand it to ImageItem, so the
    // box still behaves like an ordinary image box.
    void setImageHash(const QString &hash) override
    {
        note();
        ImageItem::setImageHash(hash);
    }
    void setImageUniqueId(const QString &id) override
    {
        note();
        ImageItem::setImageUniqueId(id);
    }
    void setImagePos(const QPointF &pos) override
    {
        note();
        ImageItem::setImagePos(pos);
    }
    void setImageSize(const QSizeF &size) override
    {
        note();
        ImageItem::setImageSize(size);
    }

private:
    // Takes the thread the application object lives in as the GUI thread, so an application
    // instance must exist before a box is changed.
    static void note()
    {
        ++changes;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++offGuiThreadChanges;
    }
};

std::atomic<int> ThreadCheckingImageItem::offGuiThreadChanges{0};
std::atomic<int> ThreadCheckingImageItem::changes{0};

// The two values by which a box's photo is compared. A default-constructed Shown has two empty
// strings and stands for a box without a photo.
struct Shown
{
    QString hash;
    QString uniqueId;
    bool operator==(const Shown &other) const { return hash == other.hash && uniqueId == other.uniqueId; }
};

// A book: a cover, a first-and-last sheet, inner double pages with `boxCount` plain boxes (three
// per page), a sticker, a group holding a box, a back cover. Every box, sticker and background
// shows a photo of its own.
struct Fixture
{
    explicit Fixture(int boxCount = 5)
    {
        QString error;
        // The result is kept for the test to check, since a failing QVERIFY here would leave only
        // the constructor and the test would carry on.
        fileCreated = project.createFile(error);
        project.connectToRoot();
        project.suspendUndo();

        auto *cover = new CoverSheet;
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5);
        project.addSheet(cover);
        untouched << addBox(cover);

        auto *firstAndLast = new Sheet;
        firstAndLast->initialize(Sheet::FirstAndLast, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        project.addSheet(firstAndLast);
        untouched << addBox(firstAndLast);

        Sheet *page = nullptr;
        for (int i = 0; i < boxCount; ++i) {
            // Boxes 0, 3, 6 and so on each open a new double page. With the default of 5 boxes the
            // first page gets three and the second gets two; with 20 there are seven pages, the
            // last holding two.
            if (i % 3 == 0) {
                page = new Sheet;
                page->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
                project.addSheet(page);
                // Only the first inner page gets the group and the sticker. They enter the content
                // layer ahead of the plain boxes, so a fill walking the layer meets them first and
                // has to pass over them without using up a photo.
                if (i == 0) {
                    auto *group = new ItemGroup;
                    group->initialize(QPointF(10, 10), QSizeF(100, 100));
                    page->contentLayer()->addItem(group);
                    auto *grouped = new ThreadCheckingImageItem;
                    grouped->initialize(QPointF(0, 0), QSizeF(50, 50));
                    group->addItem(grouped);
                    show(grouped);
                    untouched << grouped;
                    auto *sticker = new StickerItem;
                    sticker->initialize(QPointF(300, 100), QSizeF(40, 40));
                    page->contentLayer()->addItem(sticker);
                    show(sticker);
                    untouched << sticker;
                }
            }
            // The order of this list is the order in which photos are expected to land, so the
            // tests can match boxes to links by index.
            boxes << addBox(page);
        }
        for (Sheet *sheet : project.sheets()) {
            for (Item *item : sheet->backgroundLayer()->items()) {
                // A background image item is an ImageItem too, as its place in the untouched list
                // shows, so a fill choosing boxes by that base type alone would change it and fail
                // the comparison.
                if (auto *background = qobject_cast<BackgroundImageItem *>(item)) {
                    show(background);
                    untouched << background;
                }
            }
        }

        auto *backCover = new Sheet;
        backCover->initialize(Sheet::BackCover, QSizeF(211, 156), QRectF(3, 3, 205, 150));
        project.addSheet(backCover);
        untouched << addBox(backCover);
        project.resumeUndo();
        // The project reports the photos of the set-up on the next loop turn; not to the test.
        QCoreApplication::processEvents();
        // Taken last, once every item shows its photo: these two lists are the reference for what
        // must stay as it was and for what an undo must bring back.
        untouchedBefore = shown(untouched);
        boxesBefore = shown(boxes);
    }

    // The x position follows from the number of items already in the layer, 60 apart for boxes 50
    // wide. With two items there, the new box starts at 20 + 60 * 2 = 140.
    ImageItem *addBox(Sheet *sheet)
    {
        auto *box = new ThreadCheckingImageItem;
        box->initialize(QPointF(20 + 60 * sheet->contentLayer()->items().size(), 20), QSizeF(50, 40));
        sheet->contentLayer()->addItem(box);
        show(box);
        return box;
    }

    // The counter rises before it is used, so the first item gets old-hash-1 and old-id-1 and no
    // two items of a fixture share a value. Two boxes that swapped photos would therefore be
    // noticed. Undo is suspended on the item while its values are set.
    void show(ImageItem *item)
    {
        ++mShown;
        PropertyObserver::suspendUndo(item);
        item->setImageHash(QStringLiteral("old-hash-%1").arg(mShown));
        item->setImageUniqueId(QStringLiteral("old-id-%1").arg(mShown));
        PropertyObserver::resumeUndo(item);
    }

    // Keeps the order of the items, so comparing two results checks each box at its own position.
    static QList<Shown> shown(const QList<ImageItem *> &items)
    {
        QList<Shown> list;
        for (const ImageItem *item : items)
            list << Shown{item->imageHash(), item->imageUniqueId()};
        return list;
    }

    // Starts the fill and waits for its end.
    bool fill(const QList<LinkInformation> &links, SignalRecorder &recorder, int timeoutMs = 20000)
    {
        // The recorder must already be recording "finished" on this project, as record() arranges;
        // otherwise the wait runs into its timeout and the result is false.
        project.updateWithLinkList(links);
        return recorder.waitFor(QStringLiteral("finished"), 1, timeoutMs);
    }

    Project project;
    bool fileCreated = false;
    QList<ImageItem *> boxes;
    QList<ImageItem *> untouched;
    QList<Shown> untouchedBefore;
    QList<Shown> boxesBefore;

private:
    int mShown = 0;
};

// The project's modified mark each time its undo index moves, from now on (the project starts
// unmarked).
std::shared_ptr<QList<bool>> modifiedAtIndexChanges(Project &project)
{
    // Cleared before the connection is made, so a true in the list comes from a mark set after
    // this call. One fill that closes one undo step gives exactly {true}.
    project.setModified(false);
    // Shared between the caller and the connected lambda, so the list stays valid whichever of
    // them goes first. The project is the context object, which ends the connection when it is
    // destroyed.
    auto marks = std::make_shared<QList<bool>>();
    QObject::connect(project.undoStack(), &QUndoStack::indexChanged, &project,
                     [marks, &project] { marks->append(project.isModified()); });
    return marks;
}

LinkInformation linkTo(const QUrl &url)
{
    LinkInformation link;
    link.url = url;
    return link;
}

} // namespace

class TestProjectImageFill : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each data
    // row, so rows do not share a folder or counts.
    void init();
    void cleanup();

    void fillsPlainBoxesInPageOrder();
    void emptyListEmptiesEveryBox();
    void progress_data();
    void progress();
    void signalsInOrder();
    void boxesChangeOnTheGuiThreadOnly();
    void badPhotos();
    void stopEndsTheFill_data();
    void stopEndsTheFill();
    void deletingDuringAFillRunsNoStep();
    void designFillEndsBeforeItsPack();

private:
    // `count` generated photos (distinct colours) as local file links.
    QList<LinkInformation> photos(int count, const QSize &size = QSize(64, 48));
    void record(SignalRecorder &recorder, Project &project);

    std::unique_ptr<QTemporaryDir> mDir;
    // Not reset between tests or calls, so each generated photo gets a file name and a colour
    // computed from a new number.
    int mWritten = 0;
    QList<AlbumLink> mForgotten;
};

void TestProjectImageFill::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    ThreadCheckingImageItem::offGuiThreadChanges = 0;
    ThreadCheckingImageItem::changes = 0;
    // The observer is set through a static function and captures this test object, so cleanup()
    // has to take it away again.
    AlbumRefreshManager::setForgetObserverForTesting([this](const AlbumLink &album) { mForgotten << album; });
}

void TestProjectImageFill::cleanup()
{
    AlbumRefreshManager::setForgetObserverForTesting({});
    mForgotten.clear();
    mDir.reset();
}

QList<LinkInformation> TestProjectImageFill::photos(int count, const QSize &size)
{
    QList<LinkInformation> links;
    for (int i = 0; i < count; ++i) {
        const QString path = mDir->filePath(QStringLiteral("photo%1.jpg").arg(mWritten));
        // The hue moves on by 37 degrees and wraps at 360, while the brightness stays between 50
        // and 249. Photo 10, for example, gets hue 370 % 360 = 10 and brightness 50 + 110 = 160.
        const QColor colour = QColor::fromHsv((mWritten * 37) % 360, 200, 50 + (mWritten * 11) % 200);
        ++mWritten;
        writeWholeFile(path, jpegBytes(size, colour));
        links << linkTo(QUrl::fromLocalFile(path));
    }
    return links;
}

// Has to run before the fill starts, or the early signals are missed. All five go into one
// recorder, which keeps their common order for names() and emissions(). The names given here are
// the ones the tests and Fixture::fill() ask for.
void TestProjectImageFill::record(SignalRecorder &recorder, Project &project)
{
    recorder.record(QStringLiteral("started"), &project, &Project::longRunningProcessStarted);
    recorder.record(QStringLiteral("step"), &project, &Project::longRunningProcessStep);
    recorder.record(QStringLiteral("ids"), &project, &Project::uniqueImageIdsChanged);
    recorder.record(QStringLiteral("change"), &project, &PropertyObserver::propertyDidChange);
    recorder.record(QStringLiteral("finished"), &project, &Project::imageFillFinished);
}

void TestProjectImageFill::fillsPlainBoxesInPageOrder()
{
    Fixture t;
    QVERIFY(t.fileCreated);
    const QList<LinkInformation> links = photos(3);
    SignalRecorder recorder;
    record(recorder, t.project);
    // Later checks are relative to this count, so they do not depend on whether the set-up left
    // anything on the stack.
    const int count = t.project.undoStack()->count();
    const std::shared_ptr<QList<bool>> modified = modifiedAtIndexChanges(t.project);
    QVERIFY(t.fill(links, recorder));
    // A project that saves after every step saves when the step closes: it is marked by then.
    QCOMPARE(*modified, QList<bool>{true});

    QList<Shown> filled;
    for (int i = 0; i < 3; ++i) {
        QFile file(links.at(i).url.toLocalFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The expected values are worked out from the file and the link alone: the hash is the MD5
        // of the file's bytes, the unique id the MD5 of the link's URL text.
        filled << Shown{md5Hex(bytes), md5Hex(links.at(i).url.toString().toUtf8())};
        QVERIFY(t.project.dbFile()->hasImage(filled.last().hash));
        QCOMPARE(t.boxes.at(i)->imageSize().isEmpty(), false);
    }
    // Three photos for five boxes: the last two are expected to lose their old photos, not to keep
    // them.
    filled << Shown{} << Shown{};
    QCOMPARE(Fixture::shown(t.boxes), filled);
    QCOMPARE(Fixture::shown(t.untouched), t.untouchedBefore);
    QVERIFY(t.project.isModified());

    QUndoStack *stack = t.project.undoStack();
    // However many boxes and properties the fill changed, the stack grows by one command, so a
    // single undo must restore all five boxes, including the two that were emptied.
    QCOMPARE(stack->count(), count + 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Image Fill"));
    stack->undo();
    QCOMPARE(Fixture::shown(t.boxes), t.boxesBefore);
    QCOMPARE(Fixture::shown(t.untouched), t.untouchedBefore);
    stack->redo();
    QCOMPARE(Fixture::shown(t.boxes), filled);
    QCOMPARE(Fixture::shown(t.untouched), t.untouchedBefore);
}

void TestProjectImageFill::emptyListEmptiesEveryBox()
{
    Fixture t;
    SignalRecorder recorder;
    record(recorder, t.project);
    t.project.setModified(false);
    // A unique-id index built before the fill does not survive it.
    const QString firstId = t.boxesBefore.at(0).uniqueId;
    // Each photo of the fixture has an id of its own, so the count is 1. Asking before the fill
    // matters: the same question afterwards must give 0 and not an answer remembered from here.
    QCOMPARE(t.project.imageUseCount(firstId), 1);
    QVERIFY(t.fill({}, recorder));
    // Gives signals that were posted for a later loop turn the chance to arrive, so the zero
    // counts below cover them too.
    QCoreApplication::processEvents();
    QCOMPARE(Fixture::shown(t.boxes), QList<Shown>(5));
    QCOMPARE(Fixture::shown(t.untouched), t.untouchedBefore);
    QCOMPARE(recorder.count(QStringLiteral("ids")), 0);
    QCOMPARE(recorder.count(QStringLiteral("step")), 0);
    QCOMPARE(t.project.undoStack()->undoText(), QStringLiteral("Image Fill"));
    QCOMPARE(t.project.imageUseCount(firstId), 0);
    // The suspended signals marked nothing: the fill itself does.
    QVERIFY(t.project.isModified());
}

void TestProjectImageFill::progress_data()
{
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("photos");
    // Progress is measured against the number of photos, not boxes. With 3 photos for 5 boxes it
    // ends at 3/3 = 1, and emptying the other two boxes reports nothing; with 7 photos for 5 boxes
    // it stops at 5/7.
    QTest::addColumn<QList<double>>("steps");

    QList<double> tenths;
    for (int i = 1; i <= 10; ++i)
        tenths << i / 10.0;
    QTest::newRow("ten photos") << 10 << 10 << tenths;
    QTest::newRow("three photos") << 5 << 3 << QList<double>{1.0 / 3.0, 2.0 / 3.0, 1.0};
    // Photos left over when the boxes run out are not placed.
    QTest::newRow("more photos than boxes")
        << 5 << 7 << QList<double>{1 / 7.0, 2 / 7.0, 3 / 7.0, 4 / 7.0, 5 / 7.0};
}

void TestProjectImageFill::progress()
{
    QFETCH(int, boxes);
    QFETCH(int, photos);
    QFETCH(QList<double>, steps);

    Fixture t(boxes);
    SignalRecorder recorder;
    record(recorder, t.project);
    // The fetched value named photos hides the method of the same name, hence the explicit this.
    const QList<LinkInformation> links = this->photos(photos);
    QVERIFY(t.fill(links, recorder));
    QList<double> reported;
    for (const SignalRecorder::Emission &emission : recorder.emissions()) {
        if (emission.name == QLatin1String("step"))
            reported << emission.arguments.at(0).toDouble();
    }
    // Compared before the loop, which indexes the reported values by the expected ones and would
    // run past the end if steps were missing.
    QCOMPARE(reported.size(), steps.size());
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(qAbs(reported.at(i) - steps.at(i)) <= 1e-12,
                 qPrintable(QString::number(reported.at(i), 'g', 17)));
    int placed = 0;
    for (const ImageItem *box : t.boxes)
        placed += box->hasContent() ? 1 : 0;
    QCOMPARE(placed, qMin(boxes, photos));
}

void TestProjectImageFill::signalsInOrder()
{
    Fixture t;
    // One folder album and one online album, so the check on forgotten albums covers both kinds.
    // Both are added before recording starts, which keeps their own signals out of the counts.
    t.project.addAlbum(AlbumLink::fromFolder(mDir->path()));
    AlbumLink online;
    online.key = QStringLiteral("album-1");
    online.type = AlbumLink::Flickr;
    online.lastUsedName = QStringLiteral("Holidays");
    t.project.addAlbum(online);
    QCOMPARE(t.project.albums().size(), 2);

    SignalRecorder recorder;
    record(recorder, t.project);
    const int index = t.project.undoStack()->index();
    // The starting values cannot satisfy the checks further down, so a handler that never ran
    // makes the test fail.
    int indexAtFinish = -1;
    bool canUndoAtFinish = false;
    int forgottenAtFinish = -1;
    // Reads the state at the moment the end is reported. Looking after fill() returns would not
    // show whether the undo step was closed and the albums forgotten before the signal or after
    // it.
    connect(&t.project, &Project::imageFillFinished, this, [&] {
        indexAtFinish = t.project.undoStack()->index();
        canUndoAtFinish = t.project.undoStack()->canUndo();
        forgottenAtFinish = int(mForgotten.size());
    });
    const QList<LinkInformation> links = photos(3);
    QVERIFY(t.fill(links, recorder));
    QCoreApplication::processEvents();

    const QStringList names = recorder.names();
    QCOMPARE(names.first(), QStringLiteral("started"));
    QCOMPARE(recorder.lastArguments(QStringLiteral("started")).at(0).toString(),
             QStringLiteral("Apply Image Fill..."));
    // Not one property change is reported during the fill, although the boxes did change; the
    // placed photos are announced together by the single "ids" signal.
    QCOMPARE(recorder.count(QStringLiteral("change")), 0);
    QCOMPARE(names.count(QStringLiteral("step")), 3);
    QCOMPARE(recorder.count(QStringLiteral("finished")), 1);
    QCOMPARE(recorder.count(QStringLiteral("ids")), 1);
    // The announced set is expected to hold the new ids only, one per placed photo, and none of
    // the ids the boxes showed before.
    QSet<QString> placed;
    for (const LinkInformation &link : links)
        placed << md5Hex(link.url.toString().toUtf8());
    QCOMPARE(recorder.lastArguments(QStringLiteral("ids")).at(0).value<QSet<QString>>(), placed);
    QCOMPARE(mForgotten.size(), 2);
    QCOMPARE(forgottenAtFinish, 2);
    QVERIFY(mForgotten.contains(online));
    // The step was closed before the end was told.
    QCOMPARE(indexAtFinish, index + 1);
    QVERIFY(canUndoAtFinish);

    // Change signals flow again.
    recorder.clear();
    // Box 4 is one of those left empty by three photos. One label change must give exactly one
    // signal, which shows that reporting was resumed and that nothing held back is delivered along
    // with it.
    t.boxes.at(4)->setImageLabel(QStringLiteral("label"));
    QCOMPARE(recorder.count(QStringLiteral("change")), 1);
}

void TestProjectImageFill::boxesChangeOnTheGuiThreadOnly()
{
    Fixture t(50);
    const QList<LinkInformation> links = photos(50, QSize(400, 300));
    SignalRecorder recorder;
    record(recorder, t.project);

    // What the fill costs the GUI thread between two turns of its loop (not the time a loaded
    // machine keeps the thread waiting).
    StallProbe probe;
    // Started only now, so that building 50 boxes and writing 50 photo files is not measured as
    // part of the fill.
    probe.start();
    QVERIFY(t.fill(links, recorder, 60000));
    probe.stop();

    QVERIFY(ThreadCheckingImageItem::changes.load() > 100);
    // A single change to a box from a worker thread fails the test, even if the resulting photos
    // are right.
    QCOMPARE(ThreadCheckingImageItem::offGuiThreadChanges.load(), 0);
    for (const ImageItem *box : std::as_const(t.boxes))
        QVERIFY(box->hasContent());
    // The loop has to have turned during the fill for the limit below to say anything about
    // responsiveness.
    QVERIFY(probe.ticks() > 1);
    QVERIFY2(probe.longestBusyMs() <= 100,
             qPrintable(QStringLiteral("longest busy stretch %1 ms (longest gap %2 ms)")
                            .arg(probe.longestBusyMs())
                            .arg(probe.longestGapMs())));
}

void TestProjectImageFill::badPhotos()
{
    // Seven boxes for six links, so the last box shows what happens where no link is left.
    Fixture t(7);
    const QList<LinkInformation> good = photos(2);
    const QString text = mDir->filePath(QStringLiteral("notes.jpg"));
    QVERIFY(writeWholeFile(text, "not a picture at all"));
    const QString empty = mDir->filePath(QStringLiteral("empty.jpg"));
    QVERIFY(writeWholeFile(empty, QByteArray()));
    // The three bad links stand between good ones: a file that does not exist, one whose content
    // is no picture, and one of zero bytes. A fill that gave up at the first of them would not
    // reach boxes 4 and 5.
    const QList<LinkInformation> links{
        good.at(0),
        linkTo(QUrl::fromLocalFile(mDir->filePath(QStringLiteral("missing.jpg")))),
        linkTo(QUrl::fromLocalFile(text)),
        linkTo(QUrl::fromLocalFile(empty)),
        good.at(1),
        good.at(0)};
    SignalRecorder recorder;
    record(recorder, t.project);
    QVERIFY(t.fill(links, recorder));

    // A photo that cannot be loaded still uses up its box, which ends up empty. The second good
    // photo is the fifth link and so lands in box 4, not box 1. Box 6 has no link and is emptied.
    const QList<bool> expected{true, false, false, false, true, true, false};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(t.boxes.at(i)->hasContent(), expected.at(i));
    // The same photo twice: both boxes show it.
    QCOMPARE(t.boxes.at(5)->imageHash(), t.boxes.at(0)->imageHash());
    QCOMPARE(t.boxes.at(5)->imageUniqueId(), t.boxes.at(0)->imageUniqueId());
    // Bad photos count as steps as well: six links give six steps, and the last one reports 6 / 6
    // = 1.
    QCOMPARE(recorder.count(QStringLiteral("step")), 6);
    QCOMPARE(recorder.lastArguments(QStringLiteral("step")).at(0).toDouble(), 1.0);
    QCOMPARE(Fixture::shown(t.untouched), t.untouchedBefore);
    // Nothing is still held against pruning.
    QVERIFY(t.project.imageManager()->heldImageIds().isEmpty());
}

void TestProjectImageFill::stopEndsTheFill_data()
{
    QTest::addColumn<bool>("throughBackgroundWork");
    QTest::newRow("fill stopped") << false;
    QTest::newRow("project's background work stopped") << true;
}

void TestProjectImageFill::stopEndsTheFill()
{
    QFETCH(bool, throughBackgroundWork);
    Fixture t(20);
    const QList<LinkInformation> links = photos(20, QSize(400, 300));
    SignalRecorder recorder;
    record(recorder, t.project);
    const int index = t.project.undoStack()->index();
    const std::shared_ptr<QList<bool>> modified = modifiedAtIndexChanges(t.project);
    t.project.updateWithLinkList(links);
    // updateWithLinkList() returns while the fill is still going on, which is what lets the test
    // stop it halfway.
    QVERIFY(t.project.isImageFillRunning());
    // Waiting for two steps makes sure that some boxes have already changed, so the stop has a
    // partly done fill to close.
    QVERIFY(recorder.waitFor(QStringLiteral("step"), 2));
    if (throughBackgroundWork)
        QVERIFY(t.project.stopBackgroundWork(10000)); // the worker has ended as well
    else
        t.project.stopImageFill();
    QVERIFY(!t.project.isImageFillRunning());
    QCOMPARE(*modified, QList<bool>{true});
    // Read after the stop. A count below 20 shows that the fill ended early, and the same number
    // must still hold after the wait below.
    const int steps = recorder.count(QStringLiteral("step"));
    QVERIFY(steps < 20);

    // The step is closed and signals flow; nothing more happens.
    QCOMPARE(t.project.undoStack()->index(), index + 1);
    QVERIFY(t.project.undoStack()->canUndo());
    // Keeps the event loop turning, so a step or an end signal still on its way would arrive and
    // be counted.
    QTest::qWait(200);
    QCOMPARE(recorder.count(QStringLiteral("step")), steps);
    QCOMPARE(recorder.count(QStringLiteral("finished")), 0);
    // The boxes after the last step keep their photos.
    QCOMPARE(Fixture::shown(t.boxes).mid(steps), t.boxesBefore.mid(steps));
    QVERIFY(t.boxes.at(0)->hasContent());
    QVERIFY(t.boxes.at(0)->imageHash() != t.boxesBefore.at(0).hash);
    recorder.clear();
    t.boxes.last()->setImageLabel(QStringLiteral("label"));
    QCOMPARE(recorder.count(QStringLiteral("change")), 1);
    // The label change above made an undo step of its own on top of the fill. This first undo
    // removes it, which brings "Image Fill" to the top; the second takes back the partial fill.
    t.project.undoStack()->undo();
    QCOMPARE(t.project.undoStack()->undoText(), QStringLiteral("Image Fill"));
    t.project.undoStack()->undo();
    QCOMPARE(Fixture::shown(t.boxes), t.boxesBefore);
}

void TestProjectImageFill::deletingDuringAFillRunsNoStep()
{
    // Held by pointer so the project can be destroyed in the middle of the test while the recorder
    // lives on to count late signals.
    auto t = std::make_unique<Fixture>(20);
    const QList<LinkInformation> links = photos(20, QSize(400, 300));
    SignalRecorder recorder;
    record(recorder, t->project);
    t->project.updateWithLinkList(links);
    QVERIFY(recorder.waitFor(QStringLiteral("step"), 1));
    t->project.stopImageFill();
    t.reset();
    // Counted after the project is gone, so the comparison after the wait catches a step delivered
    // later by work left behind.
    const int steps = recorder.count(QStringLiteral("step"));
    QTest::qWait(200);
    QCOMPARE(recorder.count(QStringLiteral("step")), steps);

    // A fill still running when its project goes.
    t = std::make_unique<Fixture>(20);
    // A recorder of its own starts from zero, apart from the steps of the first project.
    SignalRecorder second;
    record(second, t->project);
    t->project.updateWithLinkList(photos(20, QSize(400, 300)));
    QVERIFY(second.waitFor(QStringLiteral("step"), 1));
    // No stop beforehand this time: the destructor has to end the fill itself, and must do so
    // without reporting it as finished.
    t.reset();
    QTest::qWait(200);
    QCOMPARE(second.count(QStringLiteral("finished")), 0);
}

// A fill running in a theme pack's design when the pack goes: the fill ends while the pack's image
// manager, to which it gives back the photos it loaded, still lives.
void TestProjectImageFill::designFillEndsBeforeItsPack()
{
    ProductManager::instance()->loadProducts();
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY2(pack, qPrintable(error));
    const std::unique_ptr<Project> source = newDesign(QStringLiteral("Premium_A4_Portrait"));
    QVERIFY(source);
    // The fill has to run in the design that addProject() returns, since that is the one that goes
    // with the pack; source stays with the test.
    Project *design = pack->addProject(source.get());
    QVERIFY(design);
    // value() gives null when there is no second sheet, so the check below fails cleanly where
    // at() would assert.
    Sheet *inner = design->sheets().value(1);
    QVERIFY(inner && inner->contentLayer());
    for (int i = 0; i < 20; ++i) {
        auto *box = new ImageItem;
        box->initialize(QPointF(10 + 12 * i, 10), QSizeF(10, 10));
        inner->contentLayer()->addItem(box);
    }
    SignalRecorder recorder;
    record(recorder, *design);
    design->updateWithLinkList(photos(20, QSize(400, 300)));
    QVERIFY(recorder.waitFor(QStringLiteral("step"), 1));
    // A QPointer turns null when its object is destroyed, so it can tell whether the design went
    // with the pack without touching freed memory.
    const QPointer<Project> watched(design);
    // At least one of the 20 steps has been reported, and the fill is not stopped first, so
    // destroying the pack has to deal with whatever is still running.
    pack.reset();
    QVERIFY(!watched);
}

// Classes with Q_OBJECT are declared in this source file and not in a header, so the generated moc
// code has to be included at its end.
VELMORA_TEST_MAIN(TestProjectImageFill)
#include "tst_projectimagefill.moc"
