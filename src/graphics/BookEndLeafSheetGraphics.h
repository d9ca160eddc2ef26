// The graphics of a book's end leaf: end paper beside the content page.
#pragma once

#include "graphics/DoublePageSheetGraphics.h"

class BookEndLeafSheetGraphics : public DoublePageSheetGraphics
{
public:
    BookEndLeafSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : DoublePageSheetGraphics(sheet, scene, parent)
    {
    }
};
