// The theme-pack change of a project (the no-op cases, the event, signals and macro in order, the
// style restriction, one undo step for everything, a second start, stopping and deleting the
// project in the middle, the calendar) and the preset change.
#include "ProductFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestRunners.h"
#include "WrittenXml.h"

#include "core/Clock.h"
#include "core/UserDefault.h"
#include "model/AttributeValue.h"
#include "model/Calendar.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePackPreset.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QThread>
#include <QUndoStack>

#include <atomic>
#include <memory>

using namespace velmora::test;

namespace {

// Ids looked up in ProductManager. The tests lean on what these products give: a project made from
// the book needs more than three sheets for stoppedOrDeletedMidChange(), and one made from the
// calendar product needs a calendar().
const QString kBook = QStringLiteral("Premium_A4_Portrait");
const QString kCalendar = QStringLiteral("Calendar_A4_Portrait");

// Compares against the thread the application object lives in, so it needs an existing
// QCoreApplication.
bool onGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// What the appliers of one test did. It is kept outside the applier because the test never holds a
// pointer to the applier that the factory creates.
struct ChangeLog
{
    QStringList calls;
    // Atomic because it is raised exactly when a call arrives on some other thread than the GUI
    // one.
    std::atomic<int> offGuiThread{0};
    std::function<void()> afterCall;
};

// Records the calls and makes one undoable change per sheet, as a new layout does.
class RecordingApplier : public ThemePackSheetApplier
{
public:
    RecordingApplier(Project *templateProject, Project *project, ChangeLog *log)
        : ThemePackSheetApplier(templateProject, project), mLog(log)
    {
    }

    // Notes the call and still passes it on, so the base class keeps its own handling of the
    // style.
    void restrictToStyle(const QString &styleId) override
    {
        note(QStringLiteral("style %1").arg(styleId));
        ThemePackSheetApplier::restrictToStyle(styleId);
    }
    // Replaces the layout work without calling the base class. Flipping the pagination flag gives
    // each sheet a change that is certain to differ from its old state, which the undo and
    // written-text checks rely on.
    void changeSheetLayout(Sheet *sheet, bool styleOnly) override
    {
        // The sheet is logged by its index and the flag as 1 or 0: the first sheet with styleOnly
        // set gives "change 0 1".
        note(QStringLiteral("change %1 %2").arg(project()->sheets().indexOf(sheet)).arg(styleOnly));
        sheet->setLeftPaginationVisible(!sheet->leftPaginationVisible());
        if (mLog->afterCall)
            mLog->afterCall();
    }

private:
    void note(const QString &call)
    {
        if (!onGuiThread())
            ++mLog->offGuiThread;
        mLog->calls << call;
    }
    ChangeLog *mLog;
};

struct AnalyticsEvent
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

// The caller owns the project. The error text is dropped, so a failure shows only as a null
// pointer, which callers test with QVERIFY.
std::unique_ptr<Project> makeEdited(Product *product)
{
    QString error;
    return std::unique_ptr<Project>(
        Project::createForProduct(product, nullptr, false, -1, -1, nullptr, error));
}

std::unique_ptr<Project> makeEdited(const QString &productId)
{
    return makeEdited(ProductManager::instance()->product(productId));
}

// Makes the project that is handed to changeThemePack() as the design. It must outlive the change,
// so tests keep it in a local until they end.
std::unique_ptr<Project> makeTemplate(Product *product)
{
    QString error;
    return std::unique_ptr<Project>(Project::createEmpty(product, false, error));
}

// Runs the event loop until "changed" has been logged count times, since the change moves on in
// queued steps that need events to be processed. The list is taken by reference so that entries
// added while waiting are seen. It counts from the last clearing of the list, not from the call,
// so an older "changed" would satisfy it at once.
bool waitForChange(const QList<QString> &order, int count = 1)
{
    return RunnerProbe::waitUntil(
        [&order, count] {
            QCoreApplication::processEvents();
            return order.count(QStringLiteral("changed")) >= count;
        },
        10000);
}

} // namespace

class TestProjectThemePackChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingToChange_data();
    void nothingToChange();
    void changeInOrder();
    void styleRestriction_data();
    void styleRestriction();
    void oneUndoStepForEverything();
    void secondStartIsIgnored();
    void stoppedOrDeletedMidChange_data();
    void stoppedOrDeletedMidChange();
    void calendarTakesOverTheDesign();
    void presetIsOneUndoStep();

private:
    // Records the project's signals and the undo index at each.
    void watch(Project *project);

    // Replaced in init() but not freed in cleanup(), so the raw pointer held by the factory and
    // its appliers stays valid until the next test begins.
    std::unique_ptr<ChangeLog> mLog;
    QList<AnalyticsEvent> mEvents;
    // One list for both the analytics events and the project's signals, so that their order
    // relative to each other can be checked.
    QList<QString> mOrder;
};

void TestProjectThemePackChange::initTestCase()
{
    // Products are loaded before the groups are built from them; the tests then find their
    // products by id.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    // Set before any test runs, because changeInOrder() and secondStartIsIgnored() expect exactly
    // one event to reach the sink.
    UserDefault::setGoogleAnalyticsAllowed(true);
}

void TestProjectThemePackChange::init()
{
    // Holds the clock still, so two texts written within one test cannot differ by a time read
    // from Clock.
    Clock::setCurrentDateTimeForTesting(QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC));
    // The sink captures this and writes to members, so cleanup() has to take it out again.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents << AnalyticsEvent{category, action, label, value};
            mOrder << QStringLiteral("event");
        });
    mLog = std::make_unique<ChangeLog>();
    ChangeLog *log = mLog.get();
    // Makes changeThemePack() work with RecordingApplier. The lambda captures the plain log
    // pointer, which is why the log is created first.
    ThemePackSheetApplier::setFactoryForTesting([log](Project *templateProject, Project *project) {
        return new RecordingApplier(templateProject, project, log);
    });
}

void TestProjectThemePackChange::cleanup()
{
    // Runs after the test's local projects are gone. The replacements are taken out and the lists
    // emptied before the last check, because a failing QVERIFY returns at once and would leave
    // them for the next test.
    Clock::setCurrentDateTimeForTesting(std::nullopt);
    GoogleAnalyticsManager::setEventSinkForTesting({});
    ThemePackSheetApplier::setFactoryForTesting({});
    mEvents.clear();
    mOrder.clear();
    QVERIFY(settleQueueManager());
}

void TestProjectThemePackChange::watch(Project *project)
{
    connect(project, &Project::longRunningProcessStarted, this,
            [this](const QString &text) { mOrder << QStringLiteral("started ") + text; });
    // Reads the undo text at the moment of the signal. QUndoStack gives an empty text while a
    // macro is open, so a signal sent too early would log "step " with nothing after it. The
    // connection ends with the project, so the captured pointer is not used after deletion.
    connect(project, &Project::thempackChanged, this, [this, project] {
        // The macro is closed before the signal: the step is on the stack.
        mOrder << QStringLiteral("step %1").arg(project->undoStack()->undoText());
        mOrder << QStringLiteral("changed");
    });
}

// Each row takes away one thing a change needs and keeps the other.
void TestProjectThemePackChange::nothingToChange_data()
{
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<bool>("withSheets");

    QTest::newRow("no template") << false << true;
    QTest::newRow("no sheets") << true << false;
}

void TestProjectThemePackChange::nothingToChange()
{
    QFETCH(bool, withTemplate);
    QFETCH(bool, withSheets);

    Product *product = ProductManager::instance()->product(kBook);
    QVERIFY(product);
    std::unique_ptr<Project> project;
    if (withSheets) {
        project = makeEdited(product);
    } else {
        QString error;
        project.reset(Project::createEmpty(product, true, error));
    }
    QVERIFY(project);
    std::unique_ptr<Project> design = makeTemplate(product);
    watch(project.get());
    // The stack may be null for a project from createEmpty(), hence the guard here and in the
    // comparison below.
    const int undoCount = project->undoStack() ? project->undoStack()->count() : 0;
    // Having nothing to do still counts as success: the call returns true in both rows.
    QVERIFY(project->changeThemePack(withTemplate ? design.get() : nullptr, false));
    // Gives steps that were wrongly queued the chance to run; without the wait the checks below
    // could pass too early.
    QTest::qWait(20);
    QVERIFY(mEvents.isEmpty());
    QVERIFY(mOrder.isEmpty());
    QVERIFY(mLog->calls.isEmpty());
    QCOMPARE(project->undoStack() ? project->undoStack()->count() : 0, undoCount);
    QVERIFY(!project->isThemePackChangeRunning());
}

void TestProjectThemePackChange::changeInOrder()
{
    Product *product = ProductManager::instance()->product(kBook);
    std::unique_ptr<Project> project = makeEdited(product);
    std::unique_ptr<Project> design = makeTemplate(product);
    // The id must not be empty, or the later comparison with usedThemePackProjectId() could match
    // a project that never took over a design.
    QVERIFY(project && design && !design->documentId().isEmpty());
    watch(project.get());
    const int index = project->undoStack()->index();
    QVERIFY(project->changeThemePack(design.get(), true));
    // The event and the start at once; the sheets follow in queued steps.
    QCOMPARE(mOrder,
             (QList<QString>{QStringLiteral("event"), QStringLiteral("started ThemePack is changing...")}));
    QCOMPARE(int(mEvents.size()), 1);
    QCOMPARE(mEvents.first().category, AnalyticsCategory::Project);
    QCOMPARE(mEvents.first().action, QStringLiteral("ChangeThemepack"));
    QCOMPARE(mEvents.first().label, QString());
    QCOMPARE(mEvents.first().value, -1);
    // No sheet is touched inside changeThemePack() itself; the event loop has not run yet at this
    // point.
    QVERIFY(mLog->calls.isEmpty());
    QVERIFY(waitForChange(mOrder));
    // Comparing the whole list proves that each sheet is changed once, in sheet order, and that no
    // "style" call is made for a book. With three sheets and a product that supports automatic
    // layout it would be "change 0 1", "change 1 1", "change 2 1".
    QStringList expected;
    for (int i = 0; i < project->sheets().size(); ++i)
        expected << QStringLiteral("change %1 %2").arg(i).arg(product->supportsAutoLayout());
    QCOMPARE(mLog->calls, expected);
    QCOMPARE(mLog->offGuiThread.load(), 0);
    QCOMPARE(project->usedThemePackProjectId(), design->documentId());
    // One step, named after the change, closed before the signal.
    QCOMPARE(project->undoStack()->index(), index + 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("ThemePack changed"));
    QCOMPARE(mOrder.count(QStringLiteral("changed")), 1);
    QVERIFY(mOrder.contains(QStringLiteral("step ThemePack changed")));
}

void TestProjectThemePackChange::styleRestriction_data()
{
    QTest::addColumn<int>("kind");
    // A catalogue product (photo prints are told apart by their product group), else one of the kind.
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<bool>("restricted");

    QTest::newRow("photo strip with a style") << int(Product::ProductType::PhotoStrip) << ""
                                              << "photoStripStyleClassicWhite" << true;
    QTest::newRow("photo strip, empty style") << int(Product::ProductType::PhotoStrip) << ""
                                              << "" << false;
    QTest::newRow("photo print with a style") << int(Product::ProductType::PhotoPrint) << "Photoprints_10x15"
                                              << "photoPrintStylePolaroid" << true;
    QTest::newRow("wooden photo print with a style")
        << int(Product::ProductType::PhotoPrint) << "Photoprints_Wood_10x15"
        << "photoPrintStyleWhiteFrame" << true;
    QTest::newRow("photo print, empty style") << int(Product::ProductType::PhotoPrint) << "Photoprints_10x15"
                                              << "" << false;
    QTest::newRow("book") << int(Product::ProductType::Book) << ""
                          << "" << false;
}

void TestProjectThemePackChange::styleRestriction()
{
    QFETCH(int, kind);
    QFETCH(QString, productId);
    QFETCH(QString, styleName);
    QFETCH(bool, restricted);

    // Declared before the two projects so that it is destroyed after them; they use the raw
    // pointer to the product it owns.
    std::shared_ptr<Product> made;
    Product *product = nullptr;
    if (productId.isEmpty()) {
        made = makeProductOfKind(kind);
        product = made.get();
    } else {
        product = ProductManager::instance()->product(productId);
        QVERIFY(product);
        // The kind column alone picks the style attribute below, so a catalogue product has to be
        // a photo print for its row to make sense.
        QVERIFY(product->isPhotoPrintProduct());
    }
    std::unique_ptr<Project> project = makeEdited(product);
    std::unique_ptr<Project> design = makeTemplate(product);
    QVERIFY(project && design);
    QString styleId;
    // Rows with an empty name leave the attribute as the project was created with, and styleId
    // stays empty.
    if (!styleName.isEmpty()) {
        // Strips and prints keep their style under different attributes; the value brings its own
        // key, so the call below suits both.
        const AttributeValue value = kind == int(Product::ProductType::PhotoStrip)
                                         ? AttributeValue::photoStripStyle(styleName)
                                         : AttributeValue::photoPrintStyle(styleName);
        styleId = value.id();
        QVERIFY(!styleId.isEmpty());
        project->setAttributeValue(value.attributeKey(), value);
    }
    watch(project.get());
    QVERIFY(project->changeThemePack(design.get(), false));
    QVERIFY(waitForChange(mOrder));
    // contains() needs the whole entry to match, so this checks the exact style id. The next check
    // counts every "style" entry and so shows that the restriction is made once for the change,
    // not once per sheet.
    QCOMPARE(mLog->calls.contains(QStringLiteral("style ") + styleId), restricted);
    QCOMPARE(mLog->calls.filter(QStringLiteral("style ")).size(), restricted ? 1 : 0);
    // Without automatic layout every sheet is told so.
    QVERIFY(!mLog->calls.filter(QStringLiteral("change ")).isEmpty());
    for (const QString &call : mLog->calls.filter(QStringLiteral("change ")))
        QVERIFY(call.endsWith(QString::number(product->supportsAutoLayout())));
}

void TestProjectThemePackChange::oneUndoStepForEverything()
{
    std::unique_ptr<Project> project = makeEdited(kBook);
    std::unique_ptr<Project> design = makeTemplate(project->product());
    QVERIFY(project && design);
    // The written project is used as a snapshot, so undo and redo are checked against everything
    // that is saved and not just against single properties.
    const QByteArray before = writtenText(project.get());
    const QString idBefore = project->usedThemePackProjectId();
    watch(project.get());
    QVERIFY(project->changeThemePack(design.get(), false));
    QVERIFY(waitForChange(mOrder));
    const QByteArray after = writtenText(project.get());
    // Without a visible difference the comparison after undo would prove nothing.
    QVERIFY(after != before);
    // A single undo has to bring back the sheets and the used design id together.
    project->undoStack()->undo();
    QCOMPARE(writtenText(project.get()), before);
    QCOMPARE(project->usedThemePackProjectId(), idBefore);
    // Emptied so that the check at the end sees only what redo causes.
    mOrder.clear();
    project->undoStack()->redo();
    QCOMPARE(writtenText(project.get()), after);
    QCOMPARE(project->usedThemePackProjectId(), design->documentId());
    // Redo runs no change again and shows no progress.
    QTest::qWait(20);
    QVERIFY(mOrder.isEmpty());
}

void TestProjectThemePackChange::secondStartIsIgnored()
{
    std::unique_ptr<Project> project = makeEdited(kBook);
    std::unique_ptr<Project> design = makeTemplate(project->product());
    std::unique_ptr<Project> other = makeTemplate(project->product());
    QVERIFY(project && design && other);
    watch(project.get());
    const int index = project->undoStack()->index();
    QVERIFY(project->changeThemePack(design.get(), false));
    // The second start also returns true, although it is dropped: no second event is sent, and the
    // id of the first design is the one that stays.
    QVERIFY(project->changeThemePack(other.get(), false));
    QCOMPARE(int(mEvents.size()), 1);
    QVERIFY(waitForChange(mOrder));
    // waitForChange() returns at the first "changed"; this wait lets a second run show itself
    // before the counts are checked.
    QTest::qWait(20);
    QCOMPARE(mOrder.count(QStringLiteral("changed")), 1);
    QCOMPARE(project->usedThemePackProjectId(), design->documentId());
    QCOMPARE(project->undoStack()->index(), index + 1);
    // One entry per sheet; a second run would have doubled the number.
    QCOMPARE(int(mLog->calls.size()), int(project->sheets().size()));
}

void TestProjectThemePackChange::stoppedOrDeletedMidChange_data()
{
    QTest::addColumn<bool>("deleteProject");

    QTest::newRow("background work stopped") << false;
    QTest::newRow("project deleted") << true;
}

void TestProjectThemePackChange::stoppedOrDeletedMidChange()
{
    QFETCH(bool, deleteProject);

    std::unique_ptr<Project> project = makeEdited(kBook);
    std::unique_ptr<Project> design = makeTemplate(project->product());
    // More than three sheets are required so that work is left when the change is interrupted
    // after two or more calls.
    QVERIFY(project && design && project->sheets().size() > 3);
    watch(project.get());
    const int index = project->undoStack()->index();
    QVERIFY(project->changeThemePack(design.get(), false));
    // Stops pumping events as soon as two sheets are done, which leaves the change halfway with
    // its next step still to come.
    QVERIFY(RunnerProbe::waitUntil(
        [this] {
            QCoreApplication::processEvents();
            return mLog->calls.size() >= 2;
        },
        10000));
    // Taken before the interruption, as the loop may have let more than two calls through.
    const int calls = int(mLog->calls.size());
    if (deleteProject) {
        // The design and the log stay alive here; only the project under change goes away.
        project.reset();
    } else {
        QVERIFY(project->stopBackgroundWork(1000));
        QVERIFY(!project->isThemePackChangeRunning());
        // The step is closed with what was changed so far.
        QCOMPARE(project->undoStack()->index(), index + 1);
        project->undoStack()->undo();
        QCOMPARE(project->undoStack()->index(), index);
    }
    // Lets steps that were already queued arrive. They must neither change another sheet nor
    // report the change as finished, whether the project was stopped or deleted.
    QTest::qWait(50);
    QCOMPARE(int(mLog->calls.size()), calls);
    QCOMPARE(mOrder.count(QStringLiteral("changed")), 0);
}

void TestProjectThemePackChange::calendarTakesOverTheDesign()
{
    std::unique_ptr<Project> project = makeEdited(kCalendar);
    QVERIFY(project && project->calendar());
    std::unique_ptr<Project> design = makeTemplate(project->product());
    QVERIFY(design && design->calendar());
    // Undo is suspended while the design is prepared, so the setup is not recorded as edits of the
    // design.
    design->suspendUndo();
    // The copy comes before the colour is set; the other way round it could overwrite the colour
    // this test looks for.
    design->calendar()->copyValuesFrom(project->calendar(), false);
    const QColor colour(12, 34, 56);
    design->calendar()->setSundayColor(colour);
    design->resumeUndo();
    // Makes sure the colours differ at the start, otherwise the check after the change would pass
    // without anything being taken over.
    QVERIFY(project->calendar()->sundayColor() != colour);
    watch(project.get());
    QVERIFY(project->changeThemePack(design.get(), false));
    QVERIFY(waitForChange(mOrder));
    QCOMPARE(project->calendar()->sundayColor(), colour);
    // One undo is enough, so the calendar's values belong to the same step as the sheets.
    project->undoStack()->undo();
    QVERIFY(project->calendar()->sundayColor() != colour);
}

void TestProjectThemePackChange::presetIsOneUndoStep()
{
    std::unique_ptr<Project> project = makeEdited(kBook);
    QVERIFY(project);
    ThemePackPreset preset;
    preset.setIdentifier(QStringLiteral("autumn"));
    const int index = project->undoStack()->index();
    // Unlike changeThemePack(), this is finished when the call returns, so the results are checked
    // without waiting for events.
    project->applyPreset(&preset);
    QCOMPARE(project->usedThemePackPreset(), QStringLiteral("autumn"));
    QCOMPARE(project->undoStack()->index(), index + 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("Change Preset"));
    project->undoStack()->undo();
    // Undoing the step does not reset the preset's identifier: it still reads "autumn" afterwards.
    QCOMPARE(project->usedThemePackPreset(), QStringLiteral("autumn"));
}

// The class uses Q_OBJECT in a .cpp file, so its moc file has to be included here, after the class
// definition.
VELMORA_TEST_MAIN(TestProjectThemePackChange)
#include "tst_projectthemepackchange.moc"
