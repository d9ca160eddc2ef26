// The background picture of one page part of a sheet.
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
    // A new item of the page part at the position with the size.
    virtual void initialize(DataTypes::BackgroundPosition position, const QPointF &pos, const QSizeF &size);

    // The image box's form plus "backgroundPosition" as an integer.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(QDomElement &element, SaveMode mode) override;

protected:
    DataTypes::BackgroundPosition mBackgroundPosition = DataTypes::FullPage;
};
