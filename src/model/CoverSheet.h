// A book cover: back cover, spine and front cover side by side. The spine width follows the
// content paper and the page count; the sizes without spine are those of the product.
#pragma once

#include "model/Sheet.h"

class SpineBackgroundImageItem;
class SpineTextItem;

class CoverSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(QSizeF sizeWithoutSpine READ sizeWithoutSpine WRITE setSizeWithoutSpine)
    Q_PROPERTY(QRectF cropBoxWithoutSpine READ cropBoxWithoutSpine WRITE setCropBoxWithoutSpine)
    Q_PROPERTY(double spineWidth READ spineWidth WRITE setSpineWidth)
    Q_PROPERTY(bool spineTextRotatedBy180 READ spineTextRotatedBy180 WRITE setSpineTextRotatedBy180)

public:
    // No spine items yet, invalid size without spine and null crop box without spine.
    CoverSheet();
    ~CoverSheet() override;

    // Sets up a new cover from the format without spine and the spine width: a sheet of type
    // Cover whose size and crop box are widened by the spine.
    virtual void initializeCover(const QSizeF &sizeWithoutSpine, const QRectF &cropBoxWithoutSpine,
                                 double spineWidth);

    // Plain.
    virtual void setSizeWithoutSpine(const QSizeF &size);
    // Plain.
    virtual void setCropBoxWithoutSpine(const QRectF &cropBox);
    // Undoable in the context "CoverSheet"; compared exactly, so a NaN always records a step.
    virtual double spineWidth() const;
    virtual void setSpineWidth(double width);
    virtual bool spineTextRotatedBy180() const;
    virtual void setSpineTextRotatedBy180(bool rotated);

    QSizeF sizeWithoutSpine() const { return mSizeWithoutSpine; }
    QRectF cropBoxWithoutSpine() const { return mCropBoxWithoutSpine; }
    // The formats without spine, widened by the spine width (same left, top and height).
    QSizeF sizeWithSpine() const;
    QRectF cropBoxWithSpine() const;
    SpineTextItem *spineTextItem() const { return mSpineTextItem; }
    SpineBackgroundImageItem *spineBackgroundItem() const { return mSpineBackgroundItem; }

    static constexpr PropertyKeyType sizeWithoutSpinePropertyKey() { return PropertyKey::sizeWithoutSpine; }
    static constexpr PropertyKeyType cropBoxWithoutSpinePropertyKey()
    {
        return PropertyKey::cropBoxWithoutSpine;
    }
    static constexpr PropertyKeyType spineWidthPropertyKey() { return PropertyKey::spineWidth; }
    static constexpr PropertyKeyType spineTextRotatedBy180PropertyKey()
    {
        return PropertyKey::spineTextRotatedBy180;
    }

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;

protected:
    QSizeF mSizeWithoutSpine;
    QRectF mCropBoxWithoutSpine;
    double mSpineWidth = 0.0;
    bool mSpineTextRotatedBy180 = false;
    // Both spine items are owned by their layers; the cover only points at them.
    SpineTextItem *mSpineTextItem = nullptr;
    SpineBackgroundImageItem *mSpineBackgroundItem = nullptr;
};
