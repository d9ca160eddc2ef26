// Item graphics: following the model, placeholders, hover frame, delete button and the item's
// side of interactive geometry changes.
#include "graphics/ItemGraphics.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/ClearContentButton.h"
#include "graphics/ControlActor.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphicsEffect.h"
#include "graphics/ItemGroupGraphics.h"
#include "graphics/MagnetActor.h"
#include "graphics/PaintContext.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextItemGraphics.h"
#include "graphics/ToastGraphicsItem.h"
#include "graphics/WarningOverlayGraphics.h"
#include "model/CoverSheet.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemStyle.h"
#include "model/PdfRenderInfo.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/ImageHelper.h"
#include "util/SnapContext.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QKeyEvent>
#include <QLineF>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace {

// Compares the name of the object's own class, so an object of a derived class does not match
// although qobject_cast would accept it. A null object matches nothing.
bool isExactClass(const QObject *object, const char *name)
{
    return object && qstrcmp(object->metaObject()->className(), name) == 0;
}

// The classes that never offer the delete button.
bool offersClearContentButton(const Item *item)
{
    static const char *const excluded[] = {"StickerItem",  "BackgroundImageItem", "LineItem",
                                           "CalendarItem", "SpineTextItem",       "SpineBackgroundImageItem"};
    for (const char *name : excluded) {
        if (isExactClass(item, name))
            return false;
    }
    return true;
}

QColor placeholderGrey()
{
    return QColor::fromRgbF(0.5, 0.5, 0.5, 0.3);
}

} // namespace

// A null item is accepted: the graphics are then neither selectable nor movable, listen to nothing
// and get no effect. The model's values are taken over before the effect is attached, and the
// hit-test registration comes last.
ItemGraphics::ItemGraphics(Item *item, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent), mItem(item)
{
    // Locked items are neither selected nor moved by the pointer (decided once, here; later lock
    // changes act through the item's own rules).
    const bool free = item && !item->geometryLock();
    setFlag(QGraphicsItem::ItemIsSelectable, free);
    setFlag(QGraphicsItem::ItemIsMovable, free);
    // Qt clips the painting to shape(), so a change there alters what is seen and not just what
    // the pointer hits.
    setFlag(QGraphicsItem::ItemClipsToShape);
    if (isEditorScene() && item) {
        mWarningOverlay = new WarningOverlayGraphics(this);
        // These keys are needed from objects other than the item: the first leads to
        // updateWarningVisibility, the other three to a fresh z value when the order among
        // siblings changes. onPropertyDidChange tells the cases apart by the object that changed.
        RootListenFilter heard(item, {PropertyKey::checkOutstandingVisibility, PropertyKey::insertItem,
                                      PropertyKey::removeItem, PropertyKey::reorderItem});
        // A plain image box takes its shadow from the project's design style where it has none
        // of its own.
        if (isExactClass(item, "ImageItem"))
            heard.setObjectClass(&ProjectDesignStyle::staticMetaObject);
        mRootListening.listen(PropertyObserver::rootObserver(item), this, heard);
        connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
                &ItemGraphics::onPreviewDrawingModeChanged);
        // Render graphics stay on their thread and connect nothing: only the editor's resync.
        if (Project *project = item->project())
            connect(project, &Project::longRunningProcessFinished, this,
                    &ItemGraphics::onLongRunningProcessFinished, Qt::QueuedConnection);
    }
    // Size is not copied here: boundingRect asks the model for it each time.
    synchroniseWithItem();
    if (isExactClass(item, "ImageItem") || isExactClass(item, "TextItem")) {
        // Exactly these two classes get an effect, their subclasses do not, so mEffect has to be
        // tested before use. setGraphicsEffect takes ownership, which is why the destructor does
        // not delete it.
        mEffect = new ItemGraphicsEffect(this);
        setGraphicsEffect(mEffect);
    }
    // Placed under a parent in a scene, it entered that scene before this class was built (the
    // toolkit's notice reached only the base class).
    enterHitTestScene();
}

// Ends what still refers to these graphics: the scene's hit-test registration, a running geometry
// change, the delete button and the item's own record. After detachFromModel the item is null and
// is not told any more.
ItemGraphics::~ItemGraphics()
{
    leaveHitTestScene();
    if (GeometryChanger *changer = mGeometryChanger.data())
        changer->finish();
    // The member is cleared before the button is discarded, so a call to forgetClearContentButton
    // from the button finds no match.
    ClearContentButton *button = mClearContentButton;
    mClearContentButton = nullptr;
    ClearContentButton::discard(button);
    if (mItem)
        mItem->forgetGraphics(this);
}

void ItemGraphics::hearKeysOfOtherObjects(std::initializer_list<PropertyKeyType> keys)
{
    mRootListening.addKeys(keys);
}

void ItemGraphics::hearEverything()
{
    mRootListening.setFilter(RootListenFilter());
}

void ItemGraphics::enterHitTestScene()
{
    // The scene is remembered because, once Qt reports a scene change, scene() already gives the
    // new one and leaveHitTestScene must still reach the old one. Entering overwrites the pointer,
    // so an earlier registration has to be left first, as itemChange does.
    mHitTestScene = qobject_cast<GraphicsScene *>(scene());
    if (mHitTestScene)
        mHitTestScene->enterItemGraphics(this);
}

void ItemGraphics::leaveHitTestScene()
{
    if (mHitTestScene)
        mHitTestScene->leaveItemGraphics(this);
    mHitTestScene = nullptr;
}

// Cuts the graphics off from an item that leaves the model while they may live on. The running
// change is finished first, as it still needs the item; afterwards the methods that test mItem do
// nothing and boundingRect is empty.
void ItemGraphics::detachFromModel()
{
    // A change that runs while the item leaves the scene still ends in one undo step.
    if (GeometryChanger *changer = mGeometryChanger.data())
        changer->finish();
    // Hidden, not deleted: the button may be handling the press that removed the item.
    if (mClearContentButton)
        mClearContentButton->hide();
    mItem = nullptr;
    mKeptStyleOutline = {};
}

void ItemGraphics::forgetClearContentButton(const ClearContentButton *button)
{
    // Compared first, so a button that has already been replaced cannot clear the pointer to its
    // successor.
    if (mClearContentButton == button)
        mClearContentButton = nullptr;
}

GeometryChanger *ItemGraphics::geometryChanger() const
{
    return mGeometryChanger.data();
}

int ItemGraphics::sceneContext() const
{
    // Without a GraphicsScene the graphics count as a thumbnail, and isEditorScene is false.
    return graphicsScene() ? graphicsScene()->context() : int(GraphicsScene::ThumbnailContext);
}

bool ItemGraphics::isEditorScene() const
{
    return graphicsScene() && graphicsScene()->context() == GraphicsScene::EditorContext;
}

double ItemGraphics::deviceScale() const
{
    const SheetGraphics *sheet = sheetGraphics();
    const double scale = sheet ? sheet->deviceScale() : 1.0;
    // Callers divide by this value, so zero, negative, infinite and NaN scales, like a missing
    // sheet, give 1.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

// Copies place, rotation, visibility and stacking from the model. A caller that expects another
// size must call prepareGeometryChange first, as onLongRunningProcessFinished does, since nothing
// here announces new bounds to the scene.
void ItemGraphics::synchroniseWithItem()
{
    if (!mItem)
        return;
    setPos(mItem->pos());
    setRotation(mItem->rotation());
    setVisible(mItem->isVisible());
    setZValue(mItem->zValue());
}

SheetGraphics *ItemGraphics::sheetGraphics() const
{
    // Walks past ancestors of other kinds, so a box inside a group finds its sheet too; null when
    // no ancestor is a sheet.
    for (QGraphicsItem *ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (auto *sheet = dynamic_cast<SheetGraphics *>(ancestor))
            return sheet;
    }
    return nullptr;
}

SheetOrbit *ItemGraphics::sheetOrbit() const
{
    const SheetGraphics *sheet = sheetGraphics();
    SheetOrbit *orbit = sheet ? sheet->sheetOrbit() : nullptr;
    if (!orbit)
        qDebug() << "no SheetOrbit conected to item" << this;
    return orbit;
}

void ItemGraphics::showMagnetLines(SnapContext *context)
{
    const SheetGraphics *sheet = sheetGraphics();
    // Asks the sheet directly and not through sheetOrbit(), which would log a message for each
    // call without an orbit.
    const SheetOrbit *orbit = sheet ? sheet->sheetOrbit() : nullptr;
    if (MagnetActor *actor = orbit ? orbit->magnetActor() : nullptr)
        actor->showLines(context);
}

// Makes the given changer the running one, ends the one before it and tells the scene which item
// is being changed; null ends the change. Passing the current changer again does nothing.
void ItemGraphics::setGeometryChanger(GeometryChanger *changer)
{
    if (changer == mGeometryChanger.data())
        return;
    if (GeometryChanger *current = mGeometryChanger.data()) {
        // Cleared before finish(): if finishing leads back here with null, the test at the top
        // already matches and returns, and the old changer is not finished a second time.
        mGeometryChanger.clear();
        current->finish();
    }
    mGeometryChanger = changer;
    if (GraphicsScene *scene = graphicsScene())
        scene->setGeometryChangeItem(changer ? this : nullptr);
}

// Ends the change first and then brings up to date what depends on the final geometry: the effect,
// the whole scene area and the outstanding errors.
void ItemGraphics::finishGeometryChange()
{
    setGeometryChanger(nullptr);
    itemStyleDidChange();
    if (QGraphicsScene *own = scene())
        own->update(own->sceneRect());
    checkOutstandingErrors();
}

void ItemGraphics::itemStyleDidChange()
{
    if (mEffect)
        mEffect->refresh();
}

// Measures how the top edge lies in the first view's pixels, so rotations of the box, its
// ancestors and the view all count. QLineF counts degrees counter-clockwise: a box turned 90
// degrees clockwise has its top edge pointing down and gives 270. Without a view the result is 0
// and the centre is left untouched.
double ItemGraphics::viewAngle(QPointF *centre) const
{
    const QGraphicsScene *own = scene();
    const QList<QGraphicsView *> views = own ? own->views() : QList<QGraphicsView *>();
    if (views.isEmpty())
        return 0;
    const QGraphicsView *view = views.constFirst();
    const QRectF rect = boundingRect();
    const QPoint topLeft = view->mapFromScene(mapToScene(rect.topLeft()));
    const QPoint topRight = view->mapFromScene(mapToScene(rect.topRight()));
    if (centre)
        *centre = view->mapFromScene(mapToScene(rect.center()));
    return QLineF(topLeft, topRight).angle();
}

// ---- the item graphics' own operations

void ItemGraphics::setEditing(bool editing, const QPointF &, bool)
{
    if (mItem)
        mItem->setIsEditing(editing);
}

bool ItemGraphics::canStartGeometryChange(QGraphicsSceneMouseEvent *event)
{
    // Asks for the held buttons, because in a move event Qt's button() names none.
    return mItem && mItem->isMovable() && isSelected() && event && (event->buttons() & Qt::LeftButton);
}

bool ItemGraphics::canStartDrag()
{
    return false;
}

void ItemGraphics::handleDrop(QGraphicsSceneDragDropEvent *) {}

// The first move that may start a change creates the changer, and the following moves go to it
// without asking canStartGeometryChange again. With no change running the event is ignored, so Qt
// can offer it to other receivers.
void ItemGraphics::geometryMouseMove(QGraphicsItem *picker, QGraphicsSceneMouseEvent *event)
{
    if (!mGeometryChanger && canStartGeometryChange(event))
        setGeometryChanger(new GeometryChanger(this, picker, event));
    if (GeometryChanger *changer = mGeometryChanger.data()) {
        changer->mouseMove(event);
        event->accept();
    } else if (event) {
        event->ignore();
    }
}

void ItemGraphics::geometryKeyPress(QGraphicsItem *picker, QKeyEvent *event)
{
    // A key has no scene position, so the change starts from the item's own. If a change is
    // already running, the key goes to that changer and the call below ends it.
    if (!mGeometryChanger && mItem && mItem->isMovable() && isSelected())
        setGeometryChanger(new GeometryChanger(this, picker, scenePos()));
    if (GeometryChanger *changer = mGeometryChanger.data()) {
        changer->handleKey(event);
        if (event)
            event->accept();
        // Every key press is its own undo step.
        finishGeometryChange();
    } else if (event) {
        event->ignore();
    }
}

// Opens the group that gathers the following model changes into one undo step; it does not close
// it. Both kinds of resize share one text and one flag, and a kind without a case opens no group.
void ItemGraphics::registerGeometryUndo(GeometryChanger *changer)
{
    if (!mItem || !changer)
        return;
    switch (changer->kind()) {
    case ResizeByEdges:
    case ProportionalResize:
        PropertyObserver::beginGroupedChange(mItem, tr("item resized"), mItem, "isResizing");
        break;
    case Move:
        PropertyObserver::beginGroupedChange(mItem, tr("item moved"), mItem, "isMoving");
        break;
    case Rotation:
        PropertyObserver::beginGroupedChange(mItem, tr("item rotated"), mItem, "isRotating");
        break;
    case ControlPointMove:
        PropertyObserver::beginGroupedChange(mItem, tr("item shape changed"), mItem, "isShapeChanging");
        break;
    default:
        break;
    }
}

int ItemGraphics::geometryChangeKind(GeometryChanger *changer)
{
    // The handle that was grabbed decides the kind; a missing handle or the box itself means a
    // move. The numbers must equal the type() values of the handle classes, or a handle falls
    // through to NoChange.
    const QGraphicsItem *picker = changer ? changer->handle() : nullptr;
    if (!picker || picker == this)
        return Move;
    switch (picker->type()) {
    case QGraphicsItem::UserType + 11: // resize handle
        // The modifiers are compared as a whole: Shift alone resizes proportionally, while Shift
        // with Control resizes by the edges.
        return changer->modifiers() == Qt::ShiftModifier ? ProportionalResize : ResizeByEdges;
    case QGraphicsItem::UserType + 12: // rotation handle
        return Rotation;
    case QGraphicsItem::UserType + 13: // control-point handle
        return ControlPointMove;
    case QGraphicsItem::UserType + 14: // move handle
        return Move;
    default:
        return NoChange;
    }
}

GeometryLimits ItemGraphics::geometryLimits(GeometryChanger *)
{
    GeometryLimits limits;
    limits.minimumHeight = minimumItemHeight();
    limits.minimumWidth = minimumItemWidth();
    const SheetGraphics *sheet = sheetGraphics();
    // The sheet's rectangle is mapped into the box's own coordinates, so for a turned box it
    // becomes a turned polygon; that is why the limit is a polygon and not a rectangle. Without a
    // sheet it keeps its default.
    if (sheet && sheet->sheet())
        limits.boundsPolygon = mapFromItem(sheet, sheet->sheet()->rect());
    return limits;
}

QPointF ItemGraphics::geometryChangeOffset(GeometryChanger *changer)
{
    if (!changer)
        return QPointF();
    // The locked position while Shift locks an axis (which may be the scene origin itself).
    const QPointF position = changer->effectivePos();
    // A move is a distance from where it began, so the point at which the box was grabbed does not
    // matter. In a box turned 90 degrees clockwise, 10 units to the right in the scene come out as
    // (0, -10).
    if (changer->kind() == Move)
        return mapFromScene(position) - mapFromScene(changer->startPos());
    // The other kinds get the position itself in item coordinates, not a distance.
    return mapFromScene(position);
}

QRectF ItemGraphics::geometryChangeRect(GeometryChanger *changer)
{
    const QRectF own(QPointF(0, 0), mItem ? mItem->size() : QSizeF());
    if (!changer || changer->kind() != Move || !graphicsScene())
        return own;
    // A move takes the whole selection along, so the rectangle covers all selected boxes in this
    // box's coordinates. It may start left of zero: with an own size of 100 x 50 and an equal
    // unturned box 30 further left, it is (-30, 0) with size 130 x 50.
    QRectF united = own;
    const QList<ItemGraphics *> selected = graphicsScene()->selectedItemGraphics();
    for (const ItemGraphics *graphics : selected) {
        if (graphics == this || !graphics->item())
            continue;
        united |= mapRectFromItem(graphics, QRectF(QPointF(0, 0), graphics->item()->size()));
    }
    return united;
}

void ItemGraphics::applyGeometryChange(GeometryChanger *changer, const QRectF &newRect, const QRectF &oldRect)
{
    if (!mItem || !changer)
        return;
    // The shift of the top left corner in the parent's coordinates, the ones pos() uses. When an
    // unturned box is widened by 10 at its left edge, the new rectangle starts at (-10, 0); the
    // position moves by -10 and the right edge stays in place.
    const QPointF d = mapToParent(newRect.topLeft()) - mapToParent(oldRect.topLeft());
    auto updateArea = [this] {
        // The repainted area reaches beyond the bounds, 50 units left and up and 100 right and
        // down, so what is drawn just outside the box is refreshed too.
        if (QGraphicsScene *own = scene())
            own->update(mapToScene(boundingRect()).boundingRect().adjusted(-50, -50, 100, 100));
    };
    if (changer->kind() == Move) {
        const QList<ItemGraphics *> selected =
            graphicsScene() ? graphicsScene()->selectedItemGraphics() : QList<ItemGraphics *>();
        for (ItemGraphics *graphics : selected) {
            Item *moved = graphics->item();
            // Locked boxes can be part of the selection but must stay where they are.
            if (!moved || moved->geometryLock())
                continue;
            // Just the model is written; in the editor the graphics follow through
            // onPropertyDidChange.
            moved->setPos(moved->pos() + d);
            updateArea();
        }
        return;
    }
    mItem->setPos(mItem->pos() + d);
    mItem->setSize(newRect.size());
    updateArea();
}

void ItemGraphics::updateSheetGuides(SnapContext &context)
{
    if (Sheet *sheet = mItem ? mItem->sheet() : nullptr)
        sheet->collectSnapLines(context);
}

void ItemGraphics::paintContent(PaintContext &) {}

void ItemGraphics::paintHints(PaintContext &) {}

void ItemGraphics::geometryDidChange() {}

bool ItemGraphics::showsHoverFrame()
{
    return false;
}

void ItemGraphics::updateWarningVisibility() {}

void ItemGraphics::checkOutstandingErrors() {}

// Finds the largest of the pixel sizes 7 to 3 at which the text fits the pill with 4 units to
// spare. For a pill of 40 and widths of 44, 38 and 32 at sizes 7, 6 and 5, the room is 36 and the
// result is 5.
int ItemGraphics::placeholderPixelSize(const QString &text, double pillWidth)
{
    // The placeholder texts are few and every box of a page draws one: their widths at the
    // pixel sizes tried are measured once per thread (render scenes paint on workers).
    constexpr int kLargest = 7;
    constexpr int kSmallest = 3;
    using Widths = std::array<double, kLargest - kSmallest + 1>;
    thread_local QHash<QString, Widths> measured;
    auto found = measured.constFind(text);
    if (found == measured.constEnd()) {
        // Keeps the cache bounded when texts vary; the lookup above has already failed, so no
        // iterator in use is lost.
        if (measured.size() > 64)
            measured.clear();
        Widths widths{};
        QFont font(QStringLiteral("Verdana"));
        for (int size = kLargest; size >= kSmallest; --size) {
            font.setPixelSize(size);
            // Index 0 holds the width for size 3 and index 4 the one for size 7; the search below
            // uses the same offset.
            widths[size_t(size - kSmallest)] = QFontMetricsF(font).horizontalAdvance(text);
        }
        found = measured.insert(text, widths);
    }
    for (int size = kLargest; size >= kSmallest; --size) {
        if (found.value()[size_t(size - kSmallest)] <= pillWidth - 4)
            return size;
    }
    // Even size 3 is too wide: the smaller size is returned unmeasured, and paintPlaceholder lets
    // the text wrap.
    return 2;
}

void ItemGraphics::paintPlaceholder(PaintContext &context, const QString &text)
{
    QPainter *painter = context.painter;
    if (!painter || !mItem)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->save();
    const QColor grey = placeholderGrey();
    // A pen of width 0 is cosmetic: one device pixel wide at any zoom.
    painter->setPen(QPen(grey, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(grey);
    painter->drawPath(context.clipPath);

    const QRectF bounds = context.clipPath.boundingRect();
    const double width = 0.8 * bounds.width();
    // At most 10 units high, and less in a low box: a height of 8 gives 7.2, a height of 30 gives
    // 10. Half of it serves as the corner radius, which makes the ends round.
    const double height = std::min(0.9 * mItem->size().height(), 10.0);
    QRectF pill(0, 0, width, height);
    pill.moveCenter(QPointF(bounds.width() / 2, bounds.height() / 2));
    painter->setOpacity(1);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#A0A0A0")));
    painter->drawRoundedRect(pill, height / 2, height / 2);

    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(placeholderPixelSize(text, width));
    painter->setFont(font);
    painter->setPen(QPen(Qt::white, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawText(pill, int(Qt::AlignCenter | Qt::TextWordWrap), text);
    painter->restore();
}

// Brings the button in line with the present state: it is created, moved or discarded here, so
// callers just report that something changed. This has to run after a change of hover, geometry,
// scale, content or editing, since the button is not placed anywhere else in these methods.
void ItemGraphics::updateClearContentButton()
{
    const Project *project = mItem ? mItem->project() : nullptr;
    const GraphicsScene *own = graphicsScene();
    // -1 matches neither mode below, so no button appears without a scene.
    const int mode = own ? own->displayMode() : -1;
    // An empty box normally has nothing to delete. With auto layout active the button deletes the
    // box itself, so there an empty box gets it too.
    const bool wanted = isHovered() && project && scene() && isEditorScene() &&
                        (mItem->hasContent() || project->autoLayoutActive()) && !mItem->isEditing() &&
                        (mode == GraphicsScene::OverviewMode || mode == GraphicsScene::SingleSheetMode) &&
                        offersClearContentButton(mItem);
    if (!wanted) {
        ClearContentButton *button = mClearContentButton;
        mClearContentButton = nullptr;
        ClearContentButton::discard(button);
        return;
    }
    if (!mClearContentButton) {
        mClearContentButton = new ClearContentButton(this);
        QString tip;
        if (project->autoLayoutActive())
            tip = tr("delete box");
        else if (isImageGraphics())
            tip = tr("delete content from image box");
        else if (dynamic_cast<TextItemGraphics *>(this))
            tip = tr("delete content from text box");
        else
            tip = tr("delete content from box");
        mClearContentButton->setToolTip(tip);
    }
    mClearContentButton->updatePosition();
}

// ---- toolkit

QRectF ItemGraphics::boundingRect() const
{
    return mItem ? mItem->boundingRect() : QRectF();
}

QPainterPath ItemGraphics::shape() const
{
    QPainterPath path;
    if (!mItem)
        return path;
    const QPainterPath outline = styleOutline();
    // With content the exact outline counts, so a press in the empty corner of a round box does
    // not hit it.
    if (mItem->hasContent() && !outline.isEmpty())
        return outline;
    // An empty box is hit anywhere within its outline's bounds. Without an outline the box's own
    // rectangle, asked here directly: graphics whose bounds come from their shape would ask back.
    const QRectF bounds = outline.isEmpty() ? ItemGraphics::boundingRect() : outline.boundingRect();
    // The margin of 1 keeps thin boxes within reach: bounds of 40 x 0 become 42 x 2.
    path.addRect(bounds.adjusted(-1, -1, 1, 1));
    return path;
}

QPainterPath ItemGraphics::styleOutline() const
{
    // Qt asks for the shape often, so the path is kept, tied to the root observer, and built anew
    // after a change in the project's tree. A missing style is kept as an empty path, which
    // shape() takes as no outline.
    if (mKeptStyleOutline.current())
        return mKeptStyleOutline.value;
    const ItemStyle *style = mItem ? mItem->itemStyle() : nullptr;
    const QPainterPath outline = style ? style->outlinePath() : QPainterPath();
    mKeptStyleOutline.keep(keepingRoot(), outline);
    return outline;
}

RootPropertyObserver *ItemGraphics::keepingRoot() const
{
    // Render scenes get null here, as they do not follow the project's changes.
    return mItem && isEditorScene() ? PropertyObserver::rootObserver(mItem) : nullptr;
}

void ItemGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const GraphicsScene *own = graphicsScene();
    // Nothing is drawn while the scene animates, nor for an item that no longer has a parent in
    // the model.
    if (!mItem || !painter || (own && own->isAnimating()) || !PropertyObserver::parentObserver(mItem))
        return;
    PaintContext context(this, painter, option, widget);
    if (!context.hasImageManager())
        return;
    const int sceneKind = context.sceneContext;
    // Preview mode hides the editing aids, that is the placeholders and the hover frame; the
    // content is painted as usual. Grid pictures show placeholders regardless of the mode.
    const bool preview = UserDefault::instance()->previewDrawingMode();
    const bool placeholders = (sceneKind == GraphicsScene::EditorContext && !preview) ||
                              sceneKind == GraphicsScene::GridPictureContext;

    // 3. The placeholder of an empty box.
    if (placeholders && mItem->showsEmptyPlaceholder()) {
        auto *text = qobject_cast<TextItem *>(mItem);
        if (text && dynamic_cast<TextItemGraphics *>(this) && own &&
            own->displayMode() == GraphicsScene::SingleSheetMode) {
            paintPlaceholder(context, text->placeholderText());
        } else {
            painter->save();
            painter->setPen(QPen(QColor(Qt::darkGray), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter->setBrush(placeholderGrey());
            painter->drawPath(context.clipPath);
            const auto *image = qobject_cast<ImageItem *>(mItem);
            const QString icon = mItem->iconPath();
            QSvgRenderer *renderer = icon.isEmpty() ? nullptr : ImageHelper::svgRenderer(icon);
            // The icon gives way while the image box shows its progress.
            if (renderer && renderer->isValid() && !(image && image->progressShown())) {
                const QSizeF size = renderer->viewBoxF().size();
                const QRectF rect = boundingRect();
                // Centred at the size of its view box, one SVG unit to one item unit: an icon of
                // 20 x 20 in a box of 100 x 60 lies at (40, 20).
                renderer->render(painter, QRectF(QPointF(rect.width() / 2 - size.width() / 2,
                                                         rect.height() / 2 - size.height() / 2),
                                                 size));
            }
            painter->restore();
            // Drawn after restore(), so the label lies over the grey box and the icon with its own
            // painter settings.
            if (image && isImageGraphics() && image->typeNumber() == 3)
                paintPlaceholder(context, image->imageLabel());
        }
    }

    // 4. The content through the style; in order PDFs plain photos outside the page part being
    // rendered are left out.
    bool paintsContent = context.style != nullptr;
    // The test below knows just the bounds of the box, and a shadow can reach into the rendered
    // part when the box itself does not; boxes with a shadow are therefore painted regardless. So
    // are subclasses of the plain image box.
    if (paintsContent && sceneKind == GraphicsScene::OrderPdfContext && own && own->pdfRenderInfo() &&
        isExactClass(mItem, "ImageItem") && !context.style->hasShadow()) {
        const Sheet *sheet = mItem->sheet();
        const Project *project = mItem->project();
        const Product *product = project ? project->product() : nullptr;
        const int productType = project ? project->productType() : 0;
        const bool splitsPages = sheet && !qobject_cast<const CoverSheet *>(sheet) &&
                                 sheet->type() != Sheet::FirstAndLast && product &&
                                 !product->isFlatSheetProduct() && productType != 4 && productType != 9;
        if (splitsPages)
            paintsContent =
                mapToScene(boundingRect()).boundingRect().intersects(own->pdfRenderInfo()->currentSourceRect);
    }
    if (paintsContent)
        context.style->paint(context);

    // 5. The hover frame.
    if (sceneKind == GraphicsScene::EditorContext && !preview && isHovered() && showsHoverFrame() &&
        !mItem->isEditing()) {
        // One device pixel in item units. The frame is inset by half of it to keep the stroke
        // inside the bounds: at a scale of 4 the pen is 0.25 wide and the inset 0.125.
        const double w = 1.0 / deviceScale();
        painter->save();
        painter->setPen(QPen(accentColor(), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(boundingRect().adjusted(w / 2, w / 2, -w / 2, -w / 2));
        painter->restore();
    }
}

void ItemGraphics::setHovered(bool hovered, bool &recalculate)
{
    // The base class goes first, because updateClearContentButton reads isHovered().
    HoverGraphics::setHovered(hovered, recalculate);
    updateClearContentButton();
}

QVariant ItemGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    case ItemSelectedChange:
        // Members of a group are never selected themselves.
        if (value.toBool() && dynamic_cast<ItemGroupGraphics *>(parentItem()))
            return QVariant(false);
        break;
    case ItemSelectedHasChanged:
        // Queued, so the actors hear of it after Qt has finished changing the selection; Qt drops
        // the call if the graphics are deleted before. It is found by name, so the slot's name and
        // its bool argument must match this text.
        QMetaObject::invokeMethod(this, "notifySelectionActor", Qt::QueuedConnection,
                                  Q_ARG(bool, value.toBool()));
        break;
    case ItemSceneHasChanged:
        leaveHitTestScene();
        enterHitTestScene();
        if (scene() && isEditorScene()) {
            // The same sheet can be met again when the box re-enters a scene; the unique
            // connection keeps the slot from running twice per scale change.
            if (SheetGraphics *sheet = sheetGraphics())
                connect(sheet, &SheetGraphics::scaleChanged, this, &ItemGraphics::onSheetScaleChanged,
                        Qt::UniqueConnection);
        }
        break;
    default:
        break;
    }
    return GraphicsObject::itemChange(change, value);
}

void ItemGraphics::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsObject::mousePressEvent(event);
}

void ItemGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class is not called: Qt would move a movable item by itself, past the model and its
    // undo step.
    geometryMouseMove(this, event);
}

// ---- slots

void ItemGraphics::onScaleChanged()
{
    qDebug() << "onScaleChanged()";
    itemStyleDidChange();
    updateClearContentButton();
}

void ItemGraphics::onSheetScaleChanged(double)
{
    updateClearContentButton();
}

void ItemGraphics::onPreviewDrawingModeChanged()
{
    // An empty rectangle makes Qt repaint the whole item.
    update(QRectF());
}

void ItemGraphics::onLongRunningProcessFinished()
{
    // The call is queued, so the item may have left its project by the time it arrives.
    if (!mItem || !mItem->project())
        return;
    prepareGeometryChange();
    synchroniseWithItem();
    geometryDidChange();
    updateClearContentButton();
    itemStyleDidChange();
    update(QRectF());
}

// Passes a selection change on to the sheet's selection actor. The box is reported as selected
// just in single-sheet mode, and the sheet counts as selected while no box is. As the call arrives
// late, isSelected() is asked again below and the argument is not relied on alone.
void ItemGraphics::notifySelectionActor(bool selected)
{
    SheetOrbit *orbit = sheetOrbit();
    SelectionActor *actor = orbit ? orbit->selectionActor() : nullptr;
    GraphicsScene *own = graphicsScene();
    if (!actor || !mItem || !mItem->project() || !own)
        return;
    actor->setItemSelected(this, selected && own->displayMode() == GraphicsScene::SingleSheetMode);
    // A box that has just been selected is itself a selected box; only a deselection asks the
    // scene whether any other remains (asking for each of a thousand selected boxes is slow).
    const bool anySelected =
        (selected && isSelected() && GraphicsScene::layerBoxGraphics(this)) || own->hasSelectedItemGraphics();
    actor->setSheetSelected(orbit->sheetGraphics(), !anySelected);
}

// Sorts a change by the object it comes from: the item, the project's design style, the item's
// style, that style's shape path, or the parent whose children changed order. Each of these
// branches but the last returns, so a later one does not see a change already dealt with.
void ItemGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key, const QVariant &,
                                       const QVariant &)
{
    if (!mItem)
        return;
    // Tested for whichever object reports it, ahead of the sorting below, and without returning.
    if (key.name() && qstrcmp(key.name(), "checkOutstandingVisibility") == 0)
        updateWarningVisibility();
    if (property == mItem) {
        if (key == PropertyKey::pos) {
            prepareGeometryChange();
            setPos(mItem->pos());
            updateClearContentButton();
            checkOutstandingErrors();
        } else if (key == PropertyKey::size) {
            // Qt does not know the size, which boundingRect reads from the model, so the change
            // has to be announced here. setPos and setRotation announce theirs themselves.
            prepareGeometryChange();
            geometryDidChange();
            updateClearContentButton();
            checkOutstandingErrors();
        } else if (key == PropertyKey::rotation) {
            setRotation(mItem->rotation());
            geometryDidChange();
            updateClearContentButton();
            checkOutstandingErrors();
        } else if (key == PropertyKey::itemStyle) {
            itemStyleDidChange();
            update(QRectF());
        } else if (key == PropertyKey::isVisible) {
            setVisible(mItem->isVisible());
            updateClearContentButton();
        } else if (key == PropertyKey::isEditing || key == PropertyKey::imageHash ||
                   key == PropertyKey::htmlString) {
            updateClearContentButton();
        } else if (key == PropertyKey::redoSelection) {
            if (GraphicsScene *own = graphicsScene())
                own->selectItems({mItem});
        }
        return;
    }
    ItemStyle *style = mItem->itemStyle();
    if (style && property && qobject_cast<ProjectDesignStyle *>(property)) {
        itemStyleDidChange();
        update(QRectF());
        return;
    }
    if (style && property == style) {
        // Another shape path gives another outline and so other bounds; the style's remaining keys
        // just need a new effect and a repaint.
        if (key == PropertyKey::shapePath) {
            prepareGeometryChange();
            updateClearContentButton();
        }
        itemStyleDidChange();
        update(QRectF());
        return;
    }
    // Here the path object itself changed and not the style's choice of one, so the outline may
    // differ whatever the key was.
    if (style && property && property == static_cast<PropertyObserver *>(style->shapePath())) {
        prepareGeometryChange();
        itemStyleDidChange();
        updateClearContentButton();
        update(QRectF());
        return;
    }
    // The z value depends on the place among the siblings, so a change of order in the parent can
    // alter it although this item reports nothing.
    if (property &&
        (key == PropertyKey::insertItem || key == PropertyKey::removeItem || key == PropertyKey::reorderItem) &&
        property == mItem->parentItem())
        setZValue(mItem->zValue());
}

// Shows a message over the box and returns the toast, or null when the box has no sheet with a
// control actor. The toast deletes itself after its animation, so the returned pointer must not be
// kept beyond that.
ToastGraphicsItem *ItemGraphics::showToast(const QString &message, double holdTime)
{
    SheetOrbit *orbit = sheetOrbit();
    ControlActor *control = orbit ? orbit->controlActor() : nullptr;
    if (!control)
        return nullptr;
    auto *toast = new ToastGraphicsItem(this, control);
    toast->setBrush(Qt::black);
    toast->setBackgroundOpacity(0.3);
    toast->setMessage(message);
    toast->setHoldTime(holdTime);
    connect(toast, &ToastGraphicsItem::animationFinished, toast, &QObject::deleteLater);
    // The toast lies over this box: it goes with it.
    connect(this, &QObject::destroyed, toast, &QObject::deleteLater);
    toast->startFadeIn();
    return toast;
}
