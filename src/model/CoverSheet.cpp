// Cover sheet: construction and the spine properties.
#include "model/CoverSheet.h"

#include "graphics/CoverSheetGraphics.h"

CoverSheet::CoverSheet() = default;

CoverSheet::~CoverSheet() = default;

void CoverSheet::initializeCover(const QSizeF &sizeWithoutSpine, const QRectF &cropBoxWithoutSpine,
                                 double spineWidth)
{
    mSizeWithoutSpine = sizeWithoutSpine;
    mCropBoxWithoutSpine = cropBoxWithoutSpine;
    mSpineWidth = spineWidth;
    mSpineTextRotatedBy180 = false;
    initialize(Sheet::Cover, sizeWithSpine(), cropBoxWithSpine());
}

QSizeF CoverSheet::sizeWithSpine() const
{
    return QSizeF(mSizeWithoutSpine.width() + mSpineWidth, mSizeWithoutSpine.height());
}

QRectF CoverSheet::cropBoxWithSpine() const
{
    return mCropBoxWithoutSpine.adjusted(0, 0, mSpineWidth, 0);
}

void CoverSheet::setSizeWithoutSpine(const QSizeF &size)
{
    mSizeWithoutSpine = size;
}

void CoverSheet::setCropBoxWithoutSpine(const QRectF &cropBox)
{
    mCropBoxWithoutSpine = cropBox;
}

double CoverSheet::spineWidth() const
{
    return mSpineWidth;
}

void CoverSheet::setSpineWidth(double width)
{
    setUndoable(this, mSpineWidth, width, PropertyKey::spineWidth, QT_TR_NOOP("Spine width changed"));
}

bool CoverSheet::spineTextRotatedBy180() const
{
    return mSpineTextRotatedBy180;
}

void CoverSheet::setSpineTextRotatedBy180(bool rotated)
{
    setUndoable(this, mSpineTextRotatedBy180, rotated, PropertyKey::spineTextRotatedBy180,
                QT_TR_NOOP("Spine text rotated by 180°"));
}

QGraphicsItem *CoverSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<CoverSheetGraphics>(scene);
}
