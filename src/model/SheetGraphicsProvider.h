// The graphics mix-in of sheets: their graphics are made by createSheetGraphics.
#pragma once

#include "model/GraphicsProvider.h"

class SheetGraphics;

class SheetGraphicsProvider : public GraphicsProvider
{
public:
    SheetGraphicsProvider();
    ~SheetGraphicsProvider() override;

    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
    // New graphics of the sheet for the scene, without parent item and not owned by the sheet;
    // null here.
    virtual QGraphicsItem *createSheetGraphics(GraphicsScene *scene);
    // The cached graphics of the scene (created on demand) as sheet graphics.
    SheetGraphics *sheetGraphics(GraphicsScene *scene);
};
