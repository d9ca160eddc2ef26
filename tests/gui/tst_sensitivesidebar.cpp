// The Details side bar on real editor scenes: the decision table from selection to panels (the
// chosen names and the rebuilt layout), the debounced rebuild, the panel cache (reuse, the calls
// each panel gets, parentless panels between rebuilds, deletion with the side bar), the content's
// layout and the embossing hint, the preview mode, the press that ends text editing, and what
// happens once the editor, selected objects or panels are gone. The panels are recording panels
// registered under the table's class names.
#include "PanelFixture.h"
#include "TestMain.h"

#include "LogCapture.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ReferenceLineGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/PropertyWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SensitiveSideBar.h"
#include "model/BorderImageItemStyle.h"
#include "model/CoverSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/LineItem.h"
#include "model/Pagination.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/AnimationTiming.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using velmora::test::LogCapture;
using velmora::test::PanelFixture;
using velmora::test::PanelSetup;

namespace {

// The names initTestCase() registers recording factories for. They must match the names
// choosePanels() returns letter for letter, since a panel is looked up by this string.
const QStringList kPanelNames = {
    QStringLiteral("ProjectDesignPropertyWidget"),    QStringLiteral("CalendarPropertyWidget"),
    QStringLiteral("ThemePackPropertyWidget"),        QStringLiteral("ProjectFunctionsPropertyWidget"),
    QStringLiteral("PaginationPropertyWidget"),       QStringLiteral("VideoTutorialsPropertyWidget"),
    QStringLiteral("StyleChangePropertyWidget"),      QStringLiteral("EffectCorrectionPropertyWidget"),
    QStringLiteral("ImageInformationPropertyWidget"), QStringLiteral("GeometryPropertyWidget"),
    QStringLiteral("EmbossingPropertyWidget"),        QStringLiteral("TextStyleWidget"),
    QStringLiteral("LineItemPropertyWidget"),         QStringLiteral("ReferenceLinePropertyWidget"),
};

// Names whose factory gives no panel (a panel class not built yet).
QSet<QString> gWithoutPanel;
// Shared time base: tenTriggersOneRebuild() stamps its calls with it and RecordingPanel stamps its
// updates, so the two values can be subtracted. It is started once in initTestCase() and not
// restarted, as that would make older stamps incomparable.
QElapsedTimer gClock;

// "Geometry" -> "GeometryPropertyWidget"; "TextStyleWidget" stays.
QStringList fullNames(const QStringList &shortNames)
{
    // Keeps the order of the input, because the tests compare the result with the panels from top
    // to bottom.
    QStringList names;
    for (const QString &name : shortNames)
        names << (name.endsWith(QLatin1String("Widget")) ? name : name + QStringLiteral("PropertyWidget"));
    return names;
}

} // namespace

// Stands in for a real panel and counts the calls it gets. It still forwards to PropertyWidget, so
// the base class's behaviour stays in play. The object name is the registered name, which is what
// shownPanels() reports.
class RecordingPanel : public PropertyWidget
{
    Q_OBJECT

public:
    explicit RecordingPanel(const QString &name) { setObjectName(name); }

    // The tests expect one call in a panel's life, when it is made, however many rebuilds follow;
    // updateFromSelection() is the call that comes with each rebuild that shows the panel.
    void setSelectionState(const EditorSelectionState &state) override
    {
        ++states;
        PropertyWidget::setSelectionState(state);
    }
    void updateFromSelection(const EditorSelectionState &state) override
    {
        // The base class runs first and the counters are written next. The reparenting and the
        // deletion have to come last, because they change or end the object the other lines work
        // on.
        PropertyWidget::updateFromSelection(state);
        ++updates;
        lastUpdateNs = gClock.nsecsElapsed();
        // Moves the panel away in the middle of the side bar's own call. The target is a QPointer,
        // so once the target is destroyed it reads null and the panel stays where it is.
        if (reparentOnUpdate)
            setParent(reparentOnUpdate);
        // Has to remain the final statement: after it no member may be touched, and the caller
        // returns from a call on an object that no longer exists.
        if (deleteOnUpdate)
            delete this;
    }

    int states = 0;
    int updates = 0;
    int previews = 0;
    // Stays -1 until the first update, so a panel that was not refilled can be told from one
    // refilled at clock value 0.
    qint64 lastUpdateNs = -1;
    bool deleteOnUpdate = false;
    QPointer<QWidget> reparentOnUpdate;

public slots:
    // Being a slot, it can also be reached by name through Qt's meta-object system. It just
    // counts; panelsThatGoAreForgotten() compares the count before and after a rebuild.
    void enablePreview() { ++previews; }
};

using Scenario = std::function<void(PanelFixture &)>;
// Lets a QVariant hold the std::function, which QTest::addColumn<Scenario>() and QFETCH(Scenario,
// ...) rely on to carry a scenario from the data function to the test.
Q_DECLARE_METATYPE(Scenario)

class TestSensitiveSideBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void decisionTable_data();
    void decisionTable();
    void tenTriggersOneRebuild();
    void panelsAreCachedAndReused();
    void contentLayoutAndHint();
    void previewModeDisablesTheScrollArea();
    void pressEndsTextEditing();
    void editorGoneChangesNothing();
    void missingPanelsAreSkipped();
    void deletedSelectionCountsAsAbsent();
    void panelsThatGoAreForgotten();

private:
    void makeFixture(const QString &productId);
    void makeSideBar(DrawingProjectWidget *editor = nullptr);
    // The recording panels of the content, top to bottom (any other widget by its class name).
    QStringList shownPanels() const;
    // Takes the short form, such as "Geometry", and gives null while the side bar has no such
    // panel in its cache.
    RecordingPanel *cached(const QString &shortName) const;

    // Declared before sideBar so that it is destroyed after it: the side bar works on the
    // fixture's editor. cleanup() resets the two in the same order.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<SensitiveSideBar> sideBar;
};

// Runs once for the whole class, so the factories registered here serve all tests and must not
// hold anything that belongs to a single one.
void TestSensitiveSideBar::initTestCase()
{
    gClock.start();
    DocumentManager::instance();
    for (const QString &name : kPanelNames) {
        // The name is captured by value because the factory outlives the loop. gWithoutPanel is
        // read when the factory is called, not when it is registered, so a test can still switch a
        // panel off later by inserting its name.
        PropertyWidgetRegistry::registerFactory(name, [name]() -> PropertyWidget * {
            return gWithoutPanel.contains(name) ? nullptr : new RecordingPanel(name);
        });
    }
}

// Puts process-wide state back to a known start before each test or table row: the animation
// factor, the preview mode, the cursor position and the set of missing panels outlive a single
// test.
void TestSensitiveSideBar::init()
{
    setAnimationTimeFactorForTesting(1.0);
    UserDefault::instance()->setPreviewDrawingMode(false);
    QCursor::setPos(QPoint(0, 0));
    gWithoutPanel.clear();
}

// The side bar goes first, while the editor it refers to is still there. The preview mode is reset
// here as well, since a failed check returns from a test early and may leave it on. The event loop
// then runs once, so queued calls are handled before the next test starts.
void TestSensitiveSideBar::cleanup()
{
    sideBar.reset();
    fixture.reset();
    UserDefault::instance()->setPreviewDrawingMode(false);
    QCoreApplication::processEvents();
}

// Replaces the fixture with one for the given product. It has to run before makeSideBar(), which
// takes its default editor from the fixture.
void TestSensitiveSideBar::makeFixture(const QString &productId)
{
    PanelSetup setup;
    setup.productId = productId;
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    // Some products start with automatic layout on; the rows that want it switch it on.
    fixture->project()->setAutoLayoutActive(false);
}

// A null editor means the fixture's own; editorGoneChangesNothing() passes a separate one that it
// can delete. The side bar has no parent, so the unique_ptr is its owner. It is shown and waited
// for because the tests on visibility, painting and mouse presses need an exposed window.
void TestSensitiveSideBar::makeSideBar(DrawingProjectWidget *editor)
{
    sideBar = std::make_unique<SensitiveSideBar>(editor ? editor : fixture->editor(), nullptr);
    sideBar->resize(320, 900);
    sideBar->show();
    QVERIFY(QTest::qWaitForWindowExposed(sideBar.get()));
}

// Walks the layout by index, so the result is in display order. Spacer items have no widget and
// are left out: a layout of two panels and the closing stretch gives two names. Without a content
// layout the list is empty.
QStringList TestSensitiveSideBar::shownPanels() const
{
    QStringList names;
    QVBoxLayout *layout = sideBar->contentLayout();
    if (!layout)
        return names;
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget *widget = layout->itemAt(i)->widget())
            names << (qobject_cast<RecordingPanel *>(widget)
                          ? widget->objectName()
                          : QString::fromLatin1(widget->metaObject()->className()));
    }
    return names;
}

// Goes through fullNames(), so "Geometry" is looked up as "GeometryPropertyWidget" while
// "TextStyleWidget" is used as it stands. The cast gives null for a missing panel as well as for
// one that is not a recording panel.
RecordingPanel *TestSensitiveSideBar::cached(const QString &shortName) const
{
    return qobject_cast<RecordingPanel *>(sideBar->cachedPanel(fullNames({shortName}).constFirst()));
}

namespace {

// The default box spans 20 to 80 horizontally. Tests that need a second one pass x = 100, which
// leaves a gap of 20, so the two boxes do not overlap.
ImageItem *addImageBox(PanelFixture &f, int sheet, double x = 20)
{
    return f.addBox<ImageItem>(QRectF(x, 20, 60, 40), sheet);
}

// Sits at a height of 80 to 100, below the image boxes, which end at 60, so a mixed selection can
// use both helpers with the same x.
TextItem *addTextBox(PanelFixture &f, int sheet, double x = 20)
{
    auto *text = f.addBox<TextItem>(QRectF(x, 80, 60, 20), sheet);
    return text;
}

// Places the box from the right edge of the crop box: it starts 140 before the edge and is 100
// wide, so it ends 40 before it. With a right edge at 400 it spans 260 to 360. The flags are set
// with undo suspended, and each suspendUndo() needs its resumeUndo().
EmbossingTextItem *addEmbossing(PanelFixture &f, bool isStatic, bool onSpine)
{
    const QRectF area = f.sheet(0)->cropBox();
    auto *embossing = f.addBox<EmbossingTextItem>(QRectF(area.right() - 140, area.top() + 20, 100, 20), 0);
    f.project()->suspendUndo();
    embossing->setIsStatic(isStatic);
    embossing->setIsOnSpine(onSpine);
    f.project()->resumeUndo();
    return embossing;
}

// Brings the sheet on display before selecting, so the items are selected in the view that shows
// them.
void selectOnSheet(PanelFixture &f, int sheet, const QList<Item *> &items)
{
    f.showSheet(sheet);
    f.selectItems(items);
}

} // namespace

// Rows are built before any fixture exists, so they store functions that receive the fixture later
// instead of ready-made objects. The column names and types must agree with the QFETCH lines in
// decisionTable(). The panels column is ordered, top to bottom.
void TestSensitiveSideBar::decisionTable_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<bool>("themePackOpen");
    QTest::addColumn<QStringList>("panels");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<bool>("detailsTab");

    const QString book = QStringLiteral("Premium_A4_Portrait");
    const QString material = QStringLiteral("Professional_A4_Landscape");
    const QString canvas = QStringLiteral("Canvas_30x20");
    const QString calendar = QStringLiteral("Calendar_A4_Portrait");
    // Clears the sheet selection too, so the state holds neither sheets nor items. The three rows
    // that use it differ just in the product or in the theme pack flag.
    const Scenario overview = [](PanelFixture &f) {
        f.showOverview();
        f.selectSheets({});
    };

    // The base list for an empty selection. The next two rows each insert one panel directly after
    // ProjectDesign: Calendar for the calendar product, ThemePack for an open theme pack.
    QTest::newRow("nothing in the overview")
        << book << overview << false << fullNames({"ProjectDesign", "ProjectFunctions", "VideoTutorials"})
        << false << false;
    QTest::newRow("nothing in the overview, calendar")
        << calendar << overview << false
        << fullNames({"ProjectDesign", "Calendar", "ProjectFunctions", "VideoTutorials"}) << false << false;
    QTest::newRow("nothing in the overview, theme pack open")
        << book << overview << true
        << fullNames({"ProjectDesign", "ThemePack", "ProjectFunctions", "VideoTutorials"}) << false << false;
    // Compared with the empty overview, selected sheets of a paginated book add Pagination between
    // ProjectFunctions and VideoTutorials.
    QTest::newRow("two sheets, paginated book") << book << Scenario([](PanelFixture &f) {
        f.showOverview();
        f.selectSheets({1, 2});
    }) << false << fullNames({"ProjectDesign", "ProjectFunctions", "Pagination", "VideoTutorials"})
                                                << false << false;
    // Makes sure the project does have a pagination and still expects no Pagination panel, so the
    // choice cannot rest on the pagination's existence alone.
    QTest::newRow("sheets of a canvas with a pagination") << canvas << Scenario([](PanelFixture &f) {
        if (!f.project()->pagination()) {
            auto *pagination = new Pagination;
            f.project()->setPagination(pagination);
        }
        f.showOverview();
        f.selectSheets({0, 1});
    }) << false << fullNames({"ProjectDesign", "ProjectFunctions", "VideoTutorials"})
                                                          << false << false;
    // With the cover as the single selected sheet, TextStyleWidget joins the list right after
    // ProjectDesign. The check on spineTextItem() guards the precondition: without a spine text
    // the row would not exercise this case.
    QTest::newRow("the cover alone, plain spine text")
        << book << Scenario([](PanelFixture &f) {
               auto *cover = qobject_cast<CoverSheet *>(f.sheet(0));
               QVERIFY(cover && cover->spineTextItem());
               f.showOverview();
               f.selectSheets({0});
           })
        << false
        << fullNames({"ProjectDesign", "TextStyleWidget", "ProjectFunctions", "Pagination", "VideoTutorials"})
        << false << false;
    // No item is selected, yet the cover on display brings the embossing hint. The next row
    // expects the same four panels without the hint, with the cover as one of two sheets selected
    // in the overview.
    QTest::newRow("material cover alone in the single-sheet view")
        << material << Scenario([](PanelFixture &f) {
               f.showSheet(0);
               f.selectItems({});
           })
        << false << fullNames({"ProjectDesign", "ProjectFunctions", "Pagination", "VideoTutorials"}) << true
        << false;
    QTest::newRow("material cover among two sheets in the overview")
        << material << Scenario([](PanelFixture &f) {
               f.showOverview();
               f.selectSheets({0, 1});
           })
        << false << fullNames({"ProjectDesign", "ProjectFunctions", "Pagination", "VideoTutorials"}) << false
        << false;
    // The full set for an image box. The row after it leaves out the photo and loses
    // EffectCorrection and ImageInformation, while StyleChange and Geometry stay.
    QTest::newRow("one image box with a photo")
        << book << Scenario([](PanelFixture &f) {
               ImageItem *box = addImageBox(f, 1);
               QVERIFY(f.assignPhoto(box, QSize(300, 200)));
               selectOnSheet(f, 1, {box});
           })
        << false
        << fullNames({"StyleChange", "EffectCorrection", "ImageInformation", "Geometry", "VideoTutorials"})
        << false << false;
    QTest::newRow("an empty image box")
        << book << Scenario([](PanelFixture &f) { selectOnSheet(f, 1, {addImageBox(f, 1)}); }) << false
        << fullNames({"StyleChange", "Geometry", "VideoTutorials"}) << false << false;
    // The photo-strip border takes StyleChange away although the box has a photo. The check on
    // isPhotoStripBorder() makes sure the border id was recognised; otherwise the row would be a
    // plain photo box.
    QTest::newRow("an image box with a photo-strip border") << book << Scenario([](PanelFixture &f) {
        ImageItem *box = addImageBox(f, 1);
        auto *style = new BorderImageItemStyle;
        style->initWithBorderId(QStringLiteral("photostrip02.png"));
        f.project()->suspendUndo();
        box->setItemStyle(style);
        f.project()->resumeUndo();
        QVERIFY(box->isPhotoStripBorder());
        QVERIFY(f.assignPhoto(box, QSize(300, 200)));
        selectOnSheet(f, 1, {box});
    }) << false << fullNames({"EffectCorrection", "ImageInformation", "Geometry", "VideoTutorials"})
                                                            << false << false;
    // A photo in one of two boxes is not enough for the photo panels: the list is the same as for
    // an empty box.
    QTest::newRow("two image boxes, one with a photo") << book << Scenario([](PanelFixture &f) {
        ImageItem *a = addImageBox(f, 1);
        ImageItem *b = addImageBox(f, 1, 100);
        QVERIFY(f.assignPhoto(a, QSize(300, 200)));
        selectOnSheet(f, 1, {a, b});
    }) << false << fullNames({"StyleChange", "Geometry", "VideoTutorials"})
                                                       << false << false;
    // The base case for embossings, with Geometry and the hint. The two rows below set one flag
    // each, static or on the spine; either one alone removes Geometry, and the hint stays.
    QTest::newRow("a plain embossing")
        << material << Scenario([](PanelFixture &f) { selectOnSheet(f, 0, {addEmbossing(f, false, false)}); })
        << false << fullNames({"Embossing", "Geometry", "VideoTutorials"}) << true << false;
    QTest::newRow("a static embossing")
        << material << Scenario([](PanelFixture &f) { selectOnSheet(f, 0, {addEmbossing(f, true, false)}); })
        << false << fullNames({"Embossing", "VideoTutorials"}) << true << false;
    QTest::newRow("an embossing on the spine")
        << material << Scenario([](PanelFixture &f) { selectOnSheet(f, 0, {addEmbossing(f, false, true)}); })
        << false << fullNames({"Embossing", "VideoTutorials"}) << true << false;
    QTest::newRow("two text boxes of one style class") << book << Scenario([](PanelFixture &f) {
        selectOnSheet(f, 1, {addTextBox(f, 1), addTextBox(f, 1, 100)});
    }) << false << fullNames({"TextStyleWidget", "Geometry", "VideoTutorials"})
                                                       << false << false;
    // The box is selected first and then put into editing through its graphics object in the
    // scene. Editing removes Geometry, which a text box that is not being edited would get.
    QTest::newRow("a text box being edited") << book << Scenario([](PanelFixture &f) {
        TextItem *text = addTextBox(f, 1);
        selectOnSheet(f, 1, {text});
        auto *graphics = dynamic_cast<ItemGraphics *>(text->cachedGraphics(f.scene()));
        QVERIFY(graphics);
        f.scene()->setEditingItemGraphics(graphics, QPointF(), false);
        QVERIFY(text->isEditing());
    }) << false << fullNames({"TextStyleWidget", "VideoTutorials"})
                                             << false << false;
    QTest::newRow("a line") << book << Scenario([](PanelFixture &f) {
        selectOnSheet(f, 1, {f.addBox<LineItem>(QRectF(20, 120, 80, 2), 1)});
    }) << false << fullNames({"LineItem", "Geometry", "VideoTutorials"})
                            << false << false;
    QTest::newRow("a group") << book << Scenario([](PanelFixture &f) {
        selectOnSheet(f, 1, {f.addBox<ItemGroup>(QRectF(20, 120, 80, 40), 1)});
    }) << false << fullNames({"Geometry", "VideoTutorials"})
                             << false << false;
    // The graphics object is built by hand and added to the scene. ItemIsSelectable has to be set
    // before setSelected(true), because Qt does not select an item without that flag. This is the
    // row that expects a request for the Details tab.
    QTest::newRow("a reference line") << book << Scenario([](PanelFixture &f) {
        f.showSheet(1);
        f.selectItems({});
        ReferenceLine *line = f.addReferenceLine(f.sheet(1)->type(), 40, true);
        auto *graphics = new ReferenceLineGraphics(line, f.scene(), nullptr);
        f.scene()->addItem(graphics);
        graphics->setFlag(QGraphicsItem::ItemIsSelectable);
        graphics->setSelected(true);
    }) << false << fullNames({"ReferenceLine", "VideoTutorials"})
                                      << false << true;
    // For mixed kinds the panels of a single kind drop out and Geometry remains. Under automatic
    // layout, in the next row, Geometry goes as well and VideoTutorials is all that is left.
    QTest::newRow("an image box and a text box") << book << Scenario([](PanelFixture &f) {
        selectOnSheet(f, 1, {addImageBox(f, 1), addTextBox(f, 1)});
    }) << false << fullNames({"Geometry", "VideoTutorials"})
                                                 << false << false;
    QTest::newRow("an image box and a text box, automatic layout") << book << Scenario([](PanelFixture &f) {
        f.project()->setAutoLayoutActive(true);
        selectOnSheet(f, 1, {addImageBox(f, 1), addTextBox(f, 1)});
    }) << false << fullNames({"VideoTutorials"}) << false << false;
    // The counterpart to the row above: a line keeps its Geometry panel under automatic layout, so
    // the flag alone does not remove it.
    QTest::newRow("a line, automatic layout") << book << Scenario([](PanelFixture &f) {
        f.project()->setAutoLayoutActive(true);
        selectOnSheet(f, 1, {f.addBox<LineItem>(QRectF(20, 120, 80, 2), 1)});
    }) << false << fullNames({"LineItem", "Geometry", "VideoTutorials"})
                                              << false << false;
}

// Checks each row twice: first the static choosePanels() on the captured state, then a real side
// bar on the same editor. A mistake in the table thus shows up apart from one in the rebuild.
void TestSensitiveSideBar::decisionTable()
{
    QFETCH(QString, productId);
    QFETCH(Scenario, scenario);
    QFETCH(bool, themePackOpen);
    QFETCH(QStringList, panels);
    QFETCH(bool, hint);
    QFETCH(bool, detailsTab);

    makeFixture(productId);
    scenario(*fixture);
    // A failed QVERIFY inside a scenario returns from the lambda and not from this function, so
    // the failure has to be picked up here before the state is used.
    if (QTest::currentTestFailed())
        return;

    const EditorSelectionState state = fixture->selectionState();
    const SensitiveSideBar::PanelChoice choice = SensitiveSideBar::choosePanels(state, themePackOpen);
    QCOMPARE(choice.classNames, panels);
    QCOMPARE(choice.embossingHint, hint);
    QCOMPARE(choice.showDetailsTab, detailsTab);
    // The open theme pack is just an argument to choosePanels() here; the scenario does not open
    // one in the editor, so a real rebuild would have nothing to show it for.
    if (themePackOpen)
        return;

    // The rebuild shows the same panels, the hint below them, and asks for the Details tab.
    makeSideBar();
    // Created after the side bar is up, so it counts requests from the direct rebuild below and
    // none from before. onTimerTimeOut() rebuilds within the call, so no waiting is needed.
    QSignalSpy tabs(DocumentManager::instance(), &DocumentManager::onSideBarTabChangeRequested);
    sideBar->onTimerTimeOut();
    // shownPanels() reports the hint by its class name as it is not a recording panel. A plain
    // embossing therefore gives the Embossing, Geometry and VideoTutorials panels followed by
    // EmptyHelpWidget.
    QStringList shown = panels;
    if (hint)
        shown << QStringLiteral("EmptyHelpWidget");
    QCOMPARE(shownPanels(), shown);
    QCOMPARE(tabs.size(), detailsTab ? 1 : 0);
    if (detailsTab)
        QCOMPARE(tabs.constFirst().constFirst().toInt(), int(DataTypes::DetailsTab));
}

// Shows that each call restarts the timer. With calls about 8 ms apart the last one comes near 72
// ms. A timer started by the first call alone would fire at 100 ms, some 28 ms after the last
// call, and fail the check for at least 100 ms.
void TestSensitiveSideBar::tenTriggersOneRebuild()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    makeSideBar();
    QVERIFY(sideBar->rebuildTimer()->isSingleShot());
    QCOMPARE(sideBar->rebuildTimer()->interval(), 100);

    qint64 lastCallNs = 0;
    for (int i = 0; i < 10; ++i) {
        // Stamped before the call, so the measured gap is at least as long as the real one and the
        // lower bound cannot fail because of the stamp itself.
        lastCallNs = gClock.nsecsElapsed();
        sideBar->scheduleRebuild();
        QTest::qWait(8);
    }
    QTRY_VERIFY(cached(QStringLiteral("VideoTutorials")));
    RecordingPanel *tutorials = cached(QStringLiteral("VideoTutorials"));
    // More than two timer intervals: a second rebuild still pending would run in this time and
    // raise the count to 2.
    QTest::qWait(250);
    QCOMPARE(tutorials->updates, 1);
    const double afterMs = double(tutorials->lastUpdateNs - lastCallNs) / 1e6;
    QVERIFY2(afterMs >= 100.0, qPrintable(QStringLiteral("rebuilt %1 ms after the last call").arg(afterMs)));
}

// Follows the same panels through three selections: one image box, another image box, then a line.
// The pointers must stay the same throughout, while the call counts tell which rebuilds reached a
// panel.
void TestSensitiveSideBar::panelsAreCachedAndReused()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    ImageItem *first = addImageBox(*fixture, 1);
    ImageItem *second = addImageBox(*fixture, 1, 100);
    auto *line = fixture->addBox<LineItem>(QRectF(20, 120, 80, 2), 1);
    makeSideBar();

    selectOnSheet(*fixture, 1, {first});
    sideBar->onTimerTimeOut();
    RecordingPanel *style = cached(QStringLiteral("StyleChange"));
    RecordingPanel *geometry = cached(QStringLiteral("Geometry"));
    QVERIFY(style && geometry);
    // Kept for comparing addresses and not dereferenced later, because the rebuild replaces the
    // content widget.
    QWidget *content = sideBar->scrollArea()->widget();

    fixture->selectItems({second});
    sideBar->onTimerTimeOut();
    QCOMPARE(cached(QStringLiteral("StyleChange")), style);
    QCOMPARE(cached(QStringLiteral("Geometry")), geometry);
    QVERIFY(sideBar->scrollArea()->widget() != content);
    // After two rebuilds: one setSelectionState() from when the panel was made, and one
    // updateFromSelection() per rebuild.
    QCOMPARE(style->states, 1);
    QCOMPARE(style->updates, 2);
    QCOMPARE(geometry->updates, 2);
    QCOMPARE(style->parentWidget(), sideBar->scrollArea()->widget());

    // A line: the image box panel stays alive, parentless and hidden; geometry is shown again.
    fixture->selectItems({line});
    sideBar->onTimerTimeOut();
    QCOMPARE(cached(QStringLiteral("StyleChange")), style);
    // A panel that is not shown must have no parent. Left as a child of the replaced content
    // widget, it would be deleted along with it and the cache would lose it.
    QVERIFY(!style->parent());
    QVERIFY(style->isHidden());
    // Still 2 after the third rebuild, since a panel that is not shown is not refilled. Geometry
    // was shown all three times and has 3.
    QCOMPARE(style->updates, 2);
    QCOMPARE(geometry->states, 1);
    QCOMPARE(geometry->updates, 3);
    // Showing widgets in a new layout may be completed by queued events, so the loop runs once
    // before visibility is checked.
    QCoreApplication::processEvents();
    QVERIFY(geometry->isVisible());

    // The side bar deletes every panel it made.
    QList<QPointer<PropertyWidget>> panels;
    for (PropertyWidget *panel : sideBar->cachedPanels())
        panels << QPointer<PropertyWidget>(panel);
    // The empty image boxes need StyleChange, Geometry and VideoTutorials, and the line adds
    // LineItem: four different panels, though nine were laid out over the three rebuilds.
    QCOMPARE(panels.size(), 4);
    // StyleChange and the panels on show are both covered. StyleChange has no parent at this
    // point, so Qt's parent ownership would not delete it; the side bar has to do that itself.
    sideBar.reset();
    for (const QPointer<PropertyWidget> &panel : panels)
        QVERIFY(!panel);
}

void TestSensitiveSideBar::contentLayoutAndHint()
{
    makeFixture(QStringLiteral("Professional_A4_Landscape"));
    makeSideBar();
    QCOMPARE(sideBar->title(), QStringLiteral("Details"));
    QCOMPARE(sideBar->scrollArea()->width(), 310);
    QCOMPARE(sideBar->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(sideBar->acceptDrops());

    // An embossing on the material cover brings the hint, which the checks on the last layout
    // entry need.
    selectOnSheet(*fixture, 0, {addEmbossing(*fixture, false, false)});
    sideBar->onTimerTimeOut();
    QWidget *content = sideBar->scrollArea()->widget();
    QCOMPARE(content->objectName(), QStringLiteral("sideBarWidget"));
    QCOMPARE(content->width(), 298);
    QVBoxLayout *layout = sideBar->contentLayout();
    QCOMPARE(layout->parentWidget(), content);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 5, 0));
    QCOMPARE(layout->spacing(), 0);
    const int last = layout->count() - 1;
    auto *hint = qobject_cast<EmptyHelpWidget *>(layout->itemAt(last)->widget());
    QVERIFY(hint);
    QCOMPARE(hint->objectName(), QStringLiteral("embossingHelpLabel"));
    // The hint has the one non-zero stretch factor, so it takes the spare height and the panels
    // above keep theirs. The bottom alignment places it at the lower end of that space.
    QCOMPARE(layout->stretch(last), 1);
    QCOMPARE(layout->itemAt(last)->alignment(), Qt::AlignHCenter | Qt::AlignBottom);
    for (int i = 0; i < last; ++i)
        QCOMPARE(layout->stretch(i), 0);

    // Without the hint a stretch closes the list.
    fixture->selectItems({fixture->addBox<LineItem>(QRectF(20, 120, 80, 2), 0)});
    sideBar->onTimerTimeOut();
    layout = sideBar->contentLayout();
    QLayoutItem *end = layout->itemAt(layout->count() - 1);
    QVERIFY(end->spacerItem() && !end->widget());
    QCOMPARE(layout->stretch(layout->count() - 1), 1);

    // A panel's updateSideBar() repaints the side bar.
    sideBar->repaint();
    int paints = 0;
    // Returns false for each event, so the side bar goes on handling its events as usual while the
    // paint events are counted.
    class PaintCounter : public QObject
    {
    public:
        explicit PaintCounter(int *count) : mCount(count) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*mCount;
            return false;
        }
        int *mCount;
    } counter(&paints);
    sideBar->installEventFilter(&counter);
    // Lets paint events that are already pending arrive first. The counter is then set to 0, so
    // that a later paint can be put down to the signal.
    QCoreApplication::processEvents();
    paints = 0;
    emit cached(QStringLiteral("Geometry"))->updateSideBar();
    // A repaint request is normally served from the event loop, so the check waits instead of
    // expecting the paint right after the signal.
    QTRY_VERIFY(paints > 0);
    sideBar->removeEventFilter(&counter);
}

// The panel itself is not switched: in Qt a disabled parent disables its children, so
// ProjectDesign follows the scroll area both ways and remains visible meanwhile.
void TestSensitiveSideBar::previewModeDisablesTheScrollArea()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    makeSideBar();
    sideBar->onTimerTimeOut();
    UserDefault::instance()->setPreviewDrawingMode(true);
    // Queued: nothing before the event loop ran.
    QVERIFY(sideBar->scrollArea()->isEnabled());
    QTRY_VERIFY(!sideBar->scrollArea()->isEnabled());
    RecordingPanel *design = cached(QStringLiteral("ProjectDesign"));
    QVERIFY(design && design->isVisible() && !design->isEnabled());
    UserDefault::instance()->setPreviewDrawingMode(false);
    QTRY_VERIFY(sideBar->scrollArea()->isEnabled());
    QVERIFY(design->isEnabled());
}

// Editing starts after the rebuild, so the panels are already laid out when the press comes. The
// press is aimed at empty space to show that it need not hit a panel.
void TestSensitiveSideBar::pressEndsTextEditing()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    TextItem *text = addTextBox(*fixture, 1);
    selectOnSheet(*fixture, 1, {text});
    makeSideBar();
    sideBar->onTimerTimeOut();
    auto *graphics = dynamic_cast<ItemGraphics *>(text->cachedGraphics(fixture->scene()));
    QVERIFY(graphics);
    fixture->scene()->setEditingItemGraphics(graphics, QPointF(), false);
    QVERIFY(fixture->scene()->editingItemGraphics());

    // Below the panels: the content's stretch.
    QWidget *content = sideBar->scrollArea()->widget();
    // Picks the middle of the content, 10 pixels above its lower edge, and converts the point to
    // side bar coordinates. The side bar is a top-level widget, so these are also the coordinates
    // of its window.
    const QPoint empty = content->mapTo(sideBar.get(), QPoint(content->width() / 2, content->height() - 10));
    // Guards the aim: if a panel reached down to this point, the click would test the panel and
    // not the empty area.
    QVERIFY(!qobject_cast<PropertyWidget *>(sideBar->childAt(empty)));
    // Sent to the window and not to the side bar widget, so Qt picks the child under the point as
    // it does for a real press.
    QTest::mouseClick(sideBar->windowHandle(), Qt::LeftButton, {}, empty);
    QVERIFY(!fixture->scene()->editingItemGraphics());
    QVERIFY(!text->isEditing());
}

void TestSensitiveSideBar::editorGoneChangesNothing()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    // A second editor on the same project, so that it can be deleted while the fixture keeps its
    // own editor and stays usable.
    auto *editor = new DrawingProjectWidget(fixture->project());
    editor->resize(900, 700);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    makeSideBar(editor);
    sideBar->onTimerTimeOut();
    QWidget *content = sideBar->scrollArea()->widget();
    RecordingPanel *design = cached(QStringLiteral("ProjectDesign"));
    QVERIFY(content && design);

    // The timer has to be running before the editor is deleted; this way a timeout can arrive with
    // the editor already gone.
    sideBar->scheduleRebuild();
    QVERIFY(sideBar->rebuildTimer()->isActive());
    delete editor;
    QVERIFY(!sideBar->editor());
    // The running timer, a new trigger, a direct rebuild and a press do nothing.
    QTest::qWait(200);
    sideBar->scheduleRebuild();
    QVERIFY(!sideBar->rebuildTimer()->isActive());
    sideBar->onTimerTimeOut();
    QTest::mouseClick(sideBar.get(), Qt::LeftButton, {}, QPoint(5, sideBar->height() - 5));
    // A completed rebuild installs a new content widget and refills the panels, so the same widget
    // and an update count of 1 together show that none took place.
    QCOMPARE(sideBar->scrollArea()->widget(), content);
    QCOMPARE(design->updates, 1);
}

// Covers two ways to get no panel: a name with no registered factory, and a registered factory
// that returns null. Both must give one warning per name and not one per request.
void TestSensitiveSideBar::missingPanelsAreSkipped()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    makeSideBar();
    const EditorSelectionState state = fixture->selectionState();

    // A misspelt name: null and one warning naming it, however often it is asked for.
    {
        // Captured in a scope of its own, apart from the second capture below, so each count
        // covers its own messages.
        LogCapture log;
        QVERIFY(!sideBar->panelFor(QStringLiteral("ProjectDesignPropertyWidgt"), state));
        QVERIFY(!sideBar->panelFor(QStringLiteral("ProjectDesignPropertyWidgt"), state));
        QCOMPARE(log.countContaining(QStringLiteral("ProjectDesignPropertyWidgt")), 1);
        QVERIFY(!sideBar->cachedPanel(QStringLiteral("ProjectDesignPropertyWidgt")));
    }

    // A panel of the table that is not built: the others are shown, no empty entry in the layout.
    gWithoutPanel.insert(QStringLiteral("ProjectFunctionsPropertyWidget"));
    fixture->showOverview();
    LogCapture log;
    sideBar->onTimerTimeOut();
    // The second rebuild asks for the missing panel again; the count of 1 below shows that the
    // warning is not repeated from one rebuild to the next.
    sideBar->onTimerTimeOut();
    QCOMPARE(shownPanels(), fullNames({"ProjectDesign", "VideoTutorials"}));
    QCOMPARE(log.countContaining(QStringLiteral("ProjectFunctionsPropertyWidget")), 1);
    // Checks that each entry is a real widget or a spacer, so the skipped panel has left no
    // placeholder behind.
    QVBoxLayout *layout = sideBar->contentLayout();
    for (int i = 0; i < layout->count(); ++i)
        QVERIFY(layout->itemAt(i)->widget() || layout->itemAt(i)->spacerItem());
}

// The states are captured while the objects are alive and used after they are deleted, as happens
// when a selection outlives its items. The choice must then get by without touching the items.
void TestSensitiveSideBar::deletedSelectionCountsAsAbsent()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    ImageItem *box = addImageBox(*fixture, 1);
    QVERIFY(fixture->assignPhoto(box, QSize(300, 200)));
    auto *line = fixture->addBox<LineItem>(QRectF(20, 120, 80, 2), 1);
    selectOnSheet(*fixture, 1, {box});
    const EditorSelectionState imageState = fixture->selectionState();
    fixture->selectItems({line});
    const EditorSelectionState lineState = fixture->selectionState();
    makeSideBar();

    // The items are taken out of their layer before they are deleted, so the sheet is not left
    // pointing at them. Undo is suspended for the removal.
    fixture->project()->suspendUndo();
    fixture->sheet(1)->contentLayer()->removeItem(box);
    fixture->sheet(1)->contentLayer()->removeItem(line);
    fixture->project()->resumeUndo();
    delete box;
    delete line;

    // The bits still name the kind; the gone objects take part in nothing else.
    QCOMPARE(SensitiveSideBar::choosePanels(imageState, false).classNames,
             fullNames({"StyleChange", "EffectCorrection", "ImageInformation", "VideoTutorials"}));
    QCOMPARE(SensitiveSideBar::choosePanels(lineState, false).classNames,
             fullNames({"LineItem", "VideoTutorials"}));
    // Building from a state whose objects are gone must still give a widget. The unique_ptr
    // deletes it at the end of the test, before cleanup() destroys the side bar.
    std::unique_ptr<QWidget> content(sideBar->buildContent(imageState));
    QVERIFY(content);
}

// Takes panels away in three ways: one deletes itself, one is deleted by a foreign parent, and one
// moves to another parent during its update. After each the cache must hold no dangling pointer.
void TestSensitiveSideBar::panelsThatGoAreForgotten()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    ImageItem *box = addImageBox(*fixture, 1);
    QVERIFY(fixture->assignPhoto(box, QSize(300, 200)));
    selectOnSheet(*fixture, 1, {box});
    makeSideBar();
    sideBar->onTimerTimeOut();

    // The correction panel is told to preview before every panel handed out.
    RecordingPanel *correction = cached(QStringLiteral("EffectCorrection"));
    QVERIFY(correction);
    // The difference is measured over a rebuild in which the correction panel already exists; in
    // the first rebuild it was itself created partway through.
    const int previews = correction->previews;
    sideBar->onTimerTimeOut();
    // A photo box shows five panels, StyleChange, EffectCorrection, ImageInformation, Geometry and
    // VideoTutorials, which makes five calls, the one before the correction panel itself included.
    QCOMPARE(correction->previews - previews, 5);

    // A panel deletes itself while it refills: it is left out and forgotten.
    cached(QStringLiteral("Geometry"))->deleteOnUpdate = true;
    sideBar->onTimerTimeOut();
    QVERIFY(!sideBar->cachedPanel(QStringLiteral("GeometryPropertyWidget")));
    QCOMPARE(shownPanels(),
             fullNames({"StyleChange", "EffectCorrection", "ImageInformation", "VideoTutorials"}));

    // A panel taken away by another parent that deletes it.
    RecordingPanel *information = cached(QStringLiteral("ImageInformation"));
    {
        // Leaving the scope destroys holder and with it its child, the panel. The pointer
        // information is invalid from then on and is not used again.
        QWidget holder;
        information->setParent(&holder);
    }
    QVERIFY(!sideBar->cachedPanel(QStringLiteral("ImageInformationPropertyWidget")));
    sideBar->onTimerTimeOut();
    QCOMPARE(shownPanels(), fullNames({"StyleChange", "EffectCorrection", "ImageInformation", "Geometry",
                                       "VideoTutorials"}));
    // A count of 1 on a panel that was shown before proves it is a new object, which has been
    // given its selection state like any newly made panel.
    QCOMPARE(cached(QStringLiteral("Geometry"))->states, 1);

    // A panel that moves itself to another parent while it refills is still laid out and owned
    // by the side bar, which deletes it once.
    auto holder = std::make_unique<QWidget>();
    // A QPointer, because the last check reads it after the panel has been deleted and needs it to
    // be null by then.
    QPointer<RecordingPanel> tutorials = cached(QStringLiteral("VideoTutorials"));
    tutorials->reparentOnUpdate = holder.get();
    sideBar->onTimerTimeOut();
    // The update had moved the panel to holder, so the side bar must put it into its own content
    // after the update and not rely on a parent set before it.
    QCOMPARE(tutorials->parentWidget(), sideBar->scrollArea()->widget());
    QCOMPARE(shownPanels().constLast(), QStringLiteral("VideoTutorialsPropertyWidget"));
    // Destroying holder would delete the panel if it were still its child, so its survival
    // confirms that the content widget really took it over.
    holder.reset();
    QVERIFY(tutorials);
    sideBar.reset();
    QVERIFY(!tutorials);
}

// The .moc file is included below because the Q_OBJECT classes are defined in this source file and
// not in a header, so their generated code has to be compiled together with it.
VELMORA_TEST_MAIN(TestSensitiveSideBar)
#include "tst_sensitivesidebar.moc"
