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

    // The alpha is above 0.
    bool hasVisibleFill() const override;
    // While the context is live: content and hints at the background alpha.
    void paint(PaintContext &context) override;

    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

protected:
    double mBackgroundAlpha = 0.0;
};
