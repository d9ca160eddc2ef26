// Sheet actor base: the sheet's geometry, refreshed on mode changes in the editor.
#include "graphics/SheetActor.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"

SheetActor::SheetActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent), mSheetGraphics(sheetGraphics)
{
    // Render scenes are drawn once (and may live on a worker): their actors follow nothing.
    if (!scene || scene->isRenderScene())
        return;
    connect(UserDefault::instance(), SIGNAL(previewDrawingModeChanged(bool)), this,
            SLOT(onSheetDimensionChanged()));
    connect(scene, SIGNAL(displayModeChanged(DisplayMode)), this, SLOT(onSheetDimensionChanged()));
}

QRectF SheetActor::boundingRect() const
{
    return mSheetGraphics ? mSheetGraphics->boundingRect() : QRectF();
}

QPainterPath SheetActor::shape() const
{
    return mSheetGraphics ? mSheetGraphics->shape() : QPainterPath();
}

void SheetActor::onSheetDimensionChanged()
{
    prepareGeometryChange();
    update(QRectF());
}
