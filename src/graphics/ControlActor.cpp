// Control actor: the controls of one sheet in the editor.
#include "graphics/ControlActor.h"

ControlActor::ControlActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetActor(sheetGraphics, scene, parent)
{
}

void ControlActor::updateSheetPositions()
{
    // The buttons are children of the actor and follow its geometry; their own placement comes
    // with the buttons.
    ++mSheetPositionUpdates;
}
