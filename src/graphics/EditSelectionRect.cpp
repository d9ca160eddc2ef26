// Edit frame: follows the edited text item.
#include "graphics/EditSelectionRect.h"

#include "graphics/ItemGraphics.h"
#include "graphics/SelectionRect.h"
#include "graphics/SheetGraphics.h"
#include "model/Item.h"
#include "model/ItemStyle.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"

#include <QPainter>

// Draws a blue rectangle over the item of the given graphics and keeps it in step with that item.
// The constructor copies position and rotation once, then routes property changes, scale changes
// of the sheet and content changes of the project into onUpdatePickers. The size is not stored:
// boundingRect reads it from the item at each call. Without graphics or an item the frame is empty
// and nothing is drawn.
EditSelectionRect::EditSelectionRect(ItemGraphics *itemGraphics, QGraphicsItem *parent)
    : QGraphicsObject(parent), mItemGraphics(itemGraphics)
{
    // During construction this virtual call runs this class's own version, not an override in a
    // subclass.
    onUpdatePickers();
    Item *item = itemGraphics ? itemGraphics->item() : nullptr;
    if (!item)
        return;
    if (RootPropertyObserver *root = PropertyObserver::rootObserver(item))
        connect(root, &PropertyObserver::propertyDidChange, this, &EditSelectionRect::onPropertyDidChange);
    if (SheetGraphics *sheet = itemGraphics->sheetGraphics())
        connect(sheet, &SheetGraphics::scaleChanged, this, &EditSelectionRect::onUpdatePickers);
    if (Project *project = item->project())
        connect(project, &Project::contentOfItemsChanged, this, &EditSelectionRect::onUpdatePickers);
}

QRectF EditSelectionRect::boundingRect() const
{
    const ItemGraphics *graphics = mItemGraphics.data();
    const Item *item = graphics ? graphics->item() : nullptr;
    return item ? QRectF(QPointF(0, 0), item->size()) : QRectF();
}

void EditSelectionRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!mItemGraphics || !mItemGraphics->item())
        return;
    // Width 0 makes the pen cosmetic, so the line stays one device pixel wide at every zoom.
    painter->setPen(QPen(Qt::blue, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
}

void EditSelectionRect::onUpdatePickers()
{
    // Before the size that the bounding rectangle reads changes the picture.
    prepareGeometryChange();
    const ItemGraphics *graphics = mItemGraphics.data();
    const Item *item = graphics ? graphics->item() : nullptr;
    if (item) {
        setPos(item->pos());
        setRotation(item->rotation());
    }
}

void EditSelectionRect::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                            const QVariant &, const QVariant &)
{
    const ItemGraphics *graphics = mItemGraphics.data();
    Item *item = graphics ? graphics->item() : nullptr;
    if (!item)
        return;
    // The signal comes from the root observer, so changes that do not bear on the item's frame are
    // filtered out here.
    if (changesItemFrame(item, property, propertyKey))
        onUpdatePickers();
}

ItemGraphics *EditSelectionRect::itemGraphics() const
{
    return mItemGraphics.data();
}
