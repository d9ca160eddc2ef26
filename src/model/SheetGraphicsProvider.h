// The graphics mix-in of sheets: their graphics are made by createSheetGraphics.
#pragma once

#include "model/GraphicsProvider.h"

class SheetGraphicsProvider : public GraphicsProvider
{
public:
    SheetGraphicsProvider();
    ~SheetGraphicsProvider() override;

    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
    // The sheet's graphics for the scene; null while the sheet classes draw none.
    virtual QGraphicsItem *createSheetGraphics(GraphicsScene *scene);
    QGraphicsItem *sheetGraphics(GraphicsScene *scene) { return graphics(scene); }
};
