// Outstanding-error badge: size, place, look and the press.
#include "graphics/OutstandingErrorItem.h"

#include "graphics/EmbossingTextItemGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverActor.h"
#include "graphics/ItemGraphics.h"
#include "gui/DocumentManager.h"
#include "model/EmbossingTextItem.h"
#include "model/Item.h"
#include "util/ImageHelper.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

// Shows a round badge at the corner of its owner and passes a press on to the document manager.
// The owner is held weakly, so the methods that use it first check that it still lives. Visibility
// is left to the outside: the badge starts hidden, and updatePosition places it without showing
// it.
OutstandingErrorItem::OutstandingErrorItem(ItemGraphics *owner) : mOwner(owner)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    setCursor(Qt::PointingHandCursor);
    setZValue(999999);
    hide();
    HoverActor::adoptMarker(this, owner);
}

OutstandingErrorItem::~OutstandingErrorItem()
{
    // The cast gives null both for an owner already gone and for graphics of another kind, which
    // are not told.
    if (auto *owner = qobject_cast<EmbossingTextItemGraphics *>(mOwner.data()))
        owner->forgetErrorBadge(this);
}

ItemGraphics *OutstandingErrorItem::owner() const
{
    return mOwner.data();
}

void OutstandingErrorItem::setIsWarning(bool warning)
{
    mIsWarning = warning;
    update();
}

QRectF OutstandingErrorItem::boundingRect() const
{
    const ItemGraphics *owner = mOwner.data();
    const GraphicsScene *scene = owner ? owner->graphicsScene() : nullptr;
    // Without an owner or a scene the smaller size applies.
    const double side = scene && scene->displayMode() == GraphicsScene::SingleSheetMode ? 25 : 20;
    return QRectF(0, 0, side, side);
}

void OutstandingErrorItem::updatePosition()
{
    ItemGraphics *owner = mOwner.data();
    if (!owner)
        return;
    // Made before its owner was in a scene.
    if (!scene())
        HoverActor::adoptMarker(this, owner);
    // Only the corner of this box is used in the end: an owner rectangle starting at (10, 20) puts
    // it at (13, 23), in the owner's units.
    QRectF box = mapRectToItem(owner, boundingRect());
    const QRectF rect = owner->boundingRect();
    box.moveTop(rect.top() + 3);
    box.moveLeft(rect.left() + 3);
    // `setPos` expects the parent's coordinates, or the scene's when the badge has no parent.
    const QPointF position =
        parentItem() ? owner->mapToItem(parentItem(), box.topLeft()) : owner->mapToScene(box.topLeft());
    setPos(position);
}

void OutstandingErrorItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const ItemGraphics *owner = mOwner.data();
    const Item *item = owner ? owner->item() : nullptr;
    painter->save();
    // The badge ignores inherited transformations, so the item's angle is applied here, about the
    // badge's top-left corner.
    painter->rotate(item ? item->rotation() : 0);
    const QRectF rect = boundingRect();
    QPainterPath circle;
    circle.addRoundedRect(rect, rect.width() / 2, rect.width() / 2);
    painter->fillPath(circle, QColor(mIsWarning ? QStringLiteral("#E39902") : QStringLiteral("#D72F0F")));
    // Without the renderer the plain coloured disc remains.
    if (QSvgRenderer *renderer =
            ImageHelper::svgRenderer(QStringLiteral(":/images/alert-circle-outline_02.svg")))
        renderer->render(painter, QRectF(0, 0, rect.width(), rect.height()));
    painter->restore();
}

void OutstandingErrorItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepted even without an owner, so the press does not go on to the items below the badge.
    if (event)
        event->accept();
    const ItemGraphics *owner = mOwner.data();
    if (!owner || !owner->item())
        return;
    DocumentManager::instance()->showOutstandingHint(qobject_cast<EmbossingTextItem *>(owner->item()) !=
                                                     nullptr);
}
