// An acrylic glass print and the related rigid prints (aluminium composite, forex, gallery). Its
// orientation may be switched against the product's page size.
//
// XML: that of a sheet, then "isOrientationSwitched" (1 or 0).
#pragma once

#include "model/Sheet.h"

class AcrylSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(bool isOrientationSwitched READ isOrientationSwitched)

public:
    AcrylSheet() = default;

    // Sets up a new sheet of type Acryl with the product's page format; when `switched` is set
    // the format is turned by 90 degrees (width and height, and the crop box's corner, exchanged).
    virtual void initializeWithOrientation(const QSizeF &size, const QRectF &cropBox, bool switched);

    virtual bool isOrientationSwitched() const { return mIsOrientationSwitched; }

    // "AluDibond", "Forex", "Gallery" or "Acryl" by the product type (context "AcrylSheet").
    QString displayName() const override;
    // The whole sheet for FullPage, the empty rectangle for every other position.
    QRectF pageRect(DataTypes::BackgroundPosition position) const override;
    bool isOrientationSwitchable() const override;
    bool isSingleSheetProduct() const override;
    // The sheet's rectangle for a new item, centred on the sheet.
    QRectF defaultItemRect() const override;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    static constexpr PropertyKeyType isOrientationSwitchedPropertyKey()
    {
        return PropertyKey::isOrientationSwitched;
    }

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;

protected:
    bool mIsOrientationSwitched = false;
};
