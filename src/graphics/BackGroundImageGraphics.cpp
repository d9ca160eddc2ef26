// Background picture graphics: pass-through clicks, editing moves, material covers.
#include "graphics/BackGroundImageGraphics.h"

#include "graphics/GraphicsScene.h"
#include "model/BackgroundImageItem.h"

#include <QGraphicsSceneMouseEvent>

BackGroundImageGraphics::BackGroundImageGraphics(BackgroundImageItem *item, bool withProgress,
                                                 GraphicsScene *scene, QGraphicsItem *parent)
    : ImageItemGraphics(item, withProgress, scene, parent)
{
    // Decided once, at construction; the editing state is asked anew in canStartGeometryChange().
    setFlag(QGraphicsItem::ItemIsMovable, item && !item->isOnMaterialCoverSheet());
}

bool BackGroundImageGraphics::canStartGeometryChange(QGraphicsSceneMouseEvent *event)
{
    // Tests buttons(), the buttons held, because button() is empty in move events.
    return item() && item()->isMovable() && event && (event->buttons() & Qt::LeftButton);
}

void BackGroundImageGraphics::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class runs first, so that the ignore() below has the last word on the event. After
    // it the scene offers the press to the items beneath, and this one gets no moves or release
    // for it.
    ImageItemGraphics::mousePressEvent(event);
    // Clicks reach what lies below the background unless it is edited.
    if (event && !(item() && item()->isEditing()))
        event->ignore();
}

void BackGroundImageGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                    QWidget *widget)
{
    // Other contexts still draw the picture on a material cover.
    if (sceneContext() == GraphicsScene::OrderPdfContext && item() && item()->isOnMaterialCoverSheet())
        return;
    ImageItemGraphics::paint(painter, option, widget);
}
