// Scene actor base: the scene-wide rectangle, without contents.
#include "graphics/SceneActor.h"

#include <QPen>

SceneActor::SceneActor(GraphicsScene *scene) : QObject(), QGraphicsRectItem(area()), mScene(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
    // Nothing is drawn with the pen; without one the shape is the plain rectangle, which the
    // toolkit otherwise strokes anew for every item under the mouse at every move.
    setPen(Qt::NoPen);
}
