// The background picture of one page part of a sheet: an image box over the part's rectangle,
// locked against moving and resizing and usually empty. Giving it a photo switches the sheet
// between one background for the whole sheet and one per page.
#pragma once

#include "model/ImageItem.h"
#include "util/DataTypes.h"

class BackgroundImageItem : public ImageItem
{
    Q_OBJECT

public:
    BackgroundImageItem() = default;

    DataTypes::BackgroundPosition backgroundPosition() const { return mBackgroundPosition; }
    // Plain.
    virtual void setBackgroundPosition(DataTypes::BackgroundPosition position);
    // A new item of the page part at the position with the size, geometry locked.
    virtual void initialize(DataTypes::BackgroundPosition position, const QPointF &pos, const QSizeF &size);
    using ImageItem::initialize;

    // An empty background shows no placeholder.
    bool showsEmptyPlaceholder() const override;
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
    // Only in edit mode, and never on a material cover.
    bool isMovable() const override;
    // Never on a material cover.
    bool isResolutionTooLow() const override;

    // The image box's form plus "backgroundPosition" as an integer (missing: the whole page).
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    static constexpr PropertyKeyType backgroundPositionPropertyKey()
    {
        return PropertyKey::backgroundPosition;
    }

public slots:
    // The image box's assignment inside "Background Image assigned", then the sheet's background
    // mode follows this item.
    void onRegisterImageUrlAsyncFinished(ImageRegisterPayload info) override;

protected:
    DataTypes::BackgroundPosition mBackgroundPosition = DataTypes::FullPage;
};
