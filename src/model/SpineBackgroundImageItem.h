// The spine's background picture, created and sized by the cover sheet. Only its graphics and
// its default style differ from a page background.
#pragma once

#include "model/BackgroundImageItem.h"

class SpineBackgroundImageItem : public BackgroundImageItem
{
    Q_OBJECT

public:
    SpineBackgroundImageItem() = default;
    // A background picture's graphics without the loading indicator.
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
};
