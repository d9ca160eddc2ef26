// Display layer base.
#include "graphics/DisplayGraphics.h"

#include "graphics/GraphicsScene.h"
#include "model/Project.h"

DisplayGraphics::DisplayGraphics(GraphicsScene *scene)
    : QGraphicsRectItem(nullptr), mScene(scene), mProject(scene ? scene->project() : nullptr)
{
}

GraphicsScene *DisplayGraphics::displayScene() const
{
    return mScene.data();
}

Project *DisplayGraphics::displayProject() const
{
    return mProject.data();
}
