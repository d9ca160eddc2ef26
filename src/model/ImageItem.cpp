// Image box: construction state and the undoable photo properties.
#include "model/ImageItem.h"

#include <utility>

ImageItem::ImageItem() = default;

ImageItem::~ImageItem() = default;

QString ImageItem::imageHash() const
{
    return mImageHash;
}

void ImageItem::setImageHash(const QString &hash)
{
    setUndoable(this, mImageHash, hash, PropertyKey::imageHash, QT_TR_NOOP("Image changed"));
}

void ImageItem::setOriginalImageHash(QString hash)
{
    mOriginalImageHash = std::move(hash);
}

QString ImageItem::externalImageHash() const
{
    return mExternalImageHash;
}

void ImageItem::setExternalImageHash(const QString &hash)
{
    setUndoable(this, mExternalImageHash, hash, PropertyKey::externalImageHash, QT_TR_NOOP("Image changed"));
}

QString ImageItem::imageUniqueId() const
{
    return mImageUniqueId;
}

void ImageItem::setImageUniqueId(const QString &id)
{
    setUndoable(this, mImageUniqueId, id, PropertyKey::imageUniqueId, QT_TR_NOOP("Image changed"));
}

QPointF ImageItem::imagePos() const
{
    return mImagePos;
}

void ImageItem::setImagePos(const QPointF &pos)
{
    setUndoable(this, mImagePos, pos, PropertyKey::imagePos, QT_TR_NOOP("Image position changed"));
}

QSizeF ImageItem::imageSize() const
{
    return mImageSize;
}

void ImageItem::setImageSize(const QSizeF &size)
{
    setUndoable(this, mImageSize, size, PropertyKey::imageSize, QT_TR_NOOP("Image size changed"));
}

bool ImageItem::optimizeImageInPdf() const
{
    return mOptimizeImageInPdf;
}

void ImageItem::setOptimizeImageInPdf(bool optimize)
{
    setUndoable(this, mOptimizeImageInPdf, optimize, PropertyKey::optimizeImageInPdf,
                QT_TR_NOOP("Optimize image in PDF changed"));
}

bool ImageItem::imageFlipHorizontal() const
{
    return mImageFlipHorizontal;
}

void ImageItem::setImageFlipHorizontal(bool flip)
{
    setUndoable(this, mImageFlipHorizontal, flip, PropertyKey::imageFlipHorizontal,
                QT_TR_NOOP("Image flipped horizontally"));
}

bool ImageItem::imageFlipVertical() const
{
    return mImageFlipVertical;
}

void ImageItem::setImageFlipVertical(bool flip)
{
    setUndoable(this, mImageFlipVertical, flip, PropertyKey::imageFlipVertical,
                QT_TR_NOOP("Image flipped vertically"));
}

int ImageItem::typeNumber() const
{
    return mTypeNumber;
}

void ImageItem::setTypeNumber(int typeNumber)
{
    setUndoable(this, mTypeNumber, typeNumber, PropertyKey::typeNumber, QT_TR_NOOP("type number changed"));
}

QString ImageItem::imageLabel() const
{
    return mImageLabel;
}

void ImageItem::setImageLabel(const QString &label)
{
    setUndoable(this, mImageLabel, label, PropertyKey::imageLabel, QT_TR_NOOP("Image Label changed"));
}

void ImageItem::setEffectPresetName(QString name)
{
    mEffectPresetName = std::move(name);
}

ImageEffect *ImageItem::imageCorrectionEffect() const
{
    return mImageCorrectionEffect;
}

ImageEffectContainer ImageItem::imageEffects() const
{
    return mImageEffects;
}
