// Scene actor base: the scene-wide rectangle, without contents.
#include "graphics/SceneActor.h"

SceneActor::SceneActor(GraphicsScene *scene) : QObject(), QGraphicsRectItem(area()), mScene(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
}
