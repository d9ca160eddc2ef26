// The drawing view: the provisional scene rect, the zoom of each display mode and the zoom
// gesture's timing, the animation state and the application's animating shares, the edit zoom,
// keys and wheel, the preview transition, the disabled-product notice and the page-switch bands.
#include "ProductFixture.h"
#include "ReferenceImage.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/SheetDisplayGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/SwitchPageDisplayGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/ItemClipboardWidget.h"
#include "gui/ZoomSlider.h"
#include "model/DefaultTextItemStyle.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/AnimationTiming.h"
#include "util/ApplicationClipboard.h"

#include <QElapsedTimer>
#include <QGraphicsSceneHoverEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QWheelEvent>

#include <memory>

using namespace velmora::test;

namespace {

// An enabled product comes straight from the shared factory. A disabled one is built from the
// fixture's XML with one more element written into it, so the flag reaches the product by the same
// parsing as its other data.
std::unique_ptr<Product> productOfKind(bool disabled)
{
    if (!disabled)
        return makeProductOfKind(1);
    ProductFixture fixture;
    fixture.type = productTypeText(1);
    QString xml = fixture.xml();
    // The pattern is tied to the end of the text, so it finds the closing tag of the root element
    // and no inner one. The captured name goes back in behind the new element, which makes it the
    // root's last child: "…</name>" becomes "…<productDisabled>true</productDisabled></name>".
    xml.replace(QRegularExpression(QStringLiteral("</(\\w+)>\\s*$")),
                QStringLiteral("<productDisabled>true</productDisabled></\\1>"));
    QDomDocument document;
    Storable::parseDocument(xml.toUtf8(), &document);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
}

// A project of poster sheets (400 × 300) and, on demand, its editor page.
struct PageFixture
{
    // Builds the model alone. A test that needs an editor page calls makePage() afterwards, while
    // a test of a bare view passes the project to a DrawingView of its own.
    explicit PageFixture(int sheetCount, bool disabled = false)
    {
        product = productOfKind(disabled);
        project.setProduct(product.get());
        for (int i = 0; i < sheetCount; ++i) {
            auto *sheet = new Sheet;
            sheet->initialize(Sheet::Poster, QSizeF(400, 300), QRectF(0, 0, 400, 300));
            project.addSheet(sheet);
        }
        // The notice test builds a project of no sheets, and constFirst() must not be called on an
        // empty list.
        if (sheetCount > 0)
            project.setCurrentSheet(project.sheets().constFirst());
        project.connectToRoot();
    }
    // The page goes first because it was built on the address of the project. The project then
    // lets go of the product, which is destroyed after it.
    ~PageFixture()
    {
        page.reset();
        project.setProduct(nullptr);
    }
    // Must run before show(), scene() and view(), which all go through the page pointer. The view
    // returned belongs to the page and is gone once the page is reset. A second call replaces the
    // first page.
    DrawingView *makePage(const QSize &size = QSize(900, 700))
    {
        page = std::make_unique<DrawingProjectWidget>(&project);
        page->resize(size);
        // What the active page connects, without the rest of its activation: the preview
        // setting and the zoom slider reach the view at once.
        QObject::connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, page.get(),
                         &DrawingProjectWidget::onPreviewDrawingModeChanged);
        // Connected after the page's own slot, and Qt calls direct connections in the order they
        // were made, so the page handles a change of the preview setting before the view does. The
        // receivers are the page and its view, so both connections end with them although the
        // settings object lives on.
        QObject::connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, page->drawingView(),
                         &DrawingView::onPreviewModeChanged);
        // This is the path of the tests that call setValueAndNotify() on the slider. Other tests
        // call onZoomChanged() on the view directly.
        QObject::connect(page->zoomSlider(), &ZoomSlider::valueChanged, page->drawingView(),
                         &DrawingView::onZoomChanged);
        return page->drawingView();
    }
    // Waiting for the exposure runs the event loop, so the first show and resize events have been
    // handled on return. The result is false when the window was not exposed in time, so callers
    // check it with QVERIFY.
    bool show()
    {
        page->show();
        return QTest::qWaitForWindowExposed(page.get());
    }
    GraphicsScene *scene() const { return page->graphicsScene(); }
    DrawingView *view() const { return page->drawingView(); }

    // The order of these three members matters: they are destroyed from the last to the first, so
    // the page goes before the project it shows and the project before the product it points to.
    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingProjectWidget> page;
};

} // namespace

// Qt Test finds the private slots by introspection. A slot whose name ends in _data fills the
// table for the slot of the same name, and init() and cleanup() run around each row of it, so a
// row cannot rely on settings left by the one before.
class TestDrawingView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void beforeTheFirstResize();
    void zoomScalePerMode_data();
    void zoomScalePerMode();
    void zoomGestureEndsASecondAfterItsLastStep();
    void animationRunningState();
    void viewsHoldTheirOwnAnimatingShares();
    void editZoomRotation_data();
    void editZoomRotation();
    void editZoomOfAWideTextStartsNone();
    void editZoomOnlyOntoASeenText_data();
    void editZoomOnlyOntoASeenText();
    void keysSwitchSheetsAndPan_data();
    void keysSwitchSheetsAndPan();
    void heldKeysEndWhenTheFocusGoes_data();
    void heldKeysEndWhenTheFocusGoes();
    void wheel_data();
    void wheel();
    void previewTransition_data();
    void previewTransition();
    void previewViewWithoutPage();
    void previewToggledDuringATransition_data();
    void previewToggledDuringATransition();
    void zoomStepsFasterThanTheGesture_data();
    void zoomStepsFasterThanTheGesture();
    void resizeDuringAnAnimation_data();
    void resizeDuringAnAnimation();
    void disabledProductNotice();
    void pressOnAnEditorPageOfADisabledProduct();
    void switchBandsFollowTheCurrentSheet_data();
    void switchBandsFollowTheCurrentSheet();
    void switchBandsPlacement();
    void switchBandHover();
    void switchBandPressesSwitchSheets();
    void switchBandSwallowsADoubleClick_data();
    void switchBandSwallowsADoubleClick();
};

// At a factor of 0.05 a duration of 1000 ms takes 50 ms, which keeps the waits for an animation's
// end short. Tests that depend on a duration set a factor of their own after this.
void TestDrawingView::init()
{
    setAnimationTimeFactorForTesting(0.05);
    // The page shows its rulers after the view's animations; views compared by size go without.
    UserDefault::instance()->setRulerActive(false);
}

// A failed QVERIFY or QCOMPARE leaves the test function at once, so the shared settings are put
// back here and not at the end of the tests. These objects serve the whole process and would
// otherwise carry a value into the next row.
void TestDrawingView::cleanup()
{
    setAnimationTimeFactorForTesting(1);
    ApplicationClipboard::instance()->setAnimating(false);
    UserDefault::instance()->setPreviewDrawingMode(false);
    UserDefault::setTextEditZoom(false);
    UserDefault::setIsItemClipboardActive(false);
    // Two tests register a panel that lives on their stack. It is gone by now, so the manager must
    // not keep its address.
    DocumentManager::instance()->setItemClipboardWidget(nullptr);
}

void TestDrawingView::beforeTheFirstResize()
{
    PageFixture fixture(2);
    DrawingView view(&fixture.project);
    // The viewport is resized and not the view, which therefore gets no resize of its own and
    // still counts as not resized below.
    view.viewport()->resize(300, 200);
    view.relayout(true);
    // The provisional rect is the viewport less 50 in each direction: 300 − 50 = 250 and 200 − 50
    // = 150.
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 250, 150));
    QVERIFY(!view.isResized());
    QVERIFY(!fixture.project.isDrawingViewScaling());
    // With no orbit there is no sheet layout yet; relayout() stopped at the provisional rect.
    QVERIFY(!view.graphicsScene()->sheetDisplay()->currentOrbit());
}

// The expected values are the zooms which the test stores for the three modes. The preview row
// differs: single-sheet mode has 2.0 stored, yet the scale in force is 1.0.
void TestDrawingView::zoomScalePerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<double>("expected");
    QTest::newRow("overview") << 0 << false << 1.5;
    QTest::newRow("single sheet") << 1 << false << 2.0;
    QTest::newRow("single sheet in preview drawing mode") << 1 << true << 1.0;
    QTest::newRow("effects") << 2 << false << 1.25;
}

void TestDrawingView::zoomScalePerMode()
{
    QFETCH(int, mode);
    QFETCH(bool, preview);
    QFETCH(double, expected);
    PageFixture fixture(2);
    DrawingView view(&fixture.project);
    GraphicsScene *scene = view.graphicsScene();
    // Three different values, so that a zoom filed under the wrong mode shows up in the
    // comparisons.
    const QList<QPair<int, double>> zooms = {{0, 1.5}, {1, 2.0}, {2, 1.25}};
    for (const auto &zoom : zooms) {
        // The mode comes first because onZoomChanged() files its value under the mode shown at
        // that moment.
        scene->setDisplayMode(zoom.first, true);
        view.onZoomChanged(zoom.second);
    }
    QCOMPARE(view.overviewZoomScale(), 1.5);
    QCOMPARE(view.sheetZoomScale(), 2.0);
    QCOMPARE(view.effectZoomScale(), 1.25);
    // The loop ends in mode 2, so the mode of the row has to be set again before its scale is
    // read.
    scene->setDisplayMode(mode, true);
    UserDefault::instance()->setPreviewDrawingMode(preview);
    QCOMPARE(view.zoomScale(), expected);
}

void TestDrawingView::zoomGestureEndsASecondAfterItsLastStep()
{
    // Real time: the gesture's end is the one duration the tests keep.
    setAnimationTimeFactorForTesting(1);
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    // The second step is what the test is about. The steps come at about 0 and 600 ms, and the
    // next look is at about 1400 ms: 800 ms after the last step but 1400 ms after the first. A
    // timer that the second step did not start again would have run out at 1000 ms.
    QElapsedTimer clock;
    clock.start();
    view->onZoomChanged(1.2);
    QVERIFY(fixture.project.isDrawingViewScaling());
    QVERIFY(view->isAnimationRunning());
    QTest::qWait(600);
    // Taken before the step, which starts the second again.
    const qint64 last = clock.elapsed();
    view->onZoomChanged(1.4);
    QTest::qWait(800);
    // A loaded machine can stretch the wait of 800 ms beyond a second, and the gesture may then
    // have ended rightly. The clock decides between the two cases.
    QVERIFY2(fixture.project.isDrawingViewScaling() || clock.elapsed() - last >= 1000,
             "the gesture ended before a second had passed since its last step");
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.project.isDrawingViewScaling(), 2000);
    // The time was taken just before the step, so this difference is never shorter than the real
    // time since the step, and a gesture of a full second cannot fail here.
    QVERIFY(clock.elapsed() - last >= 1000);
    // Checked without another wait: once the project no longer counts as scaling, the view's
    // animation and the application's share must have ended too.
    QVERIFY(!view->isAnimationRunning());
    QVERIFY(!ApplicationClipboard::instance()->isAnimating());
}

void TestDrawingView::animationRunningState()
{
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    QStringList order;
    QList<QVariantList> states;
    // The project's signal carries changes of many properties, so the recorder keeps those with
    // the animation key alone.
    connect(&fixture.project, &PropertyObserver::propertyDidChange, view,
            [&](PropertyObserver *, PropertyKeyType key, const QVariant &oldValue, const QVariant &newValue) {
                if (key == PropertyKey::animationStateChanged) {
                    order.append(QStringLiteral("property"));
                    states.append({oldValue, newValue});
                }
            });
    connect(view, &DrawingView::animationChanged, view,
            [&](bool) { order.append(QStringLiteral("signal")); });
    view->setAnimationRunning(true);
    QVERIFY(view->isAnimationRunning());
    QVERIFY(ApplicationClipboard::instance()->isAnimating());
    // Both scroll bars are hidden for as long as the animation state is on.
    QVERIFY(view->horizontalScrollBar()->isHidden());
    QVERIFY(view->verticalScrollBar()->isHidden());
    view->setAnimationRunning(false);
    QVERIFY(!ApplicationClipboard::instance()->isAnimating());
    // A change reaches the project's observers first and the view's own signal second. Switching
    // on and off therefore gives four entries, and each property entry carries the old and the new
    // value.
    QCOMPARE(order, QStringList({"property", "signal", "property", "signal"}));
    QCOMPARE(states, (QList<QVariantList>{{false, true}, {true, false}}));
}

// The application counts as animating as long as one view holds a share. The blocks below go
// through the ways a share is taken and given back: first layout, explicit switching and
// destruction.
void TestDrawingView::viewsHoldTheirOwnAnimatingShares()
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    {
        PageFixture fixture(1);
        fixture.makePage();
        // Until its first layout the new page counts as animating.
        QVERIFY(clipboard->isAnimating());
        QVERIFY(fixture.show());
        // No further waiting is needed: by the time the window is exposed, its first layout has
        // given the share back.
        QVERIFY(!clipboard->isAnimating());
    }
    {
        // A page closed before it was ever shown gives its share back too.
        PageFixture fixture(1);
        fixture.makePage();
        // The share is still held here. Leaving the block destroys the page, which has to release
        // it, and the check after the block relies on that.
        QVERIFY(clipboard->isAnimating());
    }
    QVERIFY(!clipboard->isAnimating());
    {
        // A page kept behind the one shown holds nobody back, also once it is shown.
        PageFixture shown(1);
        PageFixture behind(1);
        shown.makePage();
        behind.makePage();
        QVERIFY(shown.show());
        // The second page exists but has not been shown, so a share held until its own first
        // layout would keep this flag up until the wait ran out.
        QTRY_VERIFY(!clipboard->isAnimating());
        QVERIFY(behind.show());
        QVERIFY(!clipboard->isAnimating());
    }

    PageFixture one(1);
    PageFixture two(1);
    one.makePage();
    two.makePage();
    QVERIFY(one.show());
    QVERIFY(two.show());
    one.view()->setAnimationRunning(true);
    two.view()->setAnimationRunning(true);
    // With one flag common to both views this call would clear it while the first view is still
    // animating.
    two.view()->setAnimationRunning(false);
    // The first view's animation still runs.
    QVERIFY(clipboard->isAnimating());
    one.view()->setAnimationRunning(false);
    QVERIFY(!clipboard->isAnimating());
    one.view()->setAnimationRunning(true);
    // The page is destroyed while its animation runs, so nobody will switch the state off for it.
    // Its destruction must return the share.
    one.page.reset();
    QVERIFY(!clipboard->isAnimating());
}

void TestDrawingView::editZoomRotation_data()
{
    QTest::addColumn<double>("itemRotation");
    // The view turns by the angle of the text's top edge, taken the shorter way round. A rotation
    // of 10° puts the edge at 350°, which becomes 350 − 360 = −10; a rotation of 270° puts it at
    // 90°, which stays 90.
    QTest::addColumn<double>("target");
    // The item turns clockwise on the screen: its top edge then shows at 360 − rotation.
    QTest::newRow("top edge at 350°") << 10.0 << -10.0;
    QTest::newRow("top edge at 90°") << 270.0 << 90.0;
}

void TestDrawingView::editZoomRotation()
{
    QFETCH(double, itemRotation);
    QFETCH(double, target);
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    GraphicsScene *scene = fixture.scene();
    auto *text = new TextItem;
    text->initialize(QPointF(150, 120), QSizeF(100, 40));
    // The setup changes are made with undo suspended, and the other tests of this class that add
    // items do the same.
    fixture.project.suspendUndo();
    fixture.project.currentSheet()->contentLayer()->addItem(text);
    text->setRotation(itemRotation);
    fixture.project.resumeUndo();
    // The graphics object is asked for after the item has joined a layer of the project the scene
    // shows. The cast gives null for a graphics object of another kind, hence the check.
    auto *graphics = dynamic_cast<ItemGraphics *>(text->graphics(scene));
    QVERIFY(graphics);
    // Read before the editing starts, because the zoom changes how the view maps to the scene. The
    // view must store the same area for its way back.
    const QRectF before = view->mapToScene(view->rect()).boundingRect();
    // The setting has to be on before the editing starts, since the view decides at that moment
    // whether to zoom.
    UserDefault::setTextEditZoom(true);
    scene->setEditingItemGraphics(graphics, QPointF(), false);
    QCOMPARE(view->editZoomItem(), graphics);
    QVERIFY(view->isAnimationRunning());
    // Another animation waits for this one.
    const double scaleBefore = view->editZoomScale();
    // The request asks for 45° and a scale of 3.0 while the edit zoom is under way. Neither may
    // show in the end state: the rotation must be that of the row.
    view->animateView(45, QPointF(), 3.0);
    QTRY_VERIFY(!view->isAnimationRunning());
    QVERIFY(qAbs(view->viewRotation() - target) < 1e-6);
    // If the scale already read 3.0 before the request, finding it afterwards proves nothing, so
    // that case is let through.
    QVERIFY(view->editZoomScale() != 3.0 || scaleBefore == 3.0);
    QCOMPARE(view->rectBeforeEditZoom(), before);

    // Ending the editing turns the view back and restores the saved area's centre.
    scene->setEditingItemGraphics(nullptr, QPointF(), false);
    QVERIFY(!view->editZoomItem());
    QTRY_VERIFY(!view->isAnimationRunning());
    // Compared by an absolute tolerance because the expected angle is 0: the relative comparison
    // that QCOMPARE makes for doubles accepts nothing but an exact zero there.
    QVERIFY(qAbs(view->viewRotation()) < 1e-6);
    QCOMPARE(view->editZoomScale(), 1.0);
    QCOMPARE(view->center(), before.center());
}

void TestDrawingView::editZoomOfAWideTextStartsNone()
{
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    GraphicsScene *scene = fixture.scene();
    auto *text = new TextItem;
    // The text takes 396 of the sheet's 400 units in width and 290 of 300 in height, so there is
    // no room to magnify it. It is not turned either, which leaves the edit zoom nothing to do.
    text->initialize(QPointF(2, 2), QSizeF(396, 290));
    fixture.project.suspendUndo();
    fixture.project.currentSheet()->contentLayer()->addItem(text);
    fixture.project.resumeUndo();
    auto *graphics = dynamic_cast<ItemGraphics *>(text->graphics(scene));
    QVERIFY(graphics);
    QCOMPARE(view->editZoomScaleFor(graphics), 1.0);
    UserDefault::setTextEditZoom(true);
    scene->setEditingItemGraphics(graphics, QPointF(), false);
    // With a scale of 1.0 and no turn the view takes no item for its zoom and starts no animation,
    // so nothing would have to be undone when the editing ends.
    QVERIFY(!view->editZoomItem());
    QVERIFY(!view->isAnimationRunning());
}

void TestDrawingView::editZoomOnlyOntoASeenText_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<QString>("textColor");
    QTest::addColumn<bool>("zooms");
    // The check of the text colour against the white page is on for texts with a shadow.
    QTest::newRow("black text") << true << true << "#000000" << true;
    QTest::newRow("white text with a shadow on the white page") << true << true << "#ffffff" << false;
    QTest::newRow("white text without shadow") << true << false << "#ffffff" << true;
    QTest::newRow("setting off") << false << false << "#000000" << false;
}

// Each row differs from the black text in what it switches, and a zoom that starts shows both in
// the view's item and in its running animation.
void TestDrawingView::editZoomOnlyOntoASeenText()
{
    QFETCH(bool, setting);
    QFETCH(bool, shadow);
    QFETCH(QString, textColor);
    QFETCH(bool, zooms);
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    // The view must be at rest before the editing begins, or the last check could see the
    // animation of the page's start instead of one begun by the zoom.
    QTRY_VERIFY(!view->isAnimationRunning());
    auto *text = new TextItem;
    text->initialize(QPointF(150, 120), QSizeF(100, 40));
    fixture.project.suspendUndo();
    fixture.project.currentSheet()->contentLayer()->addItem(text);
    // Turned, so that a zoom would start.
    text->setRotation(10);
    text->itemStyle()->setHasShadow(shadow);
    // The format is a copy, so the new colour counts only once it has been set back on the style.
    QTextCharFormat format = text->textItemStyle()->format();
    format.setForeground(QColor(textColor));
    text->textItemStyle()->setFormat(format);
    fixture.project.resumeUndo();
    auto *graphics = dynamic_cast<ItemGraphics *>(text->graphics(fixture.scene()));
    QVERIFY(graphics);
    UserDefault::setTextEditZoom(setting);
    fixture.scene()->setEditingItemGraphics(graphics, QPointF(), false);
    // The editing itself begins in all rows. Only the zoom that goes with it depends on the
    // setting and the colour.
    QCOMPARE(fixture.scene()->editingItemGraphics(), graphics);
    QCOMPARE(view->editZoomItem() == graphics, zooms);
    QCOMPARE(view->isAnimationRunning(), zooms);
}

// The project has three sheets and starts on index 1, so a currentAfter of 2 means one sheet on, 0
// one sheet back and 1 no switch. The starting place in the middle leaves room in both directions.
void TestDrawingView::keysSwitchSheetsAndPan_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<bool>("panning");
    QTest::addColumn<bool>("preview");
    QTest::newRow("Right in single-sheet mode")
        << 1 << false << 1.0 << int(Qt::Key_Right) << 2 << false << false;
    QTest::newRow("Left in single-sheet mode")
        << 1 << false << 1.0 << int(Qt::Key_Left) << 0 << false << false;
    QTest::newRow("Right with a selection") << 1 << true << 1.0 << int(Qt::Key_Right) << 1 << false << false;
    QTest::newRow("Right zoomed in") << 1 << false << 1.5 << int(Qt::Key_Right) << 1 << false << false;
    // In preview the sheet is shown whole, whatever the slider says.
    QTest::newRow("Right zoomed in, in preview")
        << 1 << false << 1.5 << int(Qt::Key_Right) << 2 << false << true;
    QTest::newRow("Right in the overview") << 0 << false << 1.0 << int(Qt::Key_Right) << 1 << false << false;
    QTest::newRow("Space zoomed in pans") << 1 << false << 1.5 << int(Qt::Key_Space) << 1 << true << false;
    QTest::newRow("Space at zoom 1") << 1 << false << 1.0 << int(Qt::Key_Space) << 1 << false << false;
}

void TestDrawingView::keysSwitchSheetsAndPan()
{
    QFETCH(int, mode);
    QFETCH(bool, selected);
    QFETCH(double, zoom);
    QFETCH(int, key);
    QFETCH(int, currentAfter);
    QFETCH(bool, panning);
    QFETCH(bool, preview);
    PageFixture fixture(3);
    fixture.project.setCurrentSheet(fixture.project.sheets().at(1));
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    GraphicsScene *scene = fixture.scene();
    // Single-sheet mode comes first so that the zoom is filed under it. The mode of the row
    // follows once the zoom and the preview have settled.
    scene->setDisplayMode(1, true);
    view->onZoomChanged(zoom);
    // The zoom and the preview change are both animations of the view. Each is waited for, so the
    // key meets a view at rest and the steps do not overlap.
    QTRY_VERIFY(!view->isAnimationRunning());
    UserDefault::instance()->setPreviewDrawingMode(preview);
    QTRY_VERIFY(!view->isAnimationRunning());
    scene->setDisplayMode(mode, true);
    // The selection is made after the preview setting, because entering the preview clears what is
    // selected.
    if (selected) {
        auto *item = new Item;
        item->initialize(QPointF(10, 10), QSizeF(40, 30));
        fixture.project.suspendUndo();
        fixture.project.currentSheet()->contentLayer()->addItem(item);
        fixture.project.resumeUndo();
        scene->selectItems({item});
        QVERIFY(!scene->selectedItems().isEmpty());
    }
    view->setFocus();
    QTest::keyPress(view, Qt::Key(key));
    QCOMPARE(fixture.project.sheets().indexOf(fixture.project.currentSheet()), currentAfter);
    // The hand drag lasts as long as the key is held, so it is read between the press and the
    // release.
    QCOMPARE(view->dragMode() == QGraphicsView::ScrollHandDrag, panning);
    QTest::keyRelease(view, Qt::Key(key));
    // After the release the view must be back at the rubber band and interactive, whether or not
    // the key had started a pan.
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);
    QVERIFY(view->isInteractive());
}

void TestDrawingView::heldKeysEndWhenTheFocusGoes_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space: panning") << int(Qt::Key_Space);
    QTest::newRow("Control: the wheel zooms") << int(Qt::Key_Control);
    QTest::newRow("L: line drawing") << int(Qt::Key_L);
}

void TestDrawingView::heldKeysEndWhenTheFocusGoes()
{
    QFETCH(int, key);
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    // A widget has the focus only in the active window, so without this step hasFocus() below
    // could not be relied on.
    fixture.page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.page.get()));
    GraphicsScene *scene = fixture.scene();
    // Space pans only when the sheet is zoomed in, so the zoom leaves 1.0 before the key is
    // pressed. The other two keys do not need it.
    view->onZoomChanged(1.5);
    QTRY_VERIFY(!view->isAnimationRunning());
    auto *elsewhere = new QLineEdit(fixture.page.get());
    elsewhere->show();
    view->setFocus();
    QVERIFY(view->hasFocus());
    // QTest sends just the modifiers it is given, so the press of Control has to name its own.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier;
    QTest::keyPress(view, Qt::Key(key), modifiers);
    if (key == Qt::Key_Space)
        QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
    else if (key == Qt::Key_Control)
        QVERIFY(scene->isZoomModifierHeld());
    else
        QVERIFY(scene->isLineDrawingMode());

    // The key is let go while another widget has the focus (a dialog, another panel).
    elsewhere->setFocus();
    // The release goes to the line edit and does not reach the view. What the key had started must
    // therefore have ended when the view lost the focus. All states are checked for each key, so
    // none may stay behind.
    QTest::keyRelease(elsewhere, Qt::Key(key));
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);
    QVERIFY(view->isInteractive());
    QVERIFY(!scene->isZoomModifierHeld());
    QVERIFY(!scene->isLineDrawingMode());
}

// The slider starts at 1.0. A delta of 3 adds 0.03; at that rate a whole notch of 120 would add
// 1.2, and it is held to 0.05, which gives 1.05.
void TestDrawingView::wheel_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("modifier");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("zoom");
    QTest::newRow("modifier, one notch: at most 0.05") << false << true << 120 << 1.05;
    QTest::newRow("modifier, a small step") << false << true << 3 << 1.03;
    QTest::newRow("without modifier the slider stays") << false << false << 120 << 1.0;
    QTest::newRow("preview drawing mode: nothing") << true << true << 120 << 1.0;
}

void TestDrawingView::wheel()
{
    QFETCH(bool, preview);
    QFETCH(bool, modifier);
    QFETCH(int, delta);
    QFETCH(double, zoom);
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    UserDefault::instance()->setPreviewDrawingMode(preview);
    QTRY_VERIFY(!view->isAnimationRunning());
    // The zoom key is pressed in the view and the event below carries the modifier as well, as
    // with a real keyboard. In the preview row the key counts as held too, and the wheel must
    // still do nothing.
    if (modifier) {
        view->setFocus();
        QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
        QVERIFY(fixture.scene()->isZoomModifierHeld());
    }
    const int scrollBefore = view->verticalScrollBar()->value();
    const QPointF at(view->viewport()->rect().center());
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifier ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event goes to the viewport, since that is the widget under the pointer, and the view
    // takes its wheel events from there.
    QCoreApplication::sendEvent(view->viewport(), &event);
    QVERIFY(qAbs(fixture.page->zoomSlider()->value() - zoom) < 1e-9);
    // In preview drawing mode the wheel neither zooms nor scrolls. In the other rows the scroll
    // position is left open.
    if (preview)
        QCOMPARE(view->verticalScrollBar()->value(), scrollBefore);
}

// The three columns vary separately what the transition must handle: the room the panel takes,
// whether this room enters the scale, and a selection that has to be cleared.
void TestDrawingView::previewTransition_data()
{
    QTest::addColumn<double>("panelWidth");
    QTest::addColumn<bool>("clipboardActive");
    QTest::addColumn<bool>("selected");
    QTest::newRow("with the item clipboard shown") << 180.0 << true << false;
    // The panel still gives its room back, but the scale leaves it out.
    QTest::newRow("with the item clipboard switched off") << 180.0 << false << false;
    QTest::newRow("with the item clipboard closed") << 0.0 << true << false;
    QTest::newRow("with a selection") << 0.0 << false << true;
}

void TestDrawingView::previewTransition()
{
    QFETCH(double, panelWidth);
    QFETCH(bool, clipboardActive);
    QFETCH(bool, selected);
    PageFixture fixture(2);
    ItemClipboardWidget panel;
    panel.setCustomWidth(panelWidth);
    UserDefault::setIsItemClipboardActive(clipboardActive);
    DocumentManager::instance()->setItemClipboardWidget(&panel);
    DrawingView *view = fixture.makePage(QSize(1200, 800));
    QVERIFY(fixture.show());
    GraphicsScene *scene = fixture.scene();
    scene->setDisplayMode(1, true);
    // The expected scale is worked out from the layer's rect further down, so the single-sheet
    // layout has to be done and at rest first.
    view->relayout(false);
    QTRY_VERIFY(!view->isAnimationRunning());
    if (selected) {
        auto *item = new Item;
        item->initialize(QPointF(10, 10), QSizeF(40, 30));
        fixture.project.suspendUndo();
        fixture.project.currentSheet()->contentLayer()->addItem(item);
        fixture.project.resumeUndo();
        scene->selectItems({item});
    }
    fixture.page->sideBar()->createPages();
    // Another tab than the first is opened on purpose, so that the return to tab 0 on entering the
    // preview can be seen.
    fixture.page->sideBar()->setActiveTab(1);
    QCOMPARE(fixture.page->sideBar()->activeTab(), 1);
    QPushButton *button = fixture.page->previewTextButton();
    QCOMPARE(button->objectName(), QStringLiteral("previewTextButton"));
    // The scale that lets the sheet's layer fill the view and the room of the bars.
    const QRectF r = scene->sheetDisplay()->mapRectToScene(scene->sheetDisplay()->rect());
    const int extent = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The width the sheet may fill once the bars are gone: the view without its scroll bar, plus
    // the side bar, plus the item clipboard when it is switched on. It is measured before the
    // transition starts, as the transition takes these widths to 0.
    const double w =
        view->width() - extent + fixture.page->sideBar()->width() + (clipboardActive ? panelWidth : 0);
    const double h = view->height() - extent + fixture.page->toolBar()->height();
    // The smaller of the two factors is used, so that the sheet fits in both directions. With a
    // layer of 800 × 600, a w of 1135 and an h of 745 the factors are 1160 / 800 = 1.45 and 780 /
    // 600 = 1.3, and 1.3 is taken.
    const double expectedScale = std::min((w + 25) / r.width(), (h + 35) / r.height());

    UserDefault::instance()->setPreviewDrawingMode(true);
    // The checks up to the wait describe the start of the transition: the button is locked, the
    // tab and the selection are reset and the scroll bar is off before the first step has been
    // drawn.
    QVERIFY(view->isAnimationRunning());
    QVERIFY(!button->isEnabled());
    QCOMPARE(fixture.page->sideBar()->activeTab(), 0);
    QVERIFY(scene->selectedItems().isEmpty());
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QTRY_VERIFY(!view->isAnimationRunning());
    QVERIFY(button->isEnabled());
    QCOMPARE(fixture.page->toolBar()->height(), 0);
    QCOMPARE(fixture.page->sideBar()->width(), 0);
    // The panel's width goes to 0 in all rows, including the one where the clipboard is switched
    // off.
    QCOMPARE(panel.customWidth(), 0.0);
    QVERIFY(qAbs(view->lastPreviewScale() - expectedScale) < 1e-9);
    // The transition's scale is taken out at its end; the sheet fills the larger viewport.
    QCOMPARE(view->transform().m11(), 1.0);

    UserDefault::instance()->setPreviewDrawingMode(false);
    QTRY_VERIFY(!view->isAnimationRunning());
    // Leaving the preview must give back the exact sizes from before, among them a panel width of
    // 0 for a panel that was closed already.
    QCOMPARE(fixture.page->toolBar()->height(), ToolBar::kHeight);
    QCOMPARE(fixture.page->sideBar()->width(), DrawingView::kSideBarWidth);
    QCOMPARE(panel.customWidth(), panelWidth);
    QCOMPARE(view->lastPreviewScale(), 1.0);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(view->transform().m11(), 1.0);
}

void TestDrawingView::previewViewWithoutPage()
{
    // The preview dialog's view has no editor page: the steps of the bars, the item clipboard,
    // the slider and the sheet switch are left out.
    PageFixture fixture(2);
    ItemClipboardWidget panel;
    // The panel is registered and switched on with a width, so a view that touched it without
    // having a page would be noticed.
    panel.setCustomWidth(150);
    DocumentManager::instance()->setItemClipboardWidget(&panel);
    UserDefault::setIsItemClipboardActive(true);
    DrawingView view(&fixture.project);
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.graphicsScene()->setDisplayMode(1, true);
    view.relayout(false);
    // Without bars the room is the view's own.
    const QRectF r =
        view.graphicsScene()->sheetDisplay()->mapRectToScene(view.graphicsScene()->sheetDisplay()->rect());
    const int extent = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The same margins of 25 and 35 as with a page, but no bars or panel add to the room.
    const double expectedScale =
        std::min((view.width() - extent + 25) / r.width(), (view.height() - extent + 35) / r.height());
    // The preview dialog calls the view itself.
    UserDefault::instance()->setPreviewDrawingMode(true);
    // The fixture connects the setting to a view only in makePage(), which this test does not use,
    // so the slot is called by hand. The setting is changed first, so it already holds the new
    // mode when the view reacts.
    view.onPreviewModeChanged(true);
    QVERIFY(view.isAnimationRunning());
    QTRY_VERIFY(!view.isAnimationRunning());
    QVERIFY(qAbs(view.lastPreviewScale() - expectedScale) < 1e-9);
    QCOMPARE(panel.customWidth(), 150.0);
    UserDefault::instance()->setPreviewDrawingMode(false);
    view.onPreviewModeChanged(false);
    QTRY_VERIFY(!view.isAnimationRunning());
    QCOMPARE(view.transform().m11(), 1.0);
    QVERIFY(!ApplicationClipboard::instance()->isAnimating());

    view.setFocus();
    QTest::keyPress(&view, Qt::Key_Right);
    // In an editor page the same key would have gone on to the next sheet.
    QCOMPARE(fixture.project.currentSheet(), fixture.project.sheets().constFirst());
    // The value is stored for the single-sheet mode as usual; only the gesture that would count as
    // an animation does not start.
    view.onZoomChanged(1.5);
    QCOMPARE(view.sheetZoomScale(), 1.5);
    // Only an editor page's zoom counts as an animation.
    QVERIFY(!view.isAnimationRunning());
}

void TestDrawingView::previewToggledDuringATransition_data()
{
    QTest::addColumn<QList<bool>>("toggles");
    QTest::newRow("on, then off at once") << QList<bool>{true, false};
    QTest::newRow("on, off and on again") << QList<bool>{true, false, true};
}

void TestDrawingView::previewToggledDuringATransition()
{
    // One transition at a time; the view ends as the setting stands.
    QFETCH(QList<bool>, toggles);
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage(QSize(1200, 800));
    QVERIFY(fixture.show());
    QTRY_VERIFY(!view->isAnimationRunning());
    const bool last = toggles.constLast();
    // The changes follow one another without a return to the event loop, so the second and third
    // arrive when the first transition has only just begun.
    for (const bool on : toggles)
        UserDefault::instance()->setPreviewDrawingMode(on);
    QVERIFY(view->isAnimationRunning());
    // The wait covers the transition under way and a further one, if the setting has changed in
    // the meantime.
    QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimationRunning(), 5000);
    QVERIFY(!ApplicationClipboard::instance()->isAnimating());
    QVERIFY(fixture.page->previewTextButton()->isEnabled());
    QCOMPARE(fixture.page->toolBar()->height(), last ? 0 : ToolBar::kHeight);
    QCOMPARE(fixture.page->sideBar()->width(), last ? 0 : DrawingView::kSideBarWidth);
    // A scale above 1.0 is left only by a view that ended in the preview; after leaving it the
    // value is 1.0 again.
    QCOMPARE(view->lastPreviewScale() > 1.0, last);
    QCOMPARE(view->transform().m11(), 1.0);
    QCOMPARE(view->verticalScrollBarPolicy(), last ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// The second row lets the zoom steps fall into a transition that already holds the animation
// state. The steps may neither end it early nor leave it on.
void TestDrawingView::zoomStepsFasterThanTheGesture_data()
{
    QTest::addColumn<bool>("duringTransition");
    QTest::newRow("steps 5 ms apart") << false;
    QTest::newRow("steps during the preview transition") << true;
}

void TestDrawingView::zoomStepsFasterThanTheGesture()
{
    QFETCH(bool, duringTransition);
    // At half their length: steps a few milliseconds apart stay inside one gesture however
    // loaded the machine is.
    setAnimationTimeFactorForTesting(0.5);
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage(QSize(1000, 760));
    QVERIFY(fixture.show());
    QTRY_VERIFY(!view->isAnimationRunning());
    QList<bool> announced;
    // Connected once the view is at rest, so the animation of the page's start is not among the
    // announcements.
    connect(view, &DrawingView::animationChanged, view, [&](bool running) { announced << running; });
    if (duringTransition) {
        UserDefault::instance()->setPreviewDrawingMode(true);
        QVERIFY(view->isAnimationRunning());
    }
    for (const double zoom : {1.1, 1.2, 1.3, 1.4, 1.5}) {
        // The slider passes the value on to the view, so this runs the way of a user's drag, with
        // five steps in about 25 ms.
        fixture.page->zoomSlider()->setValueAndNotify(zoom);
        QTest::qWait(5);
    }
    QCOMPARE(view->sheetZoomScale(), 1.5);
    QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimationRunning(), 5000);
    // One animation, announced once each way; nothing holds the flag afterwards.
    QCOMPARE(announced, (QList<bool>{true, false}));
    QVERIFY(!ApplicationClipboard::instance()->isAnimating());
    QVERIFY(!fixture.project.isDrawingViewScaling());
    if (duringTransition) {
        // The second page is shown outside the preview, so this one has to leave it before the two
        // can be compared.
        UserDefault::instance()->setPreviewDrawingMode(false);
        QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimationRunning(), 5000);
    }

    // The sheet as after a single change to the last value.
    PageFixture single(1);
    DrawingView *other = single.makePage(QSize(1000, 760));
    QVERIFY(single.show());
    QTRY_VERIFY(!other->isAnimationRunning());
    single.page->zoomSlider()->setValueAndNotify(1.5);
    QTRY_VERIFY_WITH_TIMEOUT(!other->isAnimationRunning(), 5000);
    // The layout depends on the size of the view, so equal sizes are the condition for the two
    // comparisons after it.
    QCOMPARE(view->size(), other->size());
    QCOMPARE(fixture.scene()->sheetDisplay()->rect(), single.scene()->sheetDisplay()->rect());
    QCOMPARE(fixture.scene()->sheetDisplay()->currentOrbit()->scale(),
             single.scene()->sheetDisplay()->currentOrbit()->scale());
}

void TestDrawingView::resizeDuringAnAnimation_data()
{
    QTest::addColumn<QString>("animation");
    QTest::newRow("edit zoom") << "edit zoom";
    QTest::newRow("zoom gesture") << "zoom gesture";
    QTest::newRow("entering preview") << "entering preview";
    QTest::newRow("leaving preview") << "leaving preview";
}

void TestDrawingView::resizeDuringAnAnimation()
{
    QFETCH(QString, animation);
    // At half their length, so that the resize lands inside the animation.
    setAnimationTimeFactorForTesting(0.5);
    PageFixture fixture(1);
    DrawingView *view = fixture.makePage(QSize(1000, 760));
    QVERIFY(fixture.show());
    QTRY_VERIFY(!view->isAnimationRunning());
    GraphicsScene *scene = fixture.scene();
    if (animation == "edit zoom") {
        auto *text = new TextItem;
        text->initialize(QPointF(150, 120), QSizeF(100, 40));
        fixture.project.suspendUndo();
        fixture.project.currentSheet()->contentLayer()->addItem(text);
        // The turn makes sure that the edit zoom has something to do and an animation starts.
        text->setRotation(10);
        fixture.project.resumeUndo();
        UserDefault::setTextEditZoom(true);
        scene->setEditingItemGraphics(dynamic_cast<ItemGraphics *>(text->graphics(scene)), QPointF(), false);
    } else if (animation == "zoom gesture") {
        fixture.page->zoomSlider()->setValueAndNotify(1.3);
    } else if (animation == "entering preview") {
        UserDefault::instance()->setPreviewDrawingMode(true);
    } else {
        // Leaving can be observed alone only after the entering has finished, hence the wait
        // between the two changes.
        UserDefault::instance()->setPreviewDrawingMode(true);
        QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimationRunning(), 5000);
        UserDefault::instance()->setPreviewDrawingMode(false);
    }
    QVERIFY(view->isAnimationRunning());
    const QSize before = view->size();
    fixture.page->resize(1300, 980);
    // The view gets its new size through the page's layout, which may need the event loop, so the
    // change is waited for.
    QTRY_VERIFY(view->size() != before);
    // The resize must not cut the animation short. It also confirms that the new size arrived
    // while the animation was running.
    QVERIFY(view->isAnimationRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimationRunning(), 5000);

    // The end state is the layout for the new size.
    SheetDisplayGraphics *display = scene->sheetDisplay();
    // The state left by the animation is kept and the layout then done once more for the present
    // size. If nothing moves, the animation had already ended on the layout for the new size and
    // not on the one from before the resize.
    const QRectF layer = display->rect();
    const double scale = display->currentOrbit()->scale();
    view->relayout(false);
    QCOMPARE(display->rect(), layer);
    QCOMPARE(display->currentOrbit()->scale(), scale);
}

void TestDrawingView::pressOnAnEditorPageOfADisabledProduct()
{
    PageFixture fixture(1, true);
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    QTRY_VERIFY(!ApplicationClipboard::instance()->isAnimating());
    // The spy has to be in place before the click, since it records only what is emitted from then
    // on.
    QSignalSpy formatChange(DocumentManager::instance(), &DocumentManager::formatChangeRequested);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->viewport()->rect().center());
    // The press in the middle of the view leads to exactly one request for another format and does
    // not reach an item of the sheet.
    QCOMPARE(formatChange.size(), 1);
    QVERIFY(!fixture.scene()->pressedItemGraphics());
}

void TestDrawingView::disabledProductNotice()
{
    // The dark overlay, the picture and the three texts over a product that is no longer made
    // (a project of no sheet: only the view's grey lies beneath).
    PageFixture fixture(0, true);
    DrawingView view(&fixture.project);
    // Without scroll bars and frame the viewport is exactly 480 × 320, so the pixel positions used
    // below are those of the view.
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(480, 320);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Premultiplied ARGB fixes the format of the grabbed picture, whatever the platform delivers.
    // The corner pixel read from it should be 113 × (1 − 0.7) = 33.9, so about 34, and a
    // difference of 2 allows for rounding.
    const QImage shown =
        view.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.size(), QSize(480, 320));
    // The grey (113) under black at 0.7.
    QVERIFY(qAbs(shown.pixelColor(2, 2).red() - 34) <= 2);
    // The picture (64 × 64) at the left of the box (120 … 360), centred on the view's middle.
    const QImage picture(QStringLiteral(":/images/product_deactivated.png"));
    QCOMPARE(picture.size(), QSize(64, 64));
    QCOMPARE(picture.pixelColor(44, 44), QColor("#ff6014"));
    // The box is 240 wide, so it starts at (480 − 240) / 2 = 120, and the picture's top is 160 −
    // 32 = 128. Its pixel (44, 44) therefore lands on (164, 172). This point has a known colour in
    // the picture, which has to come through undimmed, as the picture lies above the overlay.
    QCOMPARE(shown.pixelColor(120 + 44, 160 - 32 + 44), picture.pixelColor(44, 44));
    VELMORA_COMPARE_REFERENCE_TILES(shown, QStringLiteral("graphics/reference/disabled_product_notice"));

    // A product still made shows no notice.
    PageFixture offered(0, false);
    DrawingView plain(&offered.project);
    plain.setFrameShape(QFrame::NoFrame);
    plain.resize(480, 320);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // The same corner as above, now at the full grey with nothing over it.
    QCOMPARE(plain.viewport()->grab().toImage().pixelColor(2, 2), QColor(113, 113, 113));
}

// A band shows when there is a sheet to go to in its direction, so the first sheet lacks the
// previous one, the last sheet the next one, and a single sheet both.
void TestDrawingView::switchBandsFollowTheCurrentSheet_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("first sheet") << 3 << 0 << false << true;
    QTest::newRow("middle sheet") << 3 << 1 << true << true;
    QTest::newRow("last sheet") << 3 << 2 << true << false;
    QTest::newRow("one sheet") << 1 << 0 << false << false;
}

void TestDrawingView::switchBandsFollowTheCurrentSheet()
{
    QFETCH(int, sheets);
    QFETCH(int, current);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    PageFixture fixture(sheets);
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    GraphicsScene *scene = fixture.scene();
    scene->setDisplayMode(1, true);
    fixture.project.setCurrentSheet(fixture.project.sheets().at(current));
    // The bands are placed by the layout, so it runs after the mode and the current sheet are set.
    // The layer may become visible later, hence the wait.
    view->relayout(false);
    SwitchPageDisplayGraphics *layer = scene->switchPageDisplay();
    QTRY_VERIFY(layer->isVisible());
    QCOMPARE(layer->previousItem()->isVisible(), previous);
    QCOMPARE(layer->nextItem()->isVisible(), next);
    // Editing hides the layer; the other modes too.
    scene->setDisplayMode(0, true);
    QVERIFY(!layer->isVisible());
}

void TestDrawingView::switchBandsPlacement()
{
    PageFixture fixture(3);
    fixture.project.setCurrentSheet(fixture.project.sheets().at(1));
    DrawingView view(&fixture.project);
    view.resize(700, 500);
    // The style sheet asks for a wide scroll bar. Whether the style reports this width differs, so
    // the extent is read below and not taken to be 20.
    view.setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 20px; }"));
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    SwitchPageDisplayGraphics *layer = view.graphicsScene()->switchPageDisplay();
    // The layer is laid out directly, so the positions checked next belong to the view's present
    // size and scroll position.
    layer->layout(QSize(), 1.0);
    const int extent = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QPointF p = view.mapToScene(QPoint(0, 0));
    // The next band keeps clear of the scroll bar by 0.85 of its extent. With an extent of 20 this
    // is 17, and the band begins 700 − 17 − 45 = 638 to the right of the view's left edge.
    const double e = 0.85 * extent;
    // The scene position of the view's corner is cut to whole units before a band is placed, so
    // the expected values are cut in the same way.
    QCOMPARE(layer->previousItem()->pos(), QPointF(int(p.x()), int(p.y())));
    QCOMPARE(layer->nextItem()->pos().x(), int(p.x()) + 700 - e - 45);
    QCOMPARE(layer->nextItem()->bandSize(), QSizeF(45, 500));
    if (extent == 20)
        QCOMPARE(int(p.x()) + 700 - layer->nextItem()->pos().x(), 17.0 + 45.0);
    // The chevron (48 × 96 pixels) is drawn at half its size in the band's middle.
    SwitchPageGraphicsItem *band = layer->nextItem();
    QCOMPARE(band->chevron().size(), QSize(48, 96));
    // In numbers this is (45 − 24) / 2 = 10.5 from the band's left edge and (500 − 48) / 2 = 226
    // from its top.
    QCOMPARE(band->chevronRect(), QRectF((45 - 24) / 2.0, (500 - 48) / 2.0, 24, 48));
}

void TestDrawingView::switchBandHover()
{
    // The delays at their own length: a loaded machine must not make a pass look like a stay.
    setAnimationTimeFactorForTesting(1);
    // Two sheets with the first one current, so there is a next sheet, and later a last one on
    // which the next band has no use.
    PageFixture fixture(2);
    DrawingView view(&fixture.project);
    SwitchPageGraphicsItem *band = view.graphicsScene()->switchPageDisplay()->nextItem();
    // Hidden items take no events: the layer shows as in single-sheet mode.
    view.graphicsScene()->switchPageDisplay()->show();
    band->show();
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    const int hoverDelay = animationDuration(SwitchPageGraphicsItem::kHoverDelayMs);
    const int leaveDelay = animationDuration(SwitchPageGraphicsItem::kLeaveDelayMs);

    // A pass shorter than the hover delay starts no fade-in.
    QCoreApplication::sendEvent(view.graphicsScene(), &enter);
    // The event is handed straight to the band, so the test does not depend on where the real
    // pointer is.
    view.graphicsScene()->sendEvent(band, &enter);
    view.graphicsScene()->sendEvent(band, &leave);
    // Takes the hover back at once. After the leave event alone the band would stay hovered until
    // the leave delay had passed, and a hover delay still running could start the fade.
    band->setHovered(false);
    // Three times the hover delay is well past the moment at which a fade-in would have started.
    QTest::qWait(hoverDelay * 3);
    QCOMPARE(band->fadeIn()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(band->arrowOpacity(), 0.0);
    // Lets the leave delay begun above run out, so that it cannot fall into the second part and
    // darken the band there.
    QTest::qWait(leaveDelay * 2);

    // Staying lights the band; leaving keeps it lit until the leave delay has passed.
    view.graphicsScene()->sendEvent(band, &enter);
    QTRY_COMPARE(band->arrowOpacity(), SwitchPageGraphicsItem::kLitOpacity);
    view.graphicsScene()->sendEvent(band, &leave);
    // Half the leave delay is inside the time in which the band has to stay lit. The waits after
    // it cover the rest of the delay and the fade-out.
    QTest::qWait(leaveDelay / 2);
    QCOMPARE(band->arrowOpacity(), SwitchPageGraphicsItem::kLitOpacity);
    QVERIFY(band->isHovered());
    QTRY_COMPARE(band->arrowOpacity(), 0.0);
    QVERIFY(!band->isHovered());

    // A band hidden while hovered comes back unhovered.
    band->setHovered(true);
    // On the last sheet there is no next one, so the layout that follows hides the band. The hover
    // must go with it, or the band would come back lit later.
    fixture.project.setCurrentSheet(fixture.project.sheets().constLast());
    view.graphicsScene()->switchPageDisplay()->layout(QSize(), 1.0);
    QVERIFY(!band->isHovered());
}

void TestDrawingView::switchBandPressesSwitchSheets()
{
    PageFixture fixture(3);
    fixture.project.setCurrentSheet(fixture.project.sheets().at(1));
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    GraphicsScene *scene = fixture.scene();
    scene->setDisplayMode(1, true);
    view->relayout(false);
    SwitchPageDisplayGraphics *layer = scene->switchPageDisplay();
    QTRY_VERIFY(layer->isVisible());
    // The band's place is known in scene coordinates, while QTest clicks in those of the viewport.
    const QPoint onNext = view->mapFromScene(layer->nextItem()->sceneBoundingRect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onNext);
    QCOMPARE(fixture.project.currentSheet(), fixture.project.sheets().at(2));
    // The switch has brought another sheet into view, so the layout is redone and the place of the
    // other band read afresh before it is pressed. From index 1 the two clicks lead to 2 and back
    // to 1.
    view->relayout(false);
    QTRY_VERIFY(layer->previousItem()->isVisible());
    const QPoint onPrevious = view->mapFromScene(layer->previousItem()->sceneBoundingRect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onPrevious);
    QCOMPARE(fixture.project.currentSheet(), fixture.project.sheets().at(1));
}

// Both rows start with the same single click on the band and differ in where the double click
// lands: on the band again, or at the place where the text was.
void TestDrawingView::switchBandSwallowsADoubleClick_data()
{
    QTest::addColumn<bool>("onTheBand");
    QTest::newRow("the second click on the band") << true;
    QTest::newRow("a double click beside the band afterwards") << false;
}

void TestDrawingView::switchBandSwallowsADoubleClick()
{
    // A double click after a click on a band neither switches again nor opens the text that was
    // pressed before, on the sheet no longer shown.
    QFETCH(bool, onTheBand);
    // Four sheets, starting on index 1: after one switch to index 2 there is still a next sheet,
    // so a second, unwanted switch would be seen.
    PageFixture fixture(4);
    fixture.project.setCurrentSheet(fixture.project.sheets().at(1));
    auto *text = new TextItem;
    text->initialize(QPointF(150, 120), QSizeF(100, 60));
    fixture.project.suspendUndo();
    fixture.project.currentSheet()->contentLayer()->addItem(text);
    fixture.project.resumeUndo();
    DrawingView *view = fixture.makePage();
    QVERIFY(fixture.show());
    GraphicsScene *scene = fixture.scene();
    scene->setDisplayMode(1, true);
    view->relayout(false);
    SwitchPageDisplayGraphics *layer = scene->switchPageDisplay();
    QTRY_VERIFY(layer->isVisible());
    auto *graphics = dynamic_cast<ItemGraphics *>(text->graphics(scene));
    QVERIFY(graphics && graphics->scene() == scene);
    // Worked out while the sheet with the text is shown. The point is used again after the switch,
    // when another sheet lies under it.
    const QPoint onText = view->mapFromScene(graphics->sceneBoundingRect().center());
    // This click makes the text the item pressed last, which a later double click could take up.
    // One click alone must not open it for editing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onText);
    QVERIFY(!scene->editingItemGraphics());

    const QPoint onNext = view->mapFromScene(layer->nextItem()->sceneBoundingRect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onNext);
    QCOMPARE(fixture.project.currentSheet(), fixture.project.sheets().at(2));
    // The band's place follows the new sheet's view (its queued layout).
    QTest::qWait(50);
    QTRY_VERIFY(layer->nextItem()->isVisible());
    // The place is read anew, because the band may have moved with the view of the new sheet.
    const QPoint onNextAgain = view->mapFromScene(layer->nextItem()->sceneBoundingRect().center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onTheBand ? onNextAgain : onText);
    QCOMPARE(fixture.project.currentSheet(), fixture.project.sheets().at(2));
    // The scene and the text are both asked, since the text belongs to the sheet that is no longer
    // shown and could be in editing without being seen.
    QVERIFY(!scene->editingItemGraphics());
    QVERIFY(!text->isEditing());
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the .moc file
// has to be included below, after the declaration.
VELMORA_TEST_MAIN(TestDrawingView)
#include "tst_drawingview.moc"
