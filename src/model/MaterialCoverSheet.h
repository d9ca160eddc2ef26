// The cover of a book bound in a cover material.
#pragma once

#include "model/CoverSheet.h"

class MaterialCoverSheet : public CoverSheet
{
    Q_OBJECT

public:
    MaterialCoverSheet() = default;

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;
};
