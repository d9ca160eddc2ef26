// The sheet list of a project: inserting, removing and moving sheets as undo steps with their
// signals, the current sheet after a removal, ownership of removed sheets, the unique image ids
// of inserted and removed sheets, new empty sheets, and the page-count and editing rules.
#include "LogCapture.h"
#include "PairTranslator.h"
#include "ProductFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "model/BackgroundImageItem.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "model/ThemePackServices.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUndoStack>

#include <algorithm>
#include <memory>

using namespace velmora::test;

// Lets QVariant hold the list that didModifySheetList carries. The macro has to stand outside any
// namespace, so it cannot move into the unnamed one below; initTestCase() registers the type by
// name as well.
Q_DECLARE_METATYPE(SheetIndexList)

namespace {

// The theme-pack side: an applier that records what it is asked to do with which sheet.
class RecordingServices : public ThemePackServices
{
public:
    // Writes into the list of the services object that created it, so that object has to outlive
    // it. The entries of several appliers end up in one common order.
    class Applier : public SheetApplier
    {
    public:
        explicit Applier(RecordingServices *owner) : mOwner(owner) {}
        void restrictToStyle(const QString &styleId) override
        {
            // Only the style id is noted, as no sheet is involved. A test that expects an exact
            // list of calls fails if this one turns up unexpectedly.
            mOwner->calls << QStringLiteral("restrict ") + styleId;
        }
        void applyDefaultLayout(Sheet *sheet) override { record(QStringLiteral("default"), sheet); }
        void changeSheetLayout(Sheet *sheet, bool styleOnly) override
        {
            // The flag becomes part of the text, so that a restyling and a full change of layout
            // can be told apart in the expected lists.
            record(styleOnly ? QStringLiteral("change style") : QStringLiteral("change layout"), sheet);
        }

    private:
        // Notes the call together with the state of the sheet at that moment, as "<what>
        // attached|loose listed|new". A sheet that has its project but is not in its list yet
        // gives "default attached new". The state must be read here, since by the time a test
        // looks the sheet is in the list.
        void record(const QString &what, Sheet *sheet)
        {
            // Laid out with undo suspended, once the sheet has its project, before it is listed.
            const Project *project = sheet->project();
            // The project is tested before its list is asked, so a sheet without a project gives
            // "loose new" and not a crash.
            mOwner->calls << QStringLiteral("%1 %2 %3")
                                 .arg(what, project ? QStringLiteral("attached") : QStringLiteral("loose"),
                                      project && project->sheets().contains(sheet) ? QStringLiteral("listed")
                                                                                   : QStringLiteral("new"));
        }
        RecordingServices *mOwner;
    };

    // This side knows no projects; any id gives null.
    Project *projectById(const QString &) const override { return nullptr; }
    std::unique_ptr<SheetApplier> createSheetApplier(Project *, Project *) const override
    {
        // The interface makes this method const, but it has to record. The cast is sound because
        // the object behind it, mServices, is not const.
        auto *self = const_cast<RecordingServices *>(this);
        // Noted once for each applier created, which lets a test see whether several sheets shared
        // one: "applier" followed by two layouts means they did.
        self->calls << QStringLiteral("applier");
        return std::make_unique<Applier>(self);
    }

    // Shared by the tests through mServices; init() empties it, so a test sees only its own calls.
    QStringList calls;
};

// A catalogue product of a kind; books have 24 to 96 pages in steps of 2.
std::unique_ptr<Product> productOfKind(int kind)
{
    // The tests use kind 1 for a book, 5 for a calendar, 11 for a poster and 31 for an advent
    // calendar. The page limits are set for each of them, whether or not the kind has a use for
    // them.
    ProductFixture fixture;
    fixture.type = productTypeText(kind);
    fixture.pageMin = 24;
    fixture.pageMax = 96;
    fixture.pageStep = 2;
    return fixture.make();
}

// A project of the product with its initial sheets for `pages`, connected to its undo stacks
// unless `connect` is false. The product outlives the project.
struct Fixture
{
    // With the defaults a book of 24 pages has 14 sheets: the cover, the first and the last sheet
    // with one page each, and 11 double pages, 1 + 22 + 1 = 24. Many positions in the tests rest
    // on this layout.
    explicit Fixture(int kind = 1, int pages = 24, bool connect = true, ThemePack *pack = nullptr)
        : product(productOfKind(kind)), project(std::make_unique<Project>(pack))
    {
        // The order matters: the product is set before its sheets come in, and the undo stack is
        // connected last. The initial sheets therefore leave no step, and the tests can count
        // steps from 0.
        project->setProduct(product.get());
        project->appendSheets(product->createSheets(pages));
        if (connect)
            project->connectToRoot();
    }
    // A new page sheet of the product, owned by the caller until it is inserted.
    Sheet *newPage() const { return product->createPageSheet(0); }
    QList<Sheet *> sheets() const { return project->sheets(); }
    QUndoStack *stack() const { return project->undoStack(); }

    // Declared before the project on purpose. Members are destroyed in reverse order, so the
    // project goes first and does not outlive the product it points to.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
};

// The names of the list signals and the modified mark, in the order they came.
struct ListEvents
{
    // Records from its construction on, so a test creates it after its preparations. The lambdas
    // and the hook hold its address: it must not be copied or moved while in use.
    explicit ListEvents(Project *project)
    {
        QObject::connect(project, &Project::willModifySheetList, &context, [this] { names << "will"; });
        QObject::connect(project, &Project::currentSheetChanged, &context, [this] { names << "current"; });
        QObject::connect(project, &Project::didModifySheetList, &context,
                         [this](const SheetIndexList &list, DataTypes::ContainerModifyCommand cmd) {
                             // The command is written as its number. As the tests show, "did 0" is
                             // an insertion, "did 1" a removal and "did 2" a move.
                             names << QStringLiteral("did %1").arg(int(cmd));
                             lists << list;
                         });
        QObject::connect(project, &Project::pageNumberStringsChanged, &context,
                         [this] { names << "numbers"; });
        // The hook is one for the whole process and not tied to a project. The test of
        // isModified() keeps a setModified(false) from being recorded as a change.
        Document::setDirtyFlagHook([this](Document *document) {
            if (document->isModified())
                names << "modified";
        });
    }
    // The hook captured this object and would write into freed memory after its end, so it is
    // replaced by an empty one.
    ~ListEvents() { Document::setDirtyFlagHook({}); }

    // The receiver of the connections. When it is destroyed they are cut, so no lambda runs after
    // the recorder is gone.
    QObject context;
    QStringList names;
    QList<SheetIndexList> lists;
};

// Gives a braced list its type. The round brackets of the call also keep its commas together; a
// bare braced list inside QCOMPARE would be split into several macro arguments.
SheetIndexList pairs(std::initializer_list<QPair<int, Sheet *>> entries)
{
    return SheetIndexList(entries);
}

} // namespace

// The tests build their own projects through Fixture, so no sheets pass from one to the next. What
// they do share, the services object and the process-wide settings, is reset by init() and
// cleanup() around each test and data row.
class TestProjectSheetList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void insertThreeIsOneStep();
    void oneSheetGivesTwo();
    void emptyListsDoNothing();
    void undoTextsTranslateInQObject();
    void withUndoSuspendedNothingIsSignalled();

    void removalCurrentSheet_data();
    void removalCurrentSheet();
    void removedSheetsLiveWhileTheStepCanRestoreThem();
    void undoneInsertIsDeletedWithItsStep();

    void moveBackAndForth();
    void moveSheetsToInPlace();
    void moveSheetsToTheEnd();

    void uniqueImageIdsAreReportedOnceDeferred();

    void badEntriesAreDropped_data();
    void badEntriesAreDropped();
    void wrongRemovalPositionIsCorrected();
    void moveSheetsToOutsideTheList();
    void nestedListChangeRunsDirectly();

    void rules_data();
    void rules();
    void editingLocked();
    void insertionIndex();
    void insertEmptySheet_data();
    void insertEmptySheet();
    void insertNewSheetsIsOneStep_data();
    void insertNewSheetsIsOneStep();
    void insertNewSheetsBreakingTheStep();
    void recreateSheetsLikeSkipsWhatItCannotCopy();

private:
    RecordingServices mServices;
};

void TestProjectSheetList::initTestCase()
{
    qRegisterMetaType<SheetIndexList>();
}

void TestProjectSheetList::init()
{
    // Fixes the mode, so that the results do not depend on how the machine running the tests is
    // set up.
    setThemePackDesignerModeForTesting(false);
    mServices.calls.clear();
}

void TestProjectSheetList::cleanup()
{
    // Qt Test calls cleanup() after a failed test too, so a test that returned in the middle does
    // not leave its services, mode or hook to the next one.
    ThemePackServices::setCurrent(nullptr);
    setThemePackDesignerModeForTesting(std::nullopt);
    Document::setDirtyFlagHook({});
}

// Follows one insertion through doing, undoing and redoing. Three sheets must make one step, one
// round of signals in a fixed order, and a list that undo restores exactly.
void TestProjectSheetList::insertThreeIsOneStep()
{
    Fixture t;
    const QList<Sheet *> before = t.sheets();
    Sheet *a = t.newPage();
    Sheet *b = t.newPage();
    Sheet *c = t.newPage();
    // Clears the flag before the recorder starts, so that the "modified" at the end of the
    // expected list can only come from the insertion.
    t.project->setModified(false);
    ListEvents events(t.project.get());
    LogCapture log;

    t.project->insertSheets(2, {a, b, c});
    QCOMPARE(t.stack()->count(), 1);
    // The text counts a double page as two: three sheets give 3 x 2 = 6.
    QCOMPARE(t.stack()->text(0), QStringLiteral("6 Sheets added"));
    QCOMPARE(t.sheets().mid(2, 3), (QList<Sheet *>{a, b, c}));
    QCOMPARE(t.project->currentSheet(), a);
    // The order is a promise to the listeners: "will" comes while the list is still the old one,
    // and the current sheet is already right when "did" arrives. The modified mark comes last.
    QCOMPARE(events.names, (QStringList{"will", "current", "did 0", "numbers", "modified"}));
    QCOMPARE(events.lists.constLast(), pairs({{2, a}, {3, b}, {4, c}}));
    QVERIFY(log.contains(QStringLiteral("doing sheet action"), QtInfoMsg));
    QVERIFY(log.contains(QStringLiteral("sheet insert"), QtInfoMsg));
    // Undo is suspended while the step runs. If it stayed so, later changes would no longer become
    // steps.
    QVERIFY(!t.project->isUndoSuspended());

    t.project->setModified(false);
    events.names.clear();
    log.clear();
    t.stack()->undo();
    QCOMPARE(t.sheets(), before);
    // The undone sheets have no parent, so the project will not delete them; from here on the step
    // is responsible for them. After the redo the project is their parent again.
    QVERIFY(!a->parent() && !b->parent() && !c->parent());
    // Undoing an insertion looks to the listeners just like a removal: command 1, with the same
    // sheets at the same positions.
    QCOMPARE(events.names, (QStringList{"will", "current", "did 1", "numbers", "modified"}));
    QCOMPARE(events.lists.constLast(), pairs({{2, a}, {3, b}, {4, c}}));
    QVERIFY(log.contains(QStringLiteral("doing sheet action"), QtInfoMsg));
    QVERIFY(log.contains(QStringLiteral("sheet remove"), QtInfoMsg));

    t.stack()->redo();
    QCOMPARE(t.sheets().mid(2, 3), (QList<Sheet *>{a, b, c}));
    QCOMPARE(t.sheets().size(), before.size() + 3);
    QCOMPARE(a->parent(), t.project.get());
}

// Checks the numbers in the three undo texts: one double page counts 2, two count 4, and moving
// one counts 2 again.
void TestProjectSheetList::oneSheetGivesTwo()
{
    Fixture t;
    t.project->insertSheets(2, {t.newPage()});
    QCOMPARE(t.stack()->text(0), QStringLiteral("2 Sheets added"));
    t.project->removeSheets({t.sheets().at(2), t.sheets().at(3)});
    QCOMPARE(t.stack()->text(1), QStringLiteral("4 Sheets removed"));
    t.project->moveSheetsTo(2, {t.sheets().at(5)});
    QCOMPARE(t.stack()->text(2), QStringLiteral("2 Sheets moved"));
}

// An empty list must be noticed before anything begins: there is no step that would undo nothing,
// and not even the "will" signal.
void TestProjectSheetList::emptyListsDoNothing()
{
    Fixture t;
    ListEvents events(t.project.get());
    t.project->insertIndexedSheets({});
    t.project->removeIndexedSheets({});
    t.project->moveIndexedSheets({});
    t.project->insertSheets(2, {});
    t.project->removeSheets({});
    QCOMPARE(t.stack()->count(), 0);
    QVERIFY(events.names.isEmpty());
}

void TestProjectSheetList::undoTextsTranslateInQObject()
{
    PairTranslator translator;
    // The translator answers for this context and source text, so the test fails if the text is
    // looked up under another context, such as the class name, where a translation file would not
    // have it.
    translator.map("QObject", "%1 Sheets added");
    QCoreApplication::installTranslator(&translator);
    Fixture t;
    t.project->insertSheets(2, {t.newPage()});
    // Taken out before the check. The step still shows the translated text, so the text is made
    // when the step is created and not each time it is read.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(t.stack()->text(0),
             PairTranslator::marker(QStringLiteral("QObject"), QStringLiteral("%1 Sheets added")).arg(2));
}

void TestProjectSheetList::withUndoSuspendedNothingIsSignalled()
{
    // The fixture is not connected, so undo is still suspended and the list is changed directly,
    // without a step.
    Fixture t(1, 24, false);
    t.project->setModified(false);
    ListEvents events(t.project.get());
    Sheet *a = t.newPage();
    t.project->insertSheets(2, {a});
    QCOMPARE(t.sheets().at(2), a);
    t.project->removeSheets({a});
    // Without a step nobody takes over a removed sheet, so the test has to delete it. With a step
    // this would destroy a sheet that undo still needs.
    delete a;
    // Only the current sheet is told; no list signals, no modified mark.
    QCOMPARE(events.names, (QStringList{"current", "current"}));
}

// While the current sheet stays in the list it stays current. If it is removed, the nearest
// remaining sheet before it follows; if there is none, the nearest one after it. With 5 current,
// removing 4 and 5 gives 3; with 0 current, removing 0 and 1 gives 2.
void TestProjectSheetList::removalCurrentSheet_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<int>("expected");

    // Positions before the removal; -1: no current sheet.
    QTest::newRow("the current sheet") << 5 << QList<int>{5} << 4;
    QTest::newRow("the current one and the one before") << 5 << QList<int>{4, 5} << 3;
    QTest::newRow("the first sheet while current") << 0 << QList<int>{0} << 1;
    QTest::newRow("the first two while the first is current") << 0 << QList<int>{1, 0} << 2;
    QTest::newRow("sheets before the current one") << 6 << QList<int>{2, 3} << 6;
    QTest::newRow("sheets after the current one") << 3 << QList<int>{7, 8} << 3;
    // The 14 positions are the whole list of the default fixture. With nothing left the current
    // sheet must be null and not a removed one.
    QTest::newRow("all sheets") << 4 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13} << -1;
}

void TestProjectSheetList::removalCurrentSheet()
{
    QFETCH(int, current);
    QFETCH(QList<int>, removed);
    QFETCH(int, expected);

    Fixture t;
    const QList<Sheet *> before = t.sheets();
    // The rows use fixed positions up to 13; this check stops the test if the fixture ever has
    // another number of sheets.
    QCOMPARE(before.size(), 14);
    t.project->setCurrentSheet(before.at(current));
    QList<Sheet *> sheets;
    for (int index : removed)
        sheets << before.at(index);
    t.project->removeSheets(sheets);
    QCOMPARE(t.stack()->count(), 1);
    // The expected position belongs to the old list. Removing 2 and 3 while 6 is current must keep
    // the sheet that stood at 6, although it stands at 4 now.
    QCOMPARE(t.project->currentSheet(), expected == -1 ? nullptr : before.at(expected));
    for (Sheet *sheet : std::as_const(sheets))
        QVERIFY(!t.sheets().contains(sheet));

    t.stack()->undo();
    QCOMPARE(t.sheets(), before);
    // Put back, the first of them is current.
    QCOMPARE(t.project->currentSheet(), t.sheets().at(*std::min_element(removed.cbegin(), removed.cend())));
}

// Follows a removed sheet through the life of its step. It belongs to the step as long as that can
// put it back, and goes when the stack is cleared while the removal is in force.
void TestProjectSheetList::removedSheetsLiveWhileTheStepCanRestoreThem()
{
    Fixture t;
    // A QPointer becomes null when its object is deleted, so the test can ask whether the sheet
    // still exists without touching freed memory.
    QPointer<Sheet> removed = t.sheets().at(3);
    t.project->removeSheets({removed});
    QVERIFY(removed);
    QVERIFY(!removed->parent());
    // A later step keeps the removal applied; the sheet lives on.
    t.project->insertSheets(2, {t.newPage()});
    QVERIFY(removed);
    // Two undos: the first takes back the later insertion, the second the removal. Only then is
    // the sheet in the list again.
    t.stack()->undo();
    t.stack()->undo();
    QCOMPARE(t.sheets().at(3), removed.data());
    t.stack()->redo();
    QVERIFY(removed);
    // The removal has been redone, so the sheet is out of the list and the step is its last owner.
    // It must go with the step at once; no event loop runs here that could carry out a deferred
    // deletion.
    t.stack()->clear();
    QVERIFY(!removed);
}

// The mirror image of the removal: after an undo the inserted sheet belongs to its step.
void TestProjectSheetList::undoneInsertIsDeletedWithItsStep()
{
    Fixture t;
    QPointer<Sheet> added = t.newPage();
    t.project->insertSheets(2, {added});
    t.stack()->undo();
    QVERIFY(added);
    // The next step discards the undone one and with it the sheet.
    t.project->removeSheets({t.sheets().at(2)});
    QVERIFY(!added);
    // Sheets in the list are left alone when their steps go.
    QPointer<Sheet> kept = t.sheets().at(4);
    // Undoing the removal puts its sheet back before the stack is cleared. The step then owns
    // nothing, so clearing it must leave the 14 sheets alone.
    t.stack()->undo();
    t.stack()->clear();
    QVERIFY(kept);
    QCOMPARE(t.sheets().size(), 14);
}

// Moves one sheet from 5 to 2 and then goes back and forth twice, so that an error in the stored
// positions that only shows on a second round is found too.
void TestProjectSheetList::moveBackAndForth()
{
    Fixture t;
    const QList<Sheet *> before = t.sheets();
    Sheet *s = before.at(5);
    ListEvents events(t.project.get());
    bool moved = false;
    t.project->moveSheetsTo(2, {s}, &moved);
    QVERIFY(moved);
    QCOMPARE(t.stack()->count(), 1);
    QList<Sheet *> after = before;
    // Builds the expected list independently of the project: the sheet ends up at 2, and the ones
    // from 2 to 4 shift back by one.
    after.move(5, 2);
    QCOMPARE(t.sheets(), after);
    // The fixture leaves the first sheet current, and moving another one must not change that.
    QCOMPARE(t.project->currentSheet(), before.constFirst());
    // The signal carries the pairs that move the sheets back.
    QCOMPARE(events.lists.constLast(), pairs({{5, s}}));

    for (int round = 0; round < 2; ++round) {
        t.stack()->undo();
        QCOMPARE(t.sheets(), before);
        QCOMPARE(events.lists.constLast(), pairs({{2, s}}));
        t.stack()->redo();
        QCOMPARE(t.sheets(), after);
        QCOMPARE(events.lists.constLast(), pairs({{5, s}}));
    }
    // One move by the call, then two rounds of an undo and a redo: 1 + 2 x 2 = 5.
    QCOMPARE(events.names.count(QStringLiteral("did 2")), 5);
    QVERIFY(!events.names.contains(QStringLiteral("current")));

    // The direct form hands out the inverse.
    Fixture direct(1, 24, false);
    Sheet *d = direct.sheets().at(5);
    SheetIndexList inverse;
    // The inverse is what an undo step has to keep: the sheet went to 2, so the way back is the
    // pair with 5.
    direct.project->moveIndexedSheets(pairs({{2, d}}), &inverse);
    QCOMPARE(inverse, pairs({{5, d}}));
    QCOMPARE(direct.sheets().at(2), d);
}

// A move that changes nothing must create no step and report false.
void TestProjectSheetList::moveSheetsToInPlace()
{
    Fixture t;
    const QList<Sheet *> before = t.sheets();
    bool moved = true;
    // The two sheets already stand at 3 and 4. They are passed in reverse, which must not count as
    // a change, since the order in the list decides and not the order of the argument.
    t.project->moveSheetsTo(3, {before.at(4), before.at(3)}, &moved);
    QVERIFY(!moved);
    // The target is the gap before a position in the old list. The gap before 4 is right behind
    // sheet 3, so the sheet is already there.
    t.project->moveSheetsTo(4, {before.at(3)}, &moved);
    QVERIFY(!moved);
    QCOMPARE(t.stack()->count(), 0);
    QCOMPARE(t.sheets(), before);
}

void TestProjectSheetList::moveSheetsToTheEnd()
{
    Fixture t;
    const QList<Sheet *> before = t.sheets();
    bool moved = false;
    // Two sheets that are apart go, in their order, to the last positions.
    t.project->moveSheetsTo(int(before.size()), {before.at(6), before.at(2)}, &moved);
    QVERIFY(moved);
    // The target 14 is counted before the sheets are taken out. With two of the 14 removed, 12
    // remain, so the moved ones land at 12 and 13, with the one from 2 first.
    QCOMPARE(t.sheets().mid(12), (QList<Sheet *>{before.at(2), before.at(6)}));
    t.stack()->undo();
    QCOMPARE(t.sheets(), before);
}

// The ids of the photos on a sheet are reported when it enters or leaves the list: one signal for
// the whole sheet, and only once control returns to the event loop.
void TestProjectSheetList::uniqueImageIdsAreReportedOnceDeferred()
{
    Fixture t;
    // Delivers whatever building the fixture has put off, so that it cannot be counted as a report
    // of the insertion.
    QCoreApplication::processEvents();
    Sheet *spread = t.newPage();
    // A new page is a double page and needs a background on each half; the ids below are set on
    // both without a further check.
    QVERIFY(spread->backgroundImageItem(DataTypes::LeftPage));
    QVERIFY(spread->backgroundImageItem(DataTypes::RightPage));
    spread->backgroundImageItem(DataTypes::LeftPage)->setImageUniqueId(QStringLiteral("left"));
    spread->backgroundImageItem(DataTypes::RightPage)->setImageUniqueId(QStringLiteral("right"));
    auto *photo = new ImageItem;
    photo->initialize(QPointF(10, 10), QSizeF(40, 40));
    photo->setImageUniqueId(QStringLiteral("photo"));
    spread->contentLayer()->addItem(photo);
    const QSet<QString> expected{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("photo")};

    SignalRecorder recorder;
    recorder.record(QStringLiteral("ids"), t.project.get(), &Project::uniqueImageIdsChanged);
    t.project->insertSheets(2, {spread});
    // Zero here and one after processEvents(): the signal must not come out of the insertion
    // itself, and three ids must not give three signals.
    QCOMPARE(recorder.count(QStringLiteral("ids")), 0);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.count(QStringLiteral("ids")), 1);
    QCOMPARE(recorder.lastArguments(QStringLiteral("ids")).at(0).value<QSet<QString>>(), expected);

    t.project->removeSheets({spread});
    QCOMPARE(recorder.count(QStringLiteral("ids")), 1);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.count(QStringLiteral("ids")), 2);
    // The removal reports the ids that have gone, not those that remain. The signal only says
    // which ids are affected; a listener has to look up whether they are still in use.
    QCOMPARE(recorder.lastArguments(QStringLiteral("ids")).at(0).value<QSet<QString>>(), expected);

    // A sheet without photos reports nothing.
    t.project->insertSheets(2, {t.newPage()});
    QCoreApplication::processEvents();
    QCOMPARE(recorder.count(QStringLiteral("ids")), 2);
}

void TestProjectSheetList::badEntriesAreDropped_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("entries");
    // The number of entries that must survive. Each row has at least one bad entry, which is why
    // the test can expect a warning every time.
    QTest::addColumn<int>("kept");

    // Entries: "n<i>" a new sheet at i, "p<k>@<i>" the project's sheet k at i, "f@<i>" a foreign
    // sheet at i, "0@<i>" no sheet; the list is 14 sheets long.
    QTest::newRow("insert: the same sheet twice") << 0 << "n2 n3 r2" << 2;
    QTest::newRow("insert: a sheet of the list") << 0 << "p4@2" << 0;
    QTest::newRow("insert: at -1") << 0 << "n-1" << 0;
    // The list has 14 sheets, so 14 is still valid and means appending, while 15 would leave a
    // gap.
    QTest::newRow("insert: past the end") << 0 << "n15 n14" << 1;
    QTest::newRow("insert: no sheet") << 0 << "0@2 n2" << 1;
    QTest::newRow("remove: the same sheet twice") << 1 << "p3@3 p3@3" << 1;
    QTest::newRow("remove: a foreign sheet") << 1 << "f@3 p4@4" << 1;
    QTest::newRow("remove: at -1") << 1 << "p4@-1" << 0;
    QTest::newRow("remove: at count + 1") << 1 << "p4@15" << 0;
    // For a move in pairs the position is where the sheet stands afterwards, so 13 is the last
    // one. This differs from moveSheetsTo(), which takes 14 as "to the end".
    QTest::newRow("move: past the end") << 2 << "p4@14" << 0;
    QTest::newRow("move: to -1") << 2 << "p4@-1" << 0;
    QTest::newRow("move: a foreign sheet") << 2 << "f@2 p5@2" << 1;
}

// A bad entry must be left out with a warning while the good ones are still carried out. If none
// is left, there must not be a step either.
void TestProjectSheetList::badEntriesAreDropped()
{
    QFETCH(int, action);
    QFETCH(QString, entries);
    QFETCH(int, kept);

    Fixture t;
    Fixture other;
    const QList<Sheet *> before = t.sheets();
    SheetIndexList list;
    QList<QPointer<Sheet>> created;
    for (const QString &entry : entries.split(QLatin1Char(' '))) {
        const QChar kind = entry.at(0);
        // With an "@" the position follows it, otherwise it follows the kind letter: "p4@-1" gives
        // -1, and so does "n-1".
        const int at = entry.contains(QLatin1Char('@')) ? entry.section(QLatin1Char('@'), 1).toInt()
                                                        : entry.mid(1).toInt();
        Sheet *sheet = nullptr;
        if (kind == QLatin1Char('n')) {
            created << t.newPage();
            sheet = created.constLast();
        } else if (kind == QLatin1Char('r')) {
            // Relies on an "n" entry earlier in the same row; without one the list of created
            // sheets would be empty.
            sheet = created.constFirst();
        } else if (kind == QLatin1Char('p')) {
            sheet = before.at(entry.mid(1).section(QLatin1Char('@'), 0, 0).toInt());
        } else if (kind == QLatin1Char('f')) {
            // Sheet 4 of a second project: a real sheet with an owner, just not in this list.
            sheet = other.sheets().at(4);
        }
        list << qMakePair(at, sheet);
    }

    LogCapture log;
    if (action == 0)
        t.project->insertIndexedSheets(list);
    else if (action == 1)
        t.project->removeIndexedSheets(list);
    else
        t.project->moveIndexedSheets(list);
    QVERIFY(log.contains(QStringLiteral("leaves out the entry"), QtWarningMsg));
    QCOMPARE(t.stack()->count(), kept ? 1 : 0);
    if (kept) {
        // An insertion makes the list longer by the kept entries, a removal shorter, and a move
        // leaves its length alone.
        const int change = action == 0 ? kept : action == 1 ? -kept : 0;
        QCOMPARE(t.sheets().size(), before.size() + change);
        t.stack()->undo();
    }
    QCOMPARE(t.sheets(), before);
    // The foreign project must not lose its sheet to a call made on this one.
    QCOMPARE(other.sheets().size(), 14);
    // The step deletes the sheets it holds; the dropped ones are still ours.
    t.stack()->clear();
    // The sheets deleted with the step show up as null here, so they are not deleted twice. What
    // is left without a parent was never taken over and would leak.
    for (const QPointer<Sheet> &sheet : std::as_const(created)) {
        if (sheet && !sheet->parent())
            delete sheet.data();
    }
}

// The pair names position 2, but the sheet stands at 6. The sheet decides and the position is
// corrected with a warning. If the step kept the 2, undo would put the sheet back in the wrong
// place.
void TestProjectSheetList::wrongRemovalPositionIsCorrected()
{
    Fixture t;
    const QList<Sheet *> before = t.sheets();
    LogCapture log;
    t.project->removeIndexedSheets(pairs({{2, before.at(6)}}));
    QVERIFY(log.contains(QStringLiteral("stands at"), QtWarningMsg));
    t.stack()->undo();
    QCOMPARE(t.sheets(), before);
}

void TestProjectSheetList::moveSheetsToOutsideTheList()
{
    Fixture t;
    Fixture other;
    const QList<Sheet *> before = t.sheets();
    // Starts as true, so the first check proves that the refused call writes false and does not
    // just leave the variable alone.
    bool moved = true;
    LogCapture log;
    // The valid targets for 14 sheets go from 0 to 14, so 15 and -1 are the first ones outside on
    // either side.
    t.project->moveSheetsTo(15, {before.at(3)}, &moved);
    QVERIFY(!moved);
    t.project->moveSheetsTo(-1, {before.at(3)}, &moved);
    QVERIFY(!moved);
    t.project->moveSheetsTo(2, {other.sheets().at(4)}, &moved);
    QVERIFY(!moved);
    QCOMPARE(t.stack()->count(), 0);
    QCOMPARE(t.sheets(), before);
    QVERIFY(log.contains(QStringLiteral("Project::moveSheetsTo"), QtWarningMsg));
}

void TestProjectSheetList::nestedListChangeRunsDirectly()
{
    // A slot that changes the list while a step runs: undo is suspended then, so the change is
    // made at once and no step is nested.
    Fixture t;
    // Created before the insertion starts, so that the slot only has to put it into the list.
    Sheet *extra = t.newPage();
    bool once = true;
    QObject context;
    connect(t.project.get(), &Project::willModifySheetList, &context, [&] {
        if (!once)
            return;
        // Cleared before the nested call, so that the slot cannot insert the same sheet again if
        // the signal comes once more, be it from that call or later.
        once = false;
        t.project->insertSheets(2, {extra});
    });
    Sheet *a = t.newPage();
    t.project->insertSheets(3, {a});
    // One step for the outer insertion and none below it. A step pushed from within a running step
    // would upset the order of the stack.
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(t.stack()->command(0)->childCount(), 0);
    // The slot runs before the outer insertion touches the list: the extra sheet goes in at 2
    // first, then the other at 3, so both stand where they were asked to go.
    QCOMPARE(t.sheets().at(2), extra);
    QCOMPARE(t.sheets().at(3), a);
}

// The book may have 24 to 96 pages and a double page counts 2: from 94 it reaches 96, from 96 it
// would reach 98, and from 24 it would fall to 22. The cover and the outer sheets keep their
// places. Inside a theme pack the rows expect other rules: a calendar holds 1 to 12 sheets, and
// the cover of a book may be removed or have a sheet placed before it.
void TestProjectSheetList::rules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("inThemePack");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("answer");

    QTest::newRow("book at 96: add a double page") << 1 << 96 << false << "insert one" << false;
    QTest::newRow("book at 96: add nothing given") << 1 << 96 << false << "insert" << false;
    QTest::newRow("book at 96: remove a double page") << 1 << 96 << false << "remove one" << true;
    QTest::newRow("book at 94: add a double page") << 1 << 94 << false << "insert one" << true;
    QTest::newRow("book at 24: remove a double page") << 1 << 24 << false << "remove one" << false;
    QTest::newRow("book: remove the cover") << 1 << 40 << false << "remove cover" << false;
    QTest::newRow("book: place before the cover") << 1 << 40 << false << "place at 0" << false;
    QTest::newRow("book: place after the back cover") << 1 << 40 << false << "place at end" << false;
    QTest::newRow("book: place behind the first sheet") << 1 << 40 << false << "place at 2" << true;
    QTest::newRow("book: place before the last sheet") << 1 << 40 << false << "place before last" << true;
    QTest::newRow("poster: insert") << 11 << 1 << false << "insert" << false;
    QTest::newRow("poster: insert its kind of sheet") << 11 << 1 << false << "insert one" << false;
    QTest::newRow("poster: remove its sheet") << 11 << 1 << false << "remove last" << false;
    QTest::newRow("theme-pack calendar at 11: add") << 5 << 11 << true << "insert" << true;
    QTest::newRow("theme-pack calendar at 12: add") << 5 << 12 << true << "insert" << false;
    QTest::newRow("theme-pack calendar at 1: remove its last sheet")
        << 5 << 1 << true << "remove last" << false;
    QTest::newRow("theme-pack calendar at 2: remove a sheet") << 5 << 2 << true << "remove last" << true;
    QTest::newRow("theme-pack book: remove the cover") << 1 << 24 << true << "remove cover" << true;
    QTest::newRow("theme-pack book: place before the cover") << 1 << 24 << true << "place at 0" << true;
}

void TestProjectSheetList::rules()
{
    QFETCH(int, kind);
    QFETCH(int, pages);
    QFETCH(bool, inThemePack);
    QFETCH(QString, question);
    QFETCH(bool, answer);

    // Declared before the product and the project, so it is destroyed after them; the project
    // keeps using the pack it was given.
    ThemePack pack;
    std::unique_ptr<Product> product = productOfKind(kind);
    Project project(inThemePack ? &pack : nullptr);
    project.setProduct(product.get());
    if (kind == 5) {
        // Calendar pages only, one page each.
        QList<Sheet *> sheets;
        // One sheet per page and no cover, so that the number in the row is also the number of
        // sheets that the limit of 12 applies to.
        for (int i = 0; i < pages; ++i)
            sheets << product->createPageSheet(i);
        project.appendSheets(sheets);
    } else {
        project.appendSheets(product->createSheets(pages));
    }
    // Checks the starting point: the answers only mean something if the project really has the
    // number of pages the row names.
    QCOMPARE(Project::pageCount(project.sheets()), kind == 11 ? 1 : pages);
    const QList<Sheet *> sheets = project.sheets();
    // Only asked about and not inserted, so the test keeps ownership and the sheet is deleted at
    // the end.
    std::unique_ptr<Sheet> page(product->createPageSheet(0));

    // Starts with the wrong answer, so a question that no branch below knows fails and does not
    // pass by chance.
    bool result = !answer;
    if (question == QLatin1String("insert")) {
        // An empty list asks in general whether anything can be added, without naming a sheet or a
        // place.
        result = project.canInsertSheets({}, -1, false);
    } else if (question == QLatin1String("insert one")) {
        result = project.canInsertSheets({page.get()}, 2, false);
    } else if (question == QLatin1String("remove one")) {
        result = project.canRemoveSheets({sheets.at(2)});
    } else if (question == QLatin1String("remove last")) {
        result = project.canRemoveSheets({sheets.constLast()});
    } else if (question == QLatin1String("remove cover")) {
        result = project.canRemoveSheets({sheets.constFirst()});
    } else if (question == QLatin1String("place at 0")) {
        // Sheet 3 is a double page from the middle of the book, so it is the target and not the
        // sheet that decides the answer.
        result = project.canMoveSheets({sheets.at(3)}, 0);
    } else if (question == QLatin1String("place at end")) {
        result = project.canMoveSheets({sheets.at(3)}, int(sheets.size()));
    } else if (question == QLatin1String("place at 2")) {
        // The first place that is allowed: the cover stands at 0 and the first sheet at 1.
        result = project.canMoveSheets({sheets.at(3)}, 2);
    } else if (question == QLatin1String("place before last")) {
        result = project.canMoveSheets({sheets.at(3)}, int(sheets.size()) - 1);
    }
    QCOMPARE(result, answer);
}

// An advent calendar is locked, a book is not. Neither fixture is connected, as the question does
// not need the undo stack.
void TestProjectSheetList::editingLocked()
{
    Fixture advent(31, 1, false);
    QVERIFY(advent.project->isEditingLocked());
    Fixture book(1, 24, false);
    QVERIFY(!book.project->isEditingLocked());
    // No editing question changes the list.
    QCOMPARE(book.sheets().size(), 14);
}

// Works out where a new sheet goes for a given selected sheet: right behind it, but kept within
// the insertable range, or -1 if nothing can be added at all.
void TestProjectSheetList::insertionIndex()
{
    Fixture t;
    const QList<Sheet *> sheets = t.sheets();
    const int last = int(sheets.size()) - 1;
    // For the 14 sheets of the book the range is 2 to 13: behind the cover and the first sheet,
    // and at the latest in the place of the last sheet, which then moves back.
    QCOMPARE(t.project->insertableSheetRange(), std::make_pair(2, last));
    QCOMPARE(t.project->sheetInsertionIndex(nullptr, false), last);
    // Behind the last sheet: its own position, so that new sheets go before it.
    QCOMPARE(t.project->sheetInsertionIndex(sheets.constLast(), false), last);
    QCOMPARE(t.project->sheetInsertionIndex(sheets.at(4), false), 5);
    // Behind the cover: raised to the first insertable position.
    QCOMPARE(t.project->sheetInsertionIndex(sheets.constFirst(), false), 2);
    QVERIFY(!t.project->hasFixedSheetSequence());

    Fixture full(1, 96);
    // The book has its maximum of 96 pages, so there is no position to offer. The poster gives the
    // same answer for another reason: its sequence of sheets is fixed.
    QCOMPARE(full.project->sheetInsertionIndex(nullptr, false), -1);
    Fixture poster(11, 1);
    QCOMPARE(poster.project->sheetInsertionIndex(nullptr, false), -1);
    QVERIFY(poster.project->hasFixedSheetSequence());
}

// The book has only three sheets, so its insertable range shrinks to position 2, between the first
// and the last sheet; both neighbours, 1 and 3, must be refused.
void TestProjectSheetList::insertEmptySheet_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("behind the cover") << 1 << false;
    QTest::newRow("behind the first sheet") << 2 << true;
    QTest::newRow("before the cover") << 0 << false;
    QTest::newRow("behind the last sheet") << 3 << false;
    QTest::newRow("at -1") << -1 << false;
}

void TestProjectSheetList::insertEmptySheet()
{
    QFETCH(int, index);
    QFETCH(bool, accepted);

    // Set before the call, since this is how the project reaches the recording applier; cleanup()
    // takes it out again.
    ThemePackServices::setCurrent(&mServices);
    // Cover, first and last sheet.
    Fixture t(1, 2);
    QCOMPARE(t.sheets().size(), 3);
    const QList<Sheet *> before = t.sheets();
    Sheet *sheet = t.project->insertEmptySheet(index, false);
    QCOMPARE(sheet != nullptr, accepted);
    // A refusal must leave no trace: the list is the same, no step was made and no applier was
    // asked for, so the position is checked before any work starts.
    if (!accepted) {
        QCOMPARE(t.sheets(), before);
        QCOMPARE(t.stack()->count(), 0);
        QVERIFY(mServices.calls.isEmpty());
        return;
    }
    QCOMPARE(t.sheets().at(index), sheet);
    QCOMPARE(sheet->type(), int(Sheet::DoublePage));
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(t.stack()->text(0), QStringLiteral("2 Sheets added"));
    // Laid out once it has its project (its template backgrounds are registered there).
    QCOMPARE(mServices.calls, (QStringList{"applier", "default attached new"}));
    t.stack()->undo();
    QCOMPARE(t.sheets(), before);

    mServices.calls.clear();
    // With true as the second argument the sheet is still inserted, but no layout is asked for:
    // not even an applier is created.
    QVERIFY(t.project->insertEmptySheet(index, true));
    QVERIFY(mServices.calls.isEmpty());
}

void TestProjectSheetList::insertNewSheetsIsOneStep_data()
{
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<QString>("layout");

    QTest::newRow("automatic layout") << true << "default attached new";
    QTest::newRow("without automatic layout") << false << "change style attached new";
}

// Adds two sheets at once with a design style in force. Layout, style and insertion must together
// make one step that a single undo takes back.
void TestProjectSheetList::insertNewSheetsIsOneStep()
{
    QFETCH(bool, autoLayout);
    QFETCH(QString, layout);

    ThemePackServices::setCurrent(&mServices);
    Fixture t;
    t.project->setAutoLayoutActive(autoLayout);
    auto *style = new ProjectDesignStyle;
    style->initForProduct(t.product.get());
    // The style is only preparation. Set while undo is suspended, it leaves no steps, so the
    // single step counted below can only be the insertion.
    t.project->suspendUndo();
    t.project->setDesignStyle(style);
    // Two different colours for two page positions, so that copying one colour to both or dropping
    // one shows up in the comparison of the maps.
    style->setBackgroundColor(
        {{DataTypes::FullPage, QColor(1, 2, 3)}, {DataTypes::LeftPage, QColor(4, 5, 6)}});
    t.project->resumeUndo();
    const QList<Sheet *> before = t.sheets();
    const QList<Sheet *> created = t.project->insertNewSheets(3, 2);
    QCOMPARE(created.size(), 2);
    QCOMPARE(t.sheets().mid(3, 2), created);
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(t.stack()->text(0), QStringLiteral("4 Sheets added"));
    // One applier serves both sheets and is called once for each. "attached new" shows that the
    // layout runs after the sheets have got their project and before they enter the list.
    QCOMPARE(mServices.calls, (QStringList{"applier", layout, layout}));
    for (const Sheet *sheet : created) {
        QCOMPARE(sheet->parent(), t.project.get());
        // Then the design style.
        QCOMPARE(sheet->backgroundColorMap(), style->backgroundColor());
    }
    t.stack()->undo();
    QCOMPARE(t.sheets(), before);
}

void TestProjectSheetList::insertNewSheetsBreakingTheStep()
{
    Fixture t;
    // One double page more is fine; a count past the maximum or outside the range is refused.
    QCOMPARE(t.project->insertNewSheets(2, 36).size(), 36);
    QCOMPARE(Project::pageCount(t.sheets()), 96);
    // Emptied so that the count of 0 at the end shows that the refused calls below left no step.
    t.stack()->clear();
    const QList<Sheet *> before = t.sheets();
    // One double page more would give 98 pages. The next call would also go to position 1, which
    // lies before the insertable range.
    QVERIFY(t.project->insertNewSheets(2, 1).isEmpty());
    QVERIFY(t.project->insertNewSheets(1, 1).isEmpty());

    // A product whose step the new pages would break.
    ProductFixture fixture;
    fixture.pageMin = 24;
    fixture.pageMax = 96;
    // With a step of 4 the allowed page counts are 24, 28, 32 and so on. One double page gives 26
    // and is refused, two give 28 and are accepted. Asking for 0 sheets returns an empty list as
    // well.
    fixture.pageStep = 4;
    std::unique_ptr<Product> steps = fixture.make();
    Project project;
    project.setProduct(steps.get());
    project.appendSheets(steps->createSheets(24));
    project.connectToRoot();
    const QList<Sheet *> stepped = project.sheets();
    QVERIFY(project.insertNewSheets(2, 1).isEmpty());
    QVERIFY(project.insertNewSheets(2, 0).isEmpty());
    QCOMPARE(project.insertNewSheets(2, 2).size(), 2);
    QCOMPARE(project.undoStack()->count(), 1);
    QCOMPARE(t.sheets(), before);
    QCOMPARE(t.stack()->count(), 0);
    // Only the accepted call changed the list, and by exactly its two sheets.
    QCOMPARE(stepped.size() + 2, project.sheets().size());
}

// The new project starts with 3 sheets and must end up with empty sheets of the same types as
// those of the old one, in their order. A sheet that cannot be created empty is left out with a
// warning.
void TestProjectSheetList::recreateSheetsLikeSkipsWhatItCannotCopy()
{
    Fixture old(1, 24, false);
    Fixture fresh(1, 2, false);
    LogCapture log;
    fresh.project->recreateSheetsLike(old.project.get());
    // The cover has no empty copy: 13 sheets, no null among them.
    QCOMPARE(fresh.sheets().size(), 13);
    QVERIFY(!fresh.sheets().contains(nullptr));
    QVERIFY(log.contains(QStringLiteral("Project::recreateSheetsLike"), QtWarningMsg));
    for (int i = 0; i < 13; ++i)
        QCOMPARE(fresh.sheets().at(i)->type(), old.sheets().at(i + 1)->type());
    // The sheet that was current before has been replaced, so the project must point to one from
    // the new list.
    QCOMPARE(fresh.project->currentSheet(), fresh.sheets().constFirst());
}

VELMORA_TEST_MAIN(TestProjectSheetList)
#include "tst_projectsheetlist.moc"
