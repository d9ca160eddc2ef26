// Sheet controls in the editor: the buttons and rows a sheet gets by product and sheet type,
// their visibility rules, their placing at two zooms, the page captions and what rebuilds them,
// hover looks and cursors, the clicks that open the layout switcher, and the automatic-layout
// rows stepping through the layouts a recording applier answers.
#include "EditorFixture.h"
#include "LogCapture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/AutoLayoutButtonGraphicsItem.h"
#include "graphics/ButtonGraphicsItem.h"
#include "graphics/ControlActor.h"
#include "graphics/DescGraphicsItem.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverableGraphicsPathItem.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetDescGraphicsItem.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "gui/DrawingProjectWidget.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"
#include "util/Utilities.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// The product kinds these tests pass through setupFor into EditorSetup::productKind. Together with
// the sheet type and the theme pack key, the kind decides which buttons and rows a sheet gets; the
// table of buttonsPerSheet lists the combinations.
constexpr int kBook = 1;
constexpr int kWired = 4;
constexpr int kCalendar = 5;
constexpr int kFoldedCard = 9;
// The kind the visibility table uses for a product whose editing is locked: its sheet has a button
// and a row, yet neither shows in either state of automatic layout.
constexpr int kAdventCalendar = 31;

// What the recording applier was asked and what it applied.
struct ApplierRecord
{
    // One call of layoutsForSheet, reduced to the element type asked for and the counts of its
    // placements. The counts tell whether a row looked at what its side of the sheet holds now.
    struct Question
    {
        int elementType = 0;
        int images = 0;
        int texts = 0;
    };
    struct Applied
    {
        // Guarded, because templates are deleted during and after tests. The pointer then reads
        // null instead of dangling.
        QPointer<Sheet> layout;
        int elementType = 0;
        // Both defaults are the opposite of what rowSwitches expects, which is true here and false
        // for the template colours.
        bool keepItemStyles = false;
        bool useTemplateColors = true;
    };
    // The answers by element type and number of texts asked for.
    QHash<int, QList<QPointer<Sheet>>> answers;
    QHash<int, QList<QPointer<Sheet>>> answersWithText;
    QList<Question> questions;
    QList<Applied> applied;
};

// The appliers are created through the factory hook, so they reach the running test's record
// through this global. init() sets it and cleanup() clears it. RecordingApplier dereferences it
// unchecked, so no applier may be called outside that span.
ApplierRecord *g_record = nullptr;

// Takes the real applier's place for the two calls overridden here: it notes what it is asked,
// answers from the lists a test prepared and leaves a minimal change on the sheet.
class RecordingApplier : public ThemePackSheetApplier
{
public:
    using ThemePackSheetApplier::ThemePackSheetApplier;

    // The question is recorded before the answer is looked up, so an element type without a
    // prepared answer still counts as asked. QHash::value then gives an empty list, which the rows
    // see as having no layouts.
    QList<Sheet *> layoutsForSheet(const ImagePlacementList &placements, int elementType) override
    {
        g_record->questions.append({elementType, placements.imageCount(), placements.textCount()});
        // One text in the placements is enough to switch lists. A row that adds a text to an empty
        // side asks with 0 images and 1 text and so reads answersWithText, while a side with one
        // photo reads answers.
        const QList<QPointer<Sheet>> answer = placements.textCount() > 0
                                                  ? g_record->answersWithText.value(elementType)
                                                  : g_record->answers.value(elementType);
        QList<Sheet *> sheets;
        // Templates deleted since the list was prepared are dropped and the order of the others
        // stays: L1, L2, L3 without L2 answers L1, L3.
        for (const QPointer<Sheet> &sheet : answer) {
            if (sheet)
                sheets.append(sheet.data());
        }
        return sheets;
    }
    void applyLayoutToSheet(Sheet *sheet, Sheet *templateSheet, int elementType, bool keepItemStyles,
                            bool useTemplateColors) override
    {
        // Both sheets must be non-null. The hash set below joins the element type and the
        // template's id, so applying L3 for type 4 gives "4;L3". That gives each application a
        // change on the sheet itself, from which the tests see the undo step and the row's new
        // current layout.
        g_record->applied.append({templateSheet, elementType, keepItemStyles, useTemplateColors});
        // The step's own change, as the real applier's frames would be.
        sheet->setThemepackSheetHash(QStringLiteral("%1;%2").arg(elementType).arg(templateSheet->sheetId()),
                                     true);
    }
};

// The four listed types need the DoublePageSheet class, the others a plain Sheet. At the default
// 400 by 300 the middle lies at x = 200, which is why the tests put boxes at x = 50 for the left
// page and at x = 250 for the right one. The sheet has no parent, so the caller must hand it to a
// project or delete it.
Sheet *makeSheetOfType(int type, const QSizeF &size = QSizeF(400, 300))
{
    Sheet *sheet = type == Sheet::DoublePage || type == Sheet::FirstAndLast || type == Sheet::FirstPage ||
                           type == Sheet::LastPage
                       ? new DoublePageSheet
                       : new Sheet;
    sheet->initialize(type, size, QRectF(QPointF(0, 0), size));
    return sheet;
}

// The sheet is made later, when the fixture calls makeSheet. The lambda therefore holds the type
// by value, and a test can still replace makeSheet before it builds the page.
EditorSetup setupFor(int kind, int sheetType, const QString &key = QString())
{
    EditorSetup setup;
    setup.productKind = kind;
    setup.productThemePackKey = key;
    setup.makeSheet = [sheetType] { return makeSheetOfType(sheetType); };
    return setup;
}

// A shown editor in single-sheet mode with the current sheet pinned at a scale.
struct ControlsPage
{
    // The order matters: the display mode is set before the current sheet is pinned, and the
    // positions are updated last, because the placing depends on the scale then in force. Without
    // a control actor the update is skipped and the test finds actor() null.
    explicit ControlsPage(const EditorSetup &setup, double scale = 1.0) : editor(setup)
    {
        exposed = editor.show();
        editor.setDisplayMode(GraphicsScene::SingleSheetMode);
        editor.pinCurrentSheet(scale);
        if (ControlActor *control = actor())
            control->updateSheetPositions();
    }
    // Looked up anew on each call instead of being kept, so it follows the current orbit. Null
    // when there is no current orbit.
    ControlActor *actor() const
    {
        SheetOrbit *orbit = editor.currentOrbit();
        return orbit ? orbit->controlActor() : nullptr;
    }
    // Sides are 0 for the left page, 1 for the right page and 2 for the whole sheet. A side
    // without a row gives null, as QMap::value answers an absent key with a null pointer.
    AutoLayoutButtonGraphicsItem *row(int side) const
    {
        return actor() ? actor()->autoLayoutButtons().value(side) : nullptr;
    }

    EditorFixture editor;
    bool exposed = false;
};

// Delivers a press straight to the item, past the view and its hit testing, so the item gets it
// wherever it lies on screen. The position is in the item's own coordinates and the scene position
// is derived from it; the item must be in the scene that sends.
void sendPress(QGraphicsScene *scene, QGraphicsItem *item, const QPointF &pos,
               Qt::MouseButton button = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setPos(pos);
    event.setScenePos(item->mapToScene(pos));
    event.setButton(button);
    event.setButtons(button);
    event.setAccepted(false);
    // QGraphicsScene::sendEvent does not deliver to a disabled item, so a press that should test a
    // disabled child has to go to its enabled parent, as pressChild does.
    scene->sendEvent(item, &event);
}

// A press in the middle of a row's child.
void pressChild(AutoLayoutButtonGraphicsItem *row, HoverableGraphicsPathItem *child)
{
    // The event goes to the row and not to the child, with the child's centre shifted into the
    // row's coordinates. It is the row that finds out which child was hit and whether that child
    // is enabled.
    sendPress(row->scene(), row, child->pos() + child->boundingRect().center());
}

// Absolute tolerance for positions that went through a division by the zoom. A NaN compares false,
// so it fails the check instead of slipping through.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

// Templates are compared by id, since answerThree may create several sheets with the same ids. A
// null entry becomes the word "null", so a comparison reports it instead of crashing.
QStringList sheetIds(const QList<Sheet *> &sheets)
{
    QStringList ids;
    for (const Sheet *sheet : sheets)
        ids.append(sheet ? sheet->sheetId() : QStringLiteral("null"));
    return ids;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so the
// record, the events and the template sheets start afresh every time. The three hooks set in
// init() are what ties the controls under test to the members below.
class TestSheetControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonsPerSheet_data();
    void buttonsPerSheet();
    void renderScenesGetCaptionsOnly();
    void visibility_data();
    void visibility();
    void visibilityWhileEditing();
    void placement_data();
    void placement();
    void tileRows_data();
    void tileRows();
    void captions();
    void captionRebuilds();
    void captionsPaint();
    void hover();
    void layoutSwitcherClicks();
    void rowSwitches_data();
    void rowSwitches();
    void singleLayout();
    void addText_data();
    void addText();
    void reactions();
    void sideChangedWithoutInsert_data();
    void sideChangedWithoutInsert();
    void withoutApplier();
    void deletedTemplate();
    void goneSheet();
    void finitePositions_data();
    void finitePositions();
    void missingIcon();
    void rowLook();
    void deferredUntilShown();

private:
    // Three template layouts L1, L2, L3 for the element type.
    void answerThree(int elementType);
    Sheet *templateSheet(const QString &id);

    ApplierRecord mRecord;
    // The project the lookup hook hands out as the layout pack. It lives as long as the test
    // object, so cleanup() has to empty it between tests.
    Project mTemplate;
    // Set to false before the page is built to make the lookup answer null, as withoutApplier
    // does.
    bool mHasMaster = true;
    // The rows' analytics events, each as category/action/label/value in the order they were sent.
    QStringList mEvents;
};

// Set once for the whole run, because several tests compare the exact events the rows report.
void TestSheetControls::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
}

void TestSheetControls::init()
{
    mRecord = ApplierRecord();
    mHasMaster = true;
    mEvents.clear();
    // Must point at the fresh record before a row can create an applier through the factory below.
    g_record = &mRecord;
    ThemePackSheetApplier::setFactoryForTesting([](Project *templateProject, Project *project) {
        return new RecordingApplier(templateProject, project);
    });
    // Reads mHasMaster at the time of the call, so a test may change it after init(). A null
    // product has no master project either.
    ThemePackManager::setMasterProjectLookupForTesting(
        [this](const Product *product) { return product && mHasMaster ? &mTemplate : nullptr; });
    // Drops actions without "SmartLayout" in their name, and also ActivateSmartLayout, which
    // switching the setting on sends. What is left comes from presses on a row, so tests can
    // compare the whole list.
    GoogleAnalyticsManager::setEventSinkForTesting([this](AnalyticsCategory category, const QString &action,
                                                          const QString &label, int value) {
        // Only the rows' own events (switching automatic layout on reports one too).
        if (!action.contains(QLatin1String("SmartLayout")) || action == QLatin1String("ActivateSmartLayout"))
            return;
        // An empty label leaves two slashes in a row: a press on the next button reads
        // "Project/SwitchSmartLayout//-1", with -1 as the event's value.
        mEvents.append(QStringLiteral("%1/%2/%3/%4")
                           .arg(GoogleAnalyticsManager::categoryName(category), action, label)
                           .arg(value));
    });
}

// The hooks are taken out first, since they refer to this object and its record. Clearing g_record
// before them would leave a factory whose appliers write through a null pointer.
void TestSheetControls::cleanup()
{
    ThemePackSheetApplier::setFactoryForTesting({});
    ThemePackManager::setMasterProjectLookupForTesting({});
    GoogleAnalyticsManager::setEventSinkForTesting({});
    g_record = nullptr;
    // The list is copied before the removal, as the project no longer knows the sheets afterwards
    // and they still have to be deleted. Deleting them first would leave the project with dangling
    // pointers. A template a test removed and deleted itself is no longer in the list, so nothing
    // is deleted twice.
    const QList<Sheet *> templates = mTemplate.sheets();
    mTemplate.suspendUndo();
    mTemplate.removeSheets(templates);
    mTemplate.resumeUndo();
    qDeleteAll(templates);
}

// Makes a double page whatever element type it will answer for, since the tests look at its id and
// not at its content. cleanup() deletes it through mTemplate, so a test must not delete it without
// removing it from there first.
Sheet *TestSheetControls::templateSheet(const QString &id)
{
    Sheet *sheet = makeSheetOfType(Sheet::DoublePage);
    sheet->setSheetId(id);
    mTemplate.addSheet(sheet);
    return sheet;
}

// Each call creates three new sheets, so calling it for the left and the right page gives six
// sheets, two of each id. The answers serve questions without a text; a side holding a text needs
// answersWithText filled as well.
void TestSheetControls::answerThree(int elementType)
{
    QList<QPointer<Sheet>> list;
    for (const char *id : {"L1", "L2", "L3"})
        list.append(templateSheet(QString::fromLatin1(id)));
    mRecord.answers.insert(elementType, list);
}

void TestSheetControls::buttonsPerSheet_data()
{
    // QTestData checks that each value has exactly its column's type, so the rows below cast the
    // sheet type enumerators to int and write out QList<int> and QString.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("materialCover");
    // Sides and element types in creation order.
    QTest::addColumn<QList<int>>("buttonSides");
    QTest::addColumn<QList<int>>("buttonTypes");
    QTest::addColumn<QList<int>>("rowSides");
    QTest::addColumn<QList<int>>("rowTypes");
    QTest::addColumn<QString>("wholeTip");

    // For sheets without a button or a row on any side.
    const QList<int> none;
    // The whole-sheet button is created first, then left and right, hence the sides 2, 0, 1 with
    // their element types in the same order. Rows exist for the two pages alone, so the
    // whole-sheet type 8 appears among the buttons but not among the rows.
    QTest::newRow("book double page")
        << kBook << int(Sheet::DoublePage) << QString() << false << QList<int>{2, 0, 1} << QList<int>{8, 2, 4}
        << QList<int>{0, 1} << QList<int>{2, 4} << QStringLiteral("Change Doublesheet Layout");
    QTest::newRow("book cover") << kBook << int(Sheet::Cover) << QString() << false << QList<int>{2, 0, 1}
                                << QList<int>{1, 256, 512} << QList<int>{0, 1} << QList<int>{256, 512}
                                << QStringLiteral("Change Cover Layout");
    // The key by itself changes nothing: a book cover keeps element type 1 for the whole sheet, as
    // without a key.
    QTest::newRow("book cover, key CAR") << kBook << int(Sheet::Cover) << QStringLiteral("CAR") << false
                                         << QList<int>{2, 0, 1} << QList<int>{1, 256, 512} << QList<int>{0, 1}
                                         << QList<int>{256, 512} << QStringLiteral("Change Cover Layout");
    // Kind and key together change the whole-sheet type, from 1 to 8. The page types 256 and 512
    // stay as they are.
    QTest::newRow("wired cover, key CAR")
        << kWired << int(Sheet::Cover) << QStringLiteral("CAR") << false << QList<int>{2, 0, 1}
        << QList<int>{8, 256, 512} << QList<int>{0, 1} << QList<int>{256, 512}
        << QStringLiteral("Change Cover Layout");
    // The key is compared with regard to case: in lower case the cover falls back to type 1.
    QTest::newRow("wired cover, key car")
        << kWired << int(Sheet::Cover) << QStringLiteral("car") << false << QList<int>{2, 0, 1}
        << QList<int>{1, 256, 512} << QList<int>{0, 1} << QList<int>{256, 512}
        << QStringLiteral("Change Cover Layout");
    // The same switch from 1 to 8 holds for a first-and-last sheet, whose pages use the types 2
    // and 4 of a double page. The tooltip still speaks of a cover.
    QTest::newRow("wired first and last, key CAR")
        << kWired << int(Sheet::FirstAndLast) << QStringLiteral("CAR") << false << QList<int>{2, 0, 1}
        << QList<int>{8, 2, 4} << QList<int>{0, 1} << QList<int>{2, 4}
        << QStringLiteral("Change Cover Layout");
    QTest::newRow("book first and last") << kBook << int(Sheet::FirstAndLast) << QString() << false
                                         << QList<int>{2, 0, 1} << QList<int>{1, 2, 4} << QList<int>{0, 1}
                                         << QList<int>{2, 4} << QStringLiteral("Change Cover Layout");
    // A calendar has no left and right controls. Its one row belongs to side 2 and has the
    // button's element type, on the cover as well as on the page below.
    QTest::newRow("calendar cover") << kCalendar << int(Sheet::CalenderCover) << QString() << false
                                    << QList<int>{2} << QList<int>{1} << QList<int>{2} << QList<int>{1}
                                    << QStringLiteral("Change Cover Layout");
    QTest::newRow("calendar page") << kCalendar << int(Sheet::CalenderPage) << QString() << false
                                   << QList<int>{2} << QList<int>{8} << QList<int>{2} << QList<int>{8}
                                   << QStringLiteral("Change Doublesheet Layout");
    // A single page that lies on the right, so it gets the right button and row and no whole-sheet
    // button. The tooltip stays empty here because the test reads it for side 2 alone.
    QTest::newRow("book first page") << kBook << int(Sheet::FirstPage) << QString() << false << QList<int>{1}
                                     << QList<int>{4} << QList<int>{1} << QList<int>{4} << QString();
    // A card has the whole-sheet button without an automatic-layout row, so a side with a button
    // need not have a row.
    QTest::newRow("folded card") << kFoldedCard << int(Sheet::DoublePage) << QString() << false
                                 << QList<int>{2} << QList<int>{8} << none << none
                                 << QStringLiteral("Change Doublesheet Layout");
    QTest::newRow("back cover") << kBook << int(Sheet::BackCover) << QString() << false << none << none
                                << none << none << QString();
    QTest::newRow("single cover") << kBook << int(Sheet::SingleCover) << QString() << false << none << none
                                  << none << none << QString();
    // Asks for the MaterialCoverSheet class in place of the plain sheet. The type is Cover, which
    // gives a book three buttons above, yet this sheet gets none.
    QTest::newRow("material cover") << 3 << int(Sheet::Cover) << QString() << true << none << none << none
                                    << none << QString();
}

// Walks the actor's children once, sorts them into buttons and rows by their class and compares
// sides and element types with the table in creation order. Other children, such as the page
// captions, match neither cast and are passed over.
void TestSheetControls::buttonsPerSheet()
{
    QFETCH(int, kind);
    QFETCH(int, sheetType);
    QFETCH(QString, key);
    QFETCH(bool, materialCover);
    QFETCH(QList<int>, buttonSides);
    QFETCH(QList<int>, buttonTypes);
    QFETCH(QList<int>, rowSides);
    QFETCH(QList<int>, rowTypes);
    QFETCH(QString, wholeTip);

    EditorSetup setup = setupFor(kind, sheetType, key);
    // Replaces the maker that setupFor installed. This must happen before the page is built, as
    // the fixture calls the maker then.
    if (materialCover) {
        setup.makeSheet = [] {
            auto *sheet = new MaterialCoverSheet;
            sheet->initialize(Sheet::Cover, QSizeF(400, 300), QRectF(0, 0, 400, 300));
            return sheet;
        };
    }
    ControlsPage page(setup);
    ControlActor *actor = page.actor();
    QVERIFY(actor);
    QList<int> sides, types, rows, rowElementTypes;
    for (QGraphicsItem *child : actor->childItems()) {
        if (auto *button = dynamic_cast<ButtonGraphicsItem *>(child)) {
            // Holds as long as no row has been collected yet, so a button created after a row
            // fails here, whatever the order within the two groups.
            QVERIFY2(rows.isEmpty(), "the change-layout buttons come first");
            sides.append(button->side());
            types.append(button->elementType());
            if (button->side() == 2) {
                QCOMPARE(button->toolTip(), wholeTip);
                // The whole-sheet button explains itself by its tooltip alone. The two page
                // buttons also carry a caption, which must repeat the tooltip word for word.
                QVERIFY(!button->caption());
            } else {
                QVERIFY(button->caption());
                QCOMPARE(button->caption()->text(), button->toolTip());
                QCOMPARE(button->toolTip(), button->side() == 0 ? QStringLiteral("Change Left Layout")
                                                                : QStringLiteral("Change Right Layout"));
            }
        } else if (auto *row = dynamic_cast<AutoLayoutButtonGraphicsItem *>(child)) {
            rows.append(row->side());
            rowElementTypes.append(row->elementType());
            // The size in the editor. On the tiles of the overview the same class uses 24, as
            // tileRows checks.
            QCOMPARE(row->iconSize(), 30.0);
        }
    }
    QCOMPARE(sides, buttonSides);
    QCOMPARE(types, buttonTypes);
    QCOMPARE(rows, rowSides);
    QCOMPARE(rowElementTypes, rowTypes);
    // The actor's maps are keyed by side, so their sizes match the child counts only if each side
    // occurs once and nothing was created without being registered.
    QCOMPARE(actor->layoutButtons().keys().size(), buttonSides.size());
    QCOMPARE(actor->autoLayoutButtons().keys().size(), rowSides.size());
}

// Builds a control actor by hand for a scene that renders an order PDF. Such a scene has no user
// to press anything, so buttons and rows must not be created, while the captions of both pages
// are.
void TestSheetControls::renderScenesGetCaptionsOnly()
{
    EditorFixture editor(setupFor(kBook, Sheet::DoublePage));
    Sheet *sheet = editor.sheet();
    GraphicsScene render(GraphicsScene::OrderPdfContext);
    SheetGraphics *graphics = sheet->sheetGraphics(&render);
    QVERIFY(graphics);
    // Declared after the scene it is built for, so it is destroyed before that scene.
    ControlActor actor(graphics, &render);
    QVERIFY(actor.layoutButtons().isEmpty());
    QVERIFY(actor.autoLayoutButtons().isEmpty());
    QCOMPARE(actor.captions().keys(), (QList<int>{0, 1}));
}

// Buttons and rows exclude each other: with automatic layout off the buttons show, with it on the
// rows do. Locked editing hides both in either state.
void TestSheetControls::visibility_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("buttonsShown");
    QTest::addColumn<bool>("rowsShown");
    QTest::newRow("automatic layout off") << kBook << false << true << false;
    QTest::newRow("automatic layout on") << kBook << true << false << true;
    QTest::newRow("editing locked, off") << kAdventCalendar << false << false << false;
    QTest::newRow("editing locked, on") << kAdventCalendar << true << false << false;
}

void TestSheetControls::visibility()
{
    QFETCH(int, kind);
    QFETCH(bool, autoLayout);
    QFETCH(bool, buttonsShown);
    QFETCH(bool, rowsShown);
    // A calendar page offers a whole-sheet button and row for either kind.
    ControlsPage page(setupFor(kind, kind == kBook ? Sheet::DoublePage : Sheet::CalenderPage));
    ControlActor *actor = page.actor();
    QVERIFY(actor);
    // Without these two checks an actor that created no controls would pass, since the loops below
    // would have nothing to compare.
    QVERIFY(!actor->layoutButtons().isEmpty());
    QVERIFY(!actor->autoLayoutButtons().isEmpty());
    // The change of the setting is what the actor follows.
    page.editor.project.setAutoLayoutActive(!autoLayout);
    // The call before sets the opposite value, so this one is a real change whatever the project
    // started with, and the actor is certain to be told.
    page.editor.project.setAutoLayoutActive(autoLayout);
    for (ButtonGraphicsItem *button : actor->layoutButtons())
        QCOMPARE(button->isVisible(), buttonsShown);
    for (AutoLayoutButtonGraphicsItem *row : actor->autoLayoutButtons())
        QCOMPARE(row->isVisible(), rowsShown);
}

// Editing a text hides buttons and rows in both states of automatic layout, and changes of the
// setting during the editing must not bring them back. When the editing ends, the set that fits
// the current setting shows again.
void TestSheetControls::visibilityWhileEditing()
{
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    ControlActor *actor = page.actor();
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(20, 20, 100, 40));
    for (bool autoLayout : {false, true}) {
        page.editor.project.setAutoLayoutActive(autoLayout);
        text->setIsEditing(true);
        // The setting changed while the box is edited: the buttons stay hidden.
        page.editor.project.setAutoLayoutActive(!autoLayout);
        page.editor.project.setAutoLayoutActive(autoLayout);
        for (ButtonGraphicsItem *button : actor->layoutButtons())
            QVERIFY(!button->isVisible());
        for (AutoLayoutButtonGraphicsItem *row : actor->autoLayoutButtons())
            QVERIFY(!row->isVisible());
        // Taken while the box is still being edited. Ending the editing has to place the controls
        // anew before setIsEditing returns, as nothing here waits for the event loop.
        const int placed = actor->sheetPositionUpdates();
        text->setIsEditing(false);
        QVERIFY(actor->sheetPositionUpdates() > placed);
        for (ButtonGraphicsItem *button : actor->layoutButtons())
            QCOMPARE(button->isVisible(), !autoLayout);
        for (AutoLayoutButtonGraphicsItem *row : actor->autoLayoutButtons())
            QCOMPARE(row->isVisible(), autoLayout);
    }
}

void TestSheetControls::placement_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 3") << 3.0;
}

// Checks the placing in two systems. Positions are in the sheet's units and scale with it, while
// the buttons and rows keep their size in pixels.
void TestSheetControls::placement()
{
    QFETCH(double, scale);
    ControlsPage page(setupFor(kBook, Sheet::DoublePage), scale);
    ControlActor *actor = page.actor();
    QVERIFY(actor);
    const QRectF sheet = actor->boundingRect();
    const QTransform device = page.editor.view->viewportTransform();

    for (ButtonGraphicsItem *button : actor->layoutButtons()) {
        // The pixel size does not follow the zoom.
        const QRectF onScreen = button->deviceTransform(device).mapRect(button->boundingRect());
        QVERIFY(near(onScreen.width(), button->boundingRect().width()));
        QVERIFY(near(onScreen.height(), button->boundingRect().height()));
        QVERIFY(near(button->pos().y(), sheet.bottom() + 4));
        // A width in pixels covers fewer sheet units the further the view is zoomed in: 90 pixels
        // take 30 units at zoom 3. The right and centre alignment below only holds if the actor
        // makes the same division.
        const double width = button->boundingRect().width() / scale;
        if (button->side() == 0)
            QVERIFY(near(button->pos().x(), sheet.left()));
        else if (button->side() == 1)
            QVERIFY(near(button->pos().x() + width, sheet.right()));
        else
            QVERIFY(near(button->pos().x() + width / 2, sheet.center().x()));
    }
    // The caption beside the icon: right of it on the left page, left of it on the right page.
    ButtonGraphicsItem *left = actor->layoutButtons().value(0);
    ButtonGraphicsItem *right = actor->layoutButtons().value(1);
    // The icon's width of 15 plus a gap of 8 puts the left caption at x = 23. On the right page
    // the caption comes first and starts at 0.
    QCOMPARE(left->caption()->pos().x(), left->iconSize().width() + 8);
    QCOMPARE(right->caption()->pos().x(), 0.0);
    QCOMPARE(left->iconSize(), QSizeF(15, 17));
    QCOMPARE(actor->layoutButtons().value(2)->iconSize(), QSizeF(30, 17));

    // Captions 3 above the sheet at its left edge, right edge and centre.
    const QMap<int, SheetDescGraphicsItem *> captions = actor->captions();
    QCOMPARE(captions.keys(), (QList<int>{0, 1}));
    for (SheetDescGraphicsItem *caption : captions) {
        QVERIFY(near(caption->pos().y(), sheet.top() - 3));
        QVERIFY(near(caption->pos().x(), caption->position() == 0 ? sheet.left() : sheet.right()));
        QCOMPARE(caption->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(caption->font().pixelSize(), 14);
        // The caption's box ends at or above its own origin, so the origin is the line the text
        // stands on and the text stays 3 clear of the sheet.
        QVERIFY(caption->boundingRect().bottom() <= 0);
    }

    // The right page's row ends flush with the sheet's right edge: add text, previous, show all,
    // next; the left page's starts at the left edge with previous, show all, next, add text.
    page.editor.project.setAutoLayoutActive(true);
    // The rows are visible from here on, so their positions are brought up to date before they are
    // compared.
    actor->updateSheetPositions();
    AutoLayoutButtonGraphicsItem *rightRow = page.row(1);
    AutoLayoutButtonGraphicsItem *leftRow = page.row(0);
    QVERIFY(rightRow && leftRow);
    QVERIFY(near(rightRow->pos().y(), sheet.bottom() + 4));
    // Four children of 30 make 120 pixels, which is 40 sheet units at zoom 3. The row therefore
    // starts 40 left of the sheet's right edge there, and 120 left of it at zoom 1.
    QVERIFY(near(rightRow->pos().x() + rightRow->boundingRect().width() / scale, sheet.right()));
    QVERIFY(near(leftRow->pos().x(), sheet.left()));
    QCOMPARE(rightRow->boundingRect().width(), 4 * 30.0);
    const QList<HoverableGraphicsPathItem *> rightOrder{rightRow->addTextButton(), rightRow->previousButton(),
                                                        rightRow->showAllButton(), rightRow->nextButton()};
    const QList<HoverableGraphicsPathItem *> leftOrder{leftRow->previousButton(), leftRow->showAllButton(),
                                                       leftRow->nextButton(), leftRow->addTextButton()};
    // Both orders run from left to right. Add text is first on the right page, at x = 0, and last
    // on the left page, at x = 90, so it lies towards the sheet's middle on the left and farthest
    // from the edge on the right.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rightOrder.at(i)->pos(), QPointF(30.0 * i, 0));
        QCOMPARE(leftOrder.at(i)->pos(), QPointF(30.0 * i, 0));
        QVERIFY(rightOrder.at(i)->isVisible());
    }
    const QRectF rowOnScreen = rightRow->deviceTransform(device).mapRect(rightRow->boundingRect());
    QVERIFY(near(rowOnScreen.width(), 120));
}

void TestSheetControls::tileRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<QList<int>>("sides");
    QTest::newRow("double page") << kBook << int(Sheet::DoublePage) << QList<int>{0, 1};
    QTest::newRow("calendar page, whole sheet") << kCalendar << int(Sheet::CalenderPage) << QList<int>{2};
}

// The rows on an overview tile are smaller and offer two actions. Show all and add text exist as
// children but stay hidden.
void TestSheetControls::tileRows()
{
    QFETCH(int, kind);
    QFETCH(int, sheetType);
    QFETCH(QList<int>, sides);
    EditorFixture editor(setupFor(kind, sheetType));
    QVERIFY(editor.show());
    editor.project.setAutoLayoutActive(true);
    editor.setDisplayMode(GraphicsScene::OverviewMode);
    PreviewSheetGraphics *tile = editor.scene->overviewDisplay()->previewSheetForIndex(0);
    QVERIFY(tile);
    tile->setSelected(true);
    const QMap<int, AutoLayoutButtonGraphicsItem *> rows = tile->layoutButtons();
    QCOMPARE(rows.keys(), sides);
    // The tile's rectangle is larger than the area the rows align to: 15 is taken off at either
    // side and 35 at the bottom.
    const QRectF inset = tile->boundingRect().adjusted(15, 0, -15, -35);
    for (AutoLayoutButtonGraphicsItem *row : rows) {
        QVERIFY(row->isVisible());
        QCOMPARE(row->iconSize(), 24.0);
        QVERIFY(row->previousButton()->isVisible());
        QVERIFY(row->nextButton()->isVisible());
        QVERIFY(!row->showAllButton()->isVisible());
        QVERIFY(!row->addTextButton()->isVisible());
        // Two visible children of 24 make 48. The hidden ones must not widen the row, or its right
        // alignment would be off by their width.
        QCOMPARE(row->boundingRect().width(), 48.0);
        QVERIFY(near(row->pos().y(), inset.bottom() + 4));
        // The whole-sheet row of the calendar page, side 2, takes the else branch: it ends at the
        // right edge like a right page's row and is not centred as the whole-sheet button is.
        if (row->side() == 0)
            QVERIFY(near(row->pos().x(), inset.left()));
        else
            QVERIFY(near(row->pos().x() + 48, inset.right()));
    }
}

// Takes the cover of a product with 24 pages, which has a third caption for the spine in the
// centre, and then widens it to see the captions move to the new right edge and centre.
void TestSheetControls::captions()
{
    EditorSetup setup;
    setup.productPages = 24;
    ControlsPage page(setup);
    Sheet *cover = page.editor.sheet(0);
    QVERIFY(cover);
    SheetOrbit *orbit = page.editor.scene->sheetOrbit(cover);
    QVERIFY(orbit);
    // Collected by position, so the comparison does not depend on the order in which the captions
    // were created.
    QMap<int, QString> texts;
    for (SheetDescGraphicsItem *caption : orbit->controlActor()->captions())
        texts.insert(caption->position(), caption->text());
    QCOMPARE(texts, (QMap<int, QString>{{0, QStringLiteral("Cover back")},
                                        {1, QStringLiteral("Cover front")},
                                        {2, QStringLiteral("Spine")}}));
    // The centred caption straddles the sheet's middle.
    SheetDescGraphicsItem *spine = orbit->controlActor()->captions().value(2);
    // The box of the centre caption is symmetric about its own origin. Its position can then be
    // the sheet's centre itself, whatever the length of the text.
    QVERIFY(near(spine->boundingRect().center().x(), 0));
    QVERIFY(near(spine->pos().x(), orbit->controlActor()->boundingRect().center().x()));

    // A cover that grows (its spine follows the paper) takes its captions along.
    const QSizeF size = cover->size();
    page.editor.project.suspendUndo();
    cover->setSize(QSizeF(size.width() + 40, size.height()));
    page.editor.project.resumeUndo();
    // Lets queued updates run before the new bounds are read, so the captions may follow either at
    // once or from the event loop.
    QCoreApplication::processEvents();
    const QRectF bounds = orbit->controlActor()->boundingRect();
    QVERIFY2(near(orbit->controlActor()->captions().value(1)->pos().x(), bounds.right()),
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(orbit->controlActor()->captions().value(1)->pos().x())
                            .arg(bounds.right())));
    QVERIFY(near(orbit->controlActor()->captions().value(2)->pos().x(), bounds.center().x()));
}

void TestSheetControls::captionRebuilds()
{
    EditorSetup setup;
    setup.productPages = 24;
    ControlsPage page(setup);
    Project &project = page.editor.project;
    Sheet *spread = page.editor.sheet(3);
    QVERIFY(spread && spread->type() == Sheet::DoublePage);
    ControlActor *actor = page.editor.scene->sheetOrbit(spread)->controlActor();
    // Asks the actor for its captions on each call. A rebuild replaces the items, so pointers kept
    // from before must not be used afterwards.
    auto captionTexts = [actor] {
        QStringList texts;
        for (SheetDescGraphicsItem *caption : actor->captions())
            texts.append(caption->text());
        return texts;
    };
    const QStringList before = captionTexts();
    QCOMPARE(before.size(), 2);
    // Skips the five characters of "Page " and reads the number, so "Page 4" gives 4. The test
    // thus does not depend on where the product starts to count and only expects the two pages to
    // follow each other.
    const int first = before.constFirst().mid(5).toInt();
    QCOMPARE(before,
             (QStringList{QStringLiteral("Page %1").arg(first), QStringLiteral("Page %1").arg(first + 1)}));

    // Two pages inserted before it: the captions follow at once.
    project.insertSheets(2, {makeSheetOfType(Sheet::DoublePage, spread->size())});
    // One double page inserted in front adds two pages: captions 4 and 5 become 6 and 7. There is
    // no wait in between, so the update has to happen within insertSheets.
    QCOMPARE(captionTexts(), (QStringList{QStringLiteral("Page %1").arg(first + 2),
                                          QStringLiteral("Page %1").arg(first + 3)}));

    // An orientation change and the end of a long operation rebuild them from the event loop.
    for (int signal = 0; signal < 2; ++signal) {
        // The captions of before carry a mark; the rebuilt ones do not.
        for (SheetDescGraphicsItem *caption : actor->captions())
            caption->setData(0, QStringLiteral("before"));
        if (signal == 0)
            emit project.orientationChanged();
        else
            emit project.longRunningProcessFinished();
        // Right after the signal the old items must still be there, which shows that the rebuild
        // is queued and not done inside the signal. The line after it then runs the event loop
        // until an item without the mark appears.
        QCOMPARE(actor->captions().value(0)->data(0).toString(), QStringLiteral("before"));
        QTRY_VERIFY(actor->captions().value(0)->data(0).isNull());
        QCOMPARE(actor->captions().size(), 2);
        QVERIFY(actor->captions().value(1)->data(0).isNull());
    }
}

void TestSheetControls::captionsPaint()
{
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    ControlActor *actor = page.actor();
    SheetDescGraphicsItem *caption = actor->captions().value(0);
    QVERIFY(caption && !caption->text().isEmpty());
    // The image has the size of the caption's box. The painter is shifted by the box's corner
    // because the text lies above the item's origin and would otherwise fall outside the image.
    QImage image(caption->boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-caption->boundingRect().topLeft());
        caption->paint(&painter, nullptr, nullptr);
    }
    // Looks for one fully opaque pixel in the text colour and stops there. Smoothed edges of the
    // letters are partly transparent, so they cannot count as a match.
    bool grey = false;
    for (int y = 0; y < image.height() && !grey; ++y) {
        for (int x = 0; x < image.width() && !grey; ++x)
            grey = qAlpha(image.pixel(x, y)) == 255 && QColor(image.pixel(x, y)) == QColor(0xb2, 0xb2, 0xb2);
    }
    QVERIFY2(grey, "the caption's text is drawn in #b2b2b2");

    // An empty caption paints nothing.
    SheetDescGraphicsItem empty(actor, 0, QString());
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        empty.paint(&painter, nullptr, nullptr);
    }
    // Compared with a new transparent image of the same size and format, so a single stray pixel
    // drawn for the empty text would show.
    QCOMPARE(image, [&] {
        QImage clear(image.size(), image.format());
        clear.fill(Qt::transparent);
        return clear;
    }());
    DescGraphicsItem emptyDesc(QString(), nullptr);
    {
        QPainter painter(&image);
        emptyDesc.paint(&painter, nullptr, nullptr);
    }
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

// Sets the hover state directly, without moving a mouse, and checks that icon and caption colour
// change together and change back. The second half checks the cursors of an enabled and a disabled
// child.
void TestSheetControls::hover()
{
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    ButtonGraphicsItem *left = page.actor()->layoutButtons().value(0);
    QVERIFY(left);
    const QImage normal = loadPixmap(QStringLiteral(":/images/ic_change_layout_left_24px.png")).toImage();
    const QImage hovered =
        loadPixmap(QStringLiteral(":/images/ic_change_layout_left_24px_hover.png")).toImage();
    // If a picture failed to load or both were the same, the comparisons below would hold without
    // any change on hover.
    QVERIFY(!normal.isNull() && !hovered.isNull() && normal != hovered);
    QCOMPARE(left->caption()->textColor(), QColor(QStringLiteral("#b2b2b2")));
    QCOMPARE(left->pixmap().toImage(), normal);
    bool again = false;
    left->setHovered(true, again);
    QCOMPARE(left->caption()->textColor(), QColor(QStringLiteral("#FFFFFF")));
    QCOMPARE(left->pixmap().toImage(), hovered);
    QVERIFY(left->isHovered());
    left->setHovered(false, again);
    QCOMPARE(left->caption()->textColor(), QColor(QStringLiteral("#b2b2b2")));
    QCOMPARE(left->pixmap().toImage(), normal);

    QCursor cursor;
    QVERIFY(left->hoverCursor(cursor));
    QCOMPARE(cursor.shape(), Qt::PointingHandCursor);
    // Without layouts the row's previous button is disabled: the forbidden cursor.
    page.editor.project.setAutoLayoutActive(true);
    AutoLayoutButtonGraphicsItem *row = page.row(0);
    // The sheet holds no box, so the row has no layouts to step through. Add text stays enabled
    // further down for the same reason: its side has no text yet.
    QVERIFY(!row->previousButton()->isEnabled());
    QVERIFY(row->previousButton()->hoverCursor(cursor));
    QCOMPARE(cursor.shape(), Qt::ForbiddenCursor);
    QVERIFY(row->addTextButton()->isEnabled());
    QVERIFY(row->addTextButton()->hoverCursor(cursor));
    QCOMPARE(cursor.shape(), Qt::PointingHandCursor);
}

// Follows a click from a button to the editor page that records the request as a pair of element
// type and scene position. It covers a scene without such a page, the buttons, the direct command
// and the row's show-all button.
void TestSheetControls::layoutSwitcherClicks()
{
    EditorFixture editor(setupFor(kBook, Sheet::DoublePage));
    // Without an editor page a click does nothing.
    {
        QVERIFY(editor.show());
        editor.setDisplayMode(GraphicsScene::SingleSheetMode);
        ControlActor *actor = editor.currentOrbit()->controlActor();
        ButtonGraphicsItem *left = actor->layoutButtons().value(0);
        sendPress(editor.scene, left, QPointF(2, 2));
        actor->openLayoutSwitcher(0);
    }
    // The fixture's own view is done with. From here on the same project is shown by a
    // DrawingProjectWidget, which has its own scene.
    editor.view->hide();

    DrawingProjectWidget page(&editor.project);
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    GraphicsScene *scene = page.graphicsScene();
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    page.drawingView()->relayout(true);
    // Taken from the widget's scene. The fixture's scene has another orbit and actor for the same
    // sheet, and clicks there would not reach this page.
    ControlActor *actor = scene->sheetOrbit(editor.sheet())->controlActor();
    ButtonGraphicsItem *left = actor->layoutButtons().value(0);
    ButtonGraphicsItem *whole = actor->layoutButtons().value(2);

    // A right press is not the button's.
    sendPress(scene, left, QPointF(2, 2), Qt::RightButton);
    QVERIFY(page.layoutSwitcherRequests().isEmpty());
    sendPress(scene, left, QPointF(2, 2));
    QCOMPARE(page.layoutSwitcherRequests().size(), 1);
    // 2 is the element type of the left page, as in the button table, not a side. The whole-sheet
    // request below has type 8 for side 2.
    QCOMPARE(page.layoutSwitcherRequests().constLast().first, 2);
    QCOMPARE(page.layoutSwitcherRequests().constLast().second, left->scenePos());

    // The controller's command: a side with a button opens its switcher, one without nothing.
    actor->openLayoutSwitcher(2);
    QCOMPARE(page.layoutSwitcherRequests().size(), 2);
    QCOMPARE(page.layoutSwitcherRequests().constLast(), qMakePair(8, whole->scenePos()));

    // A folded card has the whole-sheet button alone, so the commands for sides 0 and 1 find no
    // button and must leave the list of requests empty.
    EditorFixture card(setupFor(kFoldedCard, Sheet::DoublePage));
    DrawingProjectWidget cardPage(&card.project);
    cardPage.graphicsScene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    ControlActor *cardActor = cardPage.graphicsScene()->sheetOrbit(card.sheet())->controlActor();
    cardActor->openLayoutSwitcher(0);
    cardActor->openLayoutSwitcher(1);
    QVERIFY(cardPage.layoutSwitcherRequests().isEmpty());

    // The row's show-all button opens the switcher for its element type at the row.
    answerThree(ThemePack::LeftPageElement);
    // Lies between x = 50 and x = 150 on the left page. A side without content has no layouts, and
    // show all would then be disabled.
    editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(50, 50, 100, 80));
    editor.project.setAutoLayoutActive(true);
    actor->updateSheetPositions();
    AutoLayoutButtonGraphicsItem *row = actor->autoLayoutButtons().value(0);
    pressChild(row, row->showAllButton());
    QCOMPARE(page.layoutSwitcherRequests().size(), 3);
    QCOMPARE(page.layoutSwitcherRequests().constLast(), qMakePair(2, row->scenePos()));
    QCOMPARE(mEvents.constLast(), QStringLiteral("Project/ShowSmartLayouts//-1"));
    // Showing all layouts opens the choice and must not apply one by itself.
    QVERIFY(mRecord.applied.isEmpty());
}

// Each row names the layout the page starts with, the direction and the layouts that successive
// presses must apply out of L1, L2, L3.
void TestSheetControls::rowSwitches_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("applied");
    // Each press applies one layout; the list wraps around in both directions.
    QTest::newRow("L2, next, next") << QStringLiteral("L2") << true << QStringList{"L3", "L1"};
    // Going back from the first entry leads to the last one.
    QTest::newRow("L1, previous") << QStringLiteral("L1") << false << QStringList{"L3"};
    QTest::newRow("L3, next") << QStringLiteral("L3") << true << QStringList{"L1"};
    QTest::newRow("L2, previous, previous") << QStringLiteral("L2") << false << QStringList{"L1", "L3"};
    // An id that is not in the list gives no position to step from, so both directions start with
    // the first layout.
    QTest::newRow("unknown layout, next") << QStringLiteral("other") << true << QStringList{"L1"};
    QTest::newRow("unknown layout, previous") << QStringLiteral("other") << false << QStringList{"L1"};
    QTest::newRow("no layout, next") << QString() << true << QStringList{"L1", "L2"};
    // The first press applies L1, as for an unknown layout. The second then steps back from L1 and
    // wraps round to L3.
    QTest::newRow("no layout, previous") << QString() << false << QStringList{"L1", "L3"};
}

void TestSheetControls::rowSwitches()
{
    QFETCH(QString, current);
    QFETCH(bool, forward);
    QFETCH(QStringList, applied);
    // Prepared before automatic layout is switched on, because the row asks for its layouts as
    // soon as it becomes visible.
    answerThree(ThemePack::RightPageElement);
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    Sheet *sheet = page.editor.sheet();
    // A photo on the right page, so that there is something to lay out.
    page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(250, 50, 100, 80));
    if (!current.isEmpty())
        sheet->setThemepackSheetId(ThemePack::RightPageElement, current);
    page.editor.project.setAutoLayoutActive(true);
    AutoLayoutButtonGraphicsItem *row = page.row(1);
    QVERIFY(row);
    QCOMPARE(sheetIds(row->layouts()), (QStringList{"L1", "L2", "L3"}));
    QCOMPARE(mRecord.questions.constLast().elementType, int(ThemePack::RightPageElement));
    QCOMPARE(mRecord.questions.constLast().images, 1);
    QCOMPARE(mRecord.questions.constLast().texts, 0);
    // An id without a matching template gives no current layout, the same as having no id at all.
    QCOMPARE(row->currentLayout() ? row->currentLayout()->sheetId() : QString(),
             current == QLatin1String("other") ? QString() : current);
    QVERIFY(row->previousButton()->isEnabled());
    QVERIFY(row->nextButton()->isEnabled());

    QUndoStack *stack = page.editor.project.undoStack();
    QStringList done;
    // Every press must apply exactly one layout, add exactly one undo step and send exactly one
    // event. The row's current layout has to follow before the next press, or that press would
    // step from the old place.
    for (int i = 0; i < applied.size(); ++i) {
        const int steps = stack->count();
        mEvents.clear();
        pressChild(row, forward ? row->nextButton() : row->previousButton());
        QCOMPARE(mRecord.applied.size(), i + 1);
        const ApplierRecord::Applied &last = mRecord.applied.constLast();
        QVERIFY(last.layout);
        done.append(last.layout->sheetId());
        QCOMPARE(last.elementType, int(ThemePack::RightPageElement));
        // The rows keep the styles of the items and do not take over the template's colours.
        QCOMPARE(last.keepItemStyles, true);
        QCOMPARE(last.useTemplateColors, false);
        QCOMPARE(stack->count(), steps + 1);
        QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("Layout Change"));
        QCOMPARE(mEvents, QStringList{QStringLiteral("Project/SwitchSmartLayout//-1")});
        QCOMPARE(row->currentLayout(), last.layout.data());
    }
    QCOMPARE(done, applied);

    // A right press is not the row's: it is left to the default handling, unaccepted.
    const int before = int(mRecord.applied.size());
    // Built by hand instead of through sendPress, since the test needs the event afterwards to see
    // that it was not accepted. It hits the next button, so the mouse button is all that differs
    // from the presses above.
    QGraphicsSceneMouseEvent right(QEvent::GraphicsSceneMousePress);
    right.setButton(Qt::RightButton);
    right.setButtons(Qt::RightButton);
    right.setPos(row->nextButton()->pos() + QPointF(5, 5));
    right.setAccepted(false);
    page.editor.scene->sendEvent(row, &right);
    QVERIFY(!right.isAccepted());
    QCOMPARE(int(mRecord.applied.size()), before);
}

// With one layout there is nothing to step to: previous and next are disabled, while show all
// remains usable.
void TestSheetControls::singleLayout()
{
    mRecord.answers.insert(ThemePack::LeftPageElement, {templateSheet(QStringLiteral("only"))});
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(50, 50, 100, 80));
    page.editor.project.setAutoLayoutActive(true);
    AutoLayoutButtonGraphicsItem *row = page.row(0);
    QVERIFY(!row->previousButton()->isEnabled());
    QVERIFY(!row->nextButton()->isEnabled());
    QVERIFY(row->showAllButton()->isEnabled());
    // Through the view, as the user would press them: nothing is applied.
    const int steps = page.editor.project.undoStack()->count();
    for (HoverableGraphicsPathItem *child : {row->previousButton(), row->nextButton()}) {
        // Pressed in two ways: through the view, which picks the item under the point, and then
        // straight to the row, which must check by itself that the hit child is disabled.
        const QPointF at = child->mapToScene(child->boundingRect().center());
        page.editor.click(at);
        pressChild(row, child);
    }
    QVERIFY(mRecord.applied.isEmpty());
    QCOMPARE(page.editor.project.undoStack()->count(), steps);
    QVERIFY2(mEvents.isEmpty(), qPrintable(mEvents.join(QLatin1Char(','))));
}

void TestSheetControls::addText_data()
{
    QTest::addColumn<bool>("withText");
    QTest::addColumn<bool>("withAnswer");
    QTest::newRow("empty side") << false << true;
    QTest::newRow("empty side, no layout with a text") << false << false;
    QTest::newRow("side with a text") << true << true;
}

// Add text works on an empty side: it asks for layouts with one text more than the side holds and
// applies the first answer. A side that already has a text refuses, and a side without a fitting
// layout stays as it is.
void TestSheetControls::addText()
{
    QFETCH(bool, withText);
    QFETCH(bool, withAnswer);
    if (withAnswer)
        mRecord.answersWithText.insert(ThemePack::LeftPageElement, {templateSheet(QStringLiteral("T1")),
                                                                    templateSheet(QStringLiteral("T2"))});
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    if (withText)
        page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(50, 50, 100, 40));
    page.editor.project.setAutoLayoutActive(true);
    AutoLayoutButtonGraphicsItem *row = page.row(0);
    QCOMPARE(row->sideHasText(), withText);
    QCOMPARE(row->addTextButton()->isEnabled(), !withText);
    // An empty side has no layouts and asks nothing.
    if (!withText) {
        // An empty side does not even create a question, so a question recorded later must come
        // from the press.
        QVERIFY(row->layouts().isEmpty());
        QVERIFY(mRecord.questions.isEmpty());
        QVERIFY(!row->showAllButton()->isEnabled());
    }
    const int steps = page.editor.project.undoStack()->count();
    pressChild(row, row->addTextButton());
    if (withText) {
        QVERIFY(mRecord.applied.isEmpty());
        QVERIFY2(mEvents.isEmpty(), qPrintable(mEvents.join(QLatin1Char(','))));
        return;
    }
    QCOMPARE(mEvents, QStringList{QStringLiteral("Project/AddSmartLayoutText//-1")});
    // The press asks once, for 0 images and 0 + 1 texts. The event above is sent whether or not
    // there is an answer, while the undo step comes only with an applied layout.
    QCOMPARE(mRecord.questions.size(), 1);
    QCOMPARE(mRecord.questions.constFirst().images, 0);
    QCOMPARE(mRecord.questions.constFirst().texts, 1);
    if (!withAnswer) {
        QVERIFY(mRecord.applied.isEmpty());
        QCOMPARE(page.editor.project.undoStack()->count(), steps);
        return;
    }
    QCOMPARE(mRecord.applied.size(), 1);
    QCOMPARE(mRecord.applied.constFirst().layout->sheetId(), QStringLiteral("T1"));
    QCOMPARE(page.editor.project.undoStack()->count(), steps + 1);
    // Steps are numbered from 0, so the step added to a stack of that many steps has the old count
    // as its index.
    QCOMPARE(page.editor.project.undoStack()->text(steps), QStringLiteral("Layout Change"));
    // The row now lists the layouts for the content with the text and knows the one it has just
    // applied, so the next press would go on from T1.
    QCOMPARE(sheetIds(row->layouts()), (QStringList{"T1", "T2"}));
    QCOMPARE(row->currentLayout()->sheetId(), QStringLiteral("T1"));
}

// Separates what makes a row compute its layouts again from what merely moves its current layout.
// Inserting and removing an item does the first, a new applied-layout id the second.
void TestSheetControls::reactions()
{
    answerThree(ThemePack::LeftPageElement);
    answerThree(ThemePack::RightPageElement);
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    Sheet *sheet = page.editor.sheet();
    page.editor.addBox<ImageItem>(QStringLiteral("left"), QRectF(50, 50, 100, 80));
    page.editor.addBox<ImageItem>(QStringLiteral("right"), QRectF(250, 50, 100, 80));
    page.editor.project.setAutoLayoutActive(true);
    AutoLayoutButtonGraphicsItem *left = page.row(0);
    AutoLayoutButtonGraphicsItem *right = page.row(1);
    QCOMPARE(left->layouts().size(), 3);
    QCOMPARE(right->layouts().size(), 3);
    // Lets computations still queued from the two insertions run, so that the counts taken next
    // are settled and the "+ 1" below is exact.
    QTest::qWait(1);
    const int leftRuns = left->layoutCalculations();
    const int rightRuns = right->layoutCalculations();

    // An item inserted on the sheet: every row of the sheet computes again, once.
    mRecord.questions.clear();
    page.editor.addBox<ImageItem>(QStringLiteral("more"), QRectF(60, 150, 50, 50));
    QTRY_COMPARE(left->layoutCalculations(), leftRuns + 1);
    QTRY_COMPARE(right->layoutCalculations(), rightRuns + 1);
    // The left page now holds two photos and the right one still has one. Adding the first and the
    // last question gives 3 whichever row asked first.
    QCOMPARE(mRecord.questions.constFirst().images + mRecord.questions.constLast().images, 3);
    // Removed: again.
    Item *more = page.editor.box(QStringLiteral("more"));
    page.editor.project.suspendUndo();
    // The box is taken out of its layer and then deleted by the test, as it belongs to nothing any
    // more. With undo suspended the removal is not recorded, so no step is left to refer to it.
    sheet->contentLayer()->removeItem(more);
    page.editor.project.resumeUndo();
    delete more;
    QTRY_COMPARE(left->layoutCalculations(), leftRuns + 2);
    // No waiting here, unlike for the left row: both rows must have computed in the same pass.
    QCOMPARE(right->layoutCalculations(), rightRuns + 2);

    // The applied layout's id changes (an undoable step, as the applier records it): only the
    // current layout moves.
    const int runs = left->layoutCalculations();
    sheet->setThemepackSheetId(ThemePack::LeftPageElement, QStringLiteral("L3"));
    QCOMPARE(left->currentLayout()->sheetId(), QStringLiteral("L3"));
    QCOMPARE(left->layoutCalculations(), runs);
    // The id was set for the left page's element type alone, so the right row is not concerned.
    QVERIFY(!right->currentLayout());
    // Other keys and other objects are ignored.
    sheet->setThemepackSheetIds({{int(ThemePack::LeftPageElement), QStringLiteral("L1")}});
    // The line before stored L1 for the left page without the row taking notice. Either of these
    // two calls, one with another key and one with another object, would move the current layout
    // to L1 if the row acted on it.
    left->onPropertyDidChange(sheet, PropertyKey::sheetId, QVariant(), QVariant());
    left->onPropertyDidChange(page.editor.sheet()->contentLayer(), PropertyKey::themepackSheetHash,
                              QVariant(), QVariant());
    QCOMPARE(left->currentLayout()->sheetId(), QStringLiteral("L3"));
    QCOMPARE(left->layoutCalculations(), runs);
}

void TestSheetControls::sideChangedWithoutInsert_data()
{
    QTest::addColumn<bool>("undoTheMove");
    QTest::addColumn<int>("leftPhotos");
    // A box moved from the right page onto the left one, seen by the rows already shown; and
    // such a move made before and undone after the rows computed. Neither inserts nor removes.
    QTest::newRow("moved across") << false << 2;
    QTest::newRow("move undone") << true << 1;
}

// Moving a box across the middle changes what each page holds without inserting or removing
// anything, so no signal makes the rows compute again. The press itself must notice that the
// counts differ from those last asked for.
void TestSheetControls::sideChangedWithoutInsert()
{
    QFETCH(bool, undoTheMove);
    QFETCH(int, leftPhotos);
    answerThree(ThemePack::LeftPageElement);
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    page.editor.addBox<ImageItem>(QStringLiteral("left"), QRectF(50, 50, 100, 80));
    Item *right = page.editor.addBox<ImageItem>(QStringLiteral("right"), QRectF(250, 50, 100, 80));
    if (undoTheMove)
        right->setPos(QPointF(50, 150));
    page.editor.project.setAutoLayoutActive(true);
    AutoLayoutButtonGraphicsItem *row = page.row(0);
    QVERIFY(row);
    // With the move still in place the left page holds both photos and the right page, being
    // empty, asks nothing, so the last question has 2. Otherwise each page holds one, whichever
    // row asked last.
    QCOMPARE(mRecord.questions.constLast().images, undoTheMove ? 2 : 1);
    if (undoTheMove)
        page.editor.project.undoStack()->undo();
    else
        right->setPos(QPointF(50, 150));
    // x = 200 is the middle of the 400 wide sheet. After the undo the box is back on the right
    // page, otherwise it has just left it.
    QCOMPARE(right->pos().x() < 200, !undoTheMove);

    // The next layout is chosen for what the left page holds now.
    mRecord.questions.clear();
    pressChild(row, row->nextButton());
    // One question, and it comes from the pressed row. The count it carries is the new one: 2
    // after the move, 1 after the undo.
    QCOMPARE(mRecord.questions.size(), 1);
    QCOMPARE(mRecord.questions.constFirst().elementType, int(ThemePack::LeftPageElement));
    QCOMPARE(mRecord.questions.constFirst().images, leftPhotos);
    QCOMPARE(mRecord.applied.size(), 1);
    // A second press finds the counts unchanged and asks nothing more.
    pressChild(row, row->nextButton());
    QCOMPARE(mRecord.questions.size(), 1);
    QCOMPARE(mRecord.applied.size(), 2);
}

void TestSheetControls::withoutApplier()
{
    // Must precede the page, so that no row ever finds a master project and every attempt to
    // create an applier fails.
    mHasMaster = false;
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(50, 50, 100, 80));
    LogCapture log;
    page.editor.project.setAutoLayoutActive(true);
    AutoLayoutButtonGraphicsItem *row = page.row(0);
    QVERIFY(row->layouts().isEmpty());
    // Each message names the calling method, so the two checks in this test tell the computing of
    // layouts apart from the adding of a text.
    QVERIFY(log.contains(
        QStringLiteral(
            "Creating sheet Applier for product failed AutoLayoutButtonGraphicsItem::calculateLayouts"),
        QtInfoMsg));
    QVERIFY(!row->previousButton()->isEnabled());
    QVERIFY(!row->showAllButton()->isEnabled());
    // Add text is still enabled, as it depends on the side having no text and not on layouts. The
    // press therefore gets as far as creating an applier, fails there and applies nothing.
    pressChild(row, row->addTextButton());
    QVERIFY(log.contains(
        QStringLiteral(
            "Creating sheet Applier for product failed AutoLayoutButtonGraphicsItem::addTextToLayout"),
        QtInfoMsg));
    QVERIFY(mRecord.applied.isEmpty());
}

// The row does not own its templates, so it has to cope when one disappears: the deleted sheet
// drops out of its list and the current layout becomes null.
void TestSheetControls::deletedTemplate()
{
    answerThree(ThemePack::LeftPageElement);
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(50, 50, 100, 80));
    page.editor.sheet()->setThemepackSheetId(ThemePack::LeftPageElement, QStringLiteral("L2"));
    page.editor.project.setAutoLayoutActive(true);
    AutoLayoutButtonGraphicsItem *row = page.row(0);
    QCOMPARE(row->currentLayout()->sheetId(), QStringLiteral("L2"));

    // The user deletes the current layout from the layout pack while the row lives.
    Sheet *current = row->currentLayout();
    mTemplate.suspendUndo();
    mTemplate.removeSheets({current});
    mTemplate.resumeUndo();
    delete current;
    QCOMPARE(sheetIds(row->layouts()), (QStringList{"L1", "L3"}));
    QVERIFY(!row->currentLayout());
    pressChild(row, row->nextButton());
    QCOMPARE(mRecord.applied.size(), 1);
    // With L2 gone there is no place to step from, so next starts again at L1 and does not go on
    // to L3.
    QCOMPARE(mRecord.applied.constFirst().layout->sheetId(), QStringLiteral("L1"));
}

void TestSheetControls::goneSheet()
{
    answerThree(ThemePack::LeftPageElement);
    EditorSetup setup = setupFor(kBook, Sheet::DoublePage);
    // A second sheet keeps the project from being empty once the first one is removed.
    setup.sheetCount = 2;
    ControlsPage page(setup);
    page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(50, 50, 100, 80));
    page.editor.project.setAutoLayoutActive(true);
    Sheet *sheet = page.editor.sheet(0);
    // A row that outlives its sheet (its host keeps it while the sheet goes).
    auto row = std::make_unique<AutoLayoutButtonGraphicsItem>(page.actor(), 0);
    // Detached from the actor, which would otherwise delete the row along with its other children
    // although the unique_ptr owns it. The row then still stands in the scene as a top-level item
    // and has to be taken out separately.
    row->setParentItem(nullptr);
    if (row->scene())
        row->scene()->removeItem(row.get());
    QCOMPARE(row->layouts().size(), 3);
    page.editor.project.suspendUndo();
    page.editor.project.removeSheets({sheet});
    page.editor.project.resumeUndo();
    // The row must see its sheet as null from here on. Every call below reaches code that would
    // normally use the sheet, and none of them may crash or apply a layout.
    delete sheet;
    QVERIFY(!row->sheet());
    QGraphicsScene scene;
    scene.addItem(row.get());
    sendPress(&scene, row.get(), row->nextButton()->pos() + QPointF(5, 5));
    sendPress(&scene, row.get(), row->addTextButton()->pos() + QPointF(5, 5));
    row->switchLayout(true);
    row->addTextToLayout();
    row->calculateLayouts();
    row->updatePosition();
    QVERIFY(mRecord.applied.isEmpty());
    // The scene is declared after the row and so destroyed before it, and a scene deletes the
    // items it holds. Without this removal the row would be deleted twice.
    scene.removeItem(row.get());
}

void TestSheetControls::finitePositions_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("scale");
    // An empty sheet and the extreme zooms are the cases where dividing by a size or a scale could
    // give infinity or NaN.
    QTest::newRow("sheet of size 0") << QSizeF(0, 0) << 1.0;
    QTest::newRow("zoom 0.05") << QSizeF(400, 300) << 0.05;
    QTest::newRow("zoom 20") << QSizeF(400, 300) << 20.0;
}

void TestSheetControls::finitePositions()
{
    QFETCH(QSizeF, size);
    QFETCH(double, scale);
    EditorSetup setup = setupFor(kBook, Sheet::DoublePage);
    // Replaces the maker from setupFor, which uses the default size.
    setup.makeSheet = [size] { return makeSheetOfType(Sheet::DoublePage, size); };
    ControlsPage page(setup, scale);
    for (bool autoLayout : {false, true}) {
        page.editor.project.setAutoLayoutActive(autoLayout);
        page.actor()->updateSheetPositions();
        page.actor()->updateSheetCaptions();
        for (QGraphicsItem *child : page.actor()->childItems()) {
            // Checked both in the actor's coordinates and mapped to the viewport below, since a
            // finite position can still become infinite through a broken transform.
            QVERIFY(std::isfinite(child->pos().x()) && std::isfinite(child->pos().y()));
            const QPointF onScreen =
                child->deviceTransform(page.editor.view->viewportTransform()).map(QPointF());
            QVERIFY(std::isfinite(onScreen.x()) && std::isfinite(onScreen.y()));
        }
    }
}

void TestSheetControls::missingIcon()
{
    // A picture that cannot be read: the button still fills its square.
    HoverableGraphicsPathItem button(QStringLiteral(":/images/no_such_picture.svg"), 24, nullptr);
    // No renderer is created for a picture that cannot be read, so paint() must not rely on one.
    QVERIFY(!button.renderer());
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        button.paint(&painter, nullptr, nullptr);
    }
    // Two opposite corners in the same colour show that the square is filled from edge to edge and
    // not just around its middle.
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(QStringLiteral("#444")));
    QCOMPARE(QColor(image.pixel(23, 23)), QColor(QStringLiteral("#444")));
    button.setEnabled(false);
    // Cleared so that the colour of the first painting cannot stand in for a second one that draws
    // nothing.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        button.paint(&painter, nullptr, nullptr);
    }
    QCOMPARE(QColor(image.pixel(12, 12)), QColor(QStringLiteral("#555")));
}

void TestSheetControls::rowLook()
{
    answerThree(ThemePack::RightPageElement);
    // The right page gets a text as well as a photo, so its question counts 1 text and is answered
    // from this second list. Without it the row would have no layouts and next would be disabled.
    mRecord.answersWithText.insert(ThemePack::RightPageElement,
                                   mRecord.answers.value(ThemePack::RightPageElement));
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(250, 50, 100, 80));
    page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(250, 150, 100, 40));
    page.editor.project.setAutoLayoutActive(true);
    page.actor()->updateSheetPositions();
    AutoLayoutButtonGraphicsItem *row = page.row(1);
    QVERIFY(row->nextButton()->isEnabled());
    QVERIFY(!row->addTextButton()->isEnabled());
    bool again = false;
    row->nextButton()->setHovered(true, again);
    // The row as the view shows it: add text disabled, previous and show all enabled, next
    // hovered in the accent colour.
    const QRectF bounds = row->boundingRect();
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // An item's paint() does not draw its children, so they are painted one by one in the
        // order they have on a right page. save() and restore() keep the shifts from adding up
        // from child to child.
        row->paint(&painter, nullptr, nullptr);
        for (HoverableGraphicsPathItem *child :
             {row->addTextButton(), row->previousButton(), row->showAllButton(), row->nextButton()}) {
            painter.save();
            painter.translate(child->pos());
            child->paint(&painter, nullptr, nullptr);
            painter.restore();
        }
    }
    VELMORA_COMPARE_REFERENCE(image, "graphics/reference/sheetcontrols_row.png");

    ButtonGraphicsItem *left = page.actor()->layoutButtons().value(0);
    page.editor.project.setAutoLayoutActive(false);
    QImage button(left->boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // An opaque dark ground, since the icon and the light caption would be blended with nothing on
    // a transparent image.
    button.fill(QColor(QStringLiteral("#3a3a3a")));
    {
        QPainter painter(&button);
        left->paint(&painter, nullptr, nullptr);
        painter.translate(left->caption()->pos());
        left->caption()->paint(&painter, nullptr, nullptr);
    }
    VELMORA_COMPARE_REFERENCE(button, "graphics/reference/sheetcontrols_left_button.png");
}

// A hidden row must not compute: it puts the work off until it is shown and then does it once for
// all the changes in between.
void TestSheetControls::deferredUntilShown()
{
    answerThree(ThemePack::LeftPageElement);
    ControlsPage page(setupFor(kBook, Sheet::DoublePage));
    page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(50, 50, 100, 80));
    // Automatic layout off: the rows are hidden and compute nothing, also when the content
    // changes.
    AutoLayoutButtonGraphicsItem *row = page.row(0);
    QVERIFY(!row->isVisible());
    page.editor.addBox<ImageItem>(QStringLiteral("second"), QRectF(50, 150, 100, 80));
    // Gives a wrongly queued computation the chance to run before the count is checked.
    QTest::qWait(1);
    QCOMPARE(row->layoutCalculations(), 0);
    QVERIFY(mRecord.questions.isEmpty());
    // Shown: once, with the content as it stands.
    page.editor.project.setAutoLayoutActive(true);
    QCOMPARE(row->layoutCalculations(), 1);
    // One question in all: the left page asks for its two photos, and the right page is empty and
    // asks nothing. Placing the controls again afterwards must not make the row compute a second
    // time.
    QCOMPARE(mRecord.questions.size(), 1);
    QCOMPARE(mRecord.questions.constFirst().images, 2);
    page.actor()->updateSheetPositions();
    QTest::qWait(1);
    QCOMPARE(row->layoutCalculations(), 1);
}

// The class carries Q_OBJECT in a .cpp file, so the code moc generates for it has to be included
// below, after the class definition.
VELMORA_TEST_MAIN(TestSheetControls)
#include "tst_sheetcontrols.moc"
