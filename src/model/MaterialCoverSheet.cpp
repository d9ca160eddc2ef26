// Cover bound in a cover material: its graphics.
#include "model/MaterialCoverSheet.h"

#include "graphics/MaterialCoverSheetGraphics.h"

QGraphicsItem *MaterialCoverSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<MaterialCoverSheetGraphics>(scene);
}
