// Selection frames: handles, outline, tool bar and popover placement.
#include "graphics/SelectionRect.h"

#include "core/ApplicationConstants.h"
#include "graphics/ControlPointPicker.h"
#include "graphics/DrawingView.h"
#include "graphics/GeometryChangeState.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/MovePicker.h"
#include "graphics/RectPointPicker.h"
#include "graphics/RotationIndicatorGraphics.h"
#include "graphics/RotationPicker.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetGraphics.h"
#include "gui/ImageItemPopoverWidget.h"
#include "gui/ItemWidget.h"
#include "model/BackgroundImageItem.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemStyle.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "model/ShapePath.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"

#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

// Keeps the handles, the outline and the floating widgets of a selection in step with the model.
// The constructors build the handles and make the connections; later changes of geometry or state
// come to onUpdatePickers(ImageItem *), which reads the item anew instead of using the values sent
// with the change. From there updateItemWidgetPosition and placeItemWidget put the tool bar or the
// popover in place, in view coordinates. Graphics and widgets are held in QPointers because they
// can be destroyed before the frame, so they have to be checked before use.
QGraphicsView *editorViewOf(const QGraphicsObject *graphics)
{
    const auto *scene = graphics ? qobject_cast<const GraphicsScene *>(graphics->scene()) : nullptr;
    if (!scene) {
        // Not in a scene yet: the scene it was made for.
        if (const auto *object = dynamic_cast<const GraphicsObject *>(graphics))
            scene = object->graphicsScene();
    }
    return scene ? scene->view() : nullptr;
}

} // namespace

SelectionRect::SelectionRect(ItemGraphics *itemGraphics, bool primary, QGraphicsItem *parent)
    : QGraphicsObject(parent), mIsPrimary(primary), mItemGraphics(itemGraphics)
{
    Item *item = itemGraphics ? itemGraphics->item() : nullptr;
    const bool spineText = qobject_cast<SpineTextItem *>(item) != nullptr;
    // A spine text gets no resize, move or rotation handles. A null item is no spine text and
    // still gets the first two kinds.
    if (!spineText) {
        const int topLeft = LeftEdge | TopEdge;
        int edges = topLeft;
        // The loop steps before it appends, so the top left handle comes last and ends it.
        do {
            edges = nextHandleClockwise(edges);
            mRectPointPickers.append(new RectPointPicker(edges, this));
        } while (edges != topLeft);
        // The move handle shares the list with the resize handles; onUpdatePickers tells it apart
        // by its type().
        mRectPointPickers.append(new MovePicker(this));
    }
    // An embossing text keeps the resize and move handles made above but gets no rotation handle,
    // so mRotationPicker and mRotationIndicator can be null in an item frame.
    if (item && !spineText && !qobject_cast<EmbossingTextItem *>(item)) {
        if (auto *image = dynamic_cast<ImageItemGraphics *>(itemGraphics)) {
            if (QGraphicsView *view = editorViewOf(image))
                mImagePopover = new ImageItemPopoverWidget(image, view);
        }
        mRotationIndicator = new RotationIndicatorGraphics(this);
        mRotationPicker = new RotationPicker(this);
    }
    // Has to come after the handles are made: this call gives them their places and visibility.
    onUpdatePickers(nullptr);
    if (!item)
        return;
    followViewOf(itemGraphics);
    RootPropertyObserver *root = PropertyObserver::rootObserver(item);
    // The actor passes changes on to its frames itself; a connection here as well would handle
    // such a change twice.
    if (root && !dynamic_cast<SelectionActor *>(parent))
        connect(root, &PropertyObserver::propertyDidChange, this, &SelectionRect::onPropertyDidChange);
    // The rotation handle's distance and the place of the widgets are divided by the sheet's
    // scale, so a new scale needs a new layout.
    if (SheetGraphics *sheet = itemGraphics->sheetGraphics())
        connect(sheet, &SheetGraphics::scaleChanged, this, qOverload<>(&SelectionRect::onUpdatePickers));
    if (Project *project = item->project())
        connect(project, &Project::contentOfItemsChanged, this, qOverload<>(&SelectionRect::onUpdatePickers));
}

// mIsPrimary stays false here, so showItemWidget never makes a tool bar for a sheet frame.
SelectionRect::SelectionRect(SheetGraphics *sheetGraphics, QGraphicsItem *parent)
    : QGraphicsObject(parent), mIsSheetFrame(true), mSheetGraphics(sheetGraphics)
{
    onUpdatePickers(nullptr);
    if (!sheetGraphics)
        return;
    connect(sheetGraphics, &SheetGraphics::scaleChanged, this, qOverload<>(&SelectionRect::onUpdatePickers));
    RootPropertyObserver *root =
        sheetGraphics->sheet() ? PropertyObserver::rootObserver(sheetGraphics->sheet()) : nullptr;
    if (root && !dynamic_cast<SelectionActor *>(parent))
        connect(root, &PropertyObserver::propertyDidChange, this, &SelectionRect::onPropertyDidChange);
}

// The tool bar and the popover are children of the view, not of this item, and would outlive the
// frame if they were not deleted here.
SelectionRect::~SelectionRect()
{
    hideItemWidget();
    if (ImageItemPopoverWidget *popover = mImagePopover.data())
        popover->deleteLater();
}

ItemGraphics *SelectionRect::itemGraphics() const
{
    return mItemGraphics.data();
}

SheetGraphics *SelectionRect::sheetGraphics() const
{
    return mSheetGraphics.data();
}

ItemWidget *SelectionRect::itemWidget() const
{
    return mItemWidget.data();
}

ImageItemPopoverWidget *SelectionRect::imagePopover() const
{
    return mImagePopover.data();
}

QColor SelectionRect::frameColor()
{
    // "#4AB4FB"
    return QColor(0x4A, 0xB4, 0xFB);
}

// While this is null, onUpdatePickers leaves the frame where it is and deletes its control-point
// handles.
Item *SelectionRect::placedItem() const
{
    const ItemGraphics *graphics = mItemGraphics.data();
    return graphics && graphics->sheetGraphics() ? graphics->item() : nullptr;
}

double SelectionRect::scaleOf(const SheetGraphics *sheetGraphics)
{
    const double scale = sheetGraphics ? sheetGraphics->deviceScale() : 1.0;
    // Callers divide by the result, so zero, negative, infinite and NaN scales are replaced by 1.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

// The rectangle starts at (0, 0) in the frame's own coordinates; the item's position and angle
// come in through setPos and setRotation.
QRectF SelectionRect::boundingRect() const
{
    if (mIsSheetFrame) {
        const SheetGraphics *sheetGraphics = mSheetGraphics.data();
        const Sheet *sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr;
        return sheet ? QRectF(QPointF(0, 0), sheet->size()) : QRectF();
    }
    const ItemGraphics *graphics = mItemGraphics.data();
    const Item *item = graphics ? graphics->item() : nullptr;
    return item ? QRectF(QPointF(0, 0), item->size()) : QRectF();
}

void SelectionRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (mIsSheetFrame)
        return;
    const ItemGraphics *graphics = mItemGraphics.data();
    const Item *item = graphics ? graphics->item() : nullptr;
    if (!item)
        return;
    const Project *project = item->project();
    // Under automatic layout or the editing lock the outline is a sheet unit wide.
    const bool wide = project && (project->autoLayoutActive() || project->isEditingLocked());
    // A pen of width 0 is cosmetic and stays one device pixel wide at any zoom, while width 1.0
    // grows with the sheet.
    painter->setPen(QPen(frameColor(), wide ? 1.0 : 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
}

bool changesItemFrame(Item *item, PropertyObserver *property, PropertyKeyType key)
{
    if (!item || !property)
        return false;
    // Any key of the item itself is decided here. imageHash, for example, gives false, and
    // onPropertyDidChange then handles it in its next branch.
    if (property == item)
        return key == PropertyKey::pos || key == PropertyKey::size || key == PropertyKey::rotation ||
               key == PropertyKey::isEditing || key == PropertyKey::itemStyle;
    ItemStyle *style = item->itemStyle();
    if (!style)
        return false;
    if (property == style)
        return key == PropertyKey::shapePath;
    return style->shapePath() && property == static_cast<PropertyObserver *>(style->shapePath());
}

void SelectionRect::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                        const QVariant &, const QVariant &)
{
    // Automatic layout decides whether the move and control-point handles show, so this key counts
    // whichever observer sends it.
    if (propertyKey == PropertyKey::autoLayoutActive)
        onUpdatePickers(nullptr);
    if (!mIsSheetFrame) {
        const ItemGraphics *graphics = mItemGraphics.data();
        Item *item = graphics ? graphics->item() : nullptr;
        if (!item)
            return;
        if (changesItemFrame(item, property, propertyKey)) {
            onUpdatePickers(nullptr);
        } else if (property == item) {
            // New content gets a newly built tool bar rather than a moved one.
            if (propertyKey == PropertyKey::imageHash || propertyKey == PropertyKey::htmlString)
                showItemWidget();
        } else if (propertyKey == PropertyKey::animationStateChanged &&
                   property != static_cast<PropertyObserver *>(item->itemStyle())) {
            // Lets placeItemWidget ask the scene again whether it is animating, which hides the
            // tool bar.
            onUpdatePickers(nullptr);
        }
        return;
    }
    const SheetGraphics *sheetGraphics = mSheetGraphics.data();
    const Sheet *sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr;
    if (!sheet)
        return;
    if (property == sheet) {
        if (propertyKey == PropertyKey::size)
            onUpdatePickers(nullptr);
    } else if (propertyKey == PropertyKey::isEditing) {
        // The start of editing passes the background on, which builds its popover; the end passes
        // null, which hides the popover.
        if (auto *background = qobject_cast<BackgroundImageItem *>(property))
            onUpdatePickers(background->isEditing() ? background : nullptr);
    }
}

void SelectionRect::onUpdatePickers()
{
    onUpdatePickers(nullptr);
}

// The view is looked up once, when an item frame is made. Nothing is connected if there is none or
// it is no DrawingView.
void SelectionRect::followViewOf(const QGraphicsObject *graphics)
{
    // The tool bar and the popover float over the view: a scroll or a new centring moves the item
    // under them.
    if (auto *view = qobject_cast<DrawingView *>(editorViewOf(graphics))) {
        connect(view, &DrawingView::viewportScrolled, this, &SelectionRect::onViewMoved);
        connect(view, &DrawingView::visibleAreaChanged, this, &SelectionRect::onViewMoved);
    }
}

// The handles are scene items and move with the view by themselves, so only the widgets are placed
// again. A sheet frame has no item graphics and does nothing here.
void SelectionRect::onViewMoved()
{
    if (ItemGraphics *graphics = mItemGraphics.data(); graphics && graphics->item())
        placeItemWidget(graphics->item(), graphics->sheetGraphics(), false);
}

// The argument matters to a sheet frame only: an image gets a popover, null hides the present one.
// An item frame ignores it.
void SelectionRect::onUpdatePickers(ImageItem *imageItem)
{
    prepareGeometryChange();
    QList<QPointF> points;
    Item *item = mIsSheetFrame ? nullptr : placedItem();
    if (item) {
        setPos(item->pos());
        // The square handles turn with the item: their kept pictures are drawn again. A square
        // turned off the axes reaches beyond its 9 x 9 rectangle, which a kept picture would cut.
        const bool turned = rotation() != item->rotation();
        // The angles have to be compared before this call, which overwrites the old one;
        // afterwards they would be equal.
        setRotation(item->rotation());
        if (turned) {
            // Multiples of 90 leave no remainder, so 180 and -90 count as upright and keep the
            // cache, while 135 leaves 45 and turns it off.
            const bool upright = std::fmod(item->rotation(), 90.0) == 0.0;
            for (QGraphicsItem *child : childItems()) {
                if (child->type() == RectPointPicker::Type || child->type() == RotationPicker::Type)
                    child->setCacheMode(upright ? QGraphicsItem::DeviceCoordinateCache
                                                : QGraphicsItem::NoCache);
                child->update();
            }
        }
        const QRectF rect = boundingRect();
        const Project *project = item->project();
        const bool autoLayout = project && project->autoLayoutActive();
        const bool locked = project && project->isEditingLocked();
        const bool movable = item->isMovable();
        const bool resizable = item->isResizable();
        for (RectPointPicker *picker : std::as_const(mRectPointPickers)) {
            picker->setPos(pointOfEdges(rect, picker->edges()));
            if (picker->type() == MovePicker::Type)
                picker->setVisible(movable && !autoLayout && !locked);
            else
                picker->setVisible(resizable);
        }
        // The distance is in device pixels, so it is divided by the scale to look the same at any
        // zoom: 40 pixels at scale 2 are 20 sheet units. The negative y puts the handle above the
        // top edge, and it turns with the frame.
        if (mRotationPicker) {
            const double scale = scaleOf(mItemGraphics->sheetGraphics());
            mRotationPicker->setPos(rect.width() / 2, -rotationHandleDistance() / scale);
            mRotationPicker->setVisible(movable);
        }
        updateItemWidgetPosition(nullptr);
        if (mRotationIndicator) {
            // The indicator follows the rotation handle only during a turn; otherwise it is hidden
            // and its position does not matter.
            if (item->isRotating() && mRotationPicker)
                mRotationIndicator->setPos(mRotationPicker->pos());
            mRotationIndicator->setVisible(item->isRotating());
        }
        // Without a style or a shape path the list stays empty, and the step below deletes the
        // control-point handles left over.
        const ItemStyle *style = item->itemStyle();
        if (ShapePath *shape = style ? style->shapePath() : nullptr)
            points = shape->absoluteControlPoints();
    } else if (mIsSheetFrame && mSheetGraphics) {
        if (imageItem)
            updateItemWidgetPosition(imageItem);
        else if (ImageItemPopoverWidget *popover = mImagePopover.data())
            popover->hide();
    }
    // Control-point handles are made and deleted only when their number changes.
    if (points.size() != mControlPointPickers.size()) {
        // A change that only moves points skips this block and keeps the same handle objects.
        for (ControlPointPicker *picker : std::as_const(mControlPointPickers)) {
            if (QGraphicsScene *own = picker->scene())
                own->removeItem(picker);
            delete picker;
        }
        mControlPointPickers.clear();
        for (int i = 0; i < points.size(); ++i)
            mControlPointPickers.append(new ControlPointPicker(i, this));
    }
    const Project *project = item ? item->project() : nullptr;
    const bool controlPointsShown = project && !project->autoLayoutActive();
    for (ControlPointPicker *picker : std::as_const(mControlPointPickers)) {
        picker->setPos(points.value(picker->index()));
        picker->setVisible(controlPointsShown);
    }
}

void SelectionRect::showItemWidget()
{
    if (!mIsPrimary)
        return;
    // Both early returns leave an existing tool bar untouched; hideItemWidget is what removes it.
    if (const auto *actor = qobject_cast<const SelectionActor *>(parentObject());
        actor && actor->itemFrameCount() > 1)
        return;
    hideItemWidget();
    ItemGraphics *graphics = mItemGraphics.data();
    QGraphicsView *view = graphics ? editorViewOf(graphics) : nullptr;
    if (!view)
        return;
    mItemWidget = new ItemWidget(graphics, view);
    mItemWidget->show();
    // Has to follow show(), because placeItemWidget decides the final visibility and may hide the
    // bar again, for instance when it has no visible buttons.
    updateItemWidgetPosition(nullptr);
}

void SelectionRect::hideItemWidget()
{
    if (ItemWidget *widget = mItemWidget.data()) {
        // Deletion waits for the event loop, so the bar is hidden at once. The pointer is cleared
        // below for the same reason: it would still lead to the old bar until then.
        widget->hide();
        widget->deleteLater();
    }
    mItemWidget.clear();
}

void SelectionRect::updateItemWidgetPosition(ImageItem *backgroundImage)
{
    ItemGraphics *graphics = mItemGraphics.data();
    // A sheet frame builds a new popover on each call with a background image; an item frame goes
    // on using the one from its constructor.
    if (mIsSheetFrame && mSheetGraphics && backgroundImage) {
        if (ImageItemPopoverWidget *old = mImagePopover.data())
            old->deleteLater();
        // If no view is found below, the pointer stays null and placeItemWidget returns without
        // showing the old popover.
        mImagePopover.clear();
        auto *scene = qobject_cast<GraphicsScene *>(mSheetGraphics->scene());
        auto *backgroundGraphics =
            scene ? dynamic_cast<ImageItemGraphics *>(backgroundImage->graphics(scene)) : nullptr;
        if (QGraphicsView *view = scene ? scene->view() : nullptr)
            mImagePopover = new ImageItemPopoverWidget(backgroundGraphics, view);
        placeItemWidget(backgroundImage, mSheetGraphics.data(), true);
    } else if (graphics && graphics->item()) {
        placeItemWidget(graphics->item(), graphics->sheetGraphics(), false);
    }
}

// Picks one of the two widgets by the editing state, places it above the subject and hides the
// other.
void SelectionRect::placeItemWidget(Item *subject, SheetGraphics *sheetGraphics, bool background)
{
    if (!subject || !sheetGraphics)
        return;
    ItemGraphics *graphics = mItemGraphics.data();
    const double scale = scaleOf(sheetGraphics);
    const bool editing = subject->isEditing();
    QWidget *widget = nullptr;
    if (editing) {
        // The flag is needed because a sheet frame has no item graphics to recognise an image by.
        // Other edited items pick the tool bar, which is then hidden below.
        if (dynamic_cast<ImageItemGraphics *>(graphics) || background)
            widget = mImagePopover.data();
        else
            widget = mItemWidget.data();
    } else {
        // Done before the early return, so the popover also disappears when there is no tool bar
        // to place.
        if (ImageItemPopoverWidget *popover = mImagePopover.data())
            popover->hide();
        widget = mItemWidget.data();
    }
    auto *scene = qobject_cast<GraphicsScene *>(sheetGraphics->scene());
    QGraphicsView *view = scene ? scene->view() : nullptr;
    if (!widget || !view)
        return;
    const bool isToolBar = widget == mItemWidget.data();

    // Applies the widget's style and font first, since sizeHint depends on them.
    widget->ensurePolished();
    const QRectF bounds = subject->mappedRect();
    const QSize hint = widget->sizeHint();
    // The tool bar clears the rotation handle; the popover's close-button column is left out of
    // the centring.
    const double gap = isToolBar ? handleRadius() + (rotationHandleDistance() + 10) + 2 : 0.0;
    const double width = isToolBar ? hint.width() : hint.width() - 24;
    // Widget sizes are pixels and are divided by the scale to become sheet units. A popover hint
    // of 224 x 100 at scale 2, above an item centred at x 300 with its top at 200, gives width
    // 200, x = 300 - 50 = 250 and y = 200 - 50 = 150.
    const QPointF inSheet(bounds.center().x() - (width / scale) / 2,
                          bounds.top() - (hint.height() + gap) / scale);
    QPoint at = view->mapFromScene(sheetGraphics->mapToScene(inSheet));
    if (at.x() < 0)
        at.setX(0);
    if (at.y() < 0)
        at.setY(0);
    const int viewportWidth = view->viewport()->width();
    // In a viewport 800 wide, a widget 300 wide at x 650 would end at 950 and is moved back to
    // 500.
    if (at.x() + hint.width() > viewportWidth)
        at.setX(viewportWidth - hint.width());
    widget->move(at);

    if (isToolBar) {
        const bool shown = !editing && !(scene->isAnimating() || scene->isInteractionBlocked()) &&
                           mItemWidget->hasVisibleButtons();
        mItemWidget->setVisible(shown);
        if (ImageItemPopoverWidget *popover = mImagePopover.data())
            popover->hide();
    } else {
        // The bar is only hidden, not deleted, so the next placement after editing ends can show
        // it again.
        if (ItemWidget *bar = mItemWidget.data())
            bar->hide();
        widget->show();
    }
}
