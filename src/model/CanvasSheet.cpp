// Canvas sheet: construction and the frame properties.
#include "model/CanvasSheet.h"

CanvasSheet::CanvasSheet() = default;

CanvasSheet::~CanvasSheet() = default;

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
