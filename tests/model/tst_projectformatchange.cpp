// The format change of a project (which sheet takes what, the calendar, the embossing colour, the
// album links, cancelling, the source left as it was, every change on the GUI thread), the
// orientation change as one undo step and the smart-layout switch.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "StallProbe.h"
#include "TestMain.h"
#include "TestRunners.h"
#include "WrittenXml.h"

#include "core/Clock.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "model/Calendar.h"
#include "model/FormatChangeRunner.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/OrientationChangeRunner.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QUndoStack>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

using Options = QHash<ProductAttributeKey, AttributeValue>;

// Catalogue ids, resolved through catalogueProduct. The tests rely on how these products differ:
// kMaterialBook starts with a MaterialCoverSheet where kBook does not, and kRealPhoto has no
// single first and last page.
const QString kBook = QStringLiteral("Premium_A4_Portrait");
const QString kMaterialBook = QStringLiteral("Professional_A4_Landscape");
const QString kRealPhoto = QStringLiteral("Realphoto_Panorama");
const QString kCalendar = QStringLiteral("Calendar_A4_Portrait");
const QString kOtherCalendar = QStringLiteral("Calendar_42x21_Landscape");
const QString kPoster = QStringLiteral("Poster_A3");

// Finds nothing until initTestCase has loaded the products. option() copes with a null result;
// makeProject hands it straight on, and its callers check the project they get back.
Product *catalogueProduct(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// Compares with the thread the application object lives in, so it can be asked from any thread.
// The decode hook in everyChangeOnGuiThread calls it from pool threads as well.
bool onGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// An unknown product or id raises no error: the value comes back default-constructed. That is why
// the tests using it compare the project's attribute id with the one they asked for before they go
// on.
AttributeValue option(const QString &productId, ProductAttributeKey key, const QString &id)
{
    AttributeValue value;
    if (Product *product = catalogueProduct(productId))
        product->findAttributeValue(key, id, value);
    return value;
}

// A project the user edits (laid out, with undo stacks), or a new one waiting for its content the
// way the start screen makes it (a template design, the auto-create flag, no undo stacks yet),
// with the chosen options set up.
std::unique_ptr<Project> makeProject(Product *product, bool waiting, int pages = -1,
                                     const Options *options = nullptr)
{
    // The message is dropped. Callers notice a failed creation by the null project, which they
    // check with QVERIFY.
    QString error;
    std::unique_ptr<Project> templateProject;
    if (waiting)
        templateProject.reset(Project::createEmpty(product, false, error));
    // The template is destroyed when this function returns, so the new project has to do without
    // it from then on.
    std::unique_ptr<Project> project(
        Project::createForProduct(product, templateProject.get(), waiting, pages, -1, options, error));
    // The options go in twice, at creation and again here. The null check keeps a failed creation
    // a null result instead of a crash.
    if (project && options)
        project->setupWithAttributes(*options);
    return project;
}

// For catalogue products. unusableSheetSizes calls the other overload, since its product comes
// from a fixture and has no catalogue entry.
std::unique_ptr<Project> makeProject(const QString &productId, bool waiting, int pages = -1,
                                     const Options *options = nullptr)
{
    return makeProject(catalogueProduct(productId), waiting, pages, options);
}

// Gives every sheet `perSheet` image boxes with photos of their own, stored in the project's file.
void addPhotos(Project *project, int perSheet)
{
    // The boxes are set-up, not user steps, so undo is suspended around the whole loop. The resume
    // at the end must be reached, or later edits of this project would run with undo still
    // suspended.
    project->suspendUndo();
    int n = 0;
    for (Sheet *sheet : project->sheets()) {
        for (int i = 0; i < perSheet; ++i, ++n) {
            // n runs on across the sheets, so each photo gets its own hue and brightness: photo 0
            // has hue 0 and value 50, photo 10 has hue 10 and value 160. The pair repeats only
            // after 1800 photos. With equal pictures the tests could not tell one sheet's photos
            // from another's.
            const QColor color = QColor::fromHsv((n * 37) % 360, 200, 50 + (n * 11) % 200);
            const QString id = project->imageManager()->registerImageData(jpegBytes(QSize(64, 48), color),
                                                                          DbFile::PhotoImage, {});
            auto *box = new ImageItem;
            // Boxes are 50 wide and start 60 apart, which leaves a gap of 10: the first spans 20
            // to 70, the second 80 to 130.
            box->initialize(QPointF(20 + 60 * i, 20), QSizeF(50, 40));
            sheet->contentLayer()->addItem(box);
            box->setImageHash(id);
        }
    }
    project->resumeUndo();
}

// The photos of a sheet's content boxes, in order.
QStringList photosOf(const Sheet *sheet)
{
    // Items of other classes and boxes without a photo are skipped, so an empty list means "no
    // photo", not "no box". Only the content layer is looked at.
    QStringList hashes;
    for (Item *item : sheet->contentLayer()->items()) {
        if (auto *box = qobject_cast<ImageItem *>(item); box && !box->imageHash().isEmpty())
            hashes << box->imageHash();
    }
    return hashes;
}

// A fingerprint of the sheet list: equal results mean the same number of sheets with the same
// classes and types in the same order. It says nothing about content, so the cancel test checks
// the photos separately.
QStringList sheetShapes(const Project *project)
{
    QStringList shapes;
    for (const Sheet *sheet : project->sheets())
        shapes << QStringLiteral("%1:%2").arg(sheet->className()).arg(sheet->type());
    return shapes;
}

// An applier that records what the change asks of it (and on which thread) and changes nothing.
struct ApplierLog
{
    QStringList calls;
    // Atomic because note() raises it on whichever thread made the call, which is just what it is
    // there to catch.
    std::atomic<int> offGuiThread{0};
};

// With `real` set, each call is noted and then passed on to the base class, so the change has its
// true effect; without it the call is only noted. The log is borrowed: the test object owns it and
// deletes it in cleanup, so it outlasts the appliers' use of it within a test.
class RecordingApplier : public ThemePackSheetApplier
{
public:
    RecordingApplier(Project *templateProject, Project *project, ApplierLog *log, bool real)
        : ThemePackSheetApplier(templateProject, project), mLog(log), mReal(real)
    {
    }

    void applyDefaultLayout(Sheet *sheet) override
    {
        note(QStringLiteral("default %1").arg(indexIn(project(), sheet)));
        if (mReal)
            ThemePackSheetApplier::applyDefaultLayout(sheet);
    }
    // The two indices come from different projects: the new sheet is looked up in the applier's
    // own project, the old one in oldProject. "copy 2<1" therefore reads as new sheet 2 taking the
    // content of old sheet 1.
    void copySheetContent(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject) override
    {
        note(QStringLiteral("copy %1<%2")
                 .arg(indexIn(project(), newSheet))
                 .arg(indexIn(oldProject, oldSheet)));
        if (mReal)
            ThemePackSheetApplier::copySheetContent(oldSheet, newSheet, oldProject);
    }
    // Noted apart from the content because a cover can take the default layout and still receive
    // the spine text, as in the material cover row: "default 0", then "spine 0<0".
    void copySpineText(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject) override
    {
        note(QStringLiteral("spine %1<%2")
                 .arg(indexIn(project(), newSheet))
                 .arg(indexIn(oldProject, oldSheet)));
        if (mReal)
            ThemePackSheetApplier::copySpineText(oldSheet, newSheet, oldProject);
    }

private:
    // A null project gives -2 and a sheet that is not in the project gives -1 from indexOf, so the
    // two cases can be told apart in a failed comparison. The const_cast only matches the list's
    // element type; the sheet is not changed.
    static int indexIn(const Project *project, const Sheet *sheet)
    {
        return project ? int(project->sheets().indexOf(const_cast<Sheet *>(sheet))) : -2;
    }
    void note(const QString &call)
    {
        if (!onGuiThread())
            ++mLog->offGuiThread;
        mLog->calls << call;
    }

    ApplierLog *mLog;
    bool mReal;
};

// Receives the runners' signals the way the start screen and the project panel do.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // A list rather than a single payload, so that a change reporting its end twice shows up. It
    // also serves as the end signal: runFormatChange waits until it is no longer empty.
    QList<FormatChangePayload> formatResults;
    QList<OrientationChangePayload> orientationResults;
    int sheetsFilled = 0;
    // Counts sheets delivered once cancelRequested is set. A test sets that flag from inside
    // onSheet.
    int filledAfterCancel = 0;
    int progressReports = 0;
    int nullThumbnails = 0;
    bool cancelRequested = false;
    // Optional hook that runs inside the delivery of a sheet, which lets a test cancel or delete
    // something between two steps of the change.
    std::function<void(Sheet *)> onSheet;

public slots:
    // The runners are given these slots as SLOT() strings, so a changed name or parameter list
    // must be changed in formatPayload and switchTo too; the compiler does not notice a mismatch.
    void onFormatChangeFinished(FormatChangePayload payload) { formatResults << payload; }
    void onSheetFilled(Sheet *sheet, QImage thumbnail)
    {
        ++sheetsFilled;
        if (thumbnail.isNull())
            ++nullThumbnails;
        // Tested before onSheet runs, so the sheet during whose delivery the cancel is requested
        // does not count as late.
        if (cancelRequested)
            ++filledAfterCancel;
        if (onSheet)
            onSheet(sheet);
    }
    void onOrientationChangeFinished(OrientationChangePayload payload) { orientationResults << payload; }
    void onOrientationPercentDone(qreal) { ++progressReports; }
};

// The default thumbnail size is an invalid QSizeF. Only everyChangeOnGuiThread passes a real size,
// and it is also the test that checks the thumbnails for null.
FormatChangePayload formatPayload(Receiver *receiver, Project *source, const QSizeF &thumbnailSize = QSizeF())
{
    FormatChangePayload payload(receiver, SLOT(onFormatChangeFinished(FormatChangePayload)),
                                SLOT(onSheetFilled(Sheet *, QImage)));
    payload.sourceProject = source;
    payload.thumbnailSize = thumbnailSize;
    return payload;
}

// Runs a format change and waits for its result.
bool runFormatChange(Project *target, Project *source, Receiver &receiver,
                     FormatChangeRunner **runner = nullptr, const QSizeF &thumbnailSize = QSizeF())
{
    // The runner pointer is handed out before the wait starts. The cancel test depends on this:
    // its hook runs while events are processed below and calls cancel() through that pointer.
    FormatChangeRunner *started = target->startFormatChange(formatPayload(&receiver, source, thumbnailSize));
    if (runner)
        *runner = started;
    // Events are processed inside the condition, because this thread has to keep its event loop
    // going for the change to advance and for the slots to be called. True means only that a
    // result arrived; whether it succeeded, failed or was cancelled is for the caller to check.
    return RunnerProbe::waitUntil(
        [&receiver] {
            QCoreApplication::processEvents();
            return !receiver.formatResults.isEmpty();
        },
        30000);
}

// One call of the analytics sink. The strings are held by value, so the entry stays valid after
// the sink has returned.
struct AnalyticsEvent
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

} // namespace

// Qt Test calls init and cleanup around each data row, not just around each function, so the
// clock, the event list and the applier log start afresh for every row. The product catalogue is
// loaded once and shared by all tests.
class TestProjectFormatChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void smartLayoutSwitch_data();
    void smartLayoutSwitch();
    void orientationSwitchIsOneUndoStep();

    void sheetMapping_data();
    void sheetMapping();
    void realApplierKeepsPhotos_data();
    void realApplierKeepsPhotos();
    void calendarKeepsItsStart();
    void embossingColour_data();
    void embossingColour();
    void albumLinksAndSourceUnchanged();
    void cancelGivesInitialSheets();
    void everyChangeOnGuiThread();
    void faceRecordsOfCopiedPhotos_data();
    void faceRecordsOfCopiedPhotos();

    void unusableSheetSizes_data();
    void unusableSheetSizes();
    void sourceDeletedBetweenSteps();

private:
    QList<AnalyticsEvent> mEvents;
    // Held by the test object, not by a local, so that the log still exists when a failed check
    // leaves a test function early. Null in tests that do not record.
    ApplierLog *mApplierLog = nullptr;
};

// The catalogue has to be loaded before the first catalogueProduct call. Analytics must be allowed
// as well, since the tests compare the events that reach the sink.
void TestProjectFormatChange::initTestCase()
{
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

void TestProjectFormatChange::init()
{
    // The written projects carry no time of their own.
    Clock::setCurrentDateTimeForTesting(QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC));
    // The sink writes into this object, so cleanup has to take it out again. Without a reset,
    // events of one row would also be counted in the next.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents << AnalyticsEvent{category, action, label, value};
        });
}

// The resets stand before the QVERIFY because a failing QVERIFY returns at once; placed after it,
// they would be skipped and the fixed clock or the applier factory would leak into the next test.
// Deleting a null log is harmless.
void TestProjectFormatChange::cleanup()
{
    Clock::setCurrentDateTimeForTesting(std::nullopt);
    GoogleAnalyticsManager::setEventSinkForTesting({});
    ThemePackSheetApplier::setFactoryForTesting({});
    delete mApplierLog;
    mApplierLog = nullptr;
    mEvents.clear();
    QVERIFY(settleQueueManager());
}

// ---- smart layout

void TestProjectFormatChange::smartLayoutSwitch_data()
{
    // Rows where `before` and `after` agree cover setting the flag to the value it already has,
    // which must leave no trace.
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("action");

    QTest::newRow("on") << false << true << "ActivateSmartLayout";
    QTest::newRow("off") << true << false << "DeactivateSmartLayout";
    QTest::newRow("already on") << true << true << "";
    QTest::newRow("already off") << false << false << "";
}

// Checks the flag twice: first as read from a stored document, which must not count as a user's
// switch, then as set on a live project, where a real change reports one event and one property
// change but adds no undo step.
void TestProjectFormatChange::smartLayoutSwitch()
{
    QFETCH(bool, before);
    QFETCH(bool, after);
    QFETCH(QString, action);
    std::unique_ptr<Project> project = makeProject(kBook, false);
    QVERIFY(project && project->undoStack());
    // The stored flag as the reader assigns it.
    QDomDocument document = writtenDocument(project.get());
    // The flag is patched into the written document and read into a second project, so the
    // reader's path is tested apart from the setter. The event check after it also covers the
    // creation of the first project.
    document.documentElement().setAttribute(QStringLiteral("autoLayoutActive"), before ? "1" : "0");
    Project read;
    read.initFromNode(document.documentElement(), Storable::File);
    QCOMPARE(read.autoLayoutActive(), before);
    QVERIFY(mEvents.isEmpty());

    // Bringing the project to its starting state may itself report an event and mark it modified.
    // Both are cleared again below, so what is found later comes from the one call under test.
    if (project->autoLayoutActive() != before)
        project->setAutoLayoutActive(before);
    project->setModified(false);
    mEvents.clear();
    const int steps = project->undoStack()->count();
    QList<QVariantList> changes;
    // Connected after the starting state is set, so that step is not recorded. The key filter
    // leaves out notifications for other properties.
    connect(project.get(), &PropertyObserver::propertyDidChange, this,
            [&changes](PropertyObserver *, PropertyKeyType key, const QVariant &oldValue,
                       const QVariant &newValue) {
                if (key == PropertyKey::autoLayoutActive)
                    changes << QVariantList{oldValue, newValue};
            });

    project->setAutoLayoutActive(after);

    QCOMPARE(project->autoLayoutActive(), after);
    // Holds for all four rows: the switch is a setting, not an edit the user can undo.
    QCOMPARE(project->undoStack()->count(), steps);
    if (action.isEmpty()) {
        QVERIFY(mEvents.isEmpty());
        QVERIFY(!project->isModified());
        QVERIFY(changes.isEmpty());
        return;
    }
    QCOMPARE(int(mEvents.size()), 1);
    QCOMPARE(mEvents.first().category, AnalyticsCategory::App);
    QCOMPARE(mEvents.first().action, action);
    QCOMPARE(mEvents.first().label, QString());
    QCOMPARE(mEvents.first().value, -1);
    QVERIFY(project->isModified());
    // One notification carrying the old and the new value: the row "on" expects {false, true}.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first(), (QVariantList{before, after}));
}

// ---- orientation

void TestProjectFormatChange::orientationSwitchIsOneUndoStep()
{
    // The starting orientation is set explicitly, so that switching to landscape is a real change
    // whatever the product's default is.
    const Options portrait{{ProductAttribute::orientation,
                            option(kPoster, ProductAttribute::orientation, QStringLiteral("portrait"))}};
    std::unique_ptr<Project> poster = makeProject(kPoster, false, -1, &portrait);
    QVERIFY(poster && poster->undoStack());
    QCOMPARE(poster->attribute(ProductAttribute::orientation).id(), QStringLiteral("portrait"));
    // This pointer is used up to the last undo, so the switch has to resize the sheet in place and
    // not replace it with a new one.
    Sheet *sheet = poster->sheets().constFirst();
    const QSizeF portraitSize = sheet->size();
    const int steps = poster->undoStack()->count();

    const Qt::HANDLE guiThread = QThread::currentThreadId();
    QList<Qt::HANDLE> changeThreads;
    // The direct connection matters: the lambda then runs on the thread that made the change. An
    // automatic connection would queue it to this object's thread, and the recorded id would be
    // the GUI thread's in every case.
    connect(
        poster.get(), &PropertyObserver::propertyDidChange, this,
        [&changeThreads] { changeThreads << QThread::currentThreadId(); }, Qt::DirectConnection);

    Receiver receiver;
    // Starts one switch and waits for its result. It waits for the result count to grow past its
    // earlier value, not for a first result, so it can be called again with the same receiver.
    const auto switchTo = [&](const QString &id, SignalRecorder &order) {
        OrientationChangePayload payload(&receiver,
                                         SLOT(onOrientationChangeFinished(OrientationChangePayload)),
                                         SLOT(onOrientationPercentDone(qreal)));
        QVERIFY(
            poster->product()->findAttributeValue(ProductAttribute::orientation, id, payload.attributeValue));
        const int results = int(receiver.orientationResults.size());
        OrientationChangeRunner *runner = poster->startOrientationChange(payload);
        // The runner exists only after the start, so its signal is connected here. This works
        // because the runner finishes later, while the wait below processes events.
        order.record(QStringLiteral("finished"), runner, &OrientationChangeRunner::notifyFinished);
        QVERIFY(RunnerProbe::waitUntil([&] {
            QCoreApplication::processEvents();
            return receiver.orientationResults.size() > results;
        }));
    };

    SignalRecorder order;
    order.record(QStringLiteral("started"), poster.get(), &Project::longRunningProcessStarted);
    order.record(QStringLiteral("ended"), poster.get(), &Project::longRunningProcessFinished);
    order.record(QStringLiteral("index"), poster->undoStack(), &QUndoStack::indexChanged);
    switchTo(QStringLiteral("landscape"), order);

    // The project announces the long process, the undo index moves exactly once, the process ends,
    // and only then does the runner report its finish. A second "index" would mean the switch had
    // been split into several undo steps.
    QCOMPARE(order.names(), (QStringList{"started", "index", "ended", "finished"}));
    QCOMPARE(order.emissions().first().arguments.first().toString(), QStringLiteral("Switch Orientation"));
    QCOMPARE(int(receiver.orientationResults.size()), 1);
    QVERIFY(receiver.orientationResults.last().success);
    QVERIFY(!receiver.orientationResults.last().cancelled);
    // The delivered payload no longer refers to the runner, so a receiver cannot reach it through
    // a stored result.
    QVERIFY(!receiver.orientationResults.last().runner);
    QCOMPARE(poster->attribute(ProductAttribute::orientation).id(), QStringLiteral("landscape"));
    QCOMPARE(sheet->size(), portraitSize.transposed());
    QCOMPARE(poster->undoStack()->count(), steps + 1);
    QCOMPARE(poster->undoStack()->undoText(), QStringLiteral("Switch Orientation"));
    QVERIFY(!changeThreads.isEmpty());
    for (Qt::HANDLE thread : std::as_const(changeThreads))
        QCOMPARE(thread, guiThread);

    // The recorder stays connected and only its list is emptied. Switching back must add a second
    // step, not merge with the first or cancel it out.
    order.clear();
    switchTo(QStringLiteral("portrait"), order);
    QCOMPARE(poster->undoStack()->count(), steps + 2);
    QCOMPARE(sheet->size(), portraitSize);

    // Each undo has to bring back the attribute and the sheet size together: the first returns to
    // landscape, the second to portrait. If only one of the two came back, the sheet would no
    // longer fit its product options.
    poster->undoStack()->undo();
    QCOMPARE(poster->attribute(ProductAttribute::orientation).id(), QStringLiteral("landscape"));
    QCOMPARE(sheet->size(), portraitSize.transposed());
    poster->undoStack()->undo();
    QCOMPARE(poster->attribute(ProductAttribute::orientation).id(), QStringLiteral("portrait"));
    QCOMPARE(sheet->size(), portraitSize);
    // The progress slot was passed along with both switches, yet it must not have been called
    // during them or the two undos.
    QCOMPARE(receiver.progressReports, 0);
}

// ---- format change: which sheet takes what

void TestProjectFormatChange::sheetMapping_data()
{
    QTest::addColumn<QString>("oldProduct");
    QTest::addColumn<int>("oldPages");
    QTest::addColumn<QString>("newProduct");
    QTest::addColumn<int>("newPages");
    // The full list of applier calls in their exact order, so an extra, missing or reordered call
    // fails the row.
    QTest::addColumn<QStringList>("calls");

    // "copy n<o" for the new sheets first..last taking the old sheets first-shift..last-shift.
    const auto copies = [](int first, int last, int shift) {
        // Example: copies(2, 12, 1) gives "copy 2<1" up to "copy 12<11", eleven calls.
        QStringList calls;
        for (int i = first; i <= last; ++i)
            calls << QStringLiteral("copy %1<%2").arg(i).arg(i - shift);
        return calls;
    };
    // A book of 24 pages: cover, first page, 11 double pages, last page; of 28 pages 13 double
    // pages. A material cover book of 26 pages has 12.
    QTest::newRow("more sheets: the extras get the default layout")
        << kBook << 24 << kBook << 28
        << (QStringList{"copy 0<0", "spine 0<0"} + copies(1, 13, 0) +
            QStringList{"default 14", "default 15"});
    // The old book has sheets 0 to 15, the new one 0 to 13. New sheet 13 is the last page, but old
    // sheet 13 is a double page, so nothing is copied there; old sheets 14 and 15 have no
    // counterpart.
    QTest::newRow("fewer sheets: the extra old ones are dropped")
        << kBook << 28 << kBook << 24
        << (QStringList{"copy 0<0", "spine 0<0"} + copies(1, 12, 0) + QStringList{"default 13"});
    // The new book has sheets 0 to 14. A material cover cannot take the old cover's layout, yet
    // the spine text still goes across. Old sheets 1 to 13 keep their index, and new sheet 14 has
    // no old one left.
    QTest::newRow("material cover: the cover gets the default layout")
        << kBook << 24 << kMaterialBook << 26
        << (QStringList{"default 0", "spine 0<0"} + copies(1, 13, 0) + QStringList{"default 14"});
    // A real-photo book of 24 pages has a cover and 12 double pages, no end leaves: the new first
    // and last pages are laid out and the old sheet that faced each goes onto the next new one.
    QTest::newRow("first page facing a double page")
        << kRealPhoto << 24 << kBook << 24
        << (QStringList{"copy 0<0", "spine 0<0", "default 1"} + copies(2, 12, 1) + QStringList{"default 13"});
}

// Uses an applier that only records, so the test looks at the runner's choice of sheets alone. In
// the real-photo row, old sheet 12 finds no place, since new sheet 13 is the last page and gets
// the default layout.
void TestProjectFormatChange::sheetMapping()
{
    QFETCH(QString, oldProduct);
    QFETCH(int, oldPages);
    QFETCH(QString, newProduct);
    QFETCH(int, newPages);
    QFETCH(QStringList, calls);
    mApplierLog = new ApplierLog;
    ApplierLog *log = mApplierLog;
    // The lambda holds the log pointer itself, not the test object. The factory is set before
    // either project is made, so an applier call during creation would also show up in the list.
    ThemePackSheetApplier::setFactoryForTesting([log](Project *templateProject, Project *project) {
        return new RecordingApplier(templateProject, project, log, false);
    });
    std::unique_ptr<Project> old = makeProject(oldProduct, false, oldPages);
    std::unique_ptr<Project> fresh = makeProject(newProduct, true, newPages);
    QVERIFY(old && fresh);
    Receiver receiver;
    QVERIFY(runFormatChange(fresh.get(), old.get(), receiver));
    QVERIFY(receiver.formatResults.first().success);
    QCOMPARE(mApplierLog->calls, calls);
    // Every new sheet is reported to the receiver, including those that only got the default
    // layout.
    QCOMPARE(receiver.sheetsFilled, int(fresh->sheets().size()));
}

void TestProjectFormatChange::realApplierKeepsPhotos_data()
{
    QTest::addColumn<QString>("newProduct");
    QTest::addColumn<int>("newPages");
    // False for the material cover: its first sheet must then be a MaterialCoverSheet without
    // photos.
    QTest::addColumn<bool>("coverCopied");
    // Through the runner, or Project::changeFormat in one go.
    QTest::addColumn<bool>("runner");

    QTest::newRow("book to a longer book") << kBook << 28 << true << true;
    QTest::newRow("book to material cover") << kMaterialBook << 26 << false << true;
    QTest::newRow("in one go") << kMaterialBook << 26 << false << false;
}

void TestProjectFormatChange::realApplierKeepsPhotos()
{
    QFETCH(QString, newProduct);
    QFETCH(int, newPages);
    QFETCH(bool, coverCopied);
    QFETCH(bool, runner);
    std::unique_ptr<Project> old = makeProject(kBook, false, 24);
    std::unique_ptr<Project> fresh = makeProject(newProduct, true, newPages);
    QVERIFY(old && fresh);
    addPhotos(old.get(), 2);
    // The state of a project still waiting for its content. The change has to turn both around:
    // afterwards auto-fill is off and there is an undo stack.
    QVERIFY(fresh->isAutoFill());
    QVERIFY(!fresh->undoStack());
    const int oldCount = int(old->sheets().size());
    // Makes sure each old sheet the row expects to be kept has a place. From 14 old sheets, the
    // longer book must have at least 15 sheets (it has 16); with a material cover 14 are enough
    // (it has 15).
    QVERIFY(fresh->sheets().size() > oldCount - (coverCopied ? 0 : 1));

    Receiver receiver;
    // Starts out as the request. With the runner it is replaced by the payload the receiver got;
    // changeFormat instead writes its outcome into the payload it is given, so the checks below
    // serve both ways.
    FormatChangePayload result = formatPayload(&receiver, old.get());
    if (runner) {
        QVERIFY(runFormatChange(fresh.get(), old.get(), receiver));
        result = receiver.formatResults.first();
    } else {
        QVERIFY(fresh->changeFormat(result));
        // The request names the sheet slot, but the one-go change does not call it.
        QCOMPARE(receiver.sheetsFilled, 0);
    }
    QVERIFY(result.success);
    QVERIFY(!result.cancelled);
    QVERIFY(!result.runner);
    QCOMPARE(result.project, fresh.get());
    QVERIFY(fresh->isFormatChange());
    QVERIFY(!fresh->isAutoFill());
    QVERIFY(fresh->undoStack());

    const QList<Sheet *> sheets = fresh->sheets();
    QCOMPARE(qobject_cast<MaterialCoverSheet *>(sheets.first()) != nullptr, !coverCopied);
    QCOMPARE(photosOf(sheets.first()).isEmpty(), !coverCopied);
    // The cover is checked above, so this starts at 1. For 24 to 28 pages, sheets 1 to 13 must
    // have the photos of the old sheets with the same index, and sheets 14 and 15 must have none.
    for (int i = 1; i < sheets.size(); ++i) {
        const QStringList photos = photosOf(sheets.at(i));
        if (i >= oldCount) {
            QVERIFY2(photos.isEmpty(), qPrintable(QString::number(i)));
            continue;
        }
        QCOMPARE(photos, photosOf(old->sheets().at(i)));
        // Matching ids are not enough: the picture data itself must be in the new project's file,
        // because the new project has to work without the old one.
        for (const QString &hash : photos)
            QVERIFY(fresh->dbFile()->hasImage(hash));
    }
}

// The new project keeps its own start month, start year and language, and takes the week number
// setting and the header colour from the old one. For this to show, each value is first made
// different in the two calendars.
void TestProjectFormatChange::calendarKeepsItsStart()
{
    std::unique_ptr<Project> old = makeProject(kCalendar, false);
    std::unique_ptr<Project> fresh = makeProject(kOtherCalendar, true);
    QVERIFY(old && fresh && old->calendar() && fresh->calendar());
    old->suspendUndo();
    Calendar *oldCalendar = old->calendar();
    // Always gives another month within 1 to 12: month 5 becomes 6, and 12 wraps round to 1.
    oldCalendar->setStartMonth(fresh->calendar()->startMonth() % 12 + 1);
    oldCalendar->setStartYear(fresh->calendar()->startYear() + 3);
    // French unless the new calendar is French already, so the two languages differ in either
    // case.
    oldCalendar->setLanguage(fresh->calendar()->language() == QLocale(QLocale::French)
                                 ? QLocale(QLocale::German)
                                 : QLocale(QLocale::French));
    oldCalendar->setShowWeekNumber(!fresh->calendar()->showWeekNumber());
    oldCalendar->setHeaderColor(QColor(0x12, 0x34, 0x56));
    old->resumeUndo();
    // Noted before the change, because the change works on this same project and would otherwise
    // overwrite what is to be compared.
    const int startMonth = fresh->calendar()->startMonth();
    const int startYear = fresh->calendar()->startYear();
    const QLocale language = fresh->calendar()->language();

    Receiver receiver;
    QVERIFY(runFormatChange(fresh.get(), old.get(), receiver));
    QVERIFY(receiver.formatResults.first().success);
    // Fetched again after the change, so the check does not depend on the calendar object being
    // the same one as before.
    const Calendar *calendar = fresh->calendar();
    QCOMPARE(calendar->startMonth(), startMonth);
    QCOMPARE(calendar->startYear(), startYear);
    QCOMPARE(calendar->language(), language);
    QCOMPARE(calendar->showWeekNumber(), oldCalendar->showWeekNumber());
    QCOMPARE(calendar->headerColor(), QColor(0x12, 0x34, 0x56));
}

void TestProjectFormatChange::embossingColour_data()
{
    QTest::addColumn<QString>("newMaterial");
    QTest::addColumn<QString>("oldColour");
    // The old colour if the new cover material offers it, otherwise the new project's own gold.
    // Leather-black has silver but not transparent; silk-blue has transparent.
    QTest::addColumn<QString>("expected");
    // The old cover carries a spine text, which the change takes along.
    QTest::addColumn<bool>("spineText");

    QTest::newRow("offered") << "leather-black"
                             << "silver"
                             << "silver" << false;
    QTest::newRow("not offered") << "leather-black"
                                 << "transparent"
                                 << "gold" << false;
    QTest::newRow("offered by silk") << "silk-blue"
                                     << "transparent"
                                     << "transparent" << false;
    QTest::newRow("offered, with a spine text") << "leather-black"
                                                << "silver"
                                                << "silver" << true;
    QTest::newRow("not offered, with a spine text") << "leather-black"
                                                    << "transparent"
                                                    << "gold" << true;
}

// Both projects are of the same product and differ only in the options given, so the cover
// material alone decides whether the old colour can stay.
void TestProjectFormatChange::embossingColour()
{
    QFETCH(QString, newMaterial);
    QFETCH(QString, oldColour);
    QFETCH(QString, expected);
    QFETCH(bool, spineText);
    const Options oldOptions{{ProductAttribute::embossingColor,
                              option(kMaterialBook, ProductAttribute::embossingColor, oldColour)}};
    const Options newOptions{{ProductAttribute::coverMaterial,
                              option(kMaterialBook, ProductAttribute::coverMaterial, newMaterial)}};
    std::unique_ptr<Project> old = makeProject(kMaterialBook, false, -1, &oldOptions);
    std::unique_ptr<Project> fresh = makeProject(kMaterialBook, true, -1, &newOptions);
    QVERIFY(old && fresh);
    QCOMPARE(old->attribute(ProductAttribute::embossingColor).id(), oldColour);
    QCOMPARE(fresh->attribute(ProductAttribute::coverMaterial).id(), newMaterial);
    // The new project starts out gold. A result of silver or transparent must therefore have come
    // from the old project, and gold means that the new project's colour was left alone.
    QCOMPARE(fresh->attribute(ProductAttribute::embossingColor).id(), QStringLiteral("gold"));
    if (spineText) {
        // value(0) gives null on an empty list and qobject_cast passes null on, so a missing cover
        // and a first sheet of another class both end in the QVERIFY below.
        auto *cover = qobject_cast<CoverSheet *>(old->sheets().value(0));
        QVERIFY(cover);
        cover->setSpineText(QStringLiteral("Summer by the lake"), nullptr);
    }

    Receiver receiver;
    QVERIFY(runFormatChange(fresh.get(), old.get(), receiver));
    QVERIFY(receiver.formatResults.first().success);
    // Expected to be the same with and without a spine text: carrying the text over must not
    // change the colour.
    QCOMPARE(fresh->attribute(ProductAttribute::embossingColor).id(), expected);
    if (spineText) {
        QString carried;
        spineTextAndStyle(qobject_cast<CoverSheet *>(fresh->sheets().value(0)), carried);
        QCOMPARE(carried, QStringLiteral("Summer by the lake"));
    }
}

// Goes from a longer to a shorter book, so that some old sheets lose their place. That lets one
// test check the album links, the clean-up of unused photos and the untouched source together.
void TestProjectFormatChange::albumLinksAndSourceUnchanged()
{
    std::unique_ptr<Project> old = makeProject(kBook, false, 28);
    std::unique_ptr<Project> fresh = makeProject(kBook, true, 24);
    QVERIFY(old && fresh);
    addPhotos(old.get(), 2);
    AlbumLink summer;
    summer.key = QStringLiteral("/photos/summer");
    summer.type = AlbumLink::Local;
    summer.lastUsedName = QStringLiteral("summer");
    // Copied from summer, so the type stays Local. Both links must therefore count as
    // AddLocalAlbum below.
    AlbumLink winter = summer;
    winter.key = QStringLiteral("/photos/winter");
    winter.lastUsedName = QStringLiteral("winter");
    old->addAlbum(summer);
    old->addAlbum(winter);
    // Set-up has modified the old project and may have reported events. Both are cleared here, so
    // the later checks speak only about the change.
    old->setModified(false);
    mEvents.clear();
    // The whole written project as text, to compare byte for byte afterwards. The clock fixed in
    // init keeps the moment of writing from making a difference.
    const QByteArray before = writtenText(old.get());
    const int freshCount = int(fresh->sheets().size());
    QVERIFY(old->sheets().size() > freshCount);

    // Created after the old project got its albums, so the two log lines counted below belong to
    // the new project.
    LogCapture log;
    Receiver receiver;
    QVERIFY(runFormatChange(fresh.get(), old.get(), receiver));
    QVERIFY(receiver.formatResults.first().success);

    QCOMPARE(int(fresh->sheets().size()), freshCount);
    QCOMPARE(int(fresh->albums().size()), 2);
    QCOMPARE(fresh->albums().at(0).key, summer.key);
    QCOMPARE(fresh->albums().at(1).key, winter.key);
    QCOMPARE(log.countContaining(QStringLiteral("added album type: ")), 2);
    // Counted by action, not by the length of the event list, so other events during the change do
    // not disturb the check.
    int albumEvents = 0;
    for (const AnalyticsEvent &event : std::as_const(mEvents))
        albumEvents += event.action == QLatin1String("AddLocalAlbum") ? 1 : 0;
    QCOMPARE(albumEvents, 2);

    // The photos of the old sheets that found no place are not kept in the new file: the new last
    // page faces an old double page and takes the default layout, the two old sheets after it
    // are dropped.
    for (int i = 0; i < old->sheets().size(); ++i) {
        // With 14 new sheets, the photos of old sheets 0 to 12 must be in the new file and those
        // of 13 to 15 must not. This works because addPhotos gives every sheet photos of its own.
        for (const QString &hash : photosOf(old->sheets().at(i)))
            QCOMPARE(fresh->dbFile()->hasImage(hash), i < freshCount - 1);
    }
    QCOMPARE(writtenText(old.get()), before);
    QVERIFY(!old->isModified());
}

void TestProjectFormatChange::cancelGivesInitialSheets()
{
    std::unique_ptr<Project> old = makeProject(kBook, false, 28);
    std::unique_ptr<Project> fresh = makeProject(kBook, true, 24);
    QVERIFY(old && fresh);
    addPhotos(old.get(), 2);
    AlbumLink folder;
    folder.key = QStringLiteral("/photos/summer");
    folder.type = AlbumLink::Local;
    folder.lastUsedName = QStringLiteral("summer");
    old->addAlbum(folder);
    // Taken before the change, as the state a cancelled change has to return to.
    const QStringList initial = sheetShapes(fresh.get());

    Receiver receiver;
    FormatChangeRunner *runner = nullptr;
    // Cancels while the first sheet is being delivered. The early return keeps a late sheet from
    // cancelling a second time; such a sheet is still counted by the receiver.
    receiver.onSheet = [&](Sheet *) {
        if (receiver.cancelRequested)
            return;
        receiver.cancelRequested = true;
        QVERIFY(runner);
        runner->cancel();
    };
    QVERIFY(runFormatChange(fresh.get(), old.get(), receiver, &runner));
    const FormatChangePayload result = receiver.formatResults.first();
    QVERIFY(!result.success);
    QVERIFY(result.cancelled);
    // The cancel takes effect before the next sheet: the one being delivered is also the last.
    QCOMPARE(receiver.sheetsFilled, 1);
    // Nothing arrives late.
    QTest::qWait(50);
    // The wait above keeps processing events, so a sheet or a second result still queued after the
    // cancel would have arrived by now.
    QCOMPARE(receiver.filledAfterCancel, 0);
    QCOMPARE(int(receiver.formatResults.size()), 1);
    QCOMPARE(sheetShapes(fresh.get()), initial);
    for (Sheet *sheet : fresh->sheets()) {
        QVERIFY(photosOf(sheet).isEmpty());
    }
    // Cancelling resets the sheets but not the albums: the old project's link is still carried
    // over.
    QCOMPARE(int(fresh->albums().size()), 1);
    QCOMPARE(fresh->albums().first().key, folder.key);
}

// Runs the largest change in this suite with the real applier and checks who does what: model
// changes on the GUI thread, decoding in the pool, no change to the source, and no long block of
// the event loop.
void TestProjectFormatChange::everyChangeOnGuiThread()
{
    mApplierLog = new ApplierLog;
    ApplierLog *log = mApplierLog;
    ThemePackSheetApplier::setFactoryForTesting([log](Project *templateProject, Project *project) {
        return new RecordingApplier(templateProject, project, log, true);
    });
    std::unique_ptr<Project> old = makeProject(kBook, false, 98);
    std::unique_ptr<Project> fresh = makeProject(kMaterialBook, true, 98);
    QVERIFY(old && fresh);
    // By the page counts given in sheetMapping_data, 98 pages make 48 double pages and 51 sheets
    // with the cover and the two end pages.
    QVERIFY(fresh->sheets().size() >= 50);
    // One photo per sheet: every stored photo costs a write of its own in both files.
    addPhotos(old.get(), 1);
    // Lets events left over from set-up run now, so they are not taken for changes made by the
    // format change.
    QCoreApplication::processEvents();
    const QByteArray before = writtenText(old.get());

    // Atomic, since the direct connections below run the lambda on whichever thread emits, and
    // catching other threads is the purpose.
    std::atomic<int> offGui{0};
    int sourceChanges = 0;
    const auto note = [&offGui] {
        if (!onGuiThread())
            ++offGui;
    };
    connect(fresh.get(), &Project::willModifySheetList, this, note, Qt::DirectConnection);
    connect(fresh.get(), &Project::didModifySheetList, this, note, Qt::DirectConnection);
    connect(fresh.get(), &Project::propertyDidChange, this, note, Qt::DirectConnection);
    // Comparing the written text would miss a change to the source that is undone before the end.
    // Counting its signals catches that too.
    connect(
        old.get(), &Project::propertyDidChange, this, [&sourceChanges] { ++sourceChanges; },
        Qt::DirectConnection);
    connect(
        old.get(), &Project::didModifySheetList, this, [&sourceChanges] { ++sourceChanges; },
        Qt::DirectConnection);

    // The photos are decoded by the pool work (for their face records and the thumbnails), never
    // on the GUI thread.
    std::atomic<int> guiDecodes{0};
    std::atomic<int> poolDecodes{0};
    // Header probes are left out, so only the other reader calls count, each on the thread it runs
    // on.
    ImageHelper::setReaderCallHookForTesting(
        [&guiDecodes, &poolDecodes](const ImageHelper::ReaderCall &call) {
            if (call.kind != ImageHelper::ReaderCall::HeaderProbe)
                ++(onGuiThread() ? guiDecodes : poolDecodes);
        });
    // The hook is global and refers to local counters. The guard removes it on every way out,
    // including a failed check, and, being declared after the counters, it does so before they are
    // destroyed.
    const auto restore = qScopeGuard([] { ImageHelper::setReaderCallHookForTesting({}); });

    // Started right before the change and stopped right after it, so writing the source for the
    // comparison below is not measured.
    StallProbe probe;
    probe.start();
    Receiver receiver;
    QVERIFY(runFormatChange(fresh.get(), old.get(), receiver, nullptr, QSizeF(160, 120)));
    probe.stop();
    QCOMPARE(guiDecodes.load(), 0);
    // Without this, zero decodes on the GUI thread could simply mean that nothing was decoded at
    // all. The check for a non-empty call list below serves the same purpose for the applier.
    QVERIFY(poolDecodes.load() > 0);
    QVERIFY(receiver.formatResults.first().success);
    QCOMPARE(receiver.sheetsFilled, int(fresh->sheets().size()));
    QCOMPARE(receiver.nullThumbnails, 0);
    QVERIFY(!log->calls.isEmpty());
    QCOMPARE(log->offGuiThread.load(), 0);
    QCOMPARE(offGui.load(), 0);
    QCOMPARE(sourceChanges, 0);
    QCOMPARE(writtenText(old.get()), before);
    // The limit applies to the time the GUI thread was kept busy. The longest gap is only added to
    // the message, as a help in judging a failure.
    QVERIFY2(probe.longestBusyMs() <= 100,
             qPrintable(QStringLiteral("longest busy stretch %1 ms (longest gap %2 ms)")
                            .arg(probe.longestBusyMs())
                            .arg(probe.longestGapMs())));
}

void TestProjectFormatChange::faceRecordsOfCopiedPhotos_data()
{
    QTest::addColumn<bool>("sourceRecords");
    QTest::addColumn<bool>("detection");

    QTest::newRow("the source's records come along") << true << true;
    QTest::newRow("photos without a record are examined") << false << true;
    QTest::newRow("face detection off") << false << false;
}

// A record in the source is copied with its photo and saves the examination. Without one the photo
// is examined once, or not at all when face detection is off.
void TestProjectFormatChange::faceRecordsOfCopiedPhotos()
{
    QFETCH(bool, sourceRecords);
    QFETCH(bool, detection);

    std::unique_ptr<Project> old = makeProject(kBook, false, 24);
    std::unique_ptr<Project> fresh = makeProject(kBook, true, 24);
    QVERIFY(old && fresh);
    addPhotos(old.get(), 2);
    const QStringList photos = old->dbFile()->imageIds(DbFile::PhotoImage);
    QVERIFY(photos.size() > 4);
    // A face centre on every other photo, "no face" on the rest.
    QHash<QString, DbFile::FaceInfo> records;
    // The loop does not run when sourceRecords is false, so `records` stays empty and the source
    // has no face data. The centre moves with i (0.25, 0.27, 0.29 and so on), so a record attached
    // to the wrong photo is noticed.
    for (int i = 0; i < photos.size() && sourceRecords; ++i) {
        if (i % 2 == 0)
            QVERIFY(old->imageManager()->setFaceInfo(photos.at(i), 3, 0.25 + i * 0.01, 0.75));
        else
            QVERIFY(old->imageManager()->setFaceInfo(photos.at(i), 2));
        // Read back from the project instead of built from the numbers above, so the comparison is
        // with what was really stored, including any rounding.
        records.insert(photos.at(i), old->imageManager()->faceInfo(photos.at(i)));
    }
    UserDefault::setUseFaceDetection(detection);
    UserDefault::setUseFaceDetectionAutoFill(true);
    const auto restore = qScopeGuard([] { UserDefault::setUseFaceDetection(true); });
    // The count is shared by the whole process, so examinations from earlier tests must not be
    // carried into this one.
    FaceDetector::resetDetectionCountForTesting();

    Receiver receiver;
    QVERIFY(runFormatChange(fresh.get(), old.get(), receiver));
    QVERIFY(receiver.formatResults.first().success);
    int copied = 0;
    for (const QString &id : photos) {
        // Photos without a place in the new book are passed over. The check on `copied` after the
        // loop makes sure the comparisons took place at all.
        if (!fresh->dbFile()->hasImage(id))
            continue;
        ++copied;
        const DbFile::FaceInfo info = fresh->imageManager()->faceInfo(id);
        if (sourceRecords) {
            QCOMPARE(info.kind, records.value(id).kind);
            QCOMPARE(info.centerX, records.value(id).centerX);
            QCOMPARE(info.centerY, records.value(id).centerY);
        } else {
            // This process finds no cascades: examined without a face centre.
            QCOMPARE(info.kind, detection ? 1 : 0);
        }
    }
    QVERIFY(copied > 4);
    // Each photo examined once at most, none of those with a record.
    QCOMPARE(FaceDetector::detectionCountForTesting(), sourceRecords || !detection ? 0 : int(photos.size()));
}

// ---- bad input

void TestProjectFormatChange::unusableSheetSizes_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << 100.0;
    QTest::newRow("empty") << 0.0 << 0.0;
}

// A product whose pages have no usable size must make the change fail cleanly: a result arrives,
// no sheet is delivered and the source stays as it was.
void TestProjectFormatChange::unusableSheetSizes()
{
    QFETCH(double, width);
    QFETCH(double, height);
    ProductFixture fixture;
    fixture.withCover = false;
    fixture.pageMin = 2;
    // The numbers go into the product's XML as text, so the first row writes "nan" as the width
    // and the second writes 0 for both.
    fixture.pageDimensions = QStringLiteral("<dimensions><width>%1</width><height>%2</height></dimensions>")
                                 .arg(width)
                                 .arg(height);
    // Declared before the project that is made from it and therefore destroyed after it.
    std::unique_ptr<Product> product = fixture.make();
    std::unique_ptr<Project> fresh = makeProject(product.get(), true);
    std::unique_ptr<Project> old = makeProject(kBook, false, 24);
    QVERIFY(old && fresh);
    addPhotos(old.get(), 1);
    // Creating the project works even with such a size and yields sheets, so the failure below
    // comes from the change and not from an empty target.
    QVERIFY(!fresh->sheets().isEmpty());
    const QByteArray before = writtenText(old.get());

    Receiver receiver;
    QVERIFY(runFormatChange(fresh.get(), old.get(), receiver));
    // Neither successful nor cancelled: this is how a receiver tells a change that could not be
    // done from one that was stopped.
    QVERIFY(!receiver.formatResults.first().success);
    QVERIFY(!receiver.formatResults.first().cancelled);
    QCOMPARE(receiver.sheetsFilled, 0);
    QCOMPARE(writtenText(old.get()), before);
}

// The source may go away while the change is still running. The outcome is the same as after a
// cancel: one sheet delivered, the result marked cancelled, and the target back to its initial
// sheets.
void TestProjectFormatChange::sourceDeletedBetweenSteps()
{
    std::unique_ptr<Project> old = makeProject(kBook, false, 28);
    std::unique_ptr<Project> fresh = makeProject(kBook, true, 24);
    QVERIFY(old && fresh);
    addPhotos(old.get(), 2);
    const QStringList initial = sheetShapes(fresh.get());
    Receiver receiver;
    // Deletes the source during the first delivery, so the next step finds it gone. The pointer
    // passed to runFormatChange below was read before that.
    receiver.onSheet = [&](Sheet *) { old.reset(); };
    QVERIFY(runFormatChange(fresh.get(), old.get(), receiver));
    // Shows that the hook really ran; otherwise the checks below would say nothing about a deleted
    // source.
    QVERIFY(!old);
    const FormatChangePayload result = receiver.formatResults.first();
    QVERIFY(!result.success);
    QVERIFY(result.cancelled);
    QCOMPARE(receiver.sheetsFilled, 1);
    QCOMPARE(sheetShapes(fresh.get()), initial);
}

// The .moc include after this is required because Receiver and the test class use Q_OBJECT inside
// a .cpp file; without it their meta-object code would be missing at link time.
VELMORA_TEST_MAIN(TestProjectFormatChange)
#include "tst_projectformatchange.moc"
