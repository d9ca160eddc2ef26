// The graphics of a cover's spine background picture: a background picture without the loading
// indicator.
#pragma once

#include "graphics/BackGroundImageGraphics.h"

class SpineBackgroundImageGraphics : public BackGroundImageGraphics
{
public:
    SpineBackgroundImageGraphics(BackgroundImageItem *item, GraphicsScene *scene,
                                 QGraphicsItem *parent = nullptr)
        : BackGroundImageGraphics(item, false, scene, parent)
    {
    }
};
