// Scene actor base.
#include "graphics/SceneActor.h"

SceneActor::SceneActor(GraphicsScene *scene, QGraphicsItem *parent) : GraphicsObject(scene, parent)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
}
