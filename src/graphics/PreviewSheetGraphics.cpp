// Overview tile.
#include "graphics/PreviewSheetGraphics.h"

#include "model/Project.h"
#include "model/Sheet.h"

PreviewSheetGraphics::PreviewSheetGraphics(Sheet *sheet, QGraphicsItem *parent)
    : QGraphicsObject(parent), mSheet(sheet)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
}

int PreviewSheetGraphics::index() const
{
    Sheet *sheet = mSheet.data();
    Project *project = sheet ? sheet->project() : nullptr;
    return project ? int(project->sheets().indexOf(sheet)) : -1;
}
