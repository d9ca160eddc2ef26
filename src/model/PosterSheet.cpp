// Poster sheet: its set-up.
#include "model/PosterSheet.h"

#include "graphics/PosterSheetGraphics.h"

void PosterSheet::initializeWithOrientation(const QSizeF &size, const QRectF &cropBox, bool switched)
{
    mIsOrientationSwitched = switched;
    if (switched)
        initialize(Sheet::Poster, size.transposed(),
                   QRectF(cropBox.y(), cropBox.x(), cropBox.height(), cropBox.width()));
    else
        initialize(Sheet::Poster, size, cropBox);
}

QGraphicsItem *PosterSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<PosterSheetGraphics>(scene);
}
