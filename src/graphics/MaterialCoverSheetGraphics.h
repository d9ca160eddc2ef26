// The graphics of a cover bound in a cover material. In order PDFs it carries the production
// marks: the crop outline with centre marks, a header naming the material, end paper and
// embossing colour, and a framed label with the font beside every embossed text.
#pragma once

#include "graphics/CoverSheetGraphics.h"

class MaterialCoverSheetGraphics : public CoverSheetGraphics
{
    Q_OBJECT

public:
    MaterialCoverSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : CoverSheetGraphics(sheet, scene, parent)
    {
    }

    // The header text of the production marks.
    QString productionHeader() const;
    void paintBackground(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
