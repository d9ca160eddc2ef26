// The graphics of a wire-bound spread: the binding rings are drawn over the fold unless switched
// off (layout previews of products that are not wire-bound).
#pragma once

#include "graphics/DoublePageSheetGraphics.h"

class WiredDoublePageSheetGraphics : public DoublePageSheetGraphics
{
public:
    WiredDoublePageSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : DoublePageSheetGraphics(sheet, scene, parent)
    {
    }

    bool drawsBindingRings() const { return mDrawsBindingRings; }
    void setDrawsBindingRings(bool draws)
    {
        mDrawsBindingRings = draws;
        update();
    }

private:
    bool mDrawsBindingRings = true;
};
