// The automatic fill of a new project: which sheets are filled, added and notified, the options
// handed to the applier, the end of a successful and of a cancelled fill, photos stored by the
// pool work and placed by the GUI-thread steps, and the GUI thread kept responsive.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "StallProbe.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "model/AutoFillRunner.h"
#include "model/CoverSheet.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ProjectAutoFill.h"
#include "model/Sheet.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>

using namespace velmora::test;

namespace {

// Compares with the thread the application object lives in, so it needs a running application
// instance.
bool onGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// What the fill asks of the applier, and on which thread.
struct FillLog
{
    // One entry per fillSheet() call, such as "fill 3 take 4", or "fill 9 take 2 last" for the
    // sheet that takes the rest. The tests match these strings literally, so the format must not
    // change alone.
    QStringList calls;
    QList<FillOptions> options;
    // Atomic, because the calls it is meant to catch come from another thread.
    std::atomic<int> offGuiThread{0};
    // Photos each filled page sheet takes; the final sheet takes the rest.
    int perSheet = 4;
    int maxImages = 4;
    // Taken photos go into new image boxes of the sheet (else they are only taken).
    bool place = false;
};

// Replaces the real layout work with a fixed rule, so the tests can predict how many photos each
// sheet takes. What was asked goes into the FillLog, which the test owns and may adjust before the
// fill starts.
class RecordingApplier : public ThemePackSheetApplier
{
public:
    RecordingApplier(Project *templateProject, Project *project, FillLog *log)
        : ThemePackSheetApplier(templateProject, project), mLog(log)
    {
    }

    // Takes photos from the front of the shared queue, which thereby shrinks from sheet to sheet.
    // With 9 photos and perSheet 4, two ordinary sheets take 4 each, and a call with
    // useRemainingPhotos takes the last 1.
    void fillSheet(Sheet *sheet, ImagePlacementList &queue, const FillOptions &options) override
    {
        if (!onGuiThread())
            ++mLog->offGuiThread;
        const int take =
            options.useRemainingPhotos ? int(queue.size()) : qMin(mLog->perSheet, int(queue.size()));
        // The index is looked up at the time of the call. Sheets inserted earlier have already
        // moved the final sheet back, so its entry carries its final position.
        mLog->calls << QStringLiteral("fill %1 take %2%3")
                           .arg(project()->sheets().indexOf(sheet))
                           .arg(take)
                           .arg(options.useRemainingPhotos ? QStringLiteral(" last") : QString());
        mLog->options << options;
        // Photos are removed from the queue even when nothing gets placed. Otherwise the fill
        // would see the same photos left over after each sheet.
        ImagePlacementList taken;
        for (int i = 0; i < take; ++i)
            taken.append(queue.takeFirst());
        if (!mLog->place)
            return;
        QList<ImageItem *> frames;
        // One box per taken photo, in the same order. The boxes are 25 wide and start at 10, 40,
        // 70 and so on, so they do not overlap.
        for (int i = 0; i < take; ++i) {
            auto *box = new ImageItem;
            box->initialize(QPointF(10 + 30 * i, 10), QSizeF(25, 20));
            sheet->contentLayer()->addItem(box);
            frames << box;
        }
        taken.placeInto(frames, false);
    }
    int maxImagesPerPage() const override { return mLog->maxImages; }

private:
    FillLog *mLog;
};

// Collects what the fill reports. The sheet slot also counts notifications that come after a
// cancel or after the result, so a test can prove that there were none.
class Receiver : public QObject
{
    Q_OBJECT

public:
    QList<AutoFillPayload> results;
    QList<Sheet *> sheets;
    int afterCancel = 0;
    int afterFinish = 0;
    int nullThumbnails = 0;
    // Set by the test itself once cancel() has returned, not by the runner.
    bool cancelled = false;
    // Called after the sheet was appended, so results such as sheets.size() already include the
    // current one. Tests use it to act in the middle of a fill.
    std::function<void(Sheet *)> onSheet;

public slots:
    void onAutoFillFinished(AutoFillPayload payload) { results << payload; }
    void onSheetFilled(Sheet *sheet, QImage thumbnail)
    {
        if (cancelled)
            ++afterCancel;
        if (!results.isEmpty())
            ++afterFinish;
        if (thumbnail.isNull())
            ++nullThumbnails;
        sheets << sheet;
        if (onSheet)
            onSheet(sheet);
    }
};

// The slots are named as strings and looked up at run time, so these signatures must match the
// slots of Receiver; the compiler does not notice a mismatch.
AutoFillPayload payloadFor(Receiver *receiver)
{
    return AutoFillPayload(receiver, SLOT(onAutoFillFinished(AutoFillPayload)),
                           SLOT(onSheetFilled(Sheet *, QImage)));
}

// Keeps the event loop turning, since the GUI-thread steps and the receiver's slots run on the
// waiting thread. Returns false if no result has come within 30 seconds.
bool waitForResult(Receiver &receiver)
{
    return RunnerProbe::waitUntil(
        [&receiver] {
            QCoreApplication::processEvents();
            return !receiver.results.isEmpty();
        },
        30000);
}

// Describes each sheet by class and type instead of by pointer, so a list of newly created sheets
// can equal the one from before the fill.
QStringList sheetShapes(const Project *project)
{
    QStringList shapes;
    for (const Sheet *sheet : project->sheets())
        shapes << QStringLiteral("%1:%2").arg(sheet->className()).arg(sheet->type());
    return shapes;
}

} // namespace

class TestProjectAutoFill : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillOptions_data();
    void fillOptions();
    void sheetsFilledAndAdded_data();
    void sheetsFilledAndAdded();
    void skippedSheetsAreNotified_data();
    void skippedSheetsAreNotified();
    void successEndsTheAutoCreateState();
    void photosAreStoredAndPlaced();
    void cancelGivesInitialSheets_data();
    void cancelGivesInitialSheets();
    void cancelAndWaitReturnsPromptly();
    void everyChangeOnGuiThreadWithoutStalls();
    void projectStoppingEndsTheSteps_data();
    void projectStoppingEndsTheSteps();
    void oneGoFill();

private:
    // A project waiting to be filled, with `photos` generated photos as its auto-fill list.
    std::unique_ptr<Project> makeWaitingProject(Product *product, int photos, int itemsPerPage = -1,
                                                QStringList *badPhotos = nullptr);

    // Holds the generated photos. The projects get links to these files, so the directory must
    // last until the fill has read them.
    std::unique_ptr<QTemporaryDir> mPhotoDir;
    std::unique_ptr<FillLog> mLog;
    QList<std::shared_ptr<Product>> mProducts;
};

void TestProjectAutoFill::init()
{
    mPhotoDir = std::make_unique<QTemporaryDir>();
    mLog = std::make_unique<FillLog>();
    FillLog *log = mLog.get();
    // Each applier made during the test writes into the same log, which stays at one address until
    // the next init() replaces it.
    ThemePackSheetApplier::setFactoryForTesting([log](Project *templateProject, Project *project) {
        return new RecordingApplier(templateProject, project, log);
    });
}

void TestProjectAutoFill::cleanup()
{
    // Removes the factory, which holds a raw pointer to this test's log. The events still queued
    // are then delivered here instead of in the next test.
    ThemePackSheetApplier::setFactoryForTesting({});
    QCoreApplication::processEvents();
}

// Creates the project from an empty template project, writes the photos to disk and sets them as
// the fill list. The fill itself is left to the caller. Returns null if the project cannot be
// created or a photo file cannot be opened. The project works with a raw product pointer, so the
// caller keeps the product alive.
std::unique_ptr<Project> TestProjectAutoFill::makeWaitingProject(Product *product, int photos,
                                                                 int itemsPerPage, QStringList *badPhotos)
{
    QString error;
    std::unique_ptr<Project> templateProject(Project::createEmpty(product, false, error));
    std::unique_ptr<Project> project(
        Project::createForProduct(product, templateProject.get(), true, -1, itemsPerPage, nullptr, error));
    if (!project)
        return project;
    QList<LinkInformation> links;
    for (int i = 0; i < photos; ++i) {
        const QString path = mPhotoDir->filePath(QStringLiteral("photo%1.jpg").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        // Width and hue vary with i, so the files differ: photo 0 is 60x40 with hue 0, photo 1 is
        // 61x40 with hue 29. Photos are identified by a hash of their bytes, and equal files would
        // collapse into one.
        file.write(jpegBytes(QSize(60 + i % 7, 40), QColor::fromHsv((i * 29) % 360, 200, 200)));
        file.close();
        LinkInformation link;
        link.url = QUrl::fromLocalFile(path);
        links << link;
    }
    // The bad links go behind the good ones, so the good photos keep the positions 0 to photos -
    // 1.
    if (badPhotos) {
        for (const QString &bad : std::as_const(*badPhotos)) {
            LinkInformation link;
            link.url = QUrl::fromLocalFile(bad);
            links << link;
        }
    }
    project->setAutoFillImages(links);
    return project;
}

// The expected photosPerPage is the number of photos divided by the product's page maximum, for
// instance 100 / 400 = 0.25. A maximum of 0 means no limit and gives 0 instead of a division by
// zero. The wanted frame count is the itemsPerPage of the project, with -1 for no wish.
void TestProjectAutoFill::fillOptions_data()
{
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("pageMax");
    QTest::addColumn<int>("itemsPerPage");
    QTest::addColumn<double>("photosPerPage");
    QTest::addColumn<double>("wantedFrames");

    QTest::newRow("100 photos, 400 pages") << 100 << 400 << -1 << 0.25 << -1.0;
    QTest::newRow("three per page wanted") << 30 << 60 << 3 << 0.5 << 3.0;
    QTest::newRow("no page limit") << 30 << 0 << -1 << 0.0 << -1.0;
}

void TestProjectAutoFill::fillOptions()
{
    QFETCH(int, photos);
    QFETCH(int, pageMax);
    QFETCH(int, itemsPerPage);
    QFETCH(double, photosPerPage);
    QFETCH(double, wantedFrames);

    ProductFixture fixture;
    fixture.pageMax = pageMax;
    std::shared_ptr<Product> product = fixture.make();
    // The project gets no photos; the number is handed to fillOptions() directly, so no files have
    // to be written.
    std::unique_ptr<Project> project = makeWaitingProject(product.get(), 0, itemsPerPage);
    QVERIFY(project);
    const FillOptions options = ProjectAutoFill::fillOptions(project.get(), photos);
    QCOMPARE(options.photosPerPage, photosPerPage);
    QCOMPARE(options.wantedFrameCount, wantedFrames);
    QCOMPARE(options.cycleBySheetIndex, product->keepSheetOrder());
    QVERIFY(!options.allowTextLayouts);
    QVERIFY(!options.useRemainingPhotos);
}

void TestProjectAutoFill::sheetsFilledAndAdded_data()
{
    QTest::addColumn<int>("extraPhotos");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("finalTakes");
    QTest::addColumn<bool>("stopLine");

    // Extra photos beyond what the page sheets of the new book take (4 each).
    QTest::newRow("photos that fit") << -2 << 2 << 0 << 0 << false;
    QTest::newRow("the rest fits on the final sheet") << 3 << 2 << 0 << 3 << true;
    // 18 extra photos: four added sheets take 16 and the final sheet takes the remaining 2.
    QTest::newRow("sheets added for the rest") << 18 << 2 << 4 << 2 << true;
    // 5 extra photos: one added sheet takes 4 and the final sheet takes 1.
    QTest::newRow("one sheet added") << 5 << 2 << 1 << 1 << true;
    // With a step of 8 pages, the 5 extra photos bring four sheets at once. The first takes 4, the
    // second 1, and nothing is left for the final sheet.
    QTest::newRow("stepped page count") << 5 << 8 << 4 << 0 << false;
}

void TestProjectAutoFill::sheetsFilledAndAdded()
{
    QFETCH(int, extraPhotos);
    QFETCH(int, pageStep);
    QFETCH(int, added);
    QFETCH(int, finalTakes);
    QFETCH(bool, stopLine);

    ProductFixture fixture;
    fixture.pageStep = pageStep;
    std::shared_ptr<Product> product = fixture.make();
    // A first project without photos shows how many sheets a new book has. The number of photos
    // for the real run is derived from it.
    std::unique_ptr<Project> probe = makeWaitingProject(product.get(), 0);
    QVERIFY(probe);
    const int initial = int(probe->sheets().size());
    QCOMPARE(probe->sheets().constLast()->type(), int(Sheet::LastPage));
    QVERIFY(qobject_cast<CoverSheet *>(probe->sheets().constFirst()));
    // Leaves out the cover at the front and the last page at the end, whose positions were just
    // checked. Neither takes part in the regular four photos per sheet.
    const int pageSheets = initial - 2;
    const int photos = pageSheets * mLog->perSheet + extraPhotos;
    probe.reset();

    std::unique_ptr<Project> project = makeWaitingProject(product.get(), photos);
    QVERIFY(project);
    // Must exist before the fill starts, or the line about the end of sheet creation could be
    // missed.
    LogCapture logs;
    Receiver receiver;
    project->startAutoFill(payloadFor(&receiver));
    QVERIFY(waitForResult(receiver));
    QVERIFY(receiver.results.first().success);
    QVERIFY(!receiver.results.first().cancelled);
    // The payload that reports the end no longer refers to a runner, so a receiver cannot use one
    // that has finished.
    QCOMPARE(receiver.results.first().runner, nullptr);
    QCOMPARE(int(project->sheets().size()), initial + added);
    // Added sheets must leave the book at a page count the product permits, which is why a larger
    // page step adds more sheets than the photos need.
    QVERIFY(product->isAllowedPageCount(Project::pageCount(project->sheets())));
    // Every sheet once, in order, the cover and the final sheet included.
    QCOMPARE(receiver.sheets, project->sheets());
    const QString last =
        QStringLiteral("fill %1 take %2 last").arg(project->sheets().size() - 1).arg(finalTakes);
    // For finalTakes 0 the string ends in "take 0 last" and must be absent: the final sheet is not
    // even asked when no photos remain.
    QCOMPARE(mLog->calls.contains(last), finalTakes > 0);
    QCOMPARE(logs.contains(QStringLiteral("Autofill stop creating a bunch of sheets")), stopLine);
    // The cover gets nothing.
    QVERIFY(!mLog->calls.contains(QStringLiteral("fill 0 take 0")));
    // Broader than the check above: no call for sheet 0 is accepted, whatever number it took.
    QVERIFY(!mLog->calls.filter(QRegularExpression(QStringLiteral("^fill 0 "))).size());
}

// The rows without photos separate two cases: a product with automatic layout skips the filling
// altogether, while one without it still has each sheet filled, with nothing to take. The other
// rows name product kinds that leave out certain sheet types.
void TestProjectAutoFill::skippedSheetsAreNotified_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("photos");
    QTest::addColumn<bool>("everySheetFilled");

    QTest::newRow("empty list, automatic layout") << int(Product::ProductType::Book) << 0 << false;
    QTest::newRow("empty list, no automatic layout") << int(Product::ProductType::PhotoPrint) << 0 << true;
    QTest::newRow("wired book") << int(Product::ProductType::Wired) << 8 << false;
    QTest::newRow("booklet") << int(Product::ProductType::Booklet) << 8 << false;
    QTest::newRow("flat signature") << int(Product::ProductType::SignatureFlat) << 8 << false;
    QTest::newRow("flat cube") << int(Product::ProductType::CubeFlat) << 8 << false;
}

void TestProjectAutoFill::skippedSheetsAreNotified()
{
    QFETCH(int, kind);
    QFETCH(int, photos);
    QFETCH(bool, everySheetFilled);

    std::shared_ptr<Product> product = makeProductOfKind(kind);
    std::unique_ptr<Project> project = makeWaitingProject(product.get(), photos);
    QVERIFY(project);
    const QList<Sheet *> before = project->sheets();
    QVERIFY(!before.isEmpty());
    Receiver receiver;
    project->startAutoFill(payloadFor(&receiver));
    QVERIFY(waitForResult(receiver));
    QVERIFY(receiver.results.first().success);
    // Without photos the very same sheet objects must remain, in the same order; none is added or
    // replaced.
    if (photos == 0)
        QCOMPARE(project->sheets(), before);
    // Skipped sheets are reported like filled ones, so a receiver that counts the notifications
    // reaches the full number of sheets.
    QCOMPARE(receiver.sheets, project->sheets());
    // An empty list still means one call per sheet here, each taking 0 photos.
    if (everySheetFilled) {
        QCOMPARE(int(mLog->calls.size()), int(project->sheets().size()));
    } else if (photos == 0) {
        QVERIFY(mLog->calls.isEmpty());
    }
    // Sheets the kind rules skip get no call.
    for (int i = 0; i < project->sheets().size(); ++i) {
        const Sheet *sheet = project->sheets().at(i);
        // The cover is skipped for each kind. Wired books and booklets also skip sheets of type
        // FirstAndLast, flat signatures and flat cubes those of type Cover.
        const bool skipped =
            qobject_cast<const CoverSheet *>(sheet) ||
            ((kind == int(Product::ProductType::Wired) || kind == int(Product::ProductType::Booklet)) &&
             sheet->type() == Sheet::FirstAndLast) ||
            ((kind == int(Product::ProductType::SignatureFlat) ||
              kind == int(Product::ProductType::CubeFlat)) &&
             sheet->type() == Sheet::Cover);
        // The blank after the number in the pattern matters: without it, "fill 1" would also match
        // the calls for sheets 10 to 19.
        if (skipped)
            QVERIFY2(mLog->calls.filter(QRegularExpression(QStringLiteral("^fill %1 ").arg(i))).isEmpty(),
                     qPrintable(mLog->calls.join(QLatin1Char(','))));
    }
}

void TestProjectAutoFill::successEndsTheAutoCreateState()
{
    ProductFixture fixture;
    std::shared_ptr<Product> product = fixture.make();
    std::unique_ptr<Project> project = makeWaitingProject(product.get(), 60);
    QVERIFY(project);
    auto *cover = qobject_cast<CoverSheet *>(project->sheets().constFirst());
    QVERIFY(cover);
    // Taken before the fill, to compare with the width after pages were added.
    const double spineBefore = cover->spineWidth();
    QVERIFY(project->isAutoFill());
    // While the project waits for its fill there is no undo stack for text edits; a successful
    // fill has to create it.
    QCOMPARE(project->textEditUndoStack(), nullptr);
    Receiver receiver;
    project->startAutoFill(payloadFor(&receiver));
    QVERIFY(waitForResult(receiver));
    QVERIFY(receiver.results.first().success);
    QVERIFY(!project->isAutoFill());
    QVERIFY(project->textEditUndoStack());
    // Pages were added: the spine grew with them.
    QVERIFY2(cover->spineWidth() > spineBefore, qPrintable(QString::number(cover->spineWidth())));
    // No box took a photo: all of them are gone from the file.
    QVERIFY(project->dbFile()->imageIds(DbFile::PhotoImage).isEmpty());
}

void TestProjectAutoFill::photosAreStoredAndPlaced()
{
    // The applier has to create real boxes here, since the test follows each photo from its file
    // into a box and into the project file.
    mLog->place = true;
    ProductFixture fixture;
    std::shared_ptr<Product> product = fixture.make();
    const QString missing = mPhotoDir->filePath(QStringLiteral("missing.jpg"));
    const QString empty = mPhotoDir->filePath(QStringLiteral("empty.jpg"));
    const QString garbage = mPhotoDir->filePath(QStringLiteral("garbage.jpg"));
    {
        // Opening for writing creates the file with no bytes in it. Of the other two bad paths,
        // one is never created and one holds 5000 bytes that are no image.
        QFile(empty).open(QIODevice::WriteOnly);
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(5000, 'x'));
    }
    QStringList bad{missing, empty, garbage};
    // Four good photos, then the three bad ones on the same sheet.
    std::unique_ptr<Project> project = makeWaitingProject(product.get(), 5, -1, &bad);
    // Face records are made for the stored photos (this process finds no cascades: "examined,
    // no centre"), each photo examined once.
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionAutoFill(true);
    // Starts the counter at zero, so the number checked at the end belongs to this fill alone.
    FaceDetector::resetDetectionCountForTesting();
    QVERIFY(project);
    Receiver receiver;
    project->startAutoFill(payloadFor(&receiver));
    QVERIFY(waitForResult(receiver));
    QVERIFY(receiver.results.first().success);

    QStringList placed;
    int emptyBoxes = 0;
    // The boxes the applier made on the content layers (backgrounds are image items too).
    QList<ImageItem *> boxes;
    // Walks the sheets and their items in order, so the boxes come out in the order in which the
    // photos were taken.
    for (Sheet *sheet : project->sheets()) {
        for (Item *item : sheet->contentLayer()->items()) {
            if (auto *box = qobject_cast<ImageItem *>(item))
                boxes << box;
        }
    }
    for (ImageItem *box : std::as_const(boxes)) {
        if (box->imageHash().isEmpty())
            ++emptyBoxes;
        else
            placed << box->imageHash();
    }
    // Eight links give eight boxes: the five readable photos fill theirs, and the three bad links
    // leave their boxes empty without failing the fill.
    QCOMPARE(emptyBoxes, 3);
    QCOMPARE(placed.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QFile file(mPhotoDir->filePath(QStringLiteral("photo%1.jpg").arg(i)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The image id is the MD5 of the file's bytes in hex, computed here independently of the
        // project.
        const QString id =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        QCOMPARE(placed.at(i), id);
        // The stored data must equal the file byte for byte, so photos are not encoded again on
        // their way into the project.
        QCOMPARE(project->dbFile()->imageData(id), bytes);
        QCOMPARE(project->dbFile()->imageSize(id), QSize(60 + i % 7, 40));
        QCOMPARE(project->imageManager()->faceInfo(id).kind, 1);
    }
    // One examination for each readable photo; the three bad links cost none.
    QCOMPARE(FaceDetector::detectionCountForTesting(), 5);
    // Exactly the placed photos stay in the file.
    QStringList stored = project->dbFile()->imageIds(DbFile::PhotoImage);
    // Sorted on both sides, because the order of the ids in the file need not be the order of
    // placement.
    stored.sort();
    placed.sort();
    QCOMPARE(stored, placed);
}

// cancelAfter counts sheet notifications; 0 cancels directly after the start, before the event
// loop has turned.
void TestProjectAutoFill::cancelGivesInitialSheets_data()
{
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<bool>("thumbnails");

    QTest::newRow("before the steps") << 0 << false;
    QTest::newRow("after two sheets") << 2 << false;
    QTest::newRow("while sheets are added") << 12 << false;
    // The thumbnails wait for their photos: the cancel comes while some of them are queued.
    QTest::newRow("thumbnails, while sheets are added") << 12 << true;
}

void TestProjectAutoFill::cancelGivesInitialSheets()
{
    QFETCH(int, cancelAfter);
    QFETCH(bool, thumbnails);

    // Thumbnails only have photos to wait for if the boxes are really created, so both are
    // switched on together.
    mLog->place = thumbnails;
    ProductFixture fixture;
    std::shared_ptr<Product> product = fixture.make();
    // 80 photos at four per sheet need 20 sheets, so even after 12 notifications work is left to
    // cancel.
    std::unique_ptr<Project> project = makeWaitingProject(product.get(), 80);
    QVERIFY(project);
    const QStringList before = sheetShapes(project.get());
    Receiver receiver;
    AutoFillPayload payload = payloadFor(&receiver);
    if (thumbnails)
        payload.thumbnailSize = QSizeF(160, 120);
    AutoFillRunner *runner = project->startAutoFill(payload);
    // The runner may be gone by the time a later notification arrives. The QPointer then turns
    // null instead of dangling.
    QPointer<AutoFillRunner> guard(runner);
    if (cancelAfter == 0) {
        runner->cancel();
        // Set after cancel() has returned, so the receiver counts just the notifications that
        // arrive later.
        receiver.cancelled = true;
    }
    receiver.onSheet = [&receiver, guard, cancelAfter](Sheet *) {
        // Equality makes this cancel at most once. For cancelAfter 0 it never applies, as at least
        // one sheet is in the list when the callback runs.
        if (receiver.sheets.size() == cancelAfter && guard) {
            guard->cancel();
            receiver.cancelled = true;
        }
    };
    QVERIFY(waitForResult(receiver));
    const AutoFillPayload result = receiver.results.first();
    QVERIFY(!result.success);
    QVERIFY(result.cancelled);
    QCOMPARE(receiver.afterCancel, 0);
    // The sheets added so far are gone and the list has its former shape again. Comparing shapes
    // allows the sheets to be new objects.
    QCOMPARE(sheetShapes(project.get()), before);
    // A cancelled fill leaves the project in its waiting state, unlike a successful one.
    QVERIFY(project->isAutoFill());
    QCOMPARE(receiver.results.size(), 1);
}

void TestProjectAutoFill::cancelAndWaitReturnsPromptly()
{
    ProductFixture fixture;
    std::shared_ptr<Product> product = fixture.make();
    std::unique_ptr<Project> project = makeWaitingProject(product.get(), 80);
    QVERIFY(project);
    Receiver receiver;
    QPointer<AutoFillRunner> runner = project->startAutoFill(payloadFor(&receiver));
    // Stays -1 if the callback never reaches the third sheet, which the check after the wait would
    // report.
    qint64 waitedMs = -1;
    // The panel leaving in the middle of the steps: cancel, then block until the runner ends.
    receiver.onSheet = [&receiver, &waitedMs, runner](Sheet *) {
        // Acts on the third notification alone; later ones return here, as does a call when the
        // runner is gone.
        if (receiver.sheets.size() != 3 || !runner)
            return;
        QElapsedTimer timer;
        timer.start();
        runner->cancel();
        receiver.cancelled = true;
        // Blocks inside a slot that was called from the fill's own step on this thread. The wait
        // must therefore not depend on that step returning or on the event loop turning.
        runner->waitForFinished();
        waitedMs = timer.elapsed();
    };
    QVERIFY(waitForResult(receiver));
    QVERIFY(waitedMs >= 0);
    // The limit is well below what the whole fill may take, so finishing the remaining sheets
    // first is not an acceptable way to end.
    QVERIFY2(waitedMs < 100, qPrintable(QString::number(waitedMs)));
    QVERIFY(receiver.results.first().cancelled);
    QCOMPARE(receiver.afterCancel, 0);
}

void TestProjectAutoFill::everyChangeOnGuiThreadWithoutStalls()
{
    mLog->place = true;
    ProductFixture fixture;
    std::shared_ptr<Product> product = fixture.make();
    std::unique_ptr<Project> project = makeWaitingProject(product.get(), 50);
    QVERIFY(project);
    std::atomic<int> offGui{0};
    int changes = 0;
    // Counts each change of the project and separately those made off the GUI thread.
    const auto note = [&offGui, &changes] {
        ++changes;
        if (!onGuiThread())
            ++offGui;
    };
    // A direct connection runs the lambda on the emitting thread. An automatic one would queue a
    // signal from another thread to this object's thread, and the wrong thread would go unnoticed.
    connect(project.get(), &Project::willModifySheetList, this, note, Qt::DirectConnection);
    connect(project.get(), &Project::didModifySheetList, this, note, Qt::DirectConnection);
    connect(project.get(), &Project::propertyDidChange, this, note, Qt::DirectConnection);

    // The thumbnails' photos are decoded off the GUI thread; it only draws them.
    std::atomic<int> guiDecodes{0};
    std::atomic<int> otherDecodes{0};
    ImageHelper::setReaderCallHookForTesting(
        [&guiDecodes, &otherDecodes](const ImageHelper::ReaderCall &call) {
            // Header probes are left out of both counts, so they are allowed on either thread.
            if (call.kind != ImageHelper::ReaderCall::HeaderProbe)
                ++(onGuiThread() ? guiDecodes : otherDecodes);
        });
    // A failing check returns from the test early. The guard still removes the hook then, and as
    // it is declared after the two counters, this happens before they go out of scope.
    const auto restore = qScopeGuard([] { ImageHelper::setReaderCallHookForTesting({}); });

    StallProbe probe;
    probe.start();
    Receiver receiver;
    AutoFillPayload payload = payloadFor(&receiver);
    // Asking for thumbnails brings the decoding of photos into the measured fill, the work most
    // likely to block the GUI thread.
    payload.thumbnailSize = QSizeF(160, 120);
    project->startAutoFill(payload);
    QVERIFY(waitForResult(receiver));
    probe.stop();
    QVERIFY(receiver.results.first().success);
    QCOMPARE(guiDecodes.load(), 0);
    // Shows that the hook saw decodes at all; without this, the zero above could merely mean that
    // nothing was decoded.
    QVERIFY(otherDecodes.load() > 0);
    // Nothing is reported after the end.
    QTest::qWait(30);
    // Every sheet once, in order, each with its thumbnail, all before the end.
    QCOMPARE(receiver.sheets, project->sheets());
    QCOMPARE(receiver.nullThumbnails, 0);
    QCOMPARE(receiver.afterFinish, 0);
    // In the same way, the zero off the GUI thread means something only if changes were seen.
    QVERIFY(changes > 0);
    QCOMPARE(offGui.load(), 0);
    QCOMPARE(mLog->offGuiThread.load(), 0);
    // The limit applies to the longest busy stretch. The longest gap is only printed to help with
    // a failure.
    QVERIFY2(probe.longestBusyMs() <= 100, qPrintable(QStringLiteral("longest busy stretch %1 ms (gap %2 ms)")
                                                          .arg(probe.longestBusyMs())
                                                          .arg(probe.longestGapMs())));
}

void TestProjectAutoFill::projectStoppingEndsTheSteps_data()
{
    QTest::addColumn<bool>("deleteProject");

    QTest::newRow("background work stopped") << false;
    QTest::newRow("project deleted") << true;
}

// Ends the project's background work, or the project itself, in the middle of a fill and checks
// that no step follows.
void TestProjectAutoFill::projectStoppingEndsTheSteps()
{
    QFETCH(bool, deleteProject);

    ProductFixture fixture;
    std::shared_ptr<Product> product = fixture.make();
    std::unique_ptr<Project> project = makeWaitingProject(product.get(), 80);
    QVERIFY(project);
    Receiver receiver;
    project->startAutoFill(payloadFor(&receiver));
    // Waits for two notifications, so the stop hits a fill that is under way and has more of its
    // 80 photos to handle.
    QVERIFY(RunnerProbe::waitUntil(
        [&receiver] {
            QCoreApplication::processEvents();
            return receiver.sheets.size() >= 2;
        },
        30000));
    // Taken before the stop. No event is processed in between, so a later increase can only come
    // from a step that outlived it.
    const int callsThen = int(mLog->calls.size());
    if (deleteProject)
        project.reset();
    else
        QVERIFY(project->stopBackgroundWork(1000));
    // Gives a step or a reply that is still queued the chance to run; after the deletion it would
    // meet a project that no longer exists.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QTest::qWait(50);
    // No further step: the applier is asked nothing more.
    QCOMPARE(int(mLog->calls.size()), callsThen);
    if (!deleteProject) {
        // Stopping the background work ends the fill silently: the receiver gets no result, not
        // even a cancelled one.
        QVERIFY(receiver.results.isEmpty());
        QCOMPARE(sheetShapes(project.get()).size() > 0, true);
    }
}

// The fill in a single blocking call, without receiver or event loop. The outcome comes back both
// as the return value and in the payload. As with the stepped fill, sheets are added and the
// waiting state ends.
void TestProjectAutoFill::oneGoFill()
{
    ProductFixture fixture;
    std::shared_ptr<Product> product = fixture.make();
    std::unique_ptr<Project> project = makeWaitingProject(product.get(), 50);
    QVERIFY(project);
    const int initial = int(project->sheets().size());
    AutoFillPayload payload;
    QVERIFY(project->autoFill(payload));
    QVERIFY(payload.success);
    QVERIFY(int(project->sheets().size()) > initial);
    QVERIFY(!project->isAutoFill());
}

VELMORA_TEST_MAIN(TestProjectAutoFill)
#include "tst_projectautofill.moc"
