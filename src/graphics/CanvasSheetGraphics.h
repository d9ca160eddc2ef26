// The graphics of a canvas print with its folded frame: the edge of the front face and, outside
// order PDFs, the corners cut from the shape where the canvas folds round the frame.
#pragma once

#include "graphics/SheetGraphics.h"

class CanvasSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CanvasSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }

    void paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget) override;
    QPainterPath shape() const override;

private:
    // The "framewidth" of the project's "framethickness" option; 0 without it.
    double frameWidth() const;
};
