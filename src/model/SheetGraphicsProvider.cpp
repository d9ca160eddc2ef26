// Sheet graphics provider mix-in.
#include "model/SheetGraphicsProvider.h"

#include "graphics/SheetGraphics.h"

// Passes the request for new graphics to a hook that subclasses override, and offers the cached
// result as sheet graphics.
SheetGraphicsProvider::SheetGraphicsProvider() = default;

SheetGraphicsProvider::~SheetGraphicsProvider() = default;

QGraphicsItem *SheetGraphicsProvider::createGraphics(GraphicsScene *scene)
{
    return createSheetGraphics(scene);
}

QGraphicsItem *SheetGraphicsProvider::createSheetGraphics(GraphicsScene *)
{
    return nullptr;
}

SheetGraphics *SheetGraphicsProvider::sheetGraphics(GraphicsScene *scene)
{
    // Null when the cached item is null or of another type.
    return dynamic_cast<SheetGraphics *>(graphics(scene));
}
