// Graphics object: the scene it belongs to.
#include "graphics/GraphicsObject.h"

GraphicsObject::GraphicsObject(GraphicsScene *scene, QGraphicsItem *parent)
    : QGraphicsObject(parent), mScene(scene)
{
}
