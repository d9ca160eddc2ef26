// A canvas print: the visible front with the frame folded around the stretcher. The sizes without
// frame are those of the front; the frame width follows the project's "framethickness" option.
//
// XML: that of a sheet, then "sizeWithoutFrame", "cropBoxWithoutFrame" and "frameWidth".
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
    // whose size and crop box grow by the frame on every side. A frame width that is negative or
    // not finite counts as 0.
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

    // Takes the frame width of the project's "framethickness" option: the sheet grows or shrinks
    // around its content, which moves by the whole millimetres of the change. Nothing without a
    // project or when the width stays.
    void updateFrameWidth();
    // Moves every direct child of every layer that is not a background item by dx, dropped to
    // whole millimetres, to the right and down.
    void shiftContent(double dx);

    // "Canvas" (context "CanvasSheet").
    QString displayName() const override;
    // The whole sheet for FullPage, the empty rectangle for every other position.
    QRectF pageRect(DataTypes::BackgroundPosition position) const override;
    bool isOrientationSwitchable() const override;
    bool isSingleSheetProduct() const override;
    // The project's grid with every margin grown by the frame width.
    MagneticGridDefinition magneticGridDefinition() const override;
    // The sheet's rectangle for a new item, centred on the sheet.
    QRectF defaultItemRect() const override;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;

    static constexpr PropertyKeyType sizeWithoutFramePropertyKey() { return PropertyKey::sizeWithoutFrame; }
    static constexpr PropertyKeyType cropBoxWithoutFramePropertyKey()
    {
        return PropertyKey::cropBoxWithoutFrame;
    }
    static constexpr PropertyKeyType frameWidthPropertyKey() { return PropertyKey::frameWidth; }

public slots:
    // A change of "framethickness" takes the new frame width; a turned sheet turns its formats
    // without frame too; a frame width changed by undo or redo takes the crop box with it.
    void onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                             const QVariant &newValue) override;

protected:
    QSizeF mSizeWithoutFrame;
    QRectF mCropBoxWithoutFrame;
    double mFrameWidth = 0.0;

private:
    // Set while updateFrameWidth re-sizes the sheet itself.
    bool mUpdatingFrame = false;
};
