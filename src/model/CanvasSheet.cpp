// Canvas sheet: construction and the frame properties.
#include "model/CanvasSheet.h"

#include "graphics/CanvasSheetGraphics.h"

CanvasSheet::CanvasSheet() = default;

CanvasSheet::~CanvasSheet() = default;

void CanvasSheet::initializeCanvas(const QSizeF &sizeWithoutFrame, const QRectF &cropBoxWithoutFrame,
                                   double frameWidth)
{
    mSizeWithoutFrame = sizeWithoutFrame;
    mCropBoxWithoutFrame = cropBoxWithoutFrame;
    mFrameWidth = frameWidth;
    initialize(Sheet::Canvas, sizeWithFrame(), cropBoxWithFrame());
}

QSizeF CanvasSheet::sizeWithFrame() const
{
    return mSizeWithoutFrame + QSizeF(2 * mFrameWidth, 2 * mFrameWidth);
}

QRectF CanvasSheet::cropBoxWithFrame() const
{
    return mCropBoxWithoutFrame.adjusted(0, 0, 2 * mFrameWidth, 2 * mFrameWidth);
}

void CanvasSheet::setSizeWithoutFrame(const QSizeF &size)
{
    mSizeWithoutFrame = size;
}

void CanvasSheet::setCropBoxWithoutFrame(const QRectF &cropBox)
{
    mCropBoxWithoutFrame = cropBox;
}

double CanvasSheet::frameWidth() const
{
    return mFrameWidth;
}

void CanvasSheet::setFrameWidth(double width)
{
    setUndoable(this, mFrameWidth, width, PropertyKey::frameWidth, QT_TR_NOOP("Frame width changed"));
}

QGraphicsItem *CanvasSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<CanvasSheetGraphics>(scene);
}
