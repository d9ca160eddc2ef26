// Display layer base.
#include "graphics/DisplayGraphics.h"

#include "graphics/GraphicsScene.h"
#include "model/Project.h"

DisplayGraphics::DisplayGraphics(GraphicsScene *scene)
    : QGraphicsRectItem(nullptr), mScene(scene), mProject(scene ? scene->project() : nullptr)
{
    // Nothing is drawn with the pen; without one the shape is the plain rectangle, which the
    // toolkit otherwise strokes anew for every item under the mouse at every move.
    setPen(Qt::NoPen);
}

GraphicsScene *DisplayGraphics::displayScene() const
{
    return mScene.data();
}

Project *DisplayGraphics::displayProject() const
{
    return mProject.data();
}
