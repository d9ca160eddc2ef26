// The markers over an item's corners: the clear-content button (size, place, turn, the press with
// and without automatic layout) and the outstanding-error badge (size, place, the press).
#include "PosterTree.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/ClearContentButton.h"
#include "graphics/DrawingView.h"
#include "graphics/EmbossingTextItemGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverActor.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OutstandingErrorItem.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextItemGraphics.h"
#include "gui/DocumentManager.h"
#include "model/DefaultImageItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTextDocument>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// Adds one editor scene to the poster fixture. As a member of the derived struct, the scene is
// destroyed before the project and sheet in the base, so graphics never outlive the items they
// show. Tests build boxes with addBox, then call hover to get the clear-content button.
struct ButtonTree : PosterTree
{
    ButtonTree() : scene(GraphicsScene::EditorContext)
    {
        scene.setDisplayMode(GraphicsScene::SingleSheetMode);
        project.setCurrentSheet(sheet);
    }
    // Puts a box on the sheet and turns it. The rotation is set between suspendUndo and
    // resumeUndo, so that preparing a box stays apart from the undo steps the tests count.
    template <class T> T *addBox(const QRectF &rect = QRectF(40, 20, 60, 40), double rotation = 0)
    {
        T *box = add<T>(rect);
        project.suspendUndo();
        box->setRotation(rotation);
        project.resumeUndo();
        // The sheet's graphics go into the scene together with the first box. Later calls find the
        // flag set and don't add the same graphics again.
        if (!shown) {
            scene.addItem(sheet->graphics(&scene));
            shown = true;
        }
        return box;
    }
    // Stands in for the pointer entering the item and returns the button this brings up. The
    // result can be null when the item offers none, so callers check it before use. The item must
    // have graphics of type ItemGraphics in this scene.
    ClearContentButton *hover(Item *item)
    {
        auto *graphics = dynamic_cast<ItemGraphics *>(item->graphics(&scene));
        // setHovered needs a variable for this argument; its value isn't read here.
        bool recalculate = false;
        graphics->setHovered(true, recalculate);
        return graphics->clearContentButton();
    }
    QUndoStack *stack() const { return project.undoStack(); }

    GraphicsScene scene;
    bool shown = false;
};

// Runs the plain text through a QTextDocument, which gives a complete HTML document with special
// characters escaped, in the form setHtmlString is given in these tests.
QString htmlOf(const QString &plain)
{
    QTextDocument document;
    document.setPlainText(plain);
    return document.toHtml();
}

// Presses the marker as the scene does.
bool press(QGraphicsScene &scene, QGraphicsItem *marker, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(button);
    event.setButtons(button);
    // Both positions describe the same point, the centre of the marker, once in scene and once in
    // item coordinates.
    event.setScenePos(marker->mapToScene(marker->boundingRect().center()));
    event.setPos(marker->boundingRect().center());
    // A fresh event counts as accepted. Clearing that first makes the return value mean that the
    // marker's handler accepted the press itself.
    event.ignore();
    // Delivery goes straight to the marker without a search for the item under the pointer, so
    // stacking order and overlapping boxes can't change the outcome.
    scene.sendEvent(marker, &event);
    return event.isAccepted();
}

// Records analytics events as text for as long as it lives, in the form
// category/action/label/value, for example App/ClearContent/button/-1. The sink captures this
// object's address, so an instance must stay where it was made and must not be copied.
struct Analytics
{
    Analytics()
    {
        UserDefault::instance()->setGoogleAnalyticsAllowed(true);
        GoogleAnalyticsManager::setEventSinkForTesting(
            [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
                events.append(QStringLiteral("%1/%2/%3/%4")
                                  .arg(GoogleAnalyticsManager::categoryName(category), action, label)
                                  .arg(value));
            });
    }
    // The manager would otherwise keep a callback into a destroyed object, and the next reported
    // event would write to a dead list.
    ~Analytics() { GoogleAnalyticsManager::setEventSinkForTesting({}); }
    QStringList events;
};

} // namespace

// Qt Test runs the private slots one by one and feeds each test from the slot of the same name
// ending in _data, where there is one.
class TestItemButtons : public QObject
{
    Q_OBJECT

private slots:
    void sizeAndPlace_data();
    void sizeAndPlace();
    void clearContentPress_data();
    void clearContentPress();
    void badgePress();
    void markersHangUnderTheHoverActor();
};

// The expected side depends on the display mode alone: 25 for a single sheet and 20 in the
// overview. The zoom 2 rows repeat the same side on purpose, because a marker that scaled with the
// view would measure 50 or 40 there.
void TestItemButtons::sizeAndPlace_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("side");
    QTest::newRow("single sheet") << int(GraphicsScene::SingleSheetMode) << 1.0 << 0.0 << 25;
    QTest::newRow("single sheet, zoom 2") << int(GraphicsScene::SingleSheetMode) << 2.0 << 0.0 << 25;
    QTest::newRow("overview") << int(GraphicsScene::OverviewMode) << 1.0 << 0.0 << 20;
    QTest::newRow("overview, zoom 2") << int(GraphicsScene::OverviewMode) << 2.0 << 0.0 << 20;
    QTest::newRow("rotated") << int(GraphicsScene::SingleSheetMode) << 1.0 << 30.0 << 25;
}

// Device-pixel sizes at every zoom, 3 units inside the owner's corners, turned with the item.
void TestItemButtons::sizeAndPlace()
{
    QFETCH(int, mode);
    QFETCH(double, zoom);
    QFETCH(double, rotation);
    QFETCH(int, side);
    ButtonTree t;
    // Replaces the single-sheet mode set by the constructor. It comes before the hover because the
    // button's size goes by the scene's mode.
    t.scene.setDisplayMode(mode);
    auto *box = t.addBox<TextItem>(QRectF(40, 20, 60, 40), rotation);
    // The box needs something to clear; with automatic layout off, an empty box would get no
    // button.
    t.project.suspendUndo();
    box->setHtmlString(htmlOf(QStringLiteral("text")));
    t.project.resumeUndo();
    QGraphicsView view(&t.scene);
    view.scale(zoom, zoom);
    ClearContentButton *button = t.hover(box);
    QVERIFY(button);
    QCOMPARE(button->boundingRect(), QRectF(0, 0, side, side));
    // deviceTransform takes the view's transform into account for items that ignore it, which a
    // plain scene mapping doesn't. At zoom 2 the mapped rectangle must still be 25 wide, not 50.
    const QRectF onScreen = button->deviceTransform(view.viewportTransform()).mapRect(button->boundingRect());
    QVERIFY(qAbs(onScreen.width() - side) < 0.01 && qAbs(onScreen.height() - side) < 0.01);
    auto *owner = dynamic_cast<ItemGraphics *>(box->graphics(&t.scene));
    button->updatePosition();
    const QRectF inOwner = button->mapRectToItem(owner, button->boundingRect());
    // The button's origin is compared in the owner's coordinates, so the same check holds for a
    // turned box. For the right edge its width is added: if the owner's bounds ran from 0 to 60,
    // origin plus width would have to be 57.
    const QPointF corner = owner->mapFromScene(button->scenePos());
    QVERIFY(qAbs(corner.y() - (owner->boundingRect().top() + 3)) < 0.01);
    QVERIFY(qAbs(corner.x() + inOwner.width() - (owner->boundingRect().right() - 3)) < 0.01);

    // The cross is drawn turned by the item's rotation.
    QImage turned(side * 2, side * 2, QImage::Format_ARGB32_Premultiplied);
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.translate(side / 2.0, side / 2.0);
    QTransform before = painter.transform();
    button->paint(&painter, nullptr, nullptr);
    // paint turns the painter to draw the cross and must put the transform back, or whatever is
    // drawn next with this painter would be turned too.
    QCOMPARE(painter.transform(), before);
    painter.end();
    // Pixels at the edge of the cross may be blended, so one exact match is enough. The count also
    // keeps the comparison below meaningful, since two blank images would be equal.
    int red = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            red += turned.pixelColor(x, y) == QColor(QStringLiteral("#D72F0F"));
    QVERIFY(red > 0);
    // Exactly the button of an unturned box, drawn turned by the rotation.
    auto *plain = t.addBox<TextItem>(QRectF(120, 20, 60, 40));
    t.project.suspendUndo();
    plain->setHtmlString(htmlOf(QStringLiteral("text")));
    t.project.resumeUndo();
    ClearContentButton *unturned = t.hover(plain);
    QVERIFY(unturned);
    QImage expected(turned.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter reference(&expected);
    reference.translate(side / 2.0, side / 2.0);
    // The turn is about the button's origin, not its centre, which fixes the point that paint
    // itself has to turn about.
    reference.rotate(rotation);
    unturned->paint(&reference, nullptr, nullptr);
    reference.end();
    QCOMPARE(turned, expected);

    // The badge of an embossed text: 3 inside the top-left corner, same sizes.
    auto *embossed = t.addBox<EmbossingTextItem>(QRectF(40, 70, 60, 15), rotation);
    auto *embossing = dynamic_cast<EmbossingTextItemGraphics *>(embossed->graphics(&t.scene));
    OutstandingErrorItem *badge = embossing->errorBadge();
    QVERIFY(badge);
    QCOMPARE(badge->boundingRect(), QRectF(0, 0, side, side));
    badge->updatePosition();
    // For the left corner the origin alone is enough; the badge's width plays no part, unlike the
    // button's at the right corner.
    const QPointF badgeCorner = embossing->mapFromScene(badge->scenePos());
    QVERIFY(qAbs(badgeCorner.x() - (embossing->boundingRect().left() + 3)) < 0.01);
    QVERIFY(qAbs(badgeCorner.y() - (embossing->boundingRect().top() + 3)) < 0.01);
}

// An empty step means that the press must do nothing. Otherwise step is the text of the one undo
// step, removed tells whether the box leaves its sheet, and event whether analytics hears of it.
void TestItemButtons::clearContentPress_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("event");
    QTest::newRow("image, manual") << "image" << false << int(Qt::LeftButton) << "Image removed" << false
                                   << true;
    QTest::newRow("text, manual") << "text" << false << int(Qt::LeftButton) << "Text removed" << false
                                  << true;
    // Automatic layout alone doesn't decide the outcome: a text box that holds text is cleared and
    // stays, as in manual mode, while the images and the empty text box below leave the page.
    QTest::newRow("text with text, auto")
        << "text" << true << int(Qt::LeftButton) << "Text removed" << false << true;
    QTest::newRow("image, auto") << "image" << true << int(Qt::LeftButton) << "Auto Layout" << true << false;
    // grouped in manual mode before automatic layout came on
    QTest::newRow("grouped image, auto")
        << "grouped image" << true << int(Qt::LeftButton) << "Auto Layout" << true << false;
    QTest::newRow("empty text, auto")
        << "empty text" << true << int(Qt::LeftButton) << "Auto Layout" << true << false;
    QTest::newRow("right button") << "image" << false << int(Qt::RightButton) << QString() << false << false;
}

// The press acts at once, as one undo step, and is accepted afterwards; only the manual clearing
// reports to analytics.
void TestItemButtons::clearContentPress()
{
    QFETCH(QString, kind);
    QFETCH(bool, autoLayout);
    QFETCH(int, button);
    QFETCH(QString, step);
    QFETCH(bool, removed);
    QFETCH(bool, event);
    Analytics analytics;
    ButtonTree t;
    Item *box = nullptr;
    ImageItem *partner = nullptr;
    // The ending matches both "image" and "grouped image". The other branch handles "text" and
    // "empty text", and the latter is left without HTML.
    if (kind.endsWith("image")) {
        auto *image = t.addBox<ImageItem>();
        t.project.suspendUndo();
        // A hash is enough for the box to count as filled; no image data is registered for it.
        image->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
        t.project.resumeUndo();
        box = image;
        if (kind == "grouped image") {
            partner = t.addBox<ImageItem>(QRectF(120, 20, 60, 40));
            t.project.suspendUndo();
            partner->setImageHash(QStringLiteral("fedcba9876543210fedcba9876543210"));
            QVERIFY(ItemGroup::groupItems(nullptr, {image, partner}));
            t.project.resumeUndo();
            QVERIFY(qobject_cast<ItemGroup *>(image->parentItem()));
        }
    } else {
        auto *text = t.addBox<TextItem>();
        if (kind == "text") {
            t.project.suspendUndo();
            text->setHtmlString(htmlOf(QStringLiteral("words")));
            t.project.resumeUndo();
        }
        box = text;
    }
    t.project.setAutoLayoutActive(autoLayout);
    // Switching the smart layout reports an event of its own; only the press's count here.
    analytics.events.clear();
    ClearContentButton *marker = t.hover(box);
    QVERIFY(marker);
    // Taken after all preparation, so the checks below don't depend on how many steps that left on
    // the stack.
    const int steps = t.stack()->count();
    const bool accepted = press(t.scene, marker, Qt::MouseButton(button));
    // The right-button row ends here: the press is refused, the stack keeps its length and the
    // content stays. There is no step to undo.
    if (step.isEmpty()) {
        QVERIFY(!accepted);
        QCOMPARE(t.stack()->count(), steps);
        QVERIFY(box->hasContent());
        return;
    }
    QVERIFY(accepted);
    QCOMPARE(t.stack()->count(), steps + 1);
    // Undo steps are numbered from 0, so the old count is the index of the new step.
    QCOMPARE(t.stack()->text(steps), step);
    // A removed box has no sheet but stays a living object: the undo below brings back the same
    // pointer, and the checks go on using it.
    QCOMPARE(box->sheet() == nullptr, removed);
    if (!removed)
        QVERIFY(!box->hasContent());
    QCOMPARE(analytics.events, event ? QStringList{"App/ClearContent/button/-1"} : QStringList());
    // The button that let go of its owner during the press goes with the event loop.
    QCoreApplication::processEvents();
    // processEvents doesn't deliver these deferred deletions here, so they are sent by hand. The
    // undo then runs with the old button already gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (partner)
        QVERIFY(partner->sheet());
    t.stack()->undo();
    // The empty text box had no content before the press, so undo has none to restore; that it is
    // back on a sheet is checked next.
    QVERIFY(box->hasContent() || kind == "empty text");
    QVERIFY(box->sheet());
    // Undo must restore the grouping as well as the page: both images have the same parent again.
    if (partner)
        QCOMPARE(box->parentItem(), partner->parentItem());
}

// The badge asks for the embossing hint for embossed texts; without an owner it ignores presses.
void TestItemButtons::badgePress()
{
    DocumentManager *controller = DocumentManager::instance();
    ButtonTree t;
    auto *embossed = t.addBox<EmbossingTextItem>(QRectF(40, 70, 60, 15));
    auto *graphics = dynamic_cast<EmbossingTextItemGraphics *>(embossed->graphics(&t.scene));
    OutstandingErrorItem *badge = graphics->errorBadge();
    QVERIFY(badge);
    badge->show();
    badge->updatePosition();
    // The controller is one shared instance and its list keeps growing, so the test remembers the
    // length and looks just at what its own presses append.
    const int before = controller->outstandingHintRequests().size();
    QVERIFY(press(t.scene, badge, Qt::LeftButton));
    // The entry true stands for the embossing hint, and the plain text box below adds false.
    QCOMPARE(controller->outstandingHintRequests().mid(before), QList<bool>{true});

    auto *plain = t.addBox<TextItem>();
    // This badge lives on the stack and is declared after the tree, so it is destroyed first and
    // detaches itself from its owner's graphics while those still exist.
    OutstandingErrorItem other(dynamic_cast<ItemGraphics *>(plain->graphics(&t.scene)));
    other.show();
    QVERIFY(press(t.scene, &other, Qt::LeftButton));
    QCOMPARE(controller->outstandingHintRequests().mid(before), (QList<bool>{true, false}));

    OutstandingErrorItem orphan(nullptr);
    // Without an owner the badge has no way into the scene by itself, and the scene delivers
    // events to its own items.
    t.scene.addItem(&orphan);
    orphan.show();
    // With no owner to ask, the side is 20, although this scene is in single-sheet mode, where
    // owned badges measure 25.
    QCOMPARE(orphan.boundingRect(), QRectF(0, 0, 20, 20));
    press(t.scene, &orphan, Qt::LeftButton);
    // The two requests are those of the presses above; the orphan adds none. Whether its press is
    // accepted is left open.
    QCOMPARE(controller->outstandingHintRequests().size(), before + 2);
    t.scene.removeItem(&orphan);
}

// In the editor scene of a view both markers are children of its hover actor: placed in their
// owner's corners as at the top level, hidden with the actor (as while an orbit takes its
// snapshot), and gone from it with their owner.
void TestItemButtons::markersHangUnderTheHoverActor()
{
    ButtonTree t;
    auto *text = t.addBox<TextItem>(QRectF(40, 20, 60, 40));
    auto *embossed = t.addBox<EmbossingTextItem>(QRectF(40, 70, 60, 15));
    t.project.suspendUndo();
    text->setHtmlString(htmlOf(QStringLiteral("text")));
    t.project.resumeUndo();
    t.project.connectToRoot();
    auto view = std::make_unique<DrawingView>(&t.project);
    // The view brings its own scene. Items have separate graphics in each scene, so everything
    // below asks for those of this one and not for those addBox made in the tree's scene.
    GraphicsScene *scene = view->graphicsScene();
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    scene->addItem(scene->sheetOrbit(t.sheet));
    HoverActor *actor = scene->hoverActor();
    QVERIFY(actor);

    auto *owner = dynamic_cast<ItemGraphics *>(text->graphics(scene));
    QVERIFY(owner);
    bool recalculate = false;
    owner->setHovered(true, recalculate);
    ClearContentButton *button = owner->clearContentButton();
    QVERIFY(button);
    // QCOMPARE wants both sides to have the same type, hence the cast to the base class that
    // parentItem returns.
    QCOMPARE(button->parentItem(), static_cast<QGraphicsItem *>(actor));
    button->updatePosition();
    const QRectF inOwner = button->mapRectToItem(owner, button->boundingRect());
    // The button's parent is the actor and not the owner, so the two are compared by way of scene
    // coordinates.
    const QPointF corner = owner->mapFromScene(button->scenePos());
    QVERIFY(qAbs(corner.y() - (owner->boundingRect().top() + 3)) < 0.01);
    QVERIFY(qAbs(corner.x() + inOwner.width() - (owner->boundingRect().right() - 3)) < 0.01);

    auto *embossing = dynamic_cast<EmbossingTextItemGraphics *>(embossed->graphics(scene));
    OutstandingErrorItem *badge = embossing ? embossing->errorBadge() : nullptr;
    QVERIFY(badge);
    // Made with its owner, before that was in the scene: placed there at its first showing.
    badge->updatePosition();
    QCOMPARE(badge->parentItem(), static_cast<QGraphicsItem *>(actor));
    const QPointF badgeCorner = embossing->mapFromScene(badge->scenePos());
    QVERIFY(qAbs(badgeCorner.x() - (embossing->boundingRect().left() + 3)) < 0.01);
    QVERIFY(qAbs(badgeCorner.y() - (embossing->boundingRect().top() + 3)) < 0.01);

    QVERIFY(button->isVisible());
    actor->hide();
    // The button isn't hidden itself: visibility follows the parent. Showing the actor again
    // brings back a child that was never hidden explicitly.
    QVERIFY(!button->isVisible());
    actor->show();
    QVERIFY(button->isVisible());

    // The box leaves the page: its graphics go, and the button with them.
    QCOMPARE(actor->childItems().count(button), 1);
    t.project.suspendUndo();
    // The layer gives the item up without deleting it, so the test owns it from here and deletes
    // it at the end.
    text->layer()->removeItem(text);
    t.project.resumeUndo();
    // Graphics of removed items may be deleted later rather than at once; this carries out the
    // waiting deletions before the actor's children are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Counting compares pointer values and never looks into the button, so the check is valid even
    // though the object is gone.
    QCOMPARE(actor->childItems().count(button), 0);
    delete text;
    // The view is taken down while the project it was built on still exists.
    view.reset();
}

VELMORA_TEST_MAIN(TestItemButtons)
#include "tst_itembuttons.moc"
