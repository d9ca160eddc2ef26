// Acrylic glass sheet: its set-up.
#include "model/AcrylSheet.h"

#include "graphics/AcrylSheetGraphics.h"

void AcrylSheet::initializeWithOrientation(const QSizeF &size, const QRectF &cropBox, bool switched)
{
    mIsOrientationSwitched = switched;
    if (switched)
        initialize(Sheet::Acryl, size.transposed(),
                   QRectF(cropBox.y(), cropBox.x(), cropBox.height(), cropBox.width()));
    else
        initialize(Sheet::Acryl, size, cropBox);
}

QGraphicsItem *AcrylSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<AcrylSheetGraphics>(scene);
}
