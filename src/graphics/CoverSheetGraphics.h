// The graphics of a book cover with its spine: the gaps beside the spine, the warning on the
// edges that are turned in, the coating over the editor's page and, on back and single covers,
// the half that is not printed.
#pragma once

#include "graphics/SheetGraphics.h"

class CoverSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CoverSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }

    void paintCropBoxBleed(QPainter *painter, const QStyleOptionGraphicsItem *option,
                           QWidget *widget) override;
    void paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget) override;
};
