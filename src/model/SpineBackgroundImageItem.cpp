// Spine background picture: its graphics.
#include "model/SpineBackgroundImageItem.h"

#include "graphics/SpineBackgroundImageGraphics.h"

// Creates the spine's own graphics object and returns it through adoptChildGraphics, which also
// receives the scene.
QGraphicsItem *SpineBackgroundImageItem::createGraphics(GraphicsScene *scene)
{
    return adoptChildGraphics(new SpineBackgroundImageGraphics(this, scene), scene);
}
