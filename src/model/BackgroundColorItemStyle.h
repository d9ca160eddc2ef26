// The style of page backgrounds and other plain items: shape and shadow plus a background alpha.
#pragma once

#include "model/ItemStyle.h"

class BackgroundColorItemStyle : public ItemStyle
{
    Q_OBJECT
    Q_PROPERTY(double backgroundAlpha READ backgroundAlpha WRITE setBackgroundAlpha)

public:
    BackgroundColorItemStyle();
    ~BackgroundColorItemStyle() override;

    virtual double backgroundAlpha() const;
    // Undoable ("Background alpha changed").
    virtual void setBackgroundAlpha(double alpha);

protected:
    double mBackgroundAlpha = 0.0;
};
