// The graphics of a cover bound in a cover material.
#pragma once

#include "graphics/CoverSheetGraphics.h"

class MaterialCoverSheetGraphics : public CoverSheetGraphics
{
public:
    MaterialCoverSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : CoverSheetGraphics(sheet, scene, parent)
    {
    }
};
