// A spread of a wire-bound book, a booklet or a folded card: inner spreads are of type
// DoublePage, the outer spread with the back and front cover of type FirstAndLast.
#pragma once

#include "model/DoublePageSheet.h"

class WiredDoublePageSheet : public DoublePageSheet
{
    Q_OBJECT

public:
    WiredDoublePageSheet() = default;

    // No designs for folded cards; every type otherwise (also without project).
    bool acceptsThemePackElementType(int elementType) const override;
    // Wire-bound graphics for wire-bound products, the booklet's otherwise and without project.
    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;
};
