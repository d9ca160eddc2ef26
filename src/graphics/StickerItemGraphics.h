// The graphics of a sticker: an image box that only resizes proportionally and never below 20
// along the shorter side of its picture.
#pragma once

#include "graphics/ImageItemGraphics.h"

class StickerItem;

class StickerItemGraphics : public ImageItemGraphics
{
    Q_OBJECT

public:
    StickerItemGraphics(StickerItem *item, bool withProgress, GraphicsScene *scene,
                        QGraphicsItem *parent = nullptr);

    int geometryChangeKind(GeometryChanger *changer) override;
    GeometryLimits geometryLimits(GeometryChanger *changer) override;
};
