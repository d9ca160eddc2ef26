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

protected:
    DataTypes::BackgroundPosition mBackgroundPosition = DataTypes::FullPage;
};
