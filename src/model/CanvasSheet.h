// A canvas print: the visible front with the frame folded around the stretcher. The sizes without
// frame are those of the front.
#pragma once

#include "model/Sheet.h"

class CanvasSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(QSizeF sizeWithoutFrame READ sizeWithoutFrame WRITE setSizeWithoutFrame)
    Q_PROPERTY(QRectF cropBoxWithoutFrame READ cropBoxWithoutFrame WRITE setCropBoxWithoutFrame)
    Q_PROPERTY(double frameWidth READ frameWidth WRITE setFrameWidth)

public:
    // Invalid size without frame and null crop box without frame.
    CanvasSheet();
    ~CanvasSheet() override;

    // Sets up a new canvas from the visible format and the frame width: a sheet of type Canvas
    // whose size and crop box grow by the frame on every side.
    virtual void initializeCanvas(const QSizeF &sizeWithoutFrame, const QRectF &cropBoxWithoutFrame,
                                  double frameWidth);

    // Plain.
    virtual void setSizeWithoutFrame(const QSizeF &size);
    // Plain.
    virtual void setCropBoxWithoutFrame(const QRectF &cropBox);
    // Undoable in the context "CanvasSheet"; compared exactly, so a NaN always records a step.
    virtual double frameWidth() const;
    virtual void setFrameWidth(double width);

    QSizeF sizeWithoutFrame() const { return mSizeWithoutFrame; }
    QRectF cropBoxWithoutFrame() const { return mCropBoxWithoutFrame; }
    // The formats without frame grown by twice the frame width; the crop box keeps its corner.
    QSizeF sizeWithFrame() const;
    QRectF cropBoxWithFrame() const;

    static constexpr PropertyKeyType sizeWithoutFramePropertyKey() { return PropertyKey::sizeWithoutFrame; }
    static constexpr PropertyKeyType cropBoxWithoutFramePropertyKey()
    {
        return PropertyKey::cropBoxWithoutFrame;
    }
    static constexpr PropertyKeyType frameWidthPropertyKey() { return PropertyKey::frameWidth; }

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;

protected:
    QSizeF mSizeWithoutFrame;
    QRectF mCropBoxWithoutFrame;
    double mFrameWidth = 0.0;
};
