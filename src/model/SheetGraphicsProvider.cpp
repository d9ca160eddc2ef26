// Sheet graphics provider mix-in.
#include "model/SheetGraphicsProvider.h"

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
