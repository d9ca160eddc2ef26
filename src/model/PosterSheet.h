// A single-sheet product such as a poster. Its orientation may be switched against the product's page size.
#pragma once

#include "model/Sheet.h"

class PosterSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(bool isOrientationSwitched READ isOrientationSwitched)

public:
    PosterSheet() = default;

    // Sets up a new sheet of type Poster with the product's page format; when `switched` is set
    // the format is turned by 90 degrees (width and height, and the crop box's corner, exchanged).
    virtual void initializeWithOrientation(const QSizeF &size, const QRectF &cropBox, bool switched);

    virtual bool isOrientationSwitched() const { return mIsOrientationSwitched; }

    static constexpr PropertyKeyType isOrientationSwitchedPropertyKey()
    {
        return PropertyKey::isOrientationSwitched;
    }

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;

protected:
    bool mIsOrientationSwitched = false;
};
