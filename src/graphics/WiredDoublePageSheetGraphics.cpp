// Wire-bound spread graphics: the shape with rounded corners.
#include "graphics/WiredDoublePageSheetGraphics.h"

#include "graphics/GraphicsScene.h"
#include "model/Sheet.h"

QPainterPath WiredDoublePageSheetGraphics::shape() const
{
    QPainterPath path;
    if (!sheet())
        return path;
    const QRectF full = sheet()->rect();
    if (sceneContext() == GraphicsScene::OrderPdfContext) {
        path.addRect(full);
        return path;
    }
    QPainterPath rounded;
    rounded.addRoundedRect(sheet()->cropBox(), 5, 5, Qt::AbsoluteSize);
    if (!paintsCropBoxBleed())
        return rounded;
    // The bleed stays; the corners of the crop box outside its rounding are cut.
    QPainterPath crop;
    crop.addRect(sheet()->cropBox());
    path.addRect(full);
    return path.subtracted(crop.subtracted(rounded));
}
