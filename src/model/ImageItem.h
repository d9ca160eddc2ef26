// An image box: an item whose frame shows part of one photo of the project. The box keeps only
// references to the stored photo and the geometry of the photo inside the frame, with its image
// effects and its correction.
#pragma once

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/Item.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class ImageItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(QString imageHash READ imageHash WRITE setImageHash)
    Q_PROPERTY(QString originalImageHash READ originalImageHash WRITE setOriginalImageHash)
    Q_PROPERTY(QString externalImageHash READ externalImageHash WRITE setExternalImageHash)
    Q_PROPERTY(QString imageUniqueId READ imageUniqueId WRITE setImageUniqueId)
    Q_PROPERTY(QPointF imagePos READ imagePos WRITE setImagePos)
    Q_PROPERTY(QSizeF imageSize READ imageSize WRITE setImageSize)
    Q_PROPERTY(bool optimizeImageInPdf READ optimizeImageInPdf WRITE setOptimizeImageInPdf)
    Q_PROPERTY(bool imageFlipHorizontal READ imageFlipHorizontal WRITE setImageFlipHorizontal)
    Q_PROPERTY(bool imageFlipVertical READ imageFlipVertical WRITE setImageFlipVertical)
    Q_PROPERTY(int typeNumber READ typeNumber WRITE setTypeNumber)
    Q_PROPERTY(QString imageLabel READ imageLabel WRITE setImageLabel)
    Q_PROPERTY(QString effectPresetName READ effectPresetName WRITE setEffectPresetName)
    Q_PROPERTY(ImageEffect *imageCorrectionEffect READ imageCorrectionEffect)
    Q_PROPERTY(ImageEffectContainer imageEffects READ imageEffects)

public:
    // The item part as constructed, empty hashes, unique id, label and preset name, the photo at
    // (0, 0) with an invalid size, an empty effect list, no correction effect and all interaction
    // flags off.
    ImageItem();
    ~ImageItem() override;

    // Undoable setters record one step each in the context "ImageItem"; equal values change
    // nothing (texts exactly, points and sizes with the toolkit's fuzzy comparison). The plain
    // setters only store, without notification or undo step.
    virtual QString imageHash() const;
    virtual void setImageHash(const QString &hash);
    // Plain.
    virtual void setOriginalImageHash(QString hash);
    virtual QString externalImageHash() const;
    virtual void setExternalImageHash(const QString &hash);
    virtual QString imageUniqueId() const;
    virtual void setImageUniqueId(const QString &id);
    virtual QPointF imagePos() const;
    virtual void setImagePos(const QPointF &pos);
    virtual QSizeF imageSize() const;
    virtual void setImageSize(const QSizeF &size);
    virtual bool optimizeImageInPdf() const;
    virtual void setOptimizeImageInPdf(bool optimize);
    virtual bool imageFlipHorizontal() const;
    virtual void setImageFlipHorizontal(bool flip);
    virtual bool imageFlipVertical() const;
    virtual void setImageFlipVertical(bool flip);
    virtual int typeNumber() const;
    virtual void setTypeNumber(int typeNumber);
    virtual QString imageLabel() const;
    virtual void setImageLabel(const QString &label);
    // Plain.
    virtual void setEffectPresetName(QString name);
    // The box's brightness, contrast and saturation correction, owned by the box; null until the
    // box is initialised or read.
    virtual ImageEffect *imageCorrectionEffect() const;
    // A copy of the effect list (the effects are cloned).
    virtual ImageEffectContainer imageEffects() const;

    QString originalImageHash() const { return mOriginalImageHash; }
    QString effectPresetName() const { return mEffectPresetName; }

    static constexpr PropertyKeyType imageHashPropertyKey() { return PropertyKey::imageHash; }
    static constexpr PropertyKeyType originalImageHashPropertyKey() { return PropertyKey::originalImageHash; }
    static constexpr PropertyKeyType externalImageHashPropertyKey() { return PropertyKey::externalImageHash; }
    static constexpr PropertyKeyType imageUniqueIdPropertyKey() { return PropertyKey::imageUniqueId; }
    static constexpr PropertyKeyType imagePosPropertyKey() { return PropertyKey::imagePos; }
    static constexpr PropertyKeyType imageSizePropertyKey() { return PropertyKey::imageSize; }
    static constexpr PropertyKeyType optimizeImageInPdfPropertyKey()
    {
        return PropertyKey::optimizeImageInPdf;
    }
    static constexpr PropertyKeyType imageFlipHorizontalPropertyKey()
    {
        return PropertyKey::imageFlipHorizontal;
    }
    static constexpr PropertyKeyType imageFlipVerticalPropertyKey() { return PropertyKey::imageFlipVertical; }
    static constexpr PropertyKeyType typeNumberPropertyKey() { return PropertyKey::typeNumber; }
    static constexpr PropertyKeyType imageLabelPropertyKey() { return PropertyKey::imageLabel; }
    static constexpr PropertyKeyType effectPresetNamePropertyKey() { return PropertyKey::effectPresetName; }
    static constexpr PropertyKeyType imageCorrectionEffectPropertyKey()
    {
        return PropertyKey::imageCorrectionEffect;
    }
    static constexpr PropertyKeyType imageEffectsPropertyKey() { return PropertyKey::imageEffects; }

protected:
    QString mImageHash;
    QString mOriginalImageHash;
    QString mExternalImageHash;
    QString mImageUniqueId;
    QPointF mImagePos;
    QSizeF mImageSize;
    bool mOptimizeImageInPdf = false;
    bool mImageFlipHorizontal = false;
    bool mImageFlipVertical = false;
    int mTypeNumber = 0;
    QString mImageLabel;
    QString mEffectPresetName;
    double mImageRotation = 0.0;
    double mImageScale = 0.0;
    // Owned through its toolkit parent, this box.
    ImageEffect *mImageCorrectionEffect = nullptr;
    ImageEffectContainer mImageEffects;
    bool mCorrectionEffectPreview = false;
    // Interaction flags: an image is being assigned or loaded; the user scales, moves or rotates
    // the photo inside the frame.
    bool mChangingImage = false;
    bool mIsImageScaling = false;
    bool mIsImagePartMoving = false;
    bool mIsImageRotating = false;
    // Name of a placeholder photo for an empty box, taken once on first use.
    QString mDummyImageName;
    // Loading state reported by the box's graphics: 1 when the photo failed to load.
    int mImageState = 0;
};
