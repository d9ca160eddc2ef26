// Item graphics: geometry from the item, painting through the item style.
#include "graphics/ItemGraphics.h"

#include "graphics/GraphicsScene.h"
#include "graphics/PaintContext.h"
#include "graphics/SheetGraphics.h"
#include "model/Item.h"
#include "model/ItemStyle.h"
#include "model/Layer.h"

#include <QPainter>

ItemGraphics::ItemGraphics(Item *item, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent), mItem(item)
{
    // Locked items are neither selected nor moved by the pointer.
    setFlag(QGraphicsItem::ItemIsSelectable, item && !item->geometryLock());
    updateGeometry();
}

ItemGraphics::~ItemGraphics()
{
    if (mItem)
        mItem->forgetGraphics(this);
}

void ItemGraphics::setEditing(bool editing, const QPointF &, bool)
{
    if (mItem)
        mItem->setIsEditing(editing);
}

void ItemGraphics::updateGeometry()
{
    if (!mItem)
        return;
    prepareGeometryChange();
    setPos(mItem->pos());
    setTransform(mItem->transform());
    setVisible(mItem->isVisible());
}

QRectF ItemGraphics::boundingRect() const
{
    return mItem ? mItem->boundingRect() : QRectF();
}

void ItemGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!mItem || !mItem->itemStyle())
        return;
    PaintContext context;
    context.painter = painter;
    context.option = option;
    context.widget = widget;
    context.item = mItem;
    context.style = mItem->itemStyle();
    context.graphics = this;
    // The style's outline; an item whose shape gives none is painted within its own rectangle.
    context.clipPath = context.style->outlinePath();
    if (context.clipPath.isEmpty())
        context.clipPath.addRect(mItem->boundingRect());
    context.scene = graphicsScene();
    context.sceneContext = graphicsScene() ? graphicsScene()->context() : 0;
    context.style->paint(context);
}

void ItemGraphics::paintContent(PaintContext &) {}

void ItemGraphics::paintHints(PaintContext &) {}

LayerGraphics::LayerGraphics(Item *layer, GraphicsScene *scene, QGraphicsItem *parent)
    : ItemGraphics(layer, scene, parent)
{
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemHasNoContents, !isTopLayer());
}

bool LayerGraphics::isTopLayer() const
{
    const auto *layer = qobject_cast<const Layer *>(item());
    return layer && layer->type() == Layer::TopLayer;
}

QRectF LayerGraphics::boundingRect() const
{
    return isTopLayer() ? item()->boundingRect() : QRectF();
}

void LayerGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!isTopLayer())
        return;
    // The page numbers lie above the background and content layers, below the top layer's items.
    for (QGraphicsItem *ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (auto *sheetGraphics = dynamic_cast<SheetGraphics *>(ancestor)) {
            sheetGraphics->paintPagination(painter, option, widget);
            return;
        }
    }
}
