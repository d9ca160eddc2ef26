// Paint context: whether painting may reach the item's project.
#include "graphics/PaintContext.h"

#include "model/Item.h"
#include "model/Project.h"

bool PaintContext::isLive() const
{
    if (!graphics || !item)
        return false;
    const Project *project = item->project();
    return project && project->imageManager();
}
